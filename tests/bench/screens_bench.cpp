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
//   BM_Screen/<screen>/soft    our software renderer (the script host's and software windows')
//   BM_Screen/<screen>/floor   the same pictures straight into it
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
#include "tests/support/Playthrough.h"

#include <benchmark/benchmark.h>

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
    std::vector<std::string> plays;   // playthrough names, or a script after '='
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
    void drawTriangles(Texture* tex, const Vertex* v, int count, const int* idx, int n, BlendMode m) override {
        add(v, count, idx, n);
        DrawRecorder::drawTriangles(tex, v, count, idx, n, m);
    }
    void drawTarget(RenderTarget* t, const Vertex* v, int count, const int* idx, int n) override {
        add(v, count, idx, n);
        DrawRecorder::drawTarget(t, v, count, idx, n);
    }
    void drawQuad(Texture* tex, const Affine& a, const Size& s, const Color4B& c, bool fx, bool fy,
                  BlendMode m) override {
        area += std::fabs((a.a * a.d - a.b * a.c) * s.width * s.height);
        DrawRecorder::drawQuad(tex, a, s, c, fx, fy, m);
    }

private:
    void add(const Vertex* v, int count, const int* idx, int n) {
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

HostOptions benchOptions() {
    HostOptions o;
    o.script = "bench";
    return o;
}

std::unique_ptr<ScriptRun> startRun(const std::string& script) {
    ScriptOutput quiet{[](const std::string&) {}, [](const std::string& l) { std::fprintf(stderr, "%s\n", l.c_str()); }};
    auto run = std::make_unique<ScriptRun>(benchOptions(), [](const std::string& name) { return makeSoftOffscreenView(name); },
                                           quiet);
    if (!run->begin(script)) return nullptr;
    return run;
}

// Finds the screen's busiest frame: which play, and after how many frames.
struct Busiest {
    std::string play;
    unsigned long frame = 0;
    double area = -1;
};

Busiest findBusiest(const Moment& m) {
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

enum class Way { Soft, Floor, Sdl };

const Busiest& busiestOf(const Moment& m) {
    static std::map<const Moment*, Busiest> found;
    auto it = found.find(&m);
    if (it == found.end()) it = found.emplace(&m, findBusiest(m)).first;
    return it->second;
}

void drawScreen(benchmark::State& state, const Moment* m, Way way) {
    const Busiest& b = busiestOf(*m);
    if (b.area < 0) {
        state.SkipWithError("the screen never showed");
        return;
    }
    auto run = startRun(scriptOf(b.play));
    while (Stage::getInstance()->getFrameCount() < b.frame && run->step(1)) {
    }
    Stage* stage = Stage::getInstance();
    if (way == Way::Sdl) {
        auto r = SdlRenderer::createOffscreen();
        stage->draw(*r);   // the pictures' upload is not what is measured
        for (auto _ : state) stage->draw(*r);
    } else {
        auto r = SoftRenderer::create();
        stage->draw(*r);
        if (way == Way::Soft) {
            for (auto _ : state) stage->draw(*r);
        } else {
            FlatRecorder flat;
            flat.reset(r->getOutputSize());
            stage->draw(flat);
            for (auto _ : state) flat.replay(*r);
        }
    }
    state.SetLabel(b.play[0] == '=' ? "script" : b.play);
    state.counters["frame"] = (double)b.frame;
    state.counters["area"] = b.area;
    run->finish();
}

const bool kRegistered = [] {
    for (const Moment& m : kMoments) {
        const std::string name = std::string("BM_Screen/") + m.screen;
        for (auto w : {std::make_pair(Way::Soft, "/soft"), std::make_pair(Way::Floor, "/floor"),
                       std::make_pair(Way::Sdl, "/sdl")})
            benchmark::RegisterBenchmark((name + w.second).c_str(), drawScreen, &m, w.first)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.5);
    }
    return true;
}();

} // namespace
