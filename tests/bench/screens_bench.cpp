// The twelve screens at their busiest moments: the time to draw one frame,
// beside the floor, the same pictures drawn straight into the same backend
// with no scene tree, grid or render target in between (what the frame
// would cost if the engine added nothing).
//
// A screen's busiest moment is found, not guessed: its scripts (the
// activities' playthroughs, or a few lines for the shell screens) are played
// once, measuring on every frame of the screen how much area the frame
// draws; the game is then played again to the frame that draws the most,
// and that frame is drawn over and over. Per screen:
//
//   BM_Screen/<screen>/soft    our software renderer (the script host's and software
//                              windows'); its counters floor_ms, the same pictures
//                              straight into it, timed in the same iterations, and
//                              vs_floor, the ratio
//   BM_Screen/<screen>/sdl     SDL's software renderer, for comparison
//
// Run on one core: taskset -c 0 ./engine_bench --benchmark_filter=Screen
#include "engine/render/DrawRecorder.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/soft/SoftRenderer.h"
#include "engine/stage/Stage.h"
#include "host/FrameStats.h"
#include "host/HostOptions.h"
#include "host/script/ScriptHost.h"
#include "tests/support/Backends.h"
#include "tests/support/Playthrough.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace eng;

namespace {

struct Moment {
    const char* screen;
    std::vector<std::string> plays; // playthrough names, or a script after '='
};

const Moment kMoments[] = {
    {"Loading_Screen", {"=wait 7\n"}},
    {"MainScreen", {"=start MainScreen\nwait 6\n"}},
    {"LevelScreen", {"=start LevelScreen\nwait 1\ntap 932 57\nwait 1.5\ntap 932 57\nwait 1.5\n"}},
    {"Exit_PopUp_Ad_View", {"=start Spa_View\nwait 2\nback\nwait 2\n", "=start bath_View\nwait 4\nback\nwait 2\n"}},
    {"Dressup", {"dressup"}},
    {"Spa_View", {"spa"}},
    {"bath_View", {"bath"}},
    {"bath_View_next", {"bath"}},
    {"manicure_View", {"manicure"}},
    {"meakup_Manicure", {"manicure"}},
    {"pipeFixing", {"pipes_set1", "pipes_set2", "pipes_set3", "pipes_set4", "pipes_set5"}},
    {"restaurant_view", {"restaurant_pizza", "restaurant_cupcake", "restaurant_juice"}},
};

std::string scriptOf(const std::string& play) { return play[0] == '=' ? play.substr(1) : loadPlaythrough(play); }

// How much a frame draws: the area of every picture, triangle and target
// mesh, in design units (a picture under a grid counts twice, as it costs).
class AreaMeter : public DrawRecorder {
public:
    double area = 0;
    void drawTriangles(Texture* tex, const Vertex* v, int count, const int* idx, int n, BlendMode m) override
    {
        add(v, count, idx, n);
        DrawRecorder::drawTriangles(tex, v, count, idx, n, m);
    }
    void drawTarget(RenderTarget* t, const Vertex* v, int count, const int* idx, int n) override
    {
        add(v, count, idx, n);
        DrawRecorder::drawTarget(t, v, count, idx, n);
    }
    void drawQuad(Texture* tex, const Affine& a, const Size& s, const Color4B& c, bool fx, bool fy,
                  BlendMode m) override
    {
        area += std::fabs((a.a * a.d - a.b * a.c) * s.width * s.height);
        DrawRecorder::drawQuad(tex, a, s, c, fx, fy, m);
    }

private:
    void add(const Vertex* v, int count, const int* idx, int n)
    {
        for (int i = 0; i + 2 < (idx ? n : count); i += 3) {
            auto at = [&](int k) -> const Vertex& { return v[idx ? idx[i + k] : i + k]; };
            if (idx && (idx[i] >= count || idx[i + 1] >= count || idx[i + 2] >= count)) continue;
            const Vertex &a = at(0), &b = at(1), &c = at(2);
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
        }
    }
};

// What the floor draws: every picture and triangle straight onto the
// screen, targets and their meshes left out.
class FlatRecorder : public DrawRecorder {
public:
    RenderTarget* pushTarget(const Rect&) override { return reinterpret_cast<RenderTarget*>(this); }
    void popTarget() override {}
    void drawTarget(RenderTarget*, const Vertex*, int, const int*, int) override {}
    void releaseTarget(RenderTarget*) override {}
};

HostOptions benchOptions()
{
    HostOptions o;
    o.script = "bench";
    return o;
}

std::unique_ptr<ScriptRun> startRun(const std::string& script)
{
    ScriptOutput quiet{[](const std::string&) {},
                       [](const std::string& l) { std::fprintf(stderr, "%s\n", l.c_str()); }};
    auto run = std::make_unique<ScriptRun>(benchOptions(), offscreenBackends(), quiet);
    if (!run->begin(script)) return nullptr;
    return run;
}

// Finds the screen's busiest frame: which play, and after how many frames.
struct Busiest {
    std::string play;
    unsigned long frame = 0;
    double area = -1;
};

Busiest findBusiest(const Moment& m)
{
    Busiest best;
    for (const std::string& play : m.plays) {
        auto run = startRun(scriptOf(play));
        if (!run) continue;
        AreaMeter meter;
        while (run->step(1)) {
            if (FrameStats::currentScreen() != m.screen) continue;
            meter.reset(Size(1024, 768));
            meter.area = 0;
            Stage::getInstance()->draw(meter);
            if (meter.area > best.area) {
                best.area = meter.area;
                best.play = play;
                best.frame = Stage::getInstance()->getFrameCount();
            }
        }
        run->finish();
    }
    return best;
}

const Busiest& busiestOf(const Moment& m)
{
    static std::map<const Moment*, Busiest> found;
    auto it = found.find(&m);
    if (it == found.end()) it = found.emplace(&m, findBusiest(m)).first;
    return it->second;
}

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + (long)(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double millis(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The game played to the screen's busiest frame, which then stays as it is.
std::unique_ptr<ScriptRun> playTo(benchmark::State& state, const Busiest& b)
{
    if (b.area < 0) {
        state.SkipWithError("the screen never showed");
        return nullptr;
    }
    auto run = startRun(scriptOf(b.play));
    while (run && Stage::getInstance()->getFrameCount() < b.frame && run->step(1)) {}
    state.SetLabel(b.play[0] == '=' ? "script" : b.play);
    state.counters["frame"] = (double)b.frame;
    state.counters["area"] = b.area;
    return run;
}

// Our renderer on the frame, and its floor in the same run: each iteration
// draws the frame, then plays its pictures straight in, so both meet the
// same machine. The time is the frame's; floor_ms and vs_floor (the ratio
// of the medians) are counters.
void drawScreen(benchmark::State& state, const Moment* m)
{
    auto run = playTo(state, busiestOf(*m));
    if (!run) return;
    Stage* stage = Stage::getInstance();
    auto r = SoftRenderer::create();
    stage->draw(*r); // the pictures' upload is not what is measured
    FlatRecorder flat;
    flat.reset(r->getOutputSize());
    stage->draw(flat);
    std::vector<double> frame, floor;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        stage->draw(*r);
        const auto t1 = std::chrono::steady_clock::now();
        flat.replay(*r);
        const auto t2 = std::chrono::steady_clock::now();
        frame.push_back(millis(t0, t1));
        floor.push_back(millis(t1, t2));
        state.SetIterationTime(frame.back() / 1000.0);
    }
    state.counters["floor_ms"] = median(floor);
    state.counters["vs_floor"] = median(frame) / std::max(1e-9, median(floor));
    run->finish();
}

// SDL's software renderer on the same frame, for comparison.
void drawScreenSdl(benchmark::State& state, const Moment* m)
{
    auto run = playTo(state, busiestOf(*m));
    if (!run) return;
    Stage* stage = Stage::getInstance();
    auto r = SdlRenderer::createOffscreen();
    stage->draw(*r);
    for (auto _ : state) stage->draw(*r);
    run->finish();
}

const bool kRegistered = [] {
    for (const Moment& m : kMoments) {
        const std::string name = std::string("BM_Screen/") + m.screen;
        benchmark::RegisterBenchmark((name + "/soft").c_str(), drawScreen, &m)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->MinTime(0.5);
        benchmark::RegisterBenchmark((name + "/sdl").c_str(), drawScreenSdl, &m)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
    }
    return true;
}();

} // namespace
