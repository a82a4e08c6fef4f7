#include "host/HostOptions.h"
#include "host/HostStartup.h"

#include "app/GameApp.h"
#include "app/ScreenList.h"
#include "bridge/AdBridge.h"
#include "bridge/VideoBridge.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/Audio.h"
#include "engine/java/JavaCall.h"
#include "engine/stage/Stage.h"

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

void startGame(const HostOptions& opts, HostSetup setup)
{
    eng::logSetLevel(opts.verbose ? eng::LogLevel::Debug : setup.logLevel);
    applyAssetOptions(opts);
    if (setup.audio) eng::Audio::install(setup.audio);
    else eng::logWrite(eng::LogLevel::Warn, "audio", "no sound device: playing silently");
    registerJavaStandIn(setup.onJavaCall);
    eng::View::setFactory(std::move(setup.makeView));
    if (!setup.firstScreen.empty()) {
        std::string cls = setup.firstScreen;
        GameApp::setFirstSceneFactory([cls] { return createSceneByName(cls); });
    }
    mellowpaw_on_load(nullptr);
    GameApp* app = installedGameApp();
    app->initGLContextAttrs();
    app->applicationDidFinishLaunching();
}

void stopGame()
{
    mellowpaw_shutdown();
    eng::Stage::destroyInstance();
    eng::TextureCache::destroyInstance();
    eng::Audio::install(nullptr);
}
