#include "bridge/AdBridge.h"

#include "engine/java/JavaCall.h"

const char* const AdBridge::kClassPath = "com/mellowpaw/ads/AdManager";

namespace {
// Look the method up, call it, drop the class reference. A failed lookup is
// logged by the Java-call facility and otherwise costs nothing.
void callStatic(const char* method)
{
    eng::JavaMethodInfo info;
    if (!eng::JavaCall::getStaticMethodInfo(info, AdBridge::kClassPath, method, "()V")) return;
    eng::JavaCall::callStaticVoidMethod(info);
    eng::JavaCall::deleteLocalRef(info);
}
} // namespace

void AdBridge::Show_Banner_Top() { callStatic("Show_Banner_Top"); }
void AdBridge::Hide_Banner() { callStatic("hide_Banner"); }
void AdBridge::Show_BoxAD_Landscape_Right() { callStatic("Show_Box_Landscape_Right"); }
void AdBridge::Hide_BoxAD() { callStatic("Hide_Box"); }
void AdBridge::Show_MoreGames() { callStatic("Show_More_Games"); }
void AdBridge::Show_InterstitialAD() { callStatic("Show_Interstitial_AD"); }
void AdBridge::Show_interstitial_Cross_Promotion() { callStatic("Show_Cross_Full_AD"); }
