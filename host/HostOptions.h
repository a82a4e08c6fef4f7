// Command-line options shared by the window and script hosts.
#pragma once

#include <string>

struct HostOptions {
    std::string script;                // --script FILE ("-" for standard input); empty: the window
    std::string assetsDir;             // --assets DIR: searched before the generated assets
    bool generatedAssets = true;       // --no-generated-assets turns them off
    int drawEvery = 0;                 // --draw-every N (script host): draw every N frames
    int windowW = 1024, windowH = 768; // --window WxH
    int outputW = 1024, outputH = 768; // --size WxH (script host): the pixels it draws and screenshots
    bool fullscreen = false;           // --fullscreen
    bool adsPreview = false;           // --ads=preview
    bool verbose = false;              // --verbose: debug log lines on standard error
    bool stats = false;                // --stats: frame timings per screen on standard error at exit
    std::string renderer = "auto";     // --renderer auto|soft|sdl
};

// Sets up the asset search path from the options: the --assets folder, then
// the generated assets (an installed copy's own, or else the build tree's).
void applyAssetOptions(const HostOptions& opts);
// The installed game's data folder, the configured path taken from the
// running executable's folder (PREFIX/share/mellowpaw beside
// PREFIX/bin/mellowpaw, /usr/share/games/mellowpaw beside /usr/games/mellowpaw),
// when that folder exists; "" otherwise.
std::string installedAssetsDir();
// The folder `relative` names from the folder of the executable `exe` (an
// absolute path free of symbolic links); an absolute `relative` as it is; ""
// when it climbs above the root.
std::string dataDirBeside(const std::string& exe, const std::string& relative);
// Registers the Java-side stand-in: every ad and video method resolves and
// calls `onCall` with its name.
void registerJavaStandIn(void (*onCall)(const char* method));
