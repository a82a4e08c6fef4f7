// The Java-call facility: static methods resolve to handlers the host
// registered (the desktop and script hosts stand in for the app's Java side).
#include "engine/java/JavaCall.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

#include <vector>

namespace eng {

namespace {

struct Handler {
    std::string classPath;
    std::string method;
    std::string signature;
    std::function<void()> fn;
};

std::vector<Handler>& handlers()
{
    static std::vector<Handler> h;
    return h;
}

int gLiveRefs = 0;

} // namespace

void JavaCall::registerStaticMethod(const std::string& classPath, const std::string& method,
                                    const std::string& signature, std::function<void()> handler)
{
    for (Handler& h : handlers()) {
        if (h.classPath == classPath && h.method == method && h.signature == signature) {
            h.fn = std::move(handler);
            return;
        }
    }
    handlers().push_back(Handler{classPath, method, signature, std::move(handler)});
}

void JavaCall::clearHandlers() { handlers().clear(); }

bool JavaCall::getStaticMethodInfo(JavaMethodInfo& info, const char* classPath, const char* method,
                                   const char* signature)
{
    info = JavaMethodInfo();
    const std::string cls = classPath ? classPath : "";
    const std::string name = method ? method : "";
    const std::string sig = signature ? signature : "";
    const auto& hs = handlers();
    for (size_t i = 0; i < hs.size(); ++i) {
        if (hs[i].classPath == cls && hs[i].method == name && hs[i].signature == sig) {
            info.classPath = cls;
            info.methodName = name;
            info.signature = sig;
            info.handle = (int)i;
            info.classRef = true;
            ++gLiveRefs;
            return true;
        }
    }
    logWrite(LogLevel::Warn, "java", "no static method %s.%s %s", cls.c_str(), name.c_str(), sig.c_str());
    return false;
}

void JavaCall::callStaticVoidMethod(const JavaMethodInfo& info)
{
    const auto& hs = handlers();
    if (info.handle < 0 || info.handle >= (int)hs.size()) return; // no method was found: no call made
    const Handler& h = hs[(size_t)info.handle];
    if (h.method != info.methodName || h.classPath != info.classPath) return; // handlers changed since
    trace("bridge " + info.methodName);
    // A copy: the handler may register more methods and move the table.
    std::function<void()> fn = h.fn;
    if (fn) fn();
}

void JavaCall::deleteLocalRef(JavaMethodInfo& info)
{
    if (!info.classRef) return;
    info.classRef = false;
    --gLiveRefs;
}

int JavaCall::liveLocalRefs() { return gLiveRefs; }

} // namespace eng
