// Particle systems: files with embedded or named pictures, broken and missing
// files, emission on stage, trails, and leaving the update list when done.
#include "Offscreen.h"
#include "media_support.h"

#include "engine/assets/TextureCache.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/stage/Stage.h"

#include <gtest/gtest.h>

using namespace eng;
using mediatest::Capture;

namespace {

// Each test starts without a stage or a texture cache and with its asset directory set up. Both
// singletons outlive a test, and the cases below count cached textures, trace lines and scheduler
// entries, so leftovers from an earlier test would change their numbers.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Stage::destroyInstance();
        TextureCache::destroyInstance();
        dir = mediatest::makeAssetDir();
    }
    void TearDown() override
    {
        // The order matters: the stage lets go of its scene first, the drain then carries out the
        // releases still pending in the pool, and the cache goes last, after the systems that use
        // its textures.
        Stage::destroyInstance();
        AutoreleasePool::drain();
        TextureCache::destroyInstance();
    }
    // A running scene holding the system.
    Scene* stageWith(ParticleSystem* ps)
    {
        Scene* scene = Scene::create();
        scene->addChild(ps);
        Stage::getInstance()->runWithScene(scene);
        return scene;
    }
    void frames(int n)
    {
        // The step is fixed, so tests count time in frames whatever the machine's speed: 6 frames
        // are 0.1 s, 60 are one second.
        for (int i = 0; i < n; ++i) Stage::getInstance()->frame(1.0f / 60);
    }
    std::string dir;
};

// The cases that draw, on both offscreen backends.
class ParticleDrawn : public ParticleTest, public ::testing::WithParamInterface<enginetest::Backend> {};

// Lit pixels (any channel above 40) in a design-unit box of the surface.
int litPixels(enginetest::Offscreen& r, int x0, int y0, int x1, int y1)
{
    // The box is half open: column x1 and row y1 are not counted.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Design units count y upwards and the surface counts rows downwards. On a surface 768
            // high, y = 0 is row 767 and y = 330 is row 437.
            Color4B c = r.pixelAt(x, 767 - y);
            // The comparison adds 0 or 1, so a pixel bright in several channels still counts once.
            n += c.r > 40 || c.g > 40 || c.b > 40;
        }
    return n;
}

} // namespace

TEST_F(ParticleTest, EmbeddedPictureIsDecodedAndNoFileIsMissing)
{
    // Must exist before the system is created, or the trace lines written while the file loads
    // would be missed.
    Capture cap;
    RefPtr<ParticleSystem> ps(ParticleSystem::create("embedded.plist"));
    EXPECT_FALSE(ps->isEmpty());
    EXPECT_EQ(ps->config().maxParticles, 40);
    EXPECT_TRUE(ps->config().additive);
    // The config keeps the file name from the plist even though the picture came from the embedded
    // data.
    EXPECT_TRUE(ps->config().textureFile == "embedded_dot_not_on_disk.png");
    // rfind with position 0 can match only at the very start, so this refuses lines that begin
    // with "missing" and lets other trace lines pass.
    for (const auto& l : cap.trace) EXPECT_EQ(l.rfind("missing", 0), std::string::npos) << l;
    // Two systems from one file share one decoded picture.
    RefPtr<ParticleSystem> again(ParticleSystem::create("embedded.plist"));
    // References still waiting in the pool would blur the count of 3 below. The two RefPtrs keep
    // the systems alive through the drain.
    AutoreleasePool::drain();
    // An embedded picture is cached under a key made from the full path of its plist, not under
    // the texture name in the config. That is how two systems made from one file find the same
    // texture.
    Texture* t = TextureCache::getInstance()->getTexture("<embedded> " + Assets::fullPath("embedded.plist"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), Size(8, 8));
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->getReferenceCount(), 3); // the cache and both systems
}

TEST_F(ParticleTest, NamedPictureComesFromTheSearchPath)
{
    // The picture has to be on disk before create, which looks for the name that with_file.plist
    // gives.
    ASSERT_TRUE(mediatest::writePng(dir + "/spark_for_test.png", 16, 16, {255, 255, 255, 255}));
    Capture cap;
    RefPtr<ParticleSystem> ps(ParticleSystem::create("with_file.plist"));
    EXPECT_FALSE(ps->isEmpty());
    EXPECT_FALSE(ps->config().additive);
    Texture* t = TextureCache::getInstance()->getTexture("spark_for_test.png");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isPlaceholder());
    // Stricter than the embedded case: loading alone writes no trace line at all. The "particles"
    // line that other tests look for comes only once a system is on stage.
    EXPECT_TRUE(cap.trace.empty());
}

TEST_F(ParticleTest, MissingNamedPictureShowsThePlaceholder)
{
    Capture cap;
    RefPtr<ParticleSystem> ps(ParticleSystem::create("with_file.plist"));
    // A missing picture does not make the system empty; only an unusable plist does, as the next
    // test shows.
    EXPECT_FALSE(ps->isEmpty());
    // This asks for the name again after create has run, and the trace still holds one "missing"
    // line for both together.
    Texture* t = TextureCache::getInstance()->getTexture("spark_for_test.png");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_EQ(cap.traceCount("missing spark_for_test.png"), 1u);
}

TEST_F(ParticleTest, BrokenOrMissingFileGivesAnEmptySystem)
{
    // Well-formed XML with a proper dict, but without any particle settings, so it gets past the
    // plist reader and has to be turned down later.
    mediatest::writeFile(dir + "/not_particles.plist", "<plist><dict><key>name</key><string>x</string></dict></plist>");
    struct Case {
        const char* file;
        bool reportedMissing;
    };
    // A file that is there but unusable is explained in the log, while one that cannot be found
    // gets a "missing" line in the trace. A path that climbs out with ".." is reported just like
    // an absent file.
    const Case cases[] = {
        {"broken.plist", false}, {"not_particles.plist", false}, {"nope.plist", true}, {"../escape.plist", true}};
    for (const Case& c : cases) {
        Capture cap;
        ParticleSystem* ps = ParticleSystem::create(c.file);
        ASSERT_NE(ps, nullptr);
        EXPECT_TRUE(ps->isEmpty()) << c.file;
        EXPECT_TRUE(ps->isFinished()) << c.file;
        EXPECT_EQ(cap.traceCount(std::string("missing ") + c.file), c.reportedMissing ? 1u : 0u) << c.file;
        if (!c.reportedMissing) {
            EXPECT_GE(cap.log.size(), 1u) << c.file;
        }
        // Set before staging because the trace line checked below carries the position, as in
        // "particles broken.plist 10 20".
        ps->setPosition(10, 20);
        stageWith(ps);
        frames(5);
        EXPECT_EQ(ps->getParticleCount(), 0);
        EXPECT_EQ(cap.traceCount(std::string("particles ") + c.file + " 10 20"), 1u);
        // Gives the next case a stage of its own; ps is not used after this.
        Stage::destroyInstance();
    }
}

TEST_P(ParticleDrawn, EmitsOnStageThenLeavesTheUpdateList)
{
    Capture cap;
    ParticleSystem* ps = ParticleSystem::create("embedded.plist"); // 0.3 s of emission, life 0.5 +- 0.1
    ps->setPosition(469, 444.5f);
    EXPECT_EQ(ps->getParticleCount(), 0);
    stageWith(ps);
    // Taken with the system already on stage, so its own entry is included and the count must drop
    // by exactly one when it finishes.
    const size_t scheduledWithIt = Stage::getInstance()->getScheduler().size();
    frames(6);
    EXPECT_GT(ps->getParticleCount(), 0);
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(cap.traceCount("particles embedded.plist 469 444.5"), 1u);
    // 20 frames so far, so emission is over, but the oldest particle is at most 0.33 s old and the
    // shortest life is 0.4 s: some must still be alive.
    frames(14); // 0.33 s
    EXPECT_FALSE(ps->isActive());
    EXPECT_GT(ps->getParticleCount(), 0);
    // 60 frames make 1.0 s. A particle born at 0.3 s with the longest life, 0.6 s, is gone by 0.9
    // s.
    frames(40); // past the longest life
    EXPECT_TRUE(ps->isFinished());
    EXPECT_EQ(Stage::getInstance()->getScheduler().size(), scheduledWithIt - 1);
    auto r = enginetest::Offscreen::create(GetParam());
    r->beginFrame(Color4B(0, 0, 0, 255));
    ps->visit(*r, Affine::identity(), 1.0f);
    r->endFrame();
    EXPECT_EQ(r->drawCallsThisFrame(), 0);
    // Started again, it emits again.
    ps->resetSystem();
    // 0.05 s, well inside the 0.3 s of emission that the reset starts over.
    frames(3);
    EXPECT_GT(ps->getParticleCount(), 0);
}

TEST_P(ParticleDrawn, MovingEmitterLeavesATrailAndTheGameRandomQueueIsUntouched)
{
    // The queue is global, so it is emptied first. The one value pushed must still be there after
    // 18 frames of emission, which shows that particles take their random numbers from elsewhere.
    randomClear();
    randomPush(7);
    ParticleSystem* ps = ParticleSystem::create("embedded.plist");
    ps->setPosition(200, 400);
    stageWith(ps);
    // 18 frames are 0.3 s, less than the shortest life of 0.4 s, so the first particles are still
    // alive when drawn. The emitter goes from x = 200 to 200 + 17 * 35 = 795.
    for (int i = 0; i < 18; ++i) {
        ps->setPosition(200 + i * 35.0f, 400);
        frames(1);
    }
    EXPECT_EQ(randomQueued(), 1u);
    randomClear();
    auto r = enginetest::Offscreen::create(GetParam());
    r->beginFrame(Color4B(0, 0, 0, 255));
    Stage::getInstance()->getRunningScene()->visit(*r, Affine::identity(), 1.0f);
    r->endFrame();
    // This box surrounds the start at (200, 400) and the next one the end at (795, 400). If
    // particles were carried along with the emitter, this one would stay dark.
    EXPECT_GT(litPixels(*r, 170, 330, 330, 470), 20) << "particles born at the start stay there";
    EXPECT_GT(litPixels(*r, 720, 330, 880, 470), 20) << "and the newest are where the emitter is";
}

// Runs the TEST_P cases once per backend; the TEST_F cases above run once, as they draw nothing.
INSTANTIATE_TEST_SUITE_P(Backends, ParticleDrawn, enginetest::kBackends, enginetest::backendName);

TEST(ParticleConfig, ReadsTheEditorKeys)
{
    PlistValue root;
    // The key spellings are part of the test: the radial variance is written out in full while the
    // tangential one is shortened to "AccelVariance", and both must be read.
    ASSERT_TRUE(
        parsePlist("<plist><dict>"
                   "<key>maxParticles</key><integer>12</integer><key>duration</key><real>-1</real>"
                   "<key>emitterType</key><integer>1</integer><key>angle</key><real>45</real>"
                   "<key>gravityx</key><real>3</real><key>gravityy</key><real>-4</real>"
                   "<key>radialAcceleration</key><real>5</real><key>radialAccelerationVariance</key><real>6</real>"
                   "<key>tangentialAcceleration</key><real>7</real><key>tangentialAccelVariance</key><real>8</real>"
                   "<key>particleLifespan</key><real>2</real><key>startParticleSize</key><real>30</real>"
                   "<key>finishParticleSize</key><real>-1</real><key>rotationEnd</key><real>90</real>"
                   "<key>finishColorAlpha</key><real>0.5</real><key>startColorVarianceGreen</key><real>0.25</real>"
                   "<key>maxRadius</key><real>100</real><key>minRadius</key><real>10</real>"
                   "<key>rotatePerSecond</key><real>180</real><key>blendFuncDestination</key><integer>1</integer>"
                   "<key>textureFileName</key><string>dot.png</string>"
                   "</dict></plist>",
                   root));
    ParticleConfig c;
    ASSERT_TRUE(particleConfigFromPlist(root, c));
    EXPECT_EQ(c.maxParticles, 12);
    EXPECT_EQ(c.duration, -1);
    EXPECT_EQ(c.emitterType, 1);
    EXPECT_EQ(c.angle, 45);
    EXPECT_EQ(c.gravity, Vec2(3, -4));
    EXPECT_EQ(c.radialAccel, 5);
    EXPECT_EQ(c.radialAccelVar, 6);
    EXPECT_EQ(c.tangentialAccel, 7);
    EXPECT_EQ(c.tangentialAccelVar, 8);
    // Derived, not read: 12 particles at most / 2 s of life = 6 per second, the rate that keeps
    // the system full.
    EXPECT_EQ(c.emissionRate(), 6);
    EXPECT_EQ(c.endSize, -1);
    EXPECT_EQ(c.endSpin, 90);
    EXPECT_EQ(c.endColor.a, 0.5f);
    EXPECT_EQ(c.startColorVar.g, 0.25f);
    EXPECT_EQ(c.maxRadius, 100);
    EXPECT_EQ(c.minRadius, 10);
    EXPECT_EQ(c.rotatePerSecond, 180);
    // Follows from blendFuncDestination being 1, the only blend key in the document.
    EXPECT_TRUE(c.additive);
    EXPECT_EQ(c.textureFile, "dot.png");
    PlistValue notDict;
    // c is reused on purpose: it still holds 12 from the first read, so the 0 below shows that a
    // failed read resets the config.
    EXPECT_FALSE(particleConfigFromPlist(notDict, c));
    EXPECT_EQ(c.maxParticles, 0);
}
