// The Java-call facility: lookups, calls and their trace lines.
#include "media_support.h"

#include "engine/java/JavaCall.h"

#include <gtest/gtest.h>

using namespace eng;
using mediatest::Capture;

// One lookup holds one local reference, which serves any number of calls until it is deleted.
TEST(JavaCall, LookupResolvesToTheRegisteredHandler)
{
    // The handlers are shared by the whole program, so each test starts by clearing those left
    // from before.
    JavaCall::clearHandlers();
    int calls = 0;
    JavaCall::registerStaticMethod("org/ads/AdSdk", "Show_Banner_Top", "()V", [&calls] { ++calls; });
    JavaCall::registerStaticMethod("org/ads/AdSdk", "Hide_Box", "()V", [] {});
    Capture cap;
    JavaMethodInfo info;
    ASSERT_TRUE(JavaCall::getStaticMethodInfo(info, "org/ads/AdSdk", "Show_Banner_Top", "()V"));
    EXPECT_EQ(JavaCall::liveLocalRefs(), 1);
    JavaCall::callStaticVoidMethod(info);
    JavaCall::callStaticVoidMethod(info);
    JavaCall::deleteLocalRef(info);
    JavaCall::deleteLocalRef(info); // a second delete changes nothing
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(JavaCall::liveLocalRefs(), 0);
    // The trace has one line per call; the lookup and the deletes add none.
    EXPECT_EQ(cap.trace, (std::vector<std::string>{"bridge Show_Banner_Top", "bridge Show_Banner_Top"}));
    EXPECT_TRUE(cap.log.empty());
}

TEST(JavaCall, FailedLookupWritesOneLogLineAndNoCall)
{
    JavaCall::clearHandlers();
    JavaCall::registerStaticMethod("org/ads/AdSdk", "Hide_Box", "()V", [] {});
    struct Case {
        const char* cls;
        const char* method;
        const char* sig;
    };
    // The first three cases each get one part wrong, in turn class, method and signature, so all
    // three must match. Null names must fail in the same way.
    const Case cases[] = {
        {"org/ads/Other", "Hide_Box", "()V"},
        {"org/ads/AdSdk", "Hide_Boxes", "()V"},
        {"org/ads/AdSdk", "Hide_Box", "(I)V"},
        {nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Capture cap;
        JavaMethodInfo info;
        EXPECT_FALSE(JavaCall::getStaticMethodInfo(info, c.cls, c.method, c.sig));
        // Calling through a failed lookup must do nothing, not even log, so the count below stays
        // at the one line from the lookup.
        JavaCall::callStaticVoidMethod(info);
        EXPECT_EQ(cap.log.size(), 1u);
        EXPECT_EQ(cap.logCount("java: "), 1u);
        EXPECT_TRUE(cap.trace.empty());
        EXPECT_EQ(JavaCall::liveLocalRefs(), 0);
    }
}

TEST(JavaCall, HandlerMayRegisterMoreMethodsWhileCalled)
{
    JavaCall::clearHandlers();
    int inner = 0;
    // Adding 50 methods makes the handler store grow while one of its own handlers runs, and the
    // running handler must stay valid throughout.
    JavaCall::registerStaticMethod("A", "outer", "()V", [&inner] {
        for (int i = 0; i < 50; ++i)
            JavaCall::registerStaticMethod("A", "m" + std::to_string(i), "()V", [&inner] { ++inner; });
    });
    JavaMethodInfo info;
    ASSERT_TRUE(JavaCall::getStaticMethodInfo(info, "A", "outer", "()V"));
    JavaCall::callStaticVoidMethod(info);
    JavaCall::deleteLocalRef(info);
    ASSERT_TRUE(JavaCall::getStaticMethodInfo(info, "A", "m49", "()V"));
    JavaCall::callStaticVoidMethod(info);
    JavaCall::deleteLocalRef(info);
    EXPECT_EQ(inner, 1);
    // The stored handlers refer to the local variable inner, so they are removed before it goes
    // out of scope.
    JavaCall::clearHandlers();
}
