/*
 * Looks up a static Java method and calls it, then drops the class reference; a failed lookup ends
 * the call early.
 */
#include "bridge/VideoBridge.h"

#include "engine/java/JavaCall.h"

const char* const VideoBridge::kClassPath = "com/mellowpaw/salon/SalonActivity";

void VideoBridge::Show_Video()
{
    eng::JavaMethodInfo info;
    if (!eng::JavaCall::getStaticMethodInfo(info, kClassPath, "Show_Video", "()V")) return;
    eng::JavaCall::callStaticVoidMethod(info);
    eng::JavaCall::deleteLocalRef(info);
}
