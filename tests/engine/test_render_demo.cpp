// The render demo: one frame of a scene with a turned, flipped and faded
// sprite, a label, a rippling grid and a particle burst, drawn offscreen into
// render_demo_sdl.png and render_demo_soft.png in the build folder, one for
// each offscreen backend (open them to judge the look).
#include "Offscreen.h"
#include "media_support.h"

#include "engine/action/Action.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Ref.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/GridNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/stage/Stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace eng;

namespace {

// A picture drawn pixel by pixel: f(x, y) gives RGBA, y down.
template <class F>
bool paint(const std::string& path, int w, int h, F f)
{
    Picture p = blankPicture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.set(x, y, f(x, y));
    return savePicture(path, p);
}

Color4B mix(Color4B a, Color4B b, float t)
{
    t = std::min(1.0f, std::max(0.0f, t));
    return {(uint8_t)(a.r + (b.r - a.r) * t), (uint8_t)(a.g + (b.g - a.g) * t), (uint8_t)(a.b + (b.b - a.b) * t),
            (uint8_t)(a.a + (b.a - a.a) * t)};
}

void drawDemoPictures(const std::string& dir)
{
    // A warm pastel wall.
    paint(dir + "/demo_bg.png", 1024, 768, [](int, int y) {
        return mix({255, 226, 236, 255}, {255, 244, 214, 255}, y / 768.0f);
    });
    // A rounded card with an arrow pointing right and a dark outline, so turns and flips show.
    paint(dir + "/demo_arrow.png", 220, 140, [](int x, int y) -> Color4B {
        const float cx = std::min(std::max((float)x, 20.0f), 200.0f), cy = std::min(std::max((float)y, 20.0f), 120.0f);
        const float d = std::hypot(x - cx, y - cy);
        if (d > 20) return {0, 0, 0, 0};
        if (d > 16) return {120, 60, 90, 255};
        const bool shaft = x > 40 && x < 140 && y > 55 && y < 85;
        const bool head = x >= 140 && x < 190 && std::abs(y - 70) < (190 - x) * 0.9f;
        if (shaft || head) return {240, 110, 150, 255};
        return {255, 255, 255, 255};
    });
    // Water with stripes, to show the ripple.
    paint(dir + "/demo_water.png", 520, 220, [](int x, int y) -> Color4B {
        const bool stripe = ((x + y / 2) / 26) % 2 == 0;
        Color4B top = {120, 200, 255, 235}, deep = {60, 140, 230, 235};
        Color4B c = mix(top, deep, y / 220.0f);
        if (stripe) c = mix(c, {255, 255, 255, 255}, 0.35f);
        return c;
    });
    paint(dir + "/spark_for_test.png", 24, 24, [](int x, int y) -> Color4B {
        const float d = std::hypot(x - 11.5f, y - 11.5f) / 12;
        return {255, 255, 255, (uint8_t)(255 * std::max(0.0f, 1 - d))};
    });
}

} // namespace

class RenderDemo : public ::testing::TestWithParam<enginetest::Backend> {};

TEST_P(RenderDemo, SceneWithEveryKindOfNodeLooksRight)
{
    Stage::destroyInstance();
    TextureCache::destroyInstance();
    const std::string dir = mediatest::makeAssetDir();
    drawDemoPictures(dir);

    Scene* scene = Scene::create();
    Sprite* bg = Sprite::create("demo_bg.png");
    bg->setPosition(512, 384);
    scene->addChild(bg);

    GridNode* grid = GridNode::create();
    Sprite* water = Sprite::create("demo_water.png");
    water->setPosition(680, 170);
    grid->addChild(water);
    scene->addChild(grid);
    grid->runAction(RepeatForever::create(Waves3D::create(20, Size(15, 10), 10, 20)));

    Sprite* arrow = Sprite::create("demo_arrow.png");
    arrow->setPosition(260, 430);
    arrow->setRotation(30);
    arrow->setFlippedX(true);
    arrow->setOpacity(170);
    scene->addChild(arrow);

    Label* title =
        Label::createWithSystemFont("Mellowpaw Salon\nrender demo", "Arial", 44, Size(0, 0), TextHAlignment::CENTER);
    title->setTextColor(Color4B(150, 70, 120, 255));
    title->setPosition(512, 660);
    scene->addChild(title);

    ParticleSystem* burst = ParticleSystem::create("embedded.plist");
    burst->setPosition(600, 230); // additive: it glows over the water
    scene->addChild(burst);
    ParticleSystem* sparks = ParticleSystem::create("with_file.plist");
    sparks->setPosition(300, 200);
    scene->addChild(sparks);

    Stage* stage = Stage::getInstance();
    stage->runWithScene(scene);
    for (int i = 0; i < 24; ++i) stage->frame(1.0f / 60);
    ASSERT_GT(burst->getParticleCount(), 10);
    ASSERT_FALSE(grid->isFlat());

    auto r = enginetest::Offscreen::create(GetParam());
    ASSERT_NE(r, nullptr);
    stage->draw(*r);
    const std::string file = "render_demo_" + enginetest::backendName({GetParam(), 0}) + ".png";
    ASSERT_TRUE(r->savePNG(file));

    const Picture png = loadPicture(file);
    EXPECT_EQ(png.w, 1024);
    EXPECT_EQ(png.h, 768);

    // Not blank: many colours, and each element shows where it was put.
    std::set<uint32_t> colours;
    for (int y = 0; y < 768; y += 4)
        for (int x = 0; x < 1024; x += 4) {
            Color4B c = r->pixelAt(x, y);
            colours.insert(((uint32_t)c.r << 16) | ((uint32_t)c.g << 8) | c.b);
        }
    EXPECT_GT(colours.size(), 200u);
    auto isBackground = [&r](int x, int yUp) {
        Color4B c = r->pixelAt(x, 767 - yUp);
        return c.r > 240 && c.g > 215 && c.b > 200;
    };
    EXPECT_FALSE(isBackground(680, 170)) << "water";
    EXPECT_FALSE(isBackground(260, 430)) << "arrow card";
    int textPixels = 0;
    for (int x = 330; x < 700; ++x) textPixels += !isBackground(x, 675);
    EXPECT_GT(textPixels, 30) << "title";
    Stage::destroyInstance();
    AutoreleasePool::drain();
    TextureCache::destroyInstance();
}

INSTANTIATE_TEST_SUITE_P(Backends, RenderDemo, enginetest::kBackends, enginetest::backendName);
