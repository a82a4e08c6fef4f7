// The headless host: the game from its normal start-up, driven by a script,
// on a virtual clock of exactly 1/60 s per frame, with the trace on standard
// output (or, in the browser, on the page). Frames are drawn only for screenshots (or every N frames), so an
// hour of play runs in seconds and the trace never depends on drawing.
#include "host/script/ScriptHost.h"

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
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/stage/Stage.h"
#include "engine/stage/Transition.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <limits>
#include <sys/stat.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBackKey = 4;

// The buffer and its sink belong to the file, not to a run, so only one ScriptRun should be
// started at a time.
std::string g_out;                              // the trace, written out in large pieces
std::function<void(const std::string&)> g_sink; // where it goes

// The buffer is emptied even when there is no sink; the text is then dropped.
void flushOut()
{
    if (g_out.empty()) return;
    if (g_sink) g_sink(g_out);
    g_out.clear();
}

// Receives each trace line and puts the game time before it, taken from the frame count and not
// from a real clock: at frame 90 the line starts with "1.500 ". The buffer is passed on once it
// holds more than 1 MiB, and otherwise at the end of each step.
void emit(const std::string& line)
{
    char t[32];
    std::snprintf(t, sizeof t, "%.3f ", eng::Stage::getInstance()->getFrameCount() / 60.0);
    g_out += t;
    g_out += line;
    g_out += '\n';
    if (g_out.size() > (1u << 20)) flushOut();
}

// Writes one line a node, parent before children, straight to the buffer and so without the time
// that emit() adds. The scene itself is at depth 1, which indents it by two spaces under the
// "dump" line.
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

} // namespace

struct ScriptRun::State {
    State(HostOptions opts, eng::Backends platform, ScriptOutput out)
        : opts_(std::move(opts)), platform_(std::move(platform)), out_(std::move(out))
    {}
    bool begin(const std::string& text);
    bool beginLines(ScriptRun::LineSource source);
    bool startWith(size_t leading);
    bool nextCommand();
    bool step(long budget);
    int finish();

    int fail(int line, const std::string& msg);
    void startUp(const std::string& firstScreen);
    void frame();
    long frames(long n);
    bool waiting() const { return eng::Stage::getInstance()->waitingForPictures(); }
    void draw(eng::Renderer& r);
    bool ended() const { return eng::Stage::getInstance()->hasEnded(); }
    void dump();
    bool screenshot(const std::string& path);
    void shutdown();
    void execute(const script::Command& c);
    eng::EventDispatcher& input() { return eng::Stage::getInstance()->getEventDispatcher(); }

    HostOptions opts_;
    FrameStats stats_;
    eng::Backends platform_; // handed to the game when it starts
    ScriptOutput out_;
    std::deque<script::Command> queue_; // commands read and not yet run
    ScriptRun::LineSource source_;      // more lines, when read as the run goes
    int lineNo_ = 0;                    // the last line read from it
    long pending_ = 0;                  // frames a wait or a drag still has to run
    // A touch command's one frame, run even once the game has ended, and a
    // tap's finger lifted after it: kept here rather than run inside the
    // command, so the run can wait for pictures before that frame.
    long touchFrame_ = 0;
    struct Lift {
        bool active = false;
        eng::Vec2 at;
    } lift_;
    long framesRun_ = 0; // frames this step has run
    // total is the length in frames, m the next move to send, counted from 1, and done the frames
    // already handed to pending_ for earlier moves.
    struct Drag {
        bool active = false;
        eng::Vec2 a, b;
        long total = 0, moves = 0, m = 1, done = 0;
    } drag_;
    Monkey monkey_;
    bool started_ = false;
    bool finished_ = false;
    int status_ = 0;
};

// Flushes first, so the trace up to the failure comes out before the message. It only records the
// status: step() stops on it, and finish() does the cleaning up. begin() turns the 2 into false by
// comparing it with 0.
int ScriptRun::State::fail(int line, const std::string& msg)
{
    flushOut();
    if (out_.error) out_.error(opts_.script + ":" + std::to_string(line) + ": " + msg);
    status_ = 2;
    return 2;
}

void ScriptRun::State::startUp(const std::string& firstScreen)
{
    g_sink = out_.trace;
    eng::traceSetSink(emit);
    HostSetup setup;
    setup.logLevel = eng::LogLevel::Warn;
    setup.backends = std::move(platform_);
    setup.backends.audio = std::make_unique<eng::RecordAudio>();
    setup.onJavaCall = nullptr; // the `bridge` line is the whole effect
    setup.firstScreen = firstScreen;
    startGame(opts_, std::move(setup));
    started_ = true;
}

// One tick of the virtual clock and the only place that advances the stage: waits, touches, drags
// and the monkey all come through here. Drawing is timed apart from the update.
void ScriptRun::State::frame()
{
    eng::Stage* stage = eng::Stage::getInstance();
    const auto t0 = FrameStats::Clock::now();
    stage->frame(kFrame);
    ++framesRun_;
    if (opts_.stats) stats_.addUpdate(FrameStats::currentScreen(), FrameStats::millisSince(t0));
    // With drawEvery at 0 the test stops before the division. With 30, frames 30, 60, 90 and so on
    // are drawn.
    if (opts_.drawEvery > 0 && stage->getFrameCount() % (unsigned long)opts_.drawEvery == 0) {
        if (eng::View* v = stage->getView())
            if (eng::Renderer* r = v->getRenderer()) draw(*r);
    }
}

void ScriptRun::State::draw(eng::Renderer& r)
{
    const auto t0 = FrameStats::Clock::now();
    eng::Stage::getInstance()->draw(r);
    if (opts_.stats) stats_.addDraw(FrameStats::currentScreen(), FrameStats::millisSince(t0));
}

long ScriptRun::State::frames(long n)
{
    long i = 0;
    for (; i < n && !ended() && !waiting(); ++i) frame();
    return i;
}

void ScriptRun::State::dump()
{
    eng::trace("dump");
    eng::Scene* s = eng::Stage::getInstance()->getRunningScene();
    // During a transition the running scene is the transition itself, so the scene coming in is
    // dumped instead.
    if (auto* t = dynamic_cast<eng::TransitionScene*>(s)) s = t->getInScene();
    if (s) dumpNode(s, 1);
}

// Draws the present state without running a frame, so a screenshot does not move the trace's time.
// False means that there is no renderer or that the picture could not be saved.
bool ScriptRun::State::screenshot(const std::string& path)
{
    eng::Stage* stage = eng::Stage::getInstance();
    eng::View* v = stage->getView();
    eng::Renderer* r = v ? v->getRenderer() : nullptr;
    if (!r) return false;
    draw(*r);
    return r->savePNG(path);
}

// The trace is flushed and emit() detached before stopGame(), so nothing traced while the game is
// taken down is added to the output.
void ScriptRun::State::shutdown()
{
    flushOut();
    eng::traceSetSink(nullptr);
    if (opts_.stats) stats_.report(stderr);
    stopGame();
    g_sink = nullptr;
}

bool ScriptRun::State::begin(const std::string& text)
{
    script::ParseResult parsed = script::parse(text);
    if (!parsed.error.empty()) return fail(parsed.errorLine, parsed.error) == 0;
    queue_.assign(parsed.commands.begin(), parsed.commands.end());
    size_t leading = 0;
    while (leading < queue_.size() && !script::advancesOrSendsInput(queue_[leading].op)) ++leading;
    for (size_t k = leading; k < queue_.size(); ++k)
        if (queue_[k].op == script::Op::Start)
            return fail(queue_[k].line, "start must come before any command that advances time or sends input") == 0;
    return startWith(leading);
}

bool ScriptRun::State::beginLines(ScriptRun::LineSource source)
{
    source_ = std::move(source);
    // Lines up to the first that advances time or sends input, read now.
    while (queue_.empty() || !script::advancesOrSendsInput(queue_.back().op)) {
        const size_t had = queue_.size();
        if (!nextCommand()) {
            if (status_ != 0) return false;
            break;
        }
        if (queue_.size() == had) break;
    }
    size_t leading = 0;
    while (leading < queue_.size() && !script::advancesOrSendsInput(queue_[leading].op)) ++leading;
    return startWith(leading);
}

// The next command from the line source into the queue; false at its end or
// at a bad line (then status_ is 2).
bool ScriptRun::State::nextCommand()
{
    if (!source_) return false;
    std::string line;
    while (source_(line)) {
        script::LineResult one = script::parseLine(line, ++lineNo_);
        if (!one.error.empty()) return fail(lineNo_, one.error) == 0;
        if (!one.hasCommand) continue;
        if (started_ && one.command.op == script::Op::Start)
            return fail(lineNo_, "start must come before any command that advances time or sends input") == 0;
        queue_.push_back(std::move(one.command));
        return true;
    }
    source_ = nullptr;
    return false;
}

// Starts the game with the first `leading` commands of the queue (start and
// random lines) already applied.
bool ScriptRun::State::startWith(size_t leading)
{
    std::string firstScreen;
    for (size_t i = 0; i < leading; ++i) {
        const script::Command& c = queue_[i];
        if (c.op == script::Op::Random) {
            eng::randomPush((uint32_t)c.num[0]);
            continue;
        }
        if (c.text == "Exit_PopUp_Ad_View")
            return fail(c.line,
                        "Exit_PopUp_Ad_View only opens over an activity: start the activity, then press back") == 0;
        bool known = false;
        for (const auto& n : screenClassNames()) known = known || n == c.text;
        if (!known) return fail(c.line, "unknown screen class " + script::quoted(c.text)) == 0;
        firstScreen = c.text;
    }
    queue_.erase(queue_.begin(), queue_.begin() + (long)leading);
    startUp(firstScreen);
    return true;
}

void ScriptRun::State::execute(const script::Command& c)
{
    const auto& n = c.num;
    auto id = [&](size_t at) { return n.size() > at ? (int)n[at] : 0; };
    switch (c.op) {
    case script::Op::Wait:
        pending_ = std::lround(n[0] * 60.0);
        break;
    case script::Op::Tap:
        input().touchBegan(0, eng::Vec2((float)n[0], (float)n[1]));
        touchFrame_ = 1;
        lift_.active = true;
        lift_.at = eng::Vec2((float)n[0], (float)n[1]);
        break;
    case script::Op::Down:
        input().touchBegan(id(2), eng::Vec2((float)n[0], (float)n[1]));
        touchFrame_ = 1;
        break;
    case script::Op::Move:
        input().touchMoved(id(2), eng::Vec2((float)n[0], (float)n[1]));
        touchFrame_ = 1;
        break;
    case script::Op::Up:
        input().touchEnded(id(2), eng::Vec2((float)n[0], (float)n[1]));
        touchFrame_ = 1;
        break;
    case script::Op::Drag: {
        drag_ = Drag();
        drag_.active = true;
        drag_.a = eng::Vec2((float)n[0], (float)n[1]);
        drag_.b = eng::Vec2((float)n[2], (float)n[3]);
        drag_.total = std::lround(n[4] * 60.0);
        drag_.moves = n.size() > 5 ? (long)n[5] : std::max(1L, drag_.total);
        input().touchBegan(0, drag_.a);
        break;
    }
    case script::Op::Back:
        input().keyReleased(kBackKey);
        break;
    case script::Op::Random:
        eng::randomPush((uint32_t)n[0]);
        break;
    case script::Op::Background:
        input().cancelAllTouches();
        installedGameApp()->applicationDidEnterBackground();
        break;
    case script::Op::Foreground:
        installedGameApp()->applicationWillEnterForeground();
        break;
    case script::Op::Dump:
        dump();
        break;
    case script::Op::Monkey:
        // The monkey plays its frames in one go: they cannot wait for
        // pictures (nothing is drawn meanwhile, and the trace never depends
        // on pixels), so the run waits after it.
        eng::Stage::getInstance()->setWaitForPictures(false);
        monkey_.run((uint32_t)n[1], std::lround(n[0] * 60.0), [this] { frame(); }, [this] { return ended(); });
        eng::Stage::getInstance()->setWaitForPictures(true);
        break;
    case script::Op::Screenshot:
        if (!screenshot(c.text)) fail(c.line, "cannot write screenshot " + script::quoted(c.text, 200));
        break;
    case script::Op::Start:
        break; // refused in begin()
    }
}

bool ScriptRun::State::step(long budget)
{
    if (!started_ || finished_) return false;
    framesRun_ = 0;
    while (framesRun_ < budget && status_ == 0) {
        // Pictures still being decoded (in the browser): nothing more runs
        // until they are in; the host calls again.
        if (waiting()) break;
        if (touchFrame_ > 0) {
            --touchFrame_;
            frame();
            continue;
        }
        if (lift_.active) {
            lift_.active = false;
            input().touchEnded(0, lift_.at);
            continue;
        }
        if (pending_ > 0) {
            // A wait, or the frames between two moves of a drag.
            pending_ -= frames(std::min(pending_, budget - framesRun_));
            if (ended()) pending_ = 0;
            continue;
        }
        if (drag_.active) {
            Drag& d = drag_;
            if (d.m <= d.moves && !ended()) {
                float t = (float)d.m / d.moves;
                input().touchMoved(0, d.a + (d.b - d.a) * t);
                long due = d.total * d.m / d.moves;
                pending_ = due - d.done;
                d.done = due;
                ++d.m;
            } else {
                input().touchEnded(0, d.b);
                d.active = false;
            }
            continue;
        }
        if (ended()) break;
        if (queue_.empty()) {
            // Whoever feeds the lines sees what they have done so far.
            flushOut();
            if (!nextCommand()) break;
        }
        const script::Command c = std::move(queue_.front());
        queue_.pop_front();
        execute(c);
    }
    flushOut();
    return status_ == 0 && (pending_ > 0 || touchFrame_ > 0 || lift_.active || drag_.active ||
                            ((!queue_.empty() || source_) && !ended()));
}

// May be called more than once: later calls return the same status and do nothing else. The
// monkey's report is left out after a failure, but the shutdown is not.
int ScriptRun::State::finish()
{
    if (finished_) return status_;
    finished_ = true;
    if (!started_) return status_;
    if (status_ == 0) monkey_.report();
    shutdown();
    return status_;
}

ScriptRun::ScriptRun(const HostOptions& opts, eng::Backends platform, ScriptOutput out)
    : s_(new State(opts, std::move(platform), std::move(out)))
{}

// Stops the game even when the owner drops the run halfway; after an explicit finish() this does
// nothing.
ScriptRun::~ScriptRun() { finish(); }

bool ScriptRun::begin(const std::string& text) { return s_->begin(text); }
bool ScriptRun::beginLines(LineSource source) { return s_->beginLines(std::move(source)); }
bool ScriptRun::step(long frames) { return s_->step(frames); }
int ScriptRun::finish() { return s_->finish(); }
int ScriptRun::status() const { return s_->status_; }
bool ScriptRun::waiting() const { return s_->started_ && !s_->finished_ && s_->waiting(); }

namespace {

// A whole script file; false (and a message on standard error) when it is
// no file that can be read: a folder, missing, unreadable, or a read failed.
bool loadScriptFile(const std::string& name, std::string& text)
{
    struct stat st {};
    if (stat(name.c_str(), &st) != 0) {
        std::fprintf(stderr, "mellowpaw: cannot read script '%s': %s\n", name.c_str(), std::strerror(errno));
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "mellowpaw: script '%s' is a folder, not a file\n", name.c_str());
        return false;
    }
    FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) {
        std::fprintf(stderr, "mellowpaw: cannot read script '%s': %s\n", name.c_str(), std::strerror(errno));
        return false;
    }
    text.clear();
    char buf[65536];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (failed) {
        std::fprintf(stderr, "mellowpaw: cannot read script '%s': %s\n", name.c_str(), std::strerror(err));
        return false;
    }
    return true;
}

} // namespace

int runScriptHost(const HostOptions& opts, eng::Backends platform)
{
    std::string text;
    const bool fromStdin = opts.script == "-";
    if (!fromStdin && !loadScriptFile(opts.script, text)) return 2;
    ScriptOutput out;
    out.trace = [](const std::string& t) {
        std::fwrite(t.data(), 1, t.size(), stdout);
        std::fflush(stdout);
    };
    out.error = [](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    };
    ScriptRun run(opts, std::move(platform), std::move(out));
    bool readFailed = false;
    // Standard input is read a line at a time as the run goes, so a script
    // that never ends (a pipe from a generator) plays as it arrives.
    const bool begun = fromStdin ? run.beginLines([&readFailed](std::string& line) {
        if (std::getline(std::cin, line)) return true;
        readFailed = std::cin.bad();
        return false;
    })
                                 : run.begin(text);
    if (begun)
        while (run.step(std::numeric_limits<long>::max())) {}
    const int status = run.finish();
    if (readFailed) {
        std::fprintf(stderr, "mellowpaw: cannot read the script from standard input\n");
        return 2;
    }
    return status;
}
