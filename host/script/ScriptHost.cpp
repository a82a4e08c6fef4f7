// The headless host: the game from its normal start-up, driven by a script,
// on a virtual clock of exactly 1/60 s per frame, with the trace on standard
// output. Frames are drawn only for screenshots (or every N frames), so an
// hour of play runs in seconds and the trace never depends on drawing.
#include "host/FrameStats.h"
#include "host/HostOptions.h"
#include "host/HostStartup.h"
#include "host/script/Monkey.h"
#include "host/script/Script.h"

#include "app/GameApp.h"
#include "app/ScreenList.h"
#include "engine/audio/record/RecordAudio.h"
#include "engine/base/Random.h"
#include "engine/base/Trace.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/stage/Application.h"
#include "engine/stage/Stage.h"
#include "engine/stage/Transition.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBackKey = 4;

std::string g_out;   // the trace, written out in large pieces

void flushOut()
{
    if (g_out.empty()) return;
    std::fwrite(g_out.data(), 1, g_out.size(), stdout);
    std::fflush(stdout);
    g_out.clear();
}

void emit(const std::string& line)
{
    char t[32];
    std::snprintf(t, sizeof t, "%.3f ", eng::Stage::getInstance()->getFrameCount() / 60.0);
    g_out += t;
    g_out += line;
    g_out += '\n';
    if (g_out.size() > (1u << 20)) flushOut();
}

void dumpNode(eng::Node* n, int depth)
{
    std::string line(2 * depth, ' ');
    line += n->dumpKind();
    if (!n->getScreenClass().empty()) line += " " + n->getScreenClass();
    std::string tex = n->dumpTexture();
    if (!tex.empty()) line += " tex=" + tex;
    line += " pos=(" + eng::fmtNum(n->getPositionX()) + "," + eng::fmtNum(n->getPositionY()) + ")";
    line += " scale=(" + eng::fmtNum(n->getScaleX()) + "," + eng::fmtNum(n->getScaleY()) + ")";
    line += " rot=" + eng::fmtNum(n->getRotation());
    line += " op=" + std::to_string(n->getOpacity());
    line += std::string(" vis=") + (n->isVisible() ? "1" : "0");
    line += " z=" + std::to_string(n->getLocalZOrder());
    g_out += line;
    g_out += '\n';
    for (eng::Node* c : n->sortedChildren()) dumpNode(c, depth + 1);
}

class ScriptHost {
public:
    ScriptHost(const HostOptions& opts, eng::View::Factory offscreen) : opts_(opts), offscreen_(std::move(offscreen)) {}
    int run();

private:
    bool loadScript(std::string& text);
    int fail(int line, const std::string& msg);
    void startUp(const std::string& firstScreen);
    void frame();
    void frames(long n);
    void draw(eng::Renderer& r);
    void waitSeconds(double s) { frames(std::lround(s * 60.0)); }
    bool ended() const { return eng::Stage::getInstance()->hasEnded(); }
    void dump();
    bool screenshot(const std::string& path);
    void shutdown();
    eng::EventDispatcher& input() { return eng::Stage::getInstance()->getEventDispatcher(); }

    HostOptions opts_;
    FrameStats stats_;
    eng::View::Factory offscreen_;
};

int ScriptHost::fail(int line, const std::string& msg)
{
    flushOut();
    std::fprintf(stderr, "%s:%d: %s\n", opts_.script.c_str(), line, msg.c_str());
    return 2;
}

bool ScriptHost::loadScript(std::string& text)
{
    std::ostringstream buf;
    if (opts_.script == "-") {
        buf << std::cin.rdbuf();
    } else {
        std::ifstream in(opts_.script, std::ios::binary);
        if (!in) return false;
        buf << in.rdbuf();
    }
    text = buf.str();
    return true;
}

void ScriptHost::startUp(const std::string& firstScreen)
{
    eng::traceSetSink(emit);
    HostSetup setup;
    setup.logLevel = eng::LogLevel::Warn;
    setup.audio = new eng::RecordAudio();
    setup.onJavaCall = nullptr;   // the `bridge` line is the whole effect
    setup.makeView = offscreen_;
    setup.firstScreen = firstScreen;
    startGame(opts_, std::move(setup));
}

void ScriptHost::frame()
{
    eng::Stage* stage = eng::Stage::getInstance();
    const auto t0 = FrameStats::Clock::now();
    stage->frame(kFrame);
    if (opts_.stats) stats_.addUpdate(FrameStats::currentScreen(), FrameStats::millisSince(t0));
    if (opts_.drawEvery > 0 && stage->getFrameCount() % (unsigned long)opts_.drawEvery == 0) {
        if (eng::View* v = stage->getView())
            if (eng::Renderer* r = v->getRenderer()) draw(*r);
    }
}

void ScriptHost::draw(eng::Renderer& r)
{
    const auto t0 = FrameStats::Clock::now();
    eng::Stage::getInstance()->draw(r);
    if (opts_.stats) stats_.addDraw(FrameStats::currentScreen(), FrameStats::millisSince(t0));
}

void ScriptHost::frames(long n)
{
    for (long i = 0; i < n && !ended(); ++i) frame();
}

void ScriptHost::dump()
{
    eng::trace("dump");
    eng::Scene* s = eng::Stage::getInstance()->getRunningScene();
    if (auto* t = dynamic_cast<eng::TransitionScene*>(s)) s = t->getInScene();
    if (s) dumpNode(s, 1);
}

bool ScriptHost::screenshot(const std::string& path)
{
    eng::Stage* stage = eng::Stage::getInstance();
    eng::View* v = stage->getView();
    eng::Renderer* r = v ? v->getRenderer() : nullptr;
    if (!r) return false;
    draw(*r);
    return r->savePNG(path);
}

void ScriptHost::shutdown()
{
    flushOut();
    eng::traceSetSink(nullptr);
    if (opts_.stats) stats_.report(stderr);
    stopGame();
}

int ScriptHost::run()
{
    std::string text;
    if (!loadScript(text)) {
        std::fprintf(stderr, "mellowpaw: cannot read script '%s'\n", opts_.script.c_str());
        return 2;
    }
    script::ParseResult parsed = script::parse(text);
    if (!parsed.error.empty()) return fail(parsed.errorLine, parsed.error);

    // Leading `start` and `random` lines reach the first screen.
    std::string firstScreen;
    size_t i = 0;
    for (; i < parsed.commands.size() && !script::advancesOrSendsInput(parsed.commands[i].op); ++i) {
        const script::Command& c = parsed.commands[i];
        if (c.op == script::Op::Random) {
            eng::randomPush((uint32_t)c.num[0]);
            continue;
        }
        if (c.text == "Exit_PopUp_Ad_View")
            return fail(c.line, "Exit_PopUp_Ad_View only opens over an activity: start the activity, then press back");
        bool known = false;
        for (const auto& n : screenClassNames()) known = known || n == c.text;
        if (!known) return fail(c.line, "unknown screen class '" + c.text + "'");
        firstScreen = c.text;
    }
    for (size_t k = i; k < parsed.commands.size(); ++k)
        if (parsed.commands[k].op == script::Op::Start)
            return fail(parsed.commands[k].line, "start must come before any command that advances time or sends input");

    startUp(firstScreen);
    Monkey monkey;

    int status = 0;
    for (; i < parsed.commands.size() && !ended(); ++i) {
        const script::Command& c = parsed.commands[i];
        const auto& n = c.num;
        auto id = [&](size_t at) { return n.size() > at ? (int)n[at] : 0; };
        switch (c.op) {
        case script::Op::Wait: waitSeconds(n[0]); break;
        case script::Op::Tap:
            input().touchBegan(0, eng::Vec2((float)n[0], (float)n[1]));
            frame();
            input().touchEnded(0, eng::Vec2((float)n[0], (float)n[1]));
            break;
        case script::Op::Down: input().touchBegan(id(2), eng::Vec2((float)n[0], (float)n[1])); frame(); break;
        case script::Op::Move: input().touchMoved(id(2), eng::Vec2((float)n[0], (float)n[1])); frame(); break;
        case script::Op::Up: input().touchEnded(id(2), eng::Vec2((float)n[0], (float)n[1])); frame(); break;
        case script::Op::Drag: {
            eng::Vec2 a((float)n[0], (float)n[1]), b((float)n[2], (float)n[3]);
            long total = std::lround(n[4] * 60.0);
            long moves = n.size() > 5 ? (long)n[5] : std::max(1L, total);
            input().touchBegan(0, a);
            long done = 0;
            for (long m = 1; m <= moves && !ended(); ++m) {
                float t = (float)m / moves;
                input().touchMoved(0, a + (b - a) * t);
                long due = total * m / moves;
                frames(due - done);
                done = due;
            }
            input().touchEnded(0, b);
            break;
        }
        case script::Op::Back: input().keyReleased(kBackKey); break;
        case script::Op::Random: eng::randomPush((uint32_t)n[0]); break;
        case script::Op::Background:
            input().cancelAllTouches();
            installedGameApp()->applicationDidEnterBackground();
            break;
        case script::Op::Foreground: installedGameApp()->applicationWillEnterForeground(); break;
        case script::Op::Dump: dump(); break;
        case script::Op::Monkey:
            monkey.run((uint32_t)n[1], std::lround(n[0] * 60.0), [this] { frame(); }, [this] { return ended(); });
            break;
        case script::Op::Screenshot:
            if (!screenshot(c.text)) status = fail(c.line, "cannot write screenshot '" + c.text + "'");
            break;
        case script::Op::Start: break;   // refused above
        }
        if (status) break;
    }
    if (status == 0) monkey.report();
    shutdown();
    return status;
}

} // namespace

int runScriptHost(const HostOptions& opts, eng::View::Factory offscreen)
{
    ScriptHost host(opts, std::move(offscreen));
    return host.run();
}
