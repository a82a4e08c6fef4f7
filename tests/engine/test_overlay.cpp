// The stage's overlay: what a host draws over every frame (the ad preview's
// placeholders). It comes after the scene and under nothing, and nothing the
// game or its trace sees changes for it.
#include "StageFixture.h"

#include "engine/base/Trace.h"
#include "engine/render/Renderer.h"
#include "engine/stage/Transition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// Writes down what it is asked to draw: "begin", "end", and each flat
// triangle by its red value, which the patches below use as their name.
class Recorder : public Renderer {
public:
    std::vector<std::string> calls;

    void beginFrame(const Color4B&) override { calls.push_back("begin"); }
    void endFrame() override { calls.push_back("end"); }
    void drawTriangles(Texture*, const Vertex* v, int count, const int*, int, BlendMode) override
    {
        calls.push_back(count > 0 ? std::to_string(v[0].r) : "empty");
    }
    void setClip(const Rect*) override { calls.push_back("clip"); }
    RenderTarget* pushTarget(const Rect&) override { return nullptr; }
    void popTarget() override {}
    void drawTarget(RenderTarget*, const Vertex*, int, const int*, int) override { calls.push_back("target"); }
    void releaseTarget(RenderTarget*) override {}
    bool savePNG(const std::string&) override { return false; }
    Size getOutputSize() const override { return Size(1024, 768); }
};

void drawPatch(Renderer& r, uint8_t name)
{
    Vertex v[3];
    for (Vertex& p : v) p.r = name;
    v[1].x = 10;
    v[2].y = 10;
    const int idx[3] = {0, 1, 2};
    r.drawTriangles(nullptr, v, 3, idx, 3, BlendMode::Normal);
}

// A node that draws one triangle named by its red value.
class Patch : public Node {
public:
    static Patch* create(uint8_t name)
    {
        auto* p = new Patch();
        p->name_ = name;
        p->autorelease();
        return p;
    }
    void draw(Renderer& r, const Affine&, float) override { drawPatch(r, name_); }

private:
    uint8_t name_ = 0;
};

constexpr uint8_t kOverlay = 99;

} // namespace

class Overlay : public StageFixture {
protected:
    void SetUp() override
    {
        StageFixture::SetUp();
        Stage::getInstance()->setOverlay([this](Renderer& r) {
            ++overlayCalls;
            drawPatch(r, kOverlay);
        });
    }
    std::vector<std::string> drawOnce()
    {
        Recorder r;
        Stage::getInstance()->draw(r);
        return r.calls;
    }
    int overlayCalls = 0;
};

TEST_F(Overlay, DrawnAfterTheSceneAndOverEvenItsTopmostNode)
{
    Patch* low = Patch::create(1);
    Patch* top = Patch::create(2);
    top->setGlobalZOrder(1000); // sorted above everything else the scene holds
    scene->addChild(top, 10);
    scene->addChild(low, -10);
    EXPECT_EQ(drawOnce(), (std::vector<std::string>{"begin", "1", "2", "99", "end"}));
}

TEST_F(Overlay, DrawnOverBothScenesOfATransitionAndWithNoSceneAtAll)
{
    Stage* stage = Stage::getInstance();
    scene->addChild(Patch::create(1));
    Scene* in = Scene::create();
    in->addChild(Patch::create(2));
    stage->replaceScene(TransitionMoveInR::create(1.0f, in));
    frames(1);
    ASSERT_TRUE(stage->isInTransition());
    EXPECT_EQ(drawOnce(), (std::vector<std::string>{"begin", "1", "2", "99", "end"}));

    Stage::destroyInstance(); // a stage with no scene yet: the overlay still shows
    int fresh = 0;
    Stage::getInstance()->setOverlay([&fresh](Renderer& r) {
        ++fresh;
        drawPatch(r, kOverlay);
    });
    EXPECT_EQ(drawOnce(), (std::vector<std::string>{"begin", "99", "end"}));
    EXPECT_EQ(fresh, 1);
}

// The frame loop never runs it and the scene tree never holds it, so the
// trace and the dump of a run with an overlay are those of a run without.
TEST_F(Overlay, OnlyDrawingRunsItAndTheSceneNeverHoldsIt)
{
    std::vector<std::string> traced;
    traceSetSink([&traced](const std::string& l) { traced.push_back(l); });
    scene->addChild(Patch::create(1));
    frames(30);
    EXPECT_EQ(overlayCalls, 0);
    drawOnce();
    drawOnce();
    frames(30);
    traceSetSink(nullptr);
    EXPECT_EQ(overlayCalls, 2);
    EXPECT_TRUE(traced.empty());
    EXPECT_EQ(scene->getChildren().size(), 1u);
}

TEST_F(Overlay, ClearedItDrawsNothingAndItGoesWithTheStage)
{
    scene->addChild(Patch::create(1));
    Stage* stage = Stage::getInstance();
    EXPECT_TRUE(stage->hasOverlay());
    stage->setOverlay(nullptr);
    EXPECT_FALSE(stage->hasOverlay());
    EXPECT_EQ(drawOnce(), (std::vector<std::string>{"begin", "1", "end"}));

    stage->setOverlay([](Renderer& r) { drawPatch(r, kOverlay); });
    Stage::destroyInstance();
    EXPECT_FALSE(Stage::getInstance()->hasOverlay());
}
