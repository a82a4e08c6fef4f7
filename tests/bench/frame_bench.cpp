// One frame of a busy scene: the stage's frame update plus drawing into the
// offscreen surface, with SDL's software renderer (the names without a
// suffix, as they always were) and with our own (_Soft). The second case adds
// 1,000 particle systems that have finished; they stay in the tree but must
// cost (next to) nothing, so both cases should come out within 10% of each
// other.
#include "tests/support/Backends.h"
#include "tests/support/Picture.h"

#include "engine/action/Action.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/soft/SoftRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/stage/Stage.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace eng;

namespace {

// Fills a fixed particle plist with the three values that vary between the two systems. %g keeps
// them short: -1 is written as "-1" and 0.05 as "0.05".
std::string particleFile(int maxParticles, double duration, double life)
{
    // The text is fixed apart from three numbers, so it fits. snprintf would cut a template that
    // outgrew the buffer without any error, leaving the plist unclosed.
    char buf[2048];
    std::snprintf(buf, sizeof buf,
                  "<plist version=\"1.0\"><dict>"
                  "<key>maxParticles</key><integer>%d</integer><key>duration</key><real>%g</real>"
                  "<key>angle</key><real>90</real><key>angleVariance</key><real>60</real>"
                  "<key>speed</key><real>80</real><key>speedVariance</key><real>20</real>"
                  "<key>gravityy</key><real>-60</real><key>particleLifespan</key><real>%g</real>"
                  "<key>startParticleSize</key><real>18</real><key>finishParticleSize</key><real>4</real>"
                  "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.8</real>"
                  "<key>startColorBlue</key><real>0.5</real><key>startColorAlpha</key><real>1</real>"
                  "<key>finishColorRed</key><real>1</real><key>finishColorAlpha</key><real>0</real>"
                  "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>"
                  "<key>textureFileName</key><string>bench_dot.png</string>"
                  "</dict></plist>",
                  maxParticles, duration, life);
    return buf;
}

// Writes the bytes unchanged, replacing an old file. If the path cannot be opened, nothing is
// written and the caller is not told.
void writeFile(const std::string& path, const std::string& bytes)
{
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// The names written here are the ones the scene asks for, and bench_dot.png is also named inside
// both plists, so a rename has to be made in each place.
void writeAssets(const std::string& dir)
{
    Picture p = blankPicture(48, 48);
    p.fill(0, 0, 48, 48, eng::Color4B(250, 180, 200, 255));
    savePicture(dir + "/bench_sprite.png", p);
    p.fill(0, 0, 48, 48, eng::Color4B(255, 255, 255, 200));
    savePicture(dir + "/bench_dot.png", p);
    // A duration of -1 makes this system emit for ever. The burst below stops emitting after 0.05
    // s and its particles live 0.1 s, so it is over after about 0.15 s, or 9 frames.
    writeFile(dir + "/bench_live.plist", particleFile(60, -1, 0.8));
    writeFile(dir + "/bench_burst.plist", particleFile(20, 0.05, 0.1));
}

// The scene of both cases: 500 sprites on moving, turning, fading loops and
// 20 particle systems that emit for ever; optionally 1,000 finished bursts.
enum class Backend { Sdl, Soft };

// Construction builds and warms up the scene, and destruction clears the engine's shared state.
// Stage and texture cache are single instances, so two of these must not be alive at once.
struct BenchScene {
    std::unique_ptr<Renderer> renderer;

    explicit BenchScene(int finishedSystems, Backend backend = Backend::Sdl)
    {
        // Static, so the files are written once per process and shared by every scene built later.
        // mkdtemp fills in the X's of tmpl and returns null on failure, in which case /tmp itself
        // is used.
        static std::string dir;
        if (dir.empty()) {
            char tmpl[] = "/tmp/mp_bench_XXXXXX";
            const char* d = mkdtemp(tmpl);
            dir = d ? d : "/tmp";
            writeAssets(dir);
        }
        logSetLevel(LogLevel::Error);
        Assets::setSearchPaths({dir});
        Stage::destroyInstance();
        Scene* scene = Scene::create();
        for (int i = 0; i < 500; ++i) {
            Sprite* s = Sprite::create("bench_sprite.png");
            // 25 columns by 20 rows: the last sprite, i = 499, is in column 24 and row 19, at
            // (1000, 724).
            s->setPosition(40.0f + (i % 25) * 40.0f, 40.0f + (i / 25) * 36.0f);
            // Seven different lengths, 0.5 to 1.1 s, keep the loops from all turning round in the
            // same frame.
            const float d = 0.5f + (i % 7) * 0.1f;
            // The two moves cancel out, so a sprite stays near its grid place however many
            // iterations are run.
            s->runAction(RepeatForever::create(
                Sequence::create({MoveBy::create(d, Vec2(20, 10)), MoveBy::create(d, Vec2(-20, -10))})));
            s->runAction(RepeatForever::create(RotateBy::create(1.0f + (i % 5) * 0.2f, 90)));
            s->runAction(RepeatForever::create(Sequence::create({FadeTo::create(d, 120), FadeTo::create(d, 255)})));
            scene->addChild(s);
        }
        for (int i = 0; i < 20; ++i) {
            ParticleSystem* ps = ParticleSystem::create("bench_live.plist");
            ps->setPosition(60.0f + i * 48.0f, 380);
            scene->addChild(ps, 5);
        }
        Stage* stage = Stage::getInstance();
        stage->runWithScene(scene);
        for (int i = 0; i < finishedSystems; ++i) {
            ParticleSystem* ps = ParticleSystem::create("bench_burst.plist");
            // 32 to a row: the last of 1,000, i = 999, lands in column 7 and row 31, at (224,
            // 744).
            ps->setPosition((float)(i % 32) * 32.0f, (float)(i / 32) * 24.0f);
            scene->addChild(ps, 6);
        }
        // Long enough for every burst to end and the live systems to fill up.
        for (int i = 0; i < 90; ++i) stage->frame(1.0f / 60);
        // The warm-up only steps the stage, so no renderer is needed before this point. runUpdates
        // gets the default one too, but never draws with it.
        if (backend == Backend::Sdl) renderer = SdlRenderer::createOffscreen();
        else renderer = SoftRenderer::create();
    }
    // The stage goes first, then what the autorelease pool still holds, and the texture cache
    // last, after its users. The renderer is a member, so it is destroyed only after this body has
    // run.
    ~BenchScene()
    {
        Stage::destroyInstance();
        AutoreleasePool::drain();
        TextureCache::destroyInstance();
    }
    // The step is a fixed 1/60 s whatever the real time taken, so a slow backend animates the same
    // scene as a fast one.
    void frame()
    {
        Stage* stage = Stage::getInstance();
        stage->frame(1.0f / 60);
        stage->draw(*renderer);
    }
};

// The library may call this several times while it settles on an iteration count, and each call
// builds a new scene. That work stays untimed because the clock starts with the loop.
void runFrames(benchmark::State& state, int finishedSystems, Backend backend)
{
    BenchScene scene(finishedSystems, backend);
    for (auto _ : state) scene.frame();
    // kIsRate divides the count by the measured time: 120 iterations in 2 s are reported as 60.
    state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}

// The update half alone: drawing in software dominates the whole frame, so
// this shows the finished systems' own cost without the rasteriser's noise.
void runUpdates(benchmark::State& state, int finishedSystems)
{
    BenchScene scene(finishedSystems);
    for (auto _ : state) Stage::getInstance()->frame(1.0f / 60);
}

// The cases come in pairs that differ only in the number of finished systems, 0 or 1,000. Compare
// within a pair, not across backends.
void BM_Frame_500Sprites_20LiveParticles(benchmark::State& state) { runFrames(state, 0, Backend::Sdl); }
void BM_Frame_Plus1000FinishedParticles(benchmark::State& state) { runFrames(state, 1000, Backend::Sdl); }
void BM_Frame_500Sprites_20LiveParticles_Soft(benchmark::State& state) { runFrames(state, 0, Backend::Soft); }
void BM_Frame_Plus1000FinishedParticles_Soft(benchmark::State& state) { runFrames(state, 1000, Backend::Soft); }
void BM_Update_500Sprites_20LiveParticles(benchmark::State& state) { runUpdates(state, 0); }
void BM_Update_Plus1000FinishedParticles(benchmark::State& state) { runUpdates(state, 1000); }

} // namespace

BENCHMARK(BM_Frame_500Sprites_20LiveParticles)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Frame_Plus1000FinishedParticles)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Frame_500Sprites_20LiveParticles_Soft)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Frame_Plus1000FinishedParticles_Soft)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Update_500Sprites_20LiveParticles)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_Update_Plus1000FinishedParticles)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// A hand-written main, because the test backends have to be installed before any benchmark builds
// a scene.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv. Anything left over is reported and ends the
    // run before a benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    installTestBackends();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
