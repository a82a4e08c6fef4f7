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

#include <sys/stat.h>
#include <unistd.h>

#ifndef MP_GENERATED_ASSETS
#define MP_GENERATED_ASSETS "assets"
#endif

namespace {

eng::Backends g_before; // what was installed before the game, put back when it ends

bool isDirectory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string installedAssetsDir()
{
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // The installed layout is PREFIX/bin/mellowpaw beside PREFIX/share/mellowpaw;
    // the kernel's link names the executable itself, wherever it was moved to.
    char exe[4096];
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0 || size_t(n) >= sizeof exe - 1) return {}; // none, or too long to trust
    // The link is already free of symbolic links and "..", so its parent's
    // parent is the prefix.
    std::string path(exe, size_t(n));
    size_t bin = path.rfind('/');
    size_t prefix = bin == std::string::npos || bin == 0 ? std::string::npos : path.rfind('/', bin - 1);
    if (prefix == std::string::npos) return {};
    std::string dir = path.substr(0, prefix) + "/share/mellowpaw";
    return isDirectory(dir) ? dir : std::string();
#else
    return {};
#endif
}

void applyAssetOptions(const HostOptions& opts)
{
    std::vector<std::string> paths;
    if (!opts.assetsDir.empty()) paths.push_back(opts.assetsDir);
    if (opts.generatedAssets) {
        // An installed copy uses only its own assets, never those of a build
        // tree it may have come from; the build tree's path is for running
        // from the build tree.
        std::string installed = installedAssetsDir();
        paths.push_back(installed.empty() ? std::string(MP_GENERATED_ASSETS) : installed);
    }
    eng::Assets::setSearchPaths(paths);
}

void registerJavaStandIn(void (*onCall)(const char* method))
{
    static const char* const kAdMethods[] = {"Show_Banner_Top",   "hide_Banner",     "Show_Box_Landscape_Right",
                                             "Hide_Box",          "Show_More_Games", "Show_Interstitial_AD",
                                             "Show_Cross_Full_AD"};
    for (const char* m : kAdMethods)
        eng::JavaCall::registerStaticMethod(AdBridge::kClassPath, m, "()V", [onCall, m] {
            if (onCall) onCall(m);
        });
    eng::JavaCall::registerStaticMethod(VideoBridge::kClassPath, "Show_Video", "()V", [onCall] {
        if (onCall) onCall("Show_Video");
    });
}

void startGame(const HostOptions& opts, HostSetup setup)
{
    eng::logSetLevel(opts.verbose ? eng::LogLevel::Debug : setup.logLevel);
    applyAssetOptions(opts);
    if (!setup.backends.audio) eng::logWrite(eng::LogLevel::Warn, "audio", "no sound device: playing silently");
    g_before = eng::installBackends(std::move(setup.backends));
    registerJavaStandIn(setup.onJavaCall);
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
    eng::installBackends(std::move(g_before)); // the game's go with what this gives back
    g_before = eng::Backends();
}
