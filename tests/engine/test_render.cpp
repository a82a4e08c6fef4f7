// The offscreen renderers (SDL's software renderer and our own): quads in
// design units, flips, turns, fades, blend modes, clips, render targets and
// PNG output.
#include "Offscreen.h"
#include "media_support.h"

#include "engine/assets/TextureCache.h"
#include "engine/base/Ref.h"
#include "engine/render/View.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/soft/SoftRenderer.h"
#include "engine/scene/Sprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace eng;
using enginetest::Backend;
using enginetest::Offscreen;

namespace {

// Compares red, green and blue and leaves alpha out. The default tolerance of 12 is inclusive, so
// an expected 128 passes for 116 to 140, which absorbs rounding differences between the backends.
bool near(const Color4B& c, int r, int g, int b, int tol = 12)
{
    return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
}

// Pixel of a design point (y up) on the 1024 x 768 surface.
Color4B at(Offscreen& r, float x, float y) { return r.pixelAt((int)x, 768 - 1 - (int)y); }

bool exists(const std::string& p)
{
    // stat succeeds for a folder as well as for a file, and it fails when a folder along the path
    // is missing, so false also covers a path that cannot be reached.
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}

// The whole design area as two triangles, shifted right by dx, sampling the
// whole picture.
struct Quad {
    // Corners run bottom left, bottom right, top right, top left in design units. The index list
    // relies on that order: both triangles share the diagonal from corner 0 to corner 2.
    Vertex v[4];
    int idx[6] = {0, 1, 2, 0, 2, 3};
};
Quad designArea(float dx, const Color4B& c)
{
    Quad q;
    const float xs[4] = {0, 1024, 1024, 0}, ys[4] = {0, 0, 768, 768};
    for (int i = 0; i < 4; ++i) {
        // The shift applies to the position alone. The texture coordinates below come from the
        // unshifted corners, so a picture would move along with the quad instead of sliding inside
        // it.
        q.v[i].x = xs[i] + dx;
        q.v[i].y = ys[i];
        q.v[i].r = c.r;
        q.v[i].g = c.g;
        q.v[i].b = c.b;
        q.v[i].a = c.a;
        q.v[i].u = xs[i] / 1024;
        // Design y grows upwards while picture rows grow downwards, so v is turned round: y 0
        // gives v 1 and y 768 gives v 0.
        q.v[i].v = 1 - ys[i] / 768;
    }
    return q;
}

// Gives each test a fresh asset folder, an empty texture cache and an offscreen renderer of the
// backend named by the test parameter. A fatal failure in SetUp keeps the test body from running,
// but TearDown still runs, so it has to cope with a null renderer.
class RenderTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        dir = mediatest::makeAssetDir();
        TextureCache::destroyInstance();
        // 40 x 20: red left half, blue right half.
        ASSERT_TRUE(mediatest::writePng(dir + "/halves.png", 40, 20, {0, 0, 255, 255}, {255, 0, 0, 255}));
        r = Offscreen::create(GetParam());
        ASSERT_NE(r, nullptr);
    }
    void TearDown() override
    {
        // The renderer goes first, then the sprites the test left in the pool, then the cache. The
        // next test therefore starts with no texture that remembers this renderer.
        r.reset();
        AutoreleasePool::drain();
        TextureCache::destroyInstance();
    }
    // Draws one whole frame holding a single sprite on opaque black. With an identity parent
    // transform and full parent opacity, the sprite's own position is its design position, and a
    // probe beside it must read black.
    void drawSprite(Sprite* s)
    {
        r->beginFrame(Color4B(0, 0, 0, 255));
        s->visit(*r, Affine::identity(), 1.0f);
        r->endFrame();
    }
    std::string dir;
    std::unique_ptr<Offscreen> r;
};

} // namespace

TEST_P(RenderTest, SpriteLandsWhereDesignCoordinatesSay)
{
    Sprite* s = Sprite::create("halves.png");
    s->setPosition(100, 100); // covers x 80..120, y 90..110, y up
    drawSprite(s);
    // The red half spans x 80 to 100 and the blue half 100 to 120, so both probes sit 10 units
    // from the seam. The two black probes lie 5 units above and 5 below the sprite.
    EXPECT_TRUE(near(at(*r, 90, 100), 255, 0, 0));
    EXPECT_TRUE(near(at(*r, 110, 100), 0, 0, 255));
    EXPECT_TRUE(near(at(*r, 100, 115), 0, 0, 0));
    EXPECT_TRUE(near(at(*r, 100, 85), 0, 0, 0));
    EXPECT_EQ(r->drawCallsThisFrame(), 1);
}

TEST_P(RenderTest, FlipTurnFadeAndBlend)
{
    struct Case {
        const char* what;
        bool flipX;
        float rotation;
        int opacity;
        Vec2 probe; // design point
        int r, g, b;
    };
    // Turned by 90 degrees about its centre, the 40 x 20 sprite covers x 90..110 and y 80..120, so
    // y 112 and y 88 fall in different halves. At opacity 128 over black, red becomes 255 * 128 /
    // 255 = 128.
    const Case cases[] = {
        {"flip x swaps the halves", true, 0, 255, {90, 100}, 0, 0, 255},
        {"90 degrees clockwise puts the left half on top", false, 90, 255, {100, 112}, 255, 0, 0},
        {"and the right half below", false, 90, 255, {100, 88}, 0, 0, 255},
        {"half opacity over black", false, 0, 128, {90, 100}, 128, 0, 0},
    };
    for (const Case& c : cases) {
        Sprite* s = Sprite::create("halves.png");
        s->setPosition(100, 100);
        s->setFlippedX(c.flipX);
        s->setRotation(c.rotation);
        s->setOpacity(c.opacity);
        drawSprite(s);
        Color4B px = at(*r, c.probe.x, c.probe.y);
        EXPECT_TRUE(near(px, c.r, c.g, c.b)) << c.what << ": " << (int)px.r << "," << (int)px.g << "," << (int)px.b;
    }
}

TEST_P(RenderTest, AdditiveAddsAndNormalCovers)
{
    for (bool additive : {false, true}) {
        Sprite* red = Sprite::create("halves.png");
        red->setPosition(100, 100);
        Sprite* blue = Sprite::create("halves.png");
        // At x 80 this sprite covers 60 to 100, so its blue half fills 80 to 100. The probe at x
        // 90 then has red underneath and blue on top: magenta when added, plain blue when covered.
        blue->setPosition(80, 100); // its blue half lies over the red one's red half
        blue->setBlendAdditive(additive);
        // Both sprites must share one frame, since beginFrame clears to black and a second
        // drawSprite call would wipe out the first sprite.
        r->beginFrame(Color4B(0, 0, 0, 255));
        red->visit(*r, Affine::identity(), 1.0f);
        blue->visit(*r, Affine::identity(), 1.0f);
        r->endFrame();
        Color4B px = at(*r, 90, 100);
        if (additive) EXPECT_TRUE(near(px, 255, 0, 255));
        else EXPECT_TRUE(near(px, 0, 0, 255));
    }
}

TEST_P(RenderTest, ClipKeepsDrawingInside)
{
    r->beginFrame(Color4B(0, 0, 0, 255));
    // The rectangle is an origin and a size, so it covers 100 to 150 on both axes with y up. The
    // outside probes are 5 units to its left and 5 above its top.
    Rect clip(100, 100, 50, 50);
    r->setClip(&clip);
    // The quad fills the whole surface, so a clip that was ignored would turn the two outside
    // probes red.
    Quad q = designArea(0, Color4B(255, 0, 0, 255));
    r->drawTriangles(nullptr, q.v, 4, q.idx, 6, BlendMode::Normal);
    r->setClip(nullptr);
    r->endFrame();
    EXPECT_TRUE(near(at(*r, 125, 125), 255, 0, 0));
    EXPECT_TRUE(near(at(*r, 95, 125), 0, 0, 0));
    EXPECT_TRUE(near(at(*r, 125, 155), 0, 0, 0));
}

// A quad over `area` moved dx units right, sampling the whole of a target.
Quad areaQuad(const Rect& area, float dx)
{
    Quad q;
    const float xs[4] = {area.getMinX(), area.getMaxX(), area.getMaxX(), area.getMinX()};
    const float ys[4] = {area.getMinY(), area.getMinY(), area.getMaxY(), area.getMaxY()};
    // The same turn of v as in designArea: the bottom corners take v 1 and the top corners v 0, so
    // the target comes back upright.
    const float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        q.v[i].x = xs[i] + dx;
        q.v[i].y = ys[i];
        q.v[i].u = us[i];
        q.v[i].v = vs[i];
    }
    return q;
}

TEST_P(RenderTest, RenderTargetDrawsBackThroughAnyMesh)
{
    struct Case {
        const char* what;
        Rect area; // what the target covers
        bool redHeld, blueHeld;
    };
    // The sprite covers x 80..120 (red left, blue right), y 90..110.
    const Case cases[] = {
        {"the whole design area", Rect(0, 0, 1024, 768), true, true},
        {"just the sprite's box", Rect(80, 90, 40, 20), true, true},
        {"the right half only", Rect(100, 90, 20, 20), false, true},
        {"a box beside the sprite", Rect(300, 300, 50, 50), false, false},
    };
    for (const Case& c : cases) {
        r->beginFrame(Color4B(0, 0, 0, 255));
        RenderTarget* t = r->pushTarget(c.area);
        ASSERT_NE(t, nullptr) << c.what;
        Sprite* s = Sprite::create("halves.png");
        s->setPosition(100, 100);
        s->visit(*r, Affine::identity(), 1.0f);
        // Drawing goes to the target until this call. It has to come before the screen probe and
        // before the target itself is drawn to the screen.
        r->popTarget();
        EXPECT_TRUE(near(at(*r, 90, 100), 0, 0, 0)) << c.what << ": nothing on screen before the target is drawn";
        // The target's area, moved 300 units right.
        Quad q = areaQuad(c.area, 300);
        r->drawTarget(t, q.v, 4, q.idx, 6);
        // The target is given back once drawTarget has used it, so the pointer must not be used
        // after this.
        r->releaseTarget(t);
        r->endFrame();
        // The probes are the sprite's points 90 and 110 moved by 300. In the whole-area case a
        // target drawn upside down would put the sprite near y 668 and leave both probes black.
        EXPECT_TRUE(near(at(*r, 390, 100), c.redHeld ? 255 : 0, 0, 0)) << c.what;
        EXPECT_TRUE(near(at(*r, 410, 100), 0, 0, c.blueHeld ? 255 : 0)) << c.what;
        EXPECT_TRUE(near(at(*r, 90, 100), 0, 0, 0)) << c.what;
        // 115 is 5 units above the sprite's top edge. A target that started out filled with a
        // colour instead of clear would show here.
        EXPECT_TRUE(near(at(*r, 400, 115), 0, 0, 0)) << c.what << ": nothing above the sprite";
    }
}

TEST_P(RenderTest, LetterboxedWhenTheOutputIsWider)
{
    auto wide = Offscreen::create(GetParam(), 2048, 768);
    ASSERT_NE(wide, nullptr);
    // The scale is the smaller of 2048 / 1024 and 768 / 768, which is 1. That leaves 1024 spare
    // pixels, 512 on each side.
    wide->setDesignSize(Size(1024, 768));
    Sprite* s = Sprite::create("halves.png");
    s->setPosition(100, 100);
    // The clear colour is green so that the cleared design area can be told from the black bars.
    wide->beginFrame(Color4B(0, 80, 0, 255));
    s->visit(*wide, Affine::identity(), 1.0f);
    wide->endFrame();
    // Centred: the design area starts 512 pixels in; outside it the bars stay black.
    EXPECT_TRUE(near(wide->pixelAt(512 + 90, 667), 255, 0, 0));
    // These probes use surface pixels directly, because at() knows nothing of the 512 pixel
    // offset. Pixel 100 lies in the left bar; pixel 600 is design x 88, away from the sprite.
    EXPECT_TRUE(near(wide->pixelAt(100, 300), 0, 0, 0));
    EXPECT_TRUE(near(wide->pixelAt(600, 300), 0, 80, 0));
}

TEST_P(RenderTest, TexturesUploadOnceAndOutliveTheirRenderer)
{
    Sprite* s = Sprite::create("halves.png");
    s->setPosition(100, 100);
    drawSprite(s);
    drawSprite(s);
    // Two frames have drawn the same sprite, so a count of 1 shows that the second frame reused
    // the first upload.
    EXPECT_EQ(r->uploadedTextures(), 1u);
    {
        // A second renderer takes the texture over; the first forgets it.
        auto other = Offscreen::create(GetParam());
        other->beginFrame(Color4B(0, 0, 0, 255));
        s->visit(*other, Affine::identity(), 1.0f);
        other->endFrame();
        // Drawing with the second renderer moves the texture's upload there, so the first
        // renderer's count drops to zero. The second renderer is then destroyed at the end of this
        // block while it still holds the texture.
        EXPECT_EQ(r->uploadedTextures(), 0u);
        EXPECT_TRUE(near(at(*other, 90, 100), 255, 0, 0));
    }
    drawSprite(s); // the texture is uploaded again, not used after its renderer went
    EXPECT_TRUE(near(at(*r, 90, 100), 255, 0, 0));
}

TEST_P(RenderTest, SavesPngOrFailsWithoutALeftover)
{
    drawSprite(Sprite::create("halves.png"));
    const std::string good = dir + "/frame.png";
    ASSERT_TRUE(r->savePNG(good));
    const Picture back = loadPicture(good);
    EXPECT_EQ(back.w, 1024);
    EXPECT_EQ(back.h, 768);
    // The name with .part added must be gone after a good save, and after a failed one neither
    // that name nor the final one may exist.
    EXPECT_FALSE(exists(good + ".part"));
    // Nothing creates these folders, so the file cannot be opened and savePNG has to report it by
    // returning false.
    const std::string bad = dir + "/no/such/folder/frame.png";
    EXPECT_FALSE(r->savePNG(bad));
    EXPECT_FALSE(exists(bad));
    EXPECT_FALSE(exists(bad + ".part"));
}

INSTANTIATE_TEST_SUITE_P(Backends, RenderTest, enginetest::kBackends, enginetest::backendName);

TEST(RenderViews, OffscreenViewNeedsNoVideoDriver)
{
    using Factory = View* (*)(const std::string&, int, int);
    // Both factories share one signature, so the same checks run on the two backends.
    const std::pair<const char*, Factory> factories[] = {{"sdl", &makeOffscreenView}, {"soft", &makeSoftOffscreenView}};
    for (const auto& f : factories) {
        for (const Size& size : {Size(1024, 768), Size(2048, 1536)}) {
            // The RefPtr takes its own reference before the pool is drained; without it the drain
            // could destroy the view while it is being checked.
            RefPtr<View> v(f.second("offscreen", (int)size.width, (int)size.height));
            AutoreleasePool::drain();
            ASSERT_TRUE(v) << f.first;
            EXPECT_EQ(v->getName(), "offscreen");
            EXPECT_EQ(v->getFrameSize(), size) << f.first;
            ASSERT_NE(v->getRenderer(), nullptr) << f.first;
            EXPECT_EQ(v->getRenderer()->getOutputSize(), size) << f.first;
        }
        EXPECT_EQ(f.second("too large", 20000, 768), nullptr) << f.first;
    }
    // SDL_WasInit returns the flags of the subsystems that are running, so zero proves that
    // neither backend started video. Tests that do start it have to shut it down again.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(makeWindowView("window", nullptr), nullptr);
}

TEST(RenderViews, WindowViewLetterboxesAndSavesTheDesignArea)
{
    // SDL's dummy video driver gives a real window (with a software surface) and no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    std::string dir = mediatest::makeAssetDir();
    TextureCache::destroyInstance();
    ASSERT_TRUE(mediatest::writePng(dir + "/halves.png", 40, 20, {0, 0, 255, 255}, {255, 0, 0, 255}));
    // 1280 x 800 is wider than 4:3, so height sets the scale: 800 / 768, about 1.04. The design
    // area is then about 1067 pixels wide with bars of about 107, and the saved picture must still
    // be 1024 x 768 without them.
    SDL_Window* w = SDL_CreateWindow("test", 0, 0, 1280, 800, 0);
    ASSERT_NE(w, nullptr);
    {
        // The view and sprite live in this inner block so that they are gone before the window is
        // destroyed below.
        RefPtr<View> view(makeWindowView("window", w));
        AutoreleasePool::drain();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->getFrameSize(), Size(1280, 800));
        Renderer* r = view->getRenderer();
        RefPtr<Sprite> s(Sprite::create("halves.png"));
        s->setPosition(100, 100);
        r->beginFrame(Color4B(0, 0, 0, 255));
        s->visit(*r, Affine::identity(), 1.0f);
        r->endFrame();
        const std::string path = dir + "/window.png";
        ASSERT_TRUE(r->savePNG(path));
        const Picture png = loadPicture(path);
        ASSERT_EQ(png.w, 1024);
        ASSERT_EQ(png.h, 768);
        // Picture rows run downwards, so a design height of 100 is read from row 667.
        auto px = [&png](int x, int yUp) { return png.at(x, 767 - yUp); };
        EXPECT_GT(px(90, 100)[0], 200);
        EXPECT_GT(px(110, 100)[2], 200);
        EXPECT_LT(px(110, 100)[0], 60);
        AutoreleasePool::drain();
    }
    TextureCache::destroyInstance();
    SDL_DestroyWindow(w);
    // Balances SDL_InitSubSystem above, so video is off again for tests that check it was never
    // started.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
