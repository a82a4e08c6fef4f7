// The window host: SDL2 video and sound, mouse and touch screens as touches
// (every finger its own), Escape / Backspace / the Android back key as the
// back key, focus loss as going to the background. The Java side is a
// stand-in that logs each call and, with --ads=preview, shows a labelled
// placeholder where the ad or video would be.
//
// The window is drawn by SDL's renderer when it runs on a GPU, else by our
// software renderer (--renderer chooses otherwise). It never spins: where
// presents do not wait for the display, the loop sleeps to the next 1/60 s,
// and a hidden or minimised window draws nothing and sleeps. With no
// display at all the host says so and stops, unless SDL_VIDEODRIVER asks
// for a particular driver.
#include "host/AdPreview.h"
#include "host/FrameStats.h"
#include "host/HostOptions.h"
#include "host/HostStartup.h"
#include "host/desktop/SoftWindow.h"

#include "app/GameApp.h"
#include "engine/assets/Assets.h"
#include "engine/assets/sdl/SdlImageCodec.h"
#include "engine/audio/Audio.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/base/Log.h"
#include "engine/input/Letterbox.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SdlView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/stage/Stage.h"
#include "engine/text/sdl/SdlFont.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kBackKey = 4;
constexpr int kMouseFinger = 0;
constexpr int kFingerBase = 100; // touch-screen fingers get ids above the mouse's

SDL_Window* g_window = nullptr;

AdPreview g_ads; // what the Java side stand-in is showing, for the ad preview
bool g_preview = false;

void onJavaCall(const char* method)
{
    eng::logWrite(eng::LogLevel::Info, "java", "stand-in: %s()", method);
    g_ads.onCall(method, SDL_GetTicks() / 1000.0);
}

// Window pixels to design units (y up), through the letterbox.
eng::Vec2 toDesign(float wx, float wy)
{
    int w = 1, h = 1;
    SDL_GetWindowSize(g_window, &w, &h);
    return eng::Letterbox::fit((float)w, (float)h).toDesign(wx, wy);
}

// Touches that begin in the letterbox bars never reach the game.
eng::LetterboxTouches g_touches;

constexpr double kFramePeriod = 1.0 / 60;

double seconds() { return (double)SDL_GetPerformanceCounter() / (double)SDL_GetPerformanceFrequency(); }

// SDL falls back to drivers that show nothing (offscreen, dummy) when it
// finds no display; a player would see nothing happen at all.
bool onInvisibleDriver()
{
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return false; // the user chose it
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// "no display answers at DISPLAY=:99" when a display is named but none
// could be opened: set but unreachable is another fault than not set.
std::string unreachableDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    const bool hasX = x && *x, hasWl = wl && *wl;
    if (!hasX && !hasWl) return "";
    std::string why = "no display answers at";
    if (hasX) why += std::string(" DISPLAY=") + x;
    if (hasWl) why += std::string(hasX ? " or" : "") + " WAYLAND_DISPLAY=" + wl;
    return why;
}

void noDisplay(const char* why)
{
    std::fprintf(stderr,
                 "mellowpaw: cannot open a window: %s\n"
                 "  On a machine without a screen, run it on a virtual one: xvfb-run mellowpaw\n"
                 "  (or play headless from a script: mellowpaw --script FILE)\n",
                 why);
}

// The window's view: SDL's renderer on a GPU; ours where SDL has none to
// give (or where it was asked for).
eng::View* makeView(const std::string& name, const std::string& renderer)
{
    if (renderer == "sdl") return eng::makeWindowView(name, g_window);
    if (renderer != "soft")
        if (eng::View* v = eng::makeWindowView(name, g_window, true)) return v;
    eng::logWrite(eng::LogLevel::Info, "render", "drawing the window with the software renderer");
    return makeSoftWindowView(name, g_window);
}

// Where presents do not wait for the display (no vsync, a driver that
// ignores it, or the software renderer), the loop sleeps to the next
// 1/60 s instead of drawing again at once.
class FramePacer {
public:
    explicit FramePacer(bool vsync) : trustVsync_(vsync) {}
    void frameDone()
    {
        const double now = seconds();
        // Presents that return much sooner than a 60 Hz refresh did not wait for one.
        work_ = 0.9 * work_ + 0.1 * (now - lastEnd_);
        if (trustVsync_ && work_ < 0.75 * kFramePeriod) trustVsync_ = false;
        if (!trustVsync_) sleepToDeadline(now);
        lastEnd_ = seconds();
    }
    // Nothing drawn (hidden): wait for an event or the next frame's time.
    void idle()
    {
        const double now = seconds();
        if (deadline_ < now - kFramePeriod) deadline_ = now;
        const double wait = deadline_ - now;
        SDL_WaitEventTimeout(nullptr, wait > 0 ? (int)(wait * 1000) : 0);
        deadline_ += kFramePeriod;
        lastEnd_ = seconds();
    }

private:
    void sleepToDeadline(double now)
    {
        if (deadline_ < now - kFramePeriod) deadline_ = now; // fell behind: count from now
        if (now < deadline_) SDL_Delay((Uint32)((deadline_ - now) * 1000));
        deadline_ += kFramePeriod;
    }
    bool trustVsync_;
    double work_ = kFramePeriod;
    double lastEnd_ = seconds();
    double deadline_ = seconds() + kFramePeriod;
};

// The window's own icon, for taskbars and alt-tab, from the generated icon
// set (or an icon_128.png given with --assets): a copy run from the build
// tree has no menu entry to borrow one from. Without it the window keeps
// the generic one.
void setWindowIcon(SDL_Window* window)
{
    const char* const kIcon = "icon_128.png";
    const std::string path = eng::Assets::fullPath(kIcon);
    SDL_Surface* icon = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (!icon) {
        eng::logWrite(eng::LogLevel::Warn, "window", "no window icon: %s",
                      path.empty() ? "icon_128.png is missing" : IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

} // namespace

int runDesktopHost(const HostOptions& opts)
{
    eng::logSetLevel(opts.verbose ? eng::LogLevel::Debug : eng::LogLevel::Info);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const std::string unreachable = unreachableDisplay();
        noDisplay(unreachable.empty() ? SDL_GetError() : (unreachable + " (" + SDL_GetError() + ")").c_str());
        return 1;
    }
    if (onInvisibleDriver()) {
        const std::string unreachable = unreachableDisplay();
        noDisplay(unreachable.empty() ? "no display found (DISPLAY and WAYLAND_DISPLAY are not set)"
                                      : unreachable.c_str());
        SDL_Quit();
        return 1;
    }
    g_preview = opts.adsPreview;

    // Hidden until it has its icon, so the window manager never shows it
    // without one.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (opts.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    g_window = SDL_CreateWindow("Mellowpaw Salon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opts.windowW,
                                opts.windowH, flags);
    if (!g_window) {
        std::fprintf(stderr, "mellowpaw: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_SetWindowMinimumSize(g_window, 320, 240);
    applyAssetOptions(opts); // the icon is found where the game's pictures are
    setWindowIcon(g_window);
    SDL_ShowWindow(g_window);

    HostSetup setup;
    setup.logLevel = eng::LogLevel::Info;
    setup.backends.makeView = [renderer = opts.renderer](const std::string& name) { return makeView(name, renderer); };
    setup.backends.audio = eng::SdlAudio::create();
    setup.backends.pictures = eng::makeSdlImageCodec();
    setup.backends.fonts = eng::makeSdlFonts();
    setup.onJavaCall = onJavaCall;
    startGame(opts, std::move(setup));
    GameApp* app = installedGameApp();

    eng::Stage* stage = eng::Stage::getInstance();
    eng::EventDispatcher& in = stage->getEventDispatcher();
    eng::View* firstView = stage->getView();
    auto* sdl = dynamic_cast<eng::SdlRenderer*>(firstView ? firstView->getRenderer() : nullptr);
    FramePacer pacer(sdl && sdl->hasVsync());
    FrameStats stats;
    bool quit = false;
    bool redraw = false; // paused, but the window needs its picture again
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = (double)SDL_GetPerformanceFrequency();
    while (!quit && !stage->hasEnded()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    if (auto p = g_touches.began(kMouseFinger, toDesign((float)e.button.x, (float)e.button.y)))
                        in.touchBegan(kMouseFinger, *p);
                break;
            case SDL_MOUSEMOTION:
                if (auto p = g_touches.moved(kMouseFinger, toDesign((float)e.motion.x, (float)e.motion.y)))
                    in.touchMoved(kMouseFinger, *p);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    if (auto p = g_touches.ended(kMouseFinger, toDesign((float)e.button.x, (float)e.button.y)))
                        in.touchEnded(kMouseFinger, *p);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int w = 1, h = 1;
                SDL_GetWindowSize(g_window, &w, &h);
                eng::Vec2 at = toDesign(e.tfinger.x * w, e.tfinger.y * h);
                int id = kFingerBase + (int)(e.tfinger.fingerId & 0xffff);
                if (e.type == SDL_FINGERDOWN) {
                    if (auto p = g_touches.began(id, at)) in.touchBegan(id, *p);
                } else if (e.type == SDL_FINGERMOTION) {
                    if (auto p = g_touches.moved(id, at)) in.touchMoved(id, *p);
                } else if (auto p = g_touches.ended(id, at)) {
                    in.touchEnded(id, *p);
                }
                break;
            }
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                    e.key.keysym.sym == SDLK_AC_BACK)
                    in.keyReleased(kBackKey);
                break;
            case SDL_WINDOWEVENT:
                // A resize or another screen may bring the drawable across the 2x line.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                    stage->refreshPictureDensity();
                // A paused game still shows its frame when the window is uncovered or resized.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    redraw = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    if (stage->isAnimating()) {
                        in.cancelAllTouches();
                        g_touches.clear();
                        app->applicationDidEnterBackground();
                    }
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                           e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    if (!stage->isAnimating()) app->applicationWillEnterForeground();
                }
                break;
            default:
                break;
            }
        }
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = (float)((now - last) / freq);
        last = now;
        dt = std::min(dt, 0.1f); // a stall (dragging the window) is not a jump in game time
        const auto updateStart = FrameStats::Clock::now();
        stage->frame(dt);
        if (opts.stats) stats.addUpdate(FrameStats::currentScreen(), FrameStats::millisSince(updateStart));
        eng::View* view = stage->getView();
        eng::Renderer* r = view ? view->getRenderer() : nullptr;
        if (!stage->isAnimating()) {
            if (redraw && r) {
                r->beginFrame(eng::Color4B(0, 0, 0, 255));
                if (eng::Scene* s = stage->getRunningScene()) s->visit(*r, eng::Affine::identity(), 1.0f);
                r->endFrame();
            }
            redraw = false;
            SDL_WaitEventTimeout(nullptr, 50);
            continue;
        }
        redraw = false;
        if (!r || (SDL_GetWindowFlags(g_window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))) {
            pacer.idle();
            continue;
        }
        const auto drawStart = FrameStats::Clock::now();
        r->beginFrame(eng::Color4B(0, 0, 0, 255));
        if (eng::Scene* s = stage->getRunningScene()) s->visit(*r, eng::Affine::identity(), 1.0f);
        if (g_preview) g_ads.draw(*r, SDL_GetTicks() / 1000.0);
        if (opts.stats) stats.addDraw(FrameStats::currentScreen(), FrameStats::millisSince(drawStart));
        // Presenting is where a GPU renderer waits for its work (and a
        // software window copies its frame out): timed on its own.
        const auto presentStart = FrameStats::Clock::now();
        r->endFrame();
        if (opts.stats) stats.addPresent(FrameStats::currentScreen(), FrameStats::millisSince(presentStart));
        pacer.frameDone();
    }

    if (opts.stats) stats.report(stderr);
    stopGame();
    SDL_DestroyWindow(g_window);
    SDL_Quit();
    return 0;
}
