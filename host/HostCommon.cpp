#include "host/HostOptions.h"

#include "bridge/AdBridge.h"
#include "bridge/VideoBridge.h"
#include "engine/assets/Assets.h"
#include "engine/java/JavaCall.h"

#ifndef MP_GENERATED_ASSETS
#define MP_GENERATED_ASSETS "assets"
#endif

void applyAssetOptions(const HostOptions& opts)
{
    std::vector<std::string> paths;
    if (!opts.assetsDir.empty()) paths.push_back(opts.assetsDir);
    if (opts.generatedAssets) paths.push_back(MP_GENERATED_ASSETS);
    eng::Assets::setSearchPaths(paths);
}

void registerJavaStandIn(void (*onCall)(const char* method))
{
    static const char* const kAdMethods[] = {"Show_Banner_Top", "hide_Banner", "Show_Box_Landscape_Right", "Hide_Box",
                                             "Show_More_Games", "Show_Interstitial_AD", "Show_Cross_Full_AD"};
    for (const char* m : kAdMethods)
        eng::JavaCall::registerStaticMethod(AdBridge::kClassPath, m, "()V", [onCall, m] { if (onCall) onCall(m); });
    eng::JavaCall::registerStaticMethod(VideoBridge::kClassPath, "Show_Video", "()V",
                                        [onCall] { if (onCall) onCall("Show_Video"); });
}
