// The JavaScript inside EM_JS and EM_ASM is not C++ and reflowing it breaks it, so this
// file keeps its own layout.
// clang-format off
// The browser host: the game in the page's canvas, driven by the browser's
// animation frames. The page (host/web/page) has downloaded the sounds, the
// particle files and the font before main() runs, and decodes each picture
// when the game asks for it (the game waits meanwhile); here the game starts,
// input from the page turns into touches and keys, the Java calls become
// page events, and each frame's own cost is handed to the page to read.
//
// With ?script=URL the page runs the script host instead: the same script
// commands on the same virtual clock with the recording audio, a slice of
// frames per animation frame, the trace written to the page and the console.
#include "host/AdPreview.h"
#include "host/HostOptions.h"
#include "host/HostStartup.h"
#include "host/script/ScriptHost.h"

#include "app/GameApp.h"
#include "app/ScreenList.h"
#include "engine/assets/Density.h"
#include "engine/assets/web/WebImageCodec.h"
#include "engine/audio/web/WebAudio.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/input/Letterbox.h"
#include "engine/scene/Touch.h"
#include "engine/render/webgl/WebGLRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/render/View.h"
#include "engine/stage/Stage.h"
#include "engine/text/web/WebFont.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kBackKey = 4;
constexpr const char* kCanvas = "#canvas";

// --- the page's side -------------------------------------------------------------

EM_JS(char*, mp_page_param, (const char* name), {
    var v = Module.mpParams ? Module.mpParams[UTF8ToString(name)] : undefined;
    if (v === undefined || v === null) return 0;
    var s = String(v);
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

EM_JS(void, mp_page_bridge, (const char* name), {
    var n = UTF8ToString(name);
    console.log('bridge ' + n);
    window.dispatchEvent(new CustomEvent('mellowpaw:bridge', {detail: {name: n, args: []}}));
});

EM_JS(void, mp_page_frame, (double ownMs, double updateMs, int scene, int drawCalls, double filled), {
    if (Module.mpFrame) Module.mpFrame(ownMs, updateMs, scene, drawCalls, filled);
});

// A frame the game waited out (pictures still being decoded): nothing drawn,
// the canvas keeps the frame before.
EM_JS(void, mp_page_wait, (), {
    if (Module.mpWait) Module.mpWait();
});

EM_JS(void, mp_page_scene, (int index, const char* name), {
    if (Module.mpScene) Module.mpScene(index, UTF8ToString(name));
});

EM_JS(void, mp_page_play_trace, (const char* line), {
    if (Module.mpPlayTrace) Module.mpPlayTrace(UTF8ToString(line));
});

EM_JS(void, mp_page_trace, (const char* text), {
    if (Module.mpTrace) Module.mpTrace(UTF8ToString(text));
});

EM_JS(void, mp_page_error, (const char* text), {
    if (Module.mpScriptError) Module.mpScriptError(UTF8ToString(text));
    else console.error(UTF8ToString(text));
});

EM_JS(void, mp_page_done, (int status), {
    if (Module.mpScriptDone) Module.mpScriptDone(status);
});

EM_JS(void, mp_page_fail, (const char* text), {
    if (Module.mpFail) Module.mpFail(UTF8ToString(text));
});

EM_JS(void, mp_page_ended, (const char* text), {
    if (Module.mpEnded) Module.mpEnded(UTF8ToString(text));
});

std::string pageParam(const char* name, const std::string& fallback = "")
{
    char* p = mp_page_param(name);
    if (!p) return fallback;
    std::string s = p;
    std::free(p);
    return s;
}

eng::WebGLRenderer* canvasRenderer()
{
    eng::Stage* stage = eng::Stage::peekInstance();
    eng::View* v = stage ? stage->getView() : nullptr;
    return v ? static_cast<eng::WebGLRenderer*>(v->getRenderer()) : nullptr;
}

// --- playing ----------------------------------------------------------------------------

// Pictures a frame may send to the GPU in play: a 2x background goes over
// three frames and a 1x one in one, so a screen's first frame never waits for
// all of its pictures at once (a software GPU takes tens of ms for that).
constexpr size_t kPlayUploadBudget = 4u << 20;

struct Play {
    HostOptions opts;                          // kept for a game started again
    std::string firstScreen;
    bool adsPreview = false;
    AdPreview ads;
    double lastMs = -1;
    std::vector<std::string> scenes;           // names seen, by index
    int scene = -1;                            // the running screen's index
    eng::LetterboxTouches fingers;             // which touches are the game's
    bool firstFrame = true;
    bool openPopup = false;                    // ?start=Exit_PopUp_Ad_View: back once the activity runs
} g_play;

void onJavaCall(const char* method)
{
    mp_page_bridge(method);
    if (g_play.adsPreview) g_play.ads.onCall(method, emscripten_get_now() / 1000.0);
}

// Every trace line goes to the page; the scene lines also tell which screen
// each frame's cost belongs to.
void onTrace(const std::string& line)
{
    mp_page_play_trace(line.c_str());
    if (line.compare(0, 6, "scene ") != 0) return;
    const size_t end = line.find(' ', 6);
    const std::string name = line.substr(6, end == std::string::npos ? std::string::npos : end - 6);
    for (size_t i = 0; i < g_play.scenes.size(); ++i) {
        if (g_play.scenes[i] == name) {
            g_play.scene = (int)i;
            return;
        }
    }
    g_play.scenes.push_back(name);
    g_play.scene = (int)g_play.scenes.size() - 1;
    mp_page_scene(g_play.scene, name.c_str());
}

EM_BOOL playFrame(double nowMs, void*)
{
    eng::Stage* stage = eng::Stage::getInstance();
    if (stage->hasEnded()) {
        // The title's back key ends the game. A page cannot close itself, so
        // the page offers a button that starts it again (mp_restart).
        stopGame();
        mp_page_ended("The game has ended.");
        return EM_FALSE;
    }
    eng::WebGLRenderer* gl = canvasRenderer();
    if (gl && gl->isHoldingFrame()) {
        // The last frame waits for its pictures, which go to the GPU a budget
        // a frame: the game is not stepped, and the wait is not game time.
        g_play.lastMs = nowMs;
        const double t0 = emscripten_get_now();
        gl->continueUploads();
        mp_page_frame(emscripten_get_now() - t0, 0, g_play.scene, 0, 0);
        return EM_TRUE;
    }
    if (gl) gl->setUploadBudget(kPlayUploadBudget);
    float dt = g_play.lastMs < 0 ? 0.0f : (float)((nowMs - g_play.lastMs) / 1000.0);
    g_play.lastMs = nowMs;
    dt = std::min(std::max(dt, 0.0f), 0.1f);   // a stall is not a jump in game time
    const double t0 = emscripten_get_now();
    const bool ran = stage->frame(dt);
    const double t1 = emscripten_get_now();
    if (!stage->isAnimating()) return EM_TRUE;
    // Waiting for pictures, or a picture asked for in this frame is not in
    // yet: the frame drawn last stays on show.
    if (!ran || stage->waitingForPictures()) {
        mp_page_wait();
        return EM_TRUE;
    }
    eng::View* view = stage->getView();
    if (eng::Renderer* r = view ? view->getRenderer() : nullptr) stage->draw(*r);
    if (g_play.openPopup) {
        g_play.openPopup = false;
        stage->getEventDispatcher().keyReleased(kBackKey);
    }
    gl = canvasRenderer();
    mp_page_frame(emscripten_get_now() - t0, t1 - t0, g_play.scene, gl ? gl->drawCallsThisFrame() : 0,
                  gl ? gl->filledPixelsThisFrame() : 0);
    return EM_TRUE;
}

// The page's view, pictures and text, for the play and for a script alike.
eng::Backends pageBackends()
{
    eng::Backends b;
    b.makeView = [](const std::string& name) { return eng::makeCanvasView(name, kCanvas); };
    b.pictures = eng::makeWebImageCodec();
    b.fonts = eng::makeWebFonts();
    return b;
}

void startPlay(const HostOptions& opts, const std::string& firstScreen)
{
    g_play.opts = opts;
    g_play.firstScreen = firstScreen;
    g_play.adsPreview = opts.adsPreview;
    g_play.lastMs = -1;
    g_play.scene = -1;
    g_play.fingers.clear();
    eng::traceSetSink(onTrace);
    HostSetup setup;
    setup.logLevel = eng::LogLevel::Info;
    setup.backends = pageBackends();
    setup.backends.audio = std::make_unique<eng::WebAudio>();
    setup.onJavaCall = onJavaCall;
    setup.firstScreen = firstScreen;
    startGame(opts, std::move(setup));
    // The ad preview is the stage's overlay: over every frame it draws, in
    // none of the game's scenes.
    if (g_play.adsPreview)
        eng::Stage::getInstance()->setOverlay([](eng::Renderer& r) { g_play.ads.draw(r, emscripten_get_now() / 1000.0); });
    if (!canvasRenderer()) {
        mp_page_fail("This browser could not start WebGL, which the game needs to draw.");
        return;
    }
    emscripten_request_animation_frame_loop(playFrame, nullptr);
}

// --- a script ------------------------------------------------------------------------------

struct Scripted {
    std::unique_ptr<ScriptRun> run;
    long framesPerTick = 0;                    // 0: as many as fit in the time budget
} g_script;

EM_BOOL scriptFrame(double, void*)
{
    ScriptRun& run = *g_script.run;
    bool more = true;
    if (g_script.framesPerTick > 0) {
        more = run.step(g_script.framesPerTick);
    } else {
        // A run waiting for pictures goes on at a later animation frame,
        // once the page had the time to decode them.
        const double until = emscripten_get_now() + 12;
        while (more && !run.waiting() && emscripten_get_now() < until) more = run.step(10);
    }
    if (more) {
        // What the script has reached, for whoever watches the page.
        eng::Stage* stage = eng::Stage::getInstance();
        if (run.waiting()) mp_page_wait();
        else if (eng::Renderer* r = canvasRenderer()) stage->draw(*r);
        return EM_TRUE;
    }
    const int status = run.finish();
    g_script.run.reset();
    mp_page_done(status);
    return EM_FALSE;
}

void startScript(const HostOptions& opts, const std::string& text)
{
    ScriptOutput out;
    out.trace = [](const std::string& t) { mp_page_trace(t.c_str()); };
    out.error = [](const std::string& line) { mp_page_error(line.c_str()); };
    g_script.framesPerTick = std::max(0L, std::strtol(pageParam("speed", "0").c_str(), nullptr, 10));
    g_script.run.reset(new ScriptRun(opts, pageBackends(), std::move(out)));
    if (!g_script.run->begin(text)) {
        const int status = g_script.run->finish();
        g_script.run.reset();
        mp_page_done(status);
        return;
    }
    emscripten_request_animation_frame_loop(scriptFrame, nullptr);
}

} // namespace

// --- what the page calls ---------------------------------------------------------------------

extern "C" {

// phase: 0 down, 1 move, 2 up, 3 cancelled; x, y in canvas pixels (y down).
// Touches that begin in the letterbox bars never reach the game (the
// window host's rule, engine/input/Letterbox.h).
EMSCRIPTEN_KEEPALIVE void mp_touch(int phase, int id, double x, double y)
{
    eng::WebGLRenderer* r = canvasRenderer();
    eng::Stage* stage = eng::Stage::peekInstance();
    if (!r || !stage || g_script.run) return;
    const eng::Size out = r->getOutputSize();
    const eng::Vec2 at = eng::Letterbox::fit(out.width, out.height).toDesign((float)x, (float)y);
    eng::EventDispatcher& in = stage->getEventDispatcher();
    if (phase == 0) {
        if (auto p = g_play.fingers.began(id, at)) in.touchBegan(id, *p);
    } else if (phase == 1) {
        if (auto p = g_play.fingers.moved(id, at)) in.touchMoved(id, *p);
    } else if (auto p = g_play.fingers.ended(id, at)) {
        if (phase == 2) in.touchEnded(id, *p);
        else in.touchCancelled(id, *p);
    }
}

// The back key; says whether the game still plays after it (the title's
// back ends it), so the page knows to keep its history entry for the next.
EMSCRIPTEN_KEEPALIVE int mp_back()
{
    eng::Stage* stage = eng::Stage::peekInstance();
    if (!stage || g_script.run || stage->hasEnded()) return 0;
    stage->getEventDispatcher().keyReleased(kBackKey);
    return stage->hasEnded() ? 0 : 1;
}

// The game again from its start, in the same page, after it ended: as the
// app launched anew (the unlocks of this visit stay, as in one process).
EMSCRIPTEN_KEEPALIVE int mp_restart()
{
    if (g_script.run || eng::Stage::peekInstance()) return 0;
    startPlay(g_play.opts, "");
    return canvasRenderer() ? 1 : 0;
}

// Which pictures a canvas of this many pixels wants (1 or 2): the engine's
// own rule, asked by the page before it downloads them. Pure arithmetic, so
// it may run before main().
EMSCRIPTEN_KEEPALIVE int mp_picture_density(double width, double height)
{
    return eng::pictureDensityFor(eng::Size((float)width, (float)height));
}

// The game's own clock (seconds of game time so far): what tests read to
// see that it stands still while the game waits for pictures.
EMSCRIPTEN_KEEPALIVE double mp_game_time()
{
    eng::Stage* stage = eng::Stage::peekInstance();
    return stage ? stage->getTime() : 0;
}

// The page was hidden (0) or shown again (1).
EMSCRIPTEN_KEEPALIVE void mp_visible(int visible)
{
    eng::Stage* stage = eng::Stage::peekInstance();
    GameApp* app = installedGameApp();
    if (!stage || !app || g_script.run || stage->hasEnded()) return;
    if (!visible && stage->isAnimating()) {
        stage->getEventDispatcher().cancelAllTouches();
        g_play.fingers.clear();
        app->applicationDidEnterBackground();
    } else if (visible && !stage->isAnimating()) {
        g_play.lastMs = -1;   // the time away is not game time
        app->applicationWillEnterForeground();
    }
}

} // extern "C"

int main()
{
    HostOptions opts;
    opts.adsPreview = pageParam("ads") == "preview";
    opts.verbose = pageParam("verbose") == "1";
    opts.stats = pageParam("stats") == "1";
    const std::string script = pageParam("script");
    if (script.empty()) {
        // ?start=CLASS opens that screen first, as a script's `start` line
        // does. The exit popup only opens over an activity: it opens over
        // the facial spa, as its back key opens it.
        std::string first = pageParam("start");
        if (first == "Exit_PopUp_Ad_View") {
            first = "Spa_View";
            g_play.openPopup = true;
        }
        bool known = false;
        for (const auto& n : screenClassNames()) known = known || (n == first && n != "Exit_PopUp_Ad_View");
        if (!first.empty() && !known) {
            eng::logWrite(eng::LogLevel::Warn, "web", "no screen called '%s': starting at the loading card", first.c_str());
            first.clear();
        }
        startPlay(opts, first);
        return 0;
    }
    // The page fetched the script into this file before main().
    opts.script = script;
    std::ifstream in("/script.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    startScript(opts, text.str());
    return 0;
}
