// Calls into the app's Java side: a static method is looked up by class path,
// method name and signature, and resolves to a handler the host registered.
// A failed lookup writes one log line and returns false. Every call made
// writes a `bridge METHOD` trace line.
#pragma once

#include <functional>
#include <string>

namespace eng {

struct JavaMethodInfo {
    std::string classPath;
    std::string methodName;
    std::string signature;
    int handle = -1;       // the registered handler
    bool classRef = false; // the lookup's local class reference, until deleted
};

class JavaCall {
public:
    static void registerStaticMethod(const std::string& classPath, const std::string& method,
                                     const std::string& signature, std::function<void()> handler);
    static void clearHandlers();
    static bool getStaticMethodInfo(JavaMethodInfo& info, const char* classPath, const char* method,
                                    const char* signature);
    static void callStaticVoidMethod(const JavaMethodInfo& info);
    static void deleteLocalRef(JavaMethodInfo& info);
    static int liveLocalRefs(); // class references not yet deleted (should stay 0)
};

} // namespace eng
