// Grid nodes and the 3D-waves effect.
#include "media_support.h"

#include "engine/action/Action.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Ref.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/GridNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/stage/Stage.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

float largestOffset(const GridNode* g) {
    float m = 0;
    for (int j = 0; j <= g->gridRows(); ++j)
        for (int i = 0; i <= g->gridCols(); ++i) m = std::max(m, g->vertexOffset(i, j).length());
    return m;
}

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        Stage::destroyInstance();
        dir = mediatest::makeAssetDir();
        ASSERT_TRUE(mediatest::writePng(dir + "/water.png", 400, 200, {40, 120, 255, 255}, {200, 230, 255, 255}));
    }
    void TearDown() override {
        Stage::destroyInstance();
        AutoreleasePool::drain();
        TextureCache::destroyInstance();
    }
    std::string dir;
};

} // namespace

TEST_F(GridTest, WavesRippleTheGridThenLeaveItFlat) {
    Scene* scene = Scene::create();
    GridNode* grid = GridNode::create();
    Sprite* water = Sprite::create("water.png");
    water->setPosition(664, 178);
    grid->addChild(water);
    scene->addChild(grid);
    Stage* stage = Stage::getInstance();
    stage->runWithScene(scene);
    grid->runAction(Waves3D::create(1.0f, Size(15, 10), 2, 20));
    for (int i = 0; i < 20; ++i) stage->frame(1.0f / 60);
    ASSERT_TRUE(grid->hasGrid());
    EXPECT_EQ(grid->gridCols(), 15);
    EXPECT_EQ(grid->gridRows(), 10);
    EXPECT_EQ(grid->restVertex(15, 10), Vec2(1024, 768));
    const float mid = largestOffset(grid);
    EXPECT_GT(mid, 5.0f);
    EXPECT_LE(mid, 40.0f);
    Vec2 a = grid->vertexOffset(3, 3);
    stage->frame(1.0f / 60);
    EXPECT_NE(grid->vertexOffset(3, 3), a) << "the ripple moves from frame to frame";
    for (int i = 0; i < 60; ++i) stage->frame(1.0f / 60);
    EXPECT_EQ(largestOffset(grid), 0.0f);
    EXPECT_TRUE(grid->isFlat());
}

TEST_F(GridTest, StoppingTheWavesFlattensAtOnce) {
    Scene* scene = Scene::create();
    GridNode* grid = GridNode::create();
    scene->addChild(grid);
    Stage* stage = Stage::getInstance();
    stage->runWithScene(scene);
    grid->runAction(RepeatForever::create(Waves3D::create(20, Size(15, 10), 10, 20)));
    for (int i = 0; i < 30; ++i) stage->frame(1.0f / 60);
    EXPECT_GT(largestOffset(grid), 0.0f);
    grid->stopAllActions();
    EXPECT_TRUE(grid->isFlat());
}

TEST_F(GridTest, RippledPictureDiffersAndFlatOneMatchesPlainDrawing) {
    auto r = SdlRenderer::createOffscreen();
    ASSERT_NE(r, nullptr);
    RefPtr<GridNode> grid(GridNode::create());
    Sprite* water = Sprite::create("water.png");
    water->setPosition(512, 384);
    grid->addChild(water);
    auto snapshot = [&r, &grid] {
        r->beginFrame(Color4B(0, 0, 0, 255));
        grid->visit(*r, Affine::identity(), 1.0f);
        r->endFrame();
        std::vector<uint32_t> px;
        for (int y = 250; y < 520; y += 3)
            for (int x = 280; x < 744; x += 3) {
                Color4B c = r->pixelAt(x, y);
                px.push_back(((uint32_t)c.r << 16) | ((uint32_t)c.g << 8) | c.b);
            }
        return px;
    };
    const auto plain = snapshot();
    RefPtr<Waves3D> waves(Waves3D::create(2, Size(15, 10), 4, 30));
    waves->startWithTarget(grid.get());
    ASSERT_TRUE(grid->hasGrid());
    EXPECT_EQ(snapshot(), plain) << "a flat grid draws like no grid";
    waves->update(0.1f);
    ASSERT_FALSE(grid->isFlat());
    const auto rippled = snapshot();
    size_t differ = 0;
    for (size_t i = 0; i < plain.size(); ++i) differ += plain[i] != rippled[i];
    EXPECT_GT(differ, plain.size() / 50);
    waves->stop();
    EXPECT_EQ(snapshot(), plain);
}
