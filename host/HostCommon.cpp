#include "host/HostOptions.h"
#include "host/HostStartup.h"

#include "app/GameApp.h"
#include "app/ScreenList.h"
#include "bridge/AdBridge.h"
#include "bridge/VideoBridge.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/java/JavaCall.h"
#include "engine/stage/Stage.h"

#include <sys/stat.h>
#include <unistd.h>

// Where the installed game keeps its files, relative to the folder its
// executable is in: set once when the build is configured (the data-path
// setting in packaging/Packaging.cmake), "../share/mellowpaw" for a plain
// install into a prefix, "../share/games/mellowpaw" in Debian's layout for
// games.
#ifndef MP_DATA_FROM_BIN
#define MP_DATA_FROM_BIN "../share/mellowpaw"
#endif

namespace {

eng::Backends g_before; // what was installed before the game, put back when it ends

bool isDirectory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string dataDirBeside(const std::string& exe, const std::string& relative)
{
    if (!relative.empty() && relative[0] == '/') return relative; // configured as an absolute folder
    size_t slash = exe.rfind('/');
    if (exe.empty() || exe[0] != '/' || slash == std::string::npos) return {};
    // The executable's path comes free of symbolic links, so ".." can be
    // taken off by hand: the parent of a folder is the path up to its last slash.
    std::string dir = exe.substr(0, slash);
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        const std::string part = relative.substr(start, end - start);
        if (part == "..") {
            if (dir.empty()) return {}; // climbs above the root
            dir.erase(dir.rfind('/'));
        } else if (!part.empty() && part != ".") {
            dir += "/" + part;
        }
        start = end + 1;
    }
    return dir.empty() ? "/" : dir;
}

namespace {

std::string expectedAssetsDir()
{
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // The kernel's link names the executable itself, wherever it was moved to.
    char exe[4096];
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0 || size_t(n) >= sizeof exe - 1) return {}; // none, or too long to trust
    return dataDirBeside(std::string(exe, size_t(n)), MP_DATA_FROM_BIN);
#else
    return {};
#endif
}

} // namespace

std::string installedAssetsDir()
{
    std::string dir = expectedAssetsDir();
    return !dir.empty() && isDirectory(dir) ? dir : std::string();
}

void applyAssetOptions(const HostOptions& opts)
{
    std::vector<std::string> paths;
    if (!opts.assetsDir.empty()) {
        // A mistyped folder would otherwise look like art that is all missing.
        if (!isDirectory(opts.assetsDir))
            eng::logWrite(eng::LogLevel::Warn, "assets", "--assets %s is not a folder: nothing is read from it",
                          opts.assetsDir.c_str());
        paths.push_back(opts.assetsDir);
    }
    if (opts.generatedAssets) {
        // An installed copy uses only its own assets, never those of a build
        // tree it may have come from; the build tree's path is for running
        // from the build tree, and a distribution's build leaves it out.
        std::string installed = installedAssetsDir();
#ifdef MP_GENERATED_ASSETS
        paths.push_back(installed.empty() ? std::string(MP_GENERATED_ASSETS) : installed);
#else
        if (!installed.empty()) paths.push_back(installed);
        else
            eng::logWrite(eng::LogLevel::Warn, "assets", "the game's files are not installed where it looks: %s",
                          expectedAssetsDir().c_str());
#endif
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
