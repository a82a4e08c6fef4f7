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

// --- opening and closing -------------------------------------------------------------

// SDL's video, or the reason there is no window to be had, said to the player.
bool openVideo()
{
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const std::string unreachable = unreachableDisplay();
        noDisplay(unreachable.empty() ? SDL_GetError() : (unreachable + " (" + SDL_GetError() + ")").c_str());
        return false;
    }
    if (onInvisibleDriver()) {
        const std::string unreachable = unreachableDisplay();
        noDisplay(unreachable.empty() ? "no display found (DISPLAY and WAYLAND_DISPLAY are not set)"
                                      : unreachable.c_str());
        SDL_Quit();
        return false;
    }
    return true;
}

// The game's window, shown with its icon; null (said why) when there is none.
SDL_Window* openWindow(const HostOptions& opts)
{
    // Hidden until it has its icon, so the window manager never shows it
    // without one.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (opts.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("Mellowpaw Salon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          opts.windowW, opts.windowH, flags);
    if (!window) {
        std::fprintf(stderr, "mellowpaw: cannot open a window: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 320, 240);
    applyAssetOptions(opts); // the icon is found where the game's pictures are
    setWindowIcon(window);
    SDL_ShowWindow(window);
    return window;
}

// The game on the window's view, SDL's sound, pictures and fonts, and the
// Java side stand-in. The ad preview is the stage's overlay: drawn over
// every frame the stage draws, and nowhere in the game's scenes.
void startInWindow(const HostOptions& opts)
{
    HostSetup setup;
    setup.logLevel = eng::LogLevel::Info;
    setup.backends.makeView = [renderer = opts.renderer](const std::string& name) { return makeView(name, renderer); };
    setup.backends.audio = eng::SdlAudio::create();
    setup.backends.pictures = eng::makeSdlImageCodec();
    setup.backends.fonts = eng::makeSdlFonts();
    setup.onJavaCall = onJavaCall;
    startGame(opts, std::move(setup));
    if (opts.adsPreview)
        eng::Stage::getInstance()->setOverlay([](eng::Renderer& r) { g_ads.draw(r, SDL_GetTicks() / 1000.0); });
}

void closeWindow()
{
    SDL_DestroyWindow(g_window);
    g_window = nullptr;
    SDL_Quit();
}

// --- playing ---------------------------------------------------------------------------

// The main loop: the window's events in, a frame of game time, a frame
// drawn, until the window closes or the game ends its loop.
class WindowLoop {
public:
    explicit WindowLoop(const HostOptions& opts) : opts_(opts) {}
    void run();
    void reportStats() const
    {
        if (opts_.stats) stats_.report(stderr);
    }

private:
    void pollEvents();
    void onEvent(const SDL_Event& e);
    void onFinger(const SDL_TouchFingerEvent& f, Uint32 type);
    void onKeyUp(const SDL_KeyboardEvent& k);
    void onWindowEvent(const SDL_WindowEvent& w);
    void step();
    void showPaused();
    void drawFrame();
    eng::Renderer* renderer() const;

    const HostOptions& opts_;
    eng::Stage* stage_ = eng::Stage::getInstance();
    eng::EventDispatcher& in_ = stage_->getEventDispatcher();
    GameApp* app_ = installedGameApp();
    eng::LetterboxTouches touches_; // touches that begin in the letterbox bars never reach the game
    FramePacer pacer_{hasVsync(renderer())};
    FrameStats stats_;
    bool quit_ = false;
    bool redraw_ = false; // paused, but the window needs its picture again
    const double ticksPerSecond_ = (double)SDL_GetPerformanceFrequency();
    Uint64 last_ = SDL_GetPerformanceCounter();

    static bool hasVsync(eng::Renderer* r)
    {
        auto* sdl = dynamic_cast<eng::SdlRenderer*>(r);
        return sdl && sdl->hasVsync();
    }
};

void WindowLoop::run()
{
    while (!quit_ && !stage_->hasEnded()) {
        pollEvents();
        step();
        if (!stage_->isAnimating()) {
            showPaused();
            continue;
        }
        redraw_ = false;
        drawFrame();
    }
}

eng::Renderer* WindowLoop::renderer() const
{
    eng::View* view = stage_->getView();
    return view ? view->getRenderer() : nullptr;
}

void WindowLoop::pollEvents()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) onEvent(e);
}

void WindowLoop::onEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
            if (auto p = touches_.began(kMouseFinger, toDesign((float)e.button.x, (float)e.button.y)))
                in_.touchBegan(kMouseFinger, *p);
        break;
    case SDL_MOUSEMOTION:
        if (auto p = touches_.moved(kMouseFinger, toDesign((float)e.motion.x, (float)e.motion.y)))
            in_.touchMoved(kMouseFinger, *p);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
            if (auto p = touches_.ended(kMouseFinger, toDesign((float)e.button.x, (float)e.button.y)))
                in_.touchEnded(kMouseFinger, *p);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        onFinger(e.tfinger, e.type);
        break;
    case SDL_KEYUP:
        onKeyUp(e.key);
        break;
    case SDL_WINDOWEVENT:
        onWindowEvent(e.window);
        break;
    default:
        break;
    }
}

void WindowLoop::onFinger(const SDL_TouchFingerEvent& f, Uint32 type)
{
    int w = 1, h = 1;
    SDL_GetWindowSize(g_window, &w, &h);
    const eng::Vec2 at = toDesign(f.x * w, f.y * h);
    const int id = kFingerBase + (int)(f.fingerId & 0xffff);
    if (type == SDL_FINGERDOWN) {
        if (auto p = touches_.began(id, at)) in_.touchBegan(id, *p);
    } else if (type == SDL_FINGERMOTION) {
        if (auto p = touches_.moved(id, at)) in_.touchMoved(id, *p);
    } else if (auto p = touches_.ended(id, at)) {
        in_.touchEnded(id, *p);
    }
}

void WindowLoop::onKeyUp(const SDL_KeyboardEvent& k)
{
    if (k.keysym.sym == SDLK_ESCAPE || k.keysym.sym == SDLK_BACKSPACE || k.keysym.sym == SDLK_AC_BACK)
        in_.keyReleased(kBackKey);
}

void WindowLoop::onWindowEvent(const SDL_WindowEvent& w)
{
    // A resize or another screen may bring the drawable across the 2x line.
    if (w.event == SDL_WINDOWEVENT_SIZE_CHANGED || w.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
        stage_->refreshPictureDensity();
    // A paused game still shows its frame when the window is uncovered or resized.
    if (w.event == SDL_WINDOWEVENT_EXPOSED || w.event == SDL_WINDOWEVENT_SIZE_CHANGED) redraw_ = true;
    if (w.event == SDL_WINDOWEVENT_FOCUS_LOST || w.event == SDL_WINDOWEVENT_MINIMIZED) {
        if (stage_->isAnimating()) {
            in_.cancelAllTouches();
            touches_.clear();
            app_->applicationDidEnterBackground();
        }
    } else if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED || w.event == SDL_WINDOWEVENT_RESTORED) {
        if (!stage_->isAnimating()) app_->applicationWillEnterForeground();
    }
}

// One frame of game time, as long as the real time since the last one.
void WindowLoop::step()
{
    const Uint64 now = SDL_GetPerformanceCounter();
    float dt = (float)((now - last_) / ticksPerSecond_);
    last_ = now;
    dt = std::min(dt, 0.1f); // a stall (dragging the window) is not a jump in game time
    const auto updateStart = FrameStats::Clock::now();
    stage_->frame(dt);
    if (opts_.stats) stats_.addUpdate(FrameStats::currentScreen(), FrameStats::millisSince(updateStart));
}

// In the background the game stands still: its frame is drawn again only
// when the window asks for it, and the loop waits for events.
void WindowLoop::showPaused()
{
    if (redraw_)
        if (eng::Renderer* r = renderer()) stage_->draw(*r);
    redraw_ = false;
    SDL_WaitEventTimeout(nullptr, 50);
}

void WindowLoop::drawFrame()
{
    eng::Renderer* r = renderer();
    if (!r || (SDL_GetWindowFlags(g_window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))) {
        pacer_.idle();
        return;
    }
    // The stage's draw, in its two halves: presenting is where a GPU
    // renderer waits for its work (and a software window copies its frame
    // out), so it is timed on its own.
    const auto drawStart = FrameStats::Clock::now();
    r->beginFrame(eng::Color4B(0, 0, 0, 255));
    stage_->drawContents(*r);
    if (opts_.stats) stats_.addDraw(FrameStats::currentScreen(), FrameStats::millisSince(drawStart));
    const auto presentStart = FrameStats::Clock::now();
    r->endFrame();
    if (opts_.stats) stats_.addPresent(FrameStats::currentScreen(), FrameStats::millisSince(presentStart));
    pacer_.frameDone();
}

} // namespace

int runDesktopHost(const HostOptions& opts)
{
    eng::logSetLevel(opts.verbose ? eng::LogLevel::Debug : eng::LogLevel::Info);
    if (!openVideo()) return 1;
    g_window = openWindow(opts);
    if (!g_window) {
        SDL_Quit();
        return 1;
    }
    startInWindow(opts);
    {
        WindowLoop loop(opts);
        loop.run();
        loop.reportStats();
    }
    stopGame();
    closeWindow();
    return 0;
}
