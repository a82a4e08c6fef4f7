// mellowpaw: with --script FILE the game plays headless from a script and
// writes a trace; otherwise it opens the game window.
#include "host/HostOptions.h"
#include "host/script/ScriptHost.h"

#include "engine/assets/sdl/SdlImageCodec.h"
#include "engine/render/View.h"
#include "engine/render/sdl/SdlView.h"
#include "engine/render/soft/SoftRenderer.h"
#include "engine/text/sdl/SdlFont.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The version is the project's, handed in by the build (CMakeLists.txt).
#ifndef MP_VERSION
#error "MP_VERSION is not defined: build through CMake"
#endif

// Reads the command line into one HostOptions, refusing a bad value as soon as it is met, then
// passes the result to one of two hosts, whose return value becomes the exit status. A usage
// mistake ends with 2 before either host starts, while the window host returns 1 when it gets no
// video or no window. Rules that tie two options together are checked after the whole line is
// read, so the order of options does not matter to them. The script host is handed its view,
// picture and font backends from here; the window host makes its own once its window exists.
int runDesktopHost(const HostOptions& opts);

namespace {

// The caller picks the stream: standard output when help was asked for, standard error after an
// unknown option. The limits and defaults in the text are typed by hand, so a change to the
// constants, the checks in main or the HostOptions defaults has to be repeated here.
void usage(FILE* out)
{
    std::fprintf(out,
                 "usage: mellowpaw [options]\n"
                 "  --script FILE         play headless from FILE ('-' for standard input), trace on standard output\n"
                 "  --draw-every N        with --script: draw every N frames (default: only for screenshots)\n"
                 "  --size WxH            with --script: draw and screenshot at WxH pixels (default 1024x768)\n"
                 "  --assets DIR          look for pictures, sounds and particle files in DIR first\n"
                 "  --no-generated-assets do not use the generated assets (with --assets: only DIR)\n"
                 "  --window WxH          window size, 320x240 to 7680x4320 (default 1024x768); the picture is\n"
                 "                        letterboxed to 4:3\n"
                 "  --fullscreen          fill the screen\n"
                 "  --ads=preview         draw labelled placeholders where ads and videos would show\n"
                 "  --verbose             debug log lines on standard error\n"
                 "  --stats               at exit, per screen: frames drawn and skipped, frames a second,\n"
                 "                        median and 99th percentile of update, draw and present time,\n"
                 "                        on standard error\n"
                 "  --renderer NAME       auto (the default), soft (our software renderer) or sdl (SDL's):\n"
                 "                        auto draws a window on the GPU when there is one, else in software,\n"
                 "                        and scripts in software\n"
                 "  --version             print the version and stop\n"
                 "  --help                print this and stop\n");
}

// Checks only that another argument follows, not what it looks like, so "-" passes as a script
// name. It leaves i alone: the caller steps onto the value with ++i.
bool needValue(int i, int argc, const char* opt)
{
    if (i + 1 < argc) return true;
    std::fprintf(stderr, "mellowpaw: %s needs a value\n", opt);
    return false;
}

// A window smaller than this cannot show the game's buttons; one larger
// than this is no screen anyone has (and its frame alone would cost
// gigabytes in the software renderer).
constexpr int kWindowMinW = 320, kWindowMinH = 240;
constexpr int kWindowMaxW = 7680, kWindowMaxH = 4320;

// "WxH" within the limits, else false.
bool parseSize(const char* text, int minW, int minH, int maxW, int maxH, int& w, int& h)
{
    int pw = 0, ph = 0;
    char extra = 0;
    // The trailing %c catches leftovers: "1280x720" converts two items and passes, "1280x720p"
    // converts three and "1280" only one, so both are refused.
    if (std::sscanf(text, "%dx%d%c", &pw, &ph, &extra) != 2 || pw < minW || ph < minH || pw > maxW || ph > maxH)
        return false;
    // Written only after every check has passed, so a refused text leaves the caller's values as
    // they were.
    w = pw;
    h = ph;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    HostOptions opts;
    // Options that belong to one host only, to say so when given to the other.
    const char* windowOption = nullptr;
    // A flag, because "--size 1024x768" equals the defaults and could not be told from no --size
    // by looking at the values.
    bool sizeGiven = false;
    // An option with a value moves i past it, so the value is never read as an option itself. When
    // an option is repeated, the later value replaces the earlier one.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--script") {
            if (!needValue(i, argc, "--script")) return 2;
            opts.script = argv[++i];
        } else if (a == "--assets") {
            if (!needValue(i, argc, "--assets")) return 2;
            opts.assetsDir = argv[++i];
        } else if (a == "--no-generated-assets") {
            opts.generatedAssets = false;
        } else if (a == "--draw-every") {
            if (!needValue(i, argc, "--draw-every")) return 2;
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            // *end refuses trailing text such as "10x". An empty value parses as 0 and falls to
            // the lower limit, and a number too big for long is clamped by strtol and falls to the
            // upper one.
            if (!end || *end || n < 1 || n > 1000000) {
                std::fprintf(stderr, "mellowpaw: --draw-every needs a whole number from 1 to 1000000\n");
                return 2;
            }
            // The range check makes this cast exact. It also keeps 0, the default, to mean that
            // the option was not given.
            opts.drawEvery = (int)n;
        } else if (a == "--window") {
            if (!needValue(i, argc, "--window")) return 2;
            windowOption = "--window";
            if (!parseSize(argv[++i], kWindowMinW, kWindowMinH, kWindowMaxW, kWindowMaxH, opts.windowW, opts.windowH)) {
                std::fprintf(stderr,
                             "mellowpaw: --window needs WIDTHxHEIGHT from %dx%d to %dx%d, for example 1280x720\n",
                             kWindowMinW, kWindowMinH, kWindowMaxW, kWindowMaxH);
                return 2;
            }
        } else if (a == "--size") {
            if (!needValue(i, argc, "--size")) return 2;
            // An offscreen picture of 8192 x 8192 is already 256 MB.
            sizeGiven = true;
            if (!parseSize(argv[++i], 64, 48, 8192, 8192, opts.outputW, opts.outputH)) {
                std::fprintf(stderr,
                             "mellowpaw: --size needs WIDTHxHEIGHT from 64x48 to 8192x8192, for example 2048x1536\n");
                return 2;
            }
        } else if (a == "--fullscreen") {
            windowOption = "--fullscreen";
            opts.fullscreen = true;
        } else if (a == "--ads=preview") {
            opts.adsPreview = true;
        } else if (a == "--verbose") {
            opts.verbose = true;
        } else if (a == "--stats") {
            opts.stats = true;
        } else if (a == "--renderer") {
            if (!needValue(i, argc, "--renderer")) return 2;
            opts.renderer = argv[++i];
            // Checked here because the window host's makeView treats any name other than "sdl" and
            // "soft" as auto, so a misspelling would pass unnoticed.
            if (opts.renderer != "auto" && opts.renderer != "soft" && opts.renderer != "sdl") {
                std::fprintf(stderr, "mellowpaw: --renderer needs auto, soft or sdl\n");
                return 2;
            }
        } else if (a == "--version") {
            std::printf("mellowpaw %s\n", MP_VERSION);
            return 0;
        } else if (a == "--help" || a == "-h") {
            // Acts as soon as it is reached: a mistake earlier on the line has already ended with
            // 2, and whatever follows is not looked at.
            usage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "mellowpaw: unknown option '%s'\n", argv[i]);
            usage(stderr);
            return 2;
        }
    }
    // With both --window and --fullscreen given, the message names whichever came last.
    if (!opts.script.empty() && windowOption) {
        std::fprintf(stderr, "mellowpaw: %s is for the window; with --script use --size WxH\n", windowOption);
        return 2;
    }
    if (opts.script.empty() && sizeGiven) {
        std::fprintf(stderr, "mellowpaw: --size is for --script; the window takes --window WxH\n");
        return 2;
    }
    if (!opts.script.empty()) {
        // The desktop build decodes pictures and draws text through SDL in both hosts.
        eng::Backends offscreen;
        // The size and the choice are captured by value, so the function does not depend on opts
        // staying alive. Here "auto" means the same as "soft": only "sdl" picks SDL's renderer.
        offscreen.makeView = [w = opts.outputW, h = opts.outputH,
                              sdl = opts.renderer == "sdl"](const std::string& name) {
            return sdl ? eng::makeOffscreenView(name, w, h) : eng::makeSoftOffscreenView(name, w, h);
        };
        offscreen.pictures = eng::makeSdlImageCodec();
        offscreen.fonts = eng::makeSdlFonts();
        return runScriptHost(opts, std::move(offscreen));
    }
    return runDesktopHost(opts);
}
