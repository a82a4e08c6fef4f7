// A picture's quad cut to the texels that can show (render/Coverage.h): the
// box each picture gets, the corners of a cut quad, and the proof that a cut
// quad puts down the same pixels as the whole one (drawn on the software
// backend, whose filter reads transparent texels' colours as GL's does).
#include "Offscreen.h"

#include "engine/assets/TextureCache.h"
#include "engine/base/Ref.h"
#include "engine/render/Coverage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace eng;

namespace {

// w x h texels, every one transparent but coloured (a filter that mixed in
// their colour would show it), with the texels listed given alpha `a`.
struct Texel {
    int x, y, a;
};
Image picture(int w, int h, std::initializer_list<Texel> set)
{
    Image img;
    img.allocate(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.at(x, y);
            p[0] = 250;
            p[1] = 20;
            p[2] = 200;
        }
    for (const Texel& t : set) {
        uint8_t* p = img.at(t.x, t.y);
        p[0] = 30;
        p[1] = 180;
        p[2] = 60;
        p[3] = (uint8_t)t.a;
    }
    return img;
}

Image solid(int w, int h, int a)
{
    Image img;
    img.allocate(w, h);
    for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = (uint8_t)a;
    return img;
}

} // namespace

TEST(Coverage, BoxIsTheVisibleTexelsAndOneMore)
{
    struct Case {
        const char* what;
        Image img;
        bool opaque;
        TexelBox box;
    };
    const Case cases[] = {
        {"empty", Image(), false, {}},
        {"all clear", solid(6, 5, 0), false, {}},
        {"all opaque", solid(6, 5, 255), true, {0, 0, 6, 5}},
        {"all but opaque", solid(6, 5, 254), false, {0, 0, 6, 5}},
        {"one texel inside", picture(6, 5, {{2, 1, 255}}), false, {1, 0, 4, 3}},
        {"faintest texel counts", picture(6, 5, {{3, 3, 1}}), false, {2, 2, 5, 5}},
        {"on the corners", picture(6, 5, {{0, 0, 9}, {5, 4, 9}}), false, {0, 0, 6, 5}},
        {"a blob", picture(20, 10, {{5, 3, 255}, {12, 6, 128}, {8, 4, 255}}), false, {4, 2, 14, 8}},
    };
    for (const Case& c : cases) {
        const Coverage cov = measureCoverage(c.img);
        EXPECT_EQ(cov.opaque, c.opaque) << c.what;
        EXPECT_EQ(cov.box, c.box) << c.what << ": " << cov.box.x0 << "," << cov.box.y0 << " " << cov.box.x1 << ","
                                  << cov.box.y1;
    }
}

TEST(Coverage, UVBoxKeepsTheEdgesExact)
{
    const UVBox whole = uvBoxOf(TexelBox{0, 0, 7, 3}, 7, 3);
    EXPECT_EQ(whole.u0, 0.0f);
    EXPECT_EQ(whole.v0, 0.0f);
    EXPECT_EQ(whole.u1, 1.0f);
    EXPECT_EQ(whole.v1, 1.0f);
    const UVBox part = uvBoxOf(TexelBox{2, 1, 6, 4}, 8, 4);
    EXPECT_FLOAT_EQ(part.u0, 0.25f);
    EXPECT_FLOAT_EQ(part.v0, 0.25f);
    EXPECT_FLOAT_EQ(part.u1, 0.75f);
    EXPECT_EQ(part.v1, 1.0f);
}

TEST(Coverage, AreaInBox)
{
    struct Case {
        const char* what;
        Vec2 a, b, c;
        double area;
    };
    // The box is 0..10 x 0..10.
    const Case cases[] = {
        {"inside", {1, 1}, {5, 1}, {1, 5}, 8},
        {"inside, the other way round", {1, 1}, {1, 5}, {5, 1}, 8},
        {"wholly outside", {11, 1}, {15, 1}, {11, 5}, 0},
        {"half over the right side", {6, 0}, {14, 0}, {6, 8}, 32 - 8},
        {"covering the box", {-20, -20}, {40, -20}, {-20, 40}, 100},
        {"the box cuts a square out of it", {5, 5}, {15, 5}, {5, 15}, 25},
        {"degenerate", {1, 1}, {2, 2}, {3, 3}, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(areaInBox(c.a, c.b, c.c, 0, 0, 10, 10), c.area, 1e-4) << c.what;
}

// The part of a render target its drawn-back triangles sample, the box its
// drawing is cut to: the area it holds is 100 x 50 of its 128 x 64 pixels,
// rows counted up, two pixels of margin.
TEST(Coverage, SampledBox)
{
    struct UV {
        float u, v;
    };
    const float nan = std::nanf("");
    struct Case {
        const char* what;
        std::vector<UV> uv;
        TexelBox box;
    };
    const Case cases[] = {
        {"a full-screen quad: all of the area, the margin within the target",
         {{0, 1}, {1, 1}, {1, 0}, {0, 0}},
         {0, 0, 102, 52}},
        // A transition's wedge from the middle to the top right corner: its
        // rows are the target's top ones, as rows count up.
        {"a wedge", {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 0.5f}}, {48, 23, 102, 52}},
        // A quad turned a quarter of a turn samples a diamond: its opposite
        // corners alone would give a line.
        {"a turned quad", {{0.5f, 0.25f}, {0.75f, 0.5f}, {0.5f, 0.75f}, {0.25f, 0.5f}}, {23, 10, 77, 40}},
        {"every corner on one point still samples its neighbours",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
         {48, 23, 52, 27}},
        {"no vertices sample nothing", {}, {}},
        {"partly beyond the target", {{-3, 0}, {0.125f, 4}, {0, 2}}, {0, 0, 15, 52}},
        {"far beyond it, on the right", {{1e30f, 0.5f}, {1e30f, 0.625f}, {1e30f, 0.5f}}, {128, 16, 128, 27}},
        {"not a number could sample anything", {{0.5f, 0.5f}, {nan, 0.5f}, {0.6f, 0.6f}}, {0, 0, 128, 64}},
    };
    for (const Case& c : cases) {
        std::vector<Vertex> v(c.uv.size());
        for (size_t i = 0; i < v.size(); ++i) {
            v[i].u = c.uv[i].u;
            v[i].v = c.uv[i].v;
            // Where the vertices lie on the screen plays no part.
            v[i].x = 1000.0f * (float)i;
            v[i].y = -300.0f;
        }
        const TexelBox got = sampledBox(v.data(), (int)v.size(), 100, 50, 2, 128, 64);
        EXPECT_TRUE(got == c.box) << c.what << ": got " << got.x0 << "," << got.y0 << " .. " << got.x1 << "," << got.y1;
    }
}

// Every corner of a cut quad samples what the whole quad samples at that
// point, under any flip and any transform; the whole part gives exactly the
// corners the renderer's own quad has.
TEST(Coverage, CutCornersSampleWhatTheWholeQuadSamples)
{
    Affine turn;
    const float a = 0.6f;
    turn.a = 2.5f * std::cos(a);
    turn.b = 2.5f * std::sin(a);
    turn.c = -1.5f * std::sin(a);
    turn.d = 1.5f * std::cos(a);
    turn.tx = 300;
    turn.ty = 120;
    const Size size(40, 30);
    const Color4B col(10, 20, 30, 200);
    const UVBox part{0.125f, 0.25f, 0.625f, 0.875f};
    for (int flips = 0; flips < 4; ++flips) {
        const bool fx = flips & 1, fy = flips & 2;
        Vertex whole[4], cut[4];
        quadCorners(turn, size, col, fx, fy, UVBox(), whole);
        // drawQuad's corners: counter-clockwise from the bottom left.
        const float xs[4] = {0, 40, 40, 0}, ys[4] = {0, 0, 30, 30}, us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = turn.apply(Vec2(xs[i], ys[i]));
            EXPECT_EQ(whole[i].x, p.x);
            EXPECT_EQ(whole[i].y, p.y);
            EXPECT_EQ(whole[i].u, fx ? 1 - us[i] : us[i]);
            EXPECT_EQ(whole[i].v, fy ? 1 - vs[i] : vs[i]);
            EXPECT_EQ(whole[i].a, 200);
        }
        quadCorners(turn, size, col, fx, fy, part, cut);
        const Affine back = turn.inverse();
        for (int i = 0; i < 4; ++i) {
            const Vec2 c = back.apply(Vec2(cut[i].x, cut[i].y)); // content units
            const float u = fx ? 1 - c.x / 40 : c.x / 40, v = fy ? c.y / 30 : 1 - c.y / 30;
            EXPECT_NEAR(cut[i].u, u, 1e-5) << "flips " << flips << " corner " << i;
            EXPECT_NEAR(cut[i].v, v, 1e-5) << "flips " << flips << " corner " << i;
            EXPECT_GE(cut[i].u, part.u0 - 1e-6f);
            EXPECT_LE(cut[i].u, part.u1 + 1e-6f);
        }
    }
}

// The claim the cut rests on: drawn scaled, turned and flipped over a
// background, with normal and additive blending, a cut quad leaves the same
// pixels as the whole one; without the margin's texel it would not.
TEST(Coverage, CutQuadDrawsTheSamePixels)
{
    Image img = picture(48, 36, {});
    for (int y = 12; y < 22; ++y)
        for (int x = 15; x < 31; ++x) {
            uint8_t* p = img.at(x, y);
            p[0] = (uint8_t)(x * 8);
            p[1] = (uint8_t)(y * 7);
            p[2] = 90;
            p[3] = (uint8_t)(x == 15 || y == 21 ? 100 : 255);
        }
    const Coverage cov = measureCoverage(img);
    ASSERT_EQ(cov.box, (TexelBox{14, 11, 32, 23}));
    RefPtr<Texture> tex(Texture::createFromImage(img, "blob"));
    ASSERT_TRUE(tex);

    Affine place;
    const float a = 0.35f;
    place.a = 5.3f * std::cos(a);
    place.b = 5.3f * std::sin(a);
    place.c = -4.1f * std::sin(a);
    place.d = 4.1f * std::cos(a);
    place.tx = 420;
    place.ty = 170;
    const Size size(48, 36);
    // Draws the picture's quad cut to `part`, returns how many pixels differ
    // from the whole quad's by more than one step, on any channel.
    auto differing = [&](const UVBox& part, bool fx, bool fy, BlendMode mode) {
        auto draw = [&](const UVBox& p) {
            auto r = enginetest::Offscreen::create(enginetest::Backend::Soft, 1024, 768);
            r->beginFrame(Color4B(40, 60, 200, 255));
            Vertex v[4];
            quadCorners(place, size, Color4B(255, 255, 255, 230), fx, fy, p, v);
            r->drawTriangles(tex.get(), v, 4, quadIndices(v), 6, mode);
            r->endFrame();
            return r;
        };
        auto whole = draw(UVBox()), cut = draw(part);
        int n = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) {
                const Color4B p = whole->pixelAt(x, y), q = cut->pixelAt(x, y);
                if (std::abs(p.r - q.r) > 1 || std::abs(p.g - q.g) > 1 || std::abs(p.b - q.b) > 1) ++n;
            }
        return n;
    };
    const UVBox withMargin = uvBoxOf(cov.box, 48, 36);
    const UVBox tight = uvBoxOf(TexelBox{15, 12, 31, 22}, 48, 36);
    for (int flips = 0; flips < 4; ++flips)
        for (BlendMode mode : {BlendMode::Normal, BlendMode::Additive})
            EXPECT_EQ(differing(withMargin, flips & 1, flips & 2, mode), 0) << "flips " << flips;
    EXPECT_GT(differing(tight, false, false, BlendMode::Normal), 100);
    tex = nullptr;
    AutoreleasePool::drain();
}
