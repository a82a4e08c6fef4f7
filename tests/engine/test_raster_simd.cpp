// The software rasterizer's three inner loops (plain integer code, SSE2 two
// pixels a step, AVX2 four) must put down the same pixels, bit for bit: the
// loop is chosen by the processor the game runs on, and a screenshot, a
// trace's picture or a comparison with the browser must not depend on it.
// Every case below is drawn with each loop the machine has and compared
// with the plain one; cases cover what the game draws (turned, scaled,
// mirrored, faded, tinted, additive, per-corner colours, flat fills, one to
// one copies) with spans of every length a step can leave over.
#include "engine/render/soft/Raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace eng::soft;

// A picture with its one-texel border, filled with a deterministic mix of
// colours and alphas (opaque, clear and in between), premultiplied.
struct TestPicture {
    std::vector<uint32_t> store;
    Picture pic;
    TestPicture(int w, int h, uint32_t seed)
    {
        std::vector<uint8_t> rgba((size_t)w * h * 4);
        uint32_t x = seed | 1;
        for (auto& b : rgba) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            b = (uint8_t)(x >> 11);
        }
        for (size_t i = 3; i < rgba.size(); i += 16) rgba[i] = 255; // some opaque texels
        for (size_t i = 7; i < rgba.size(); i += 28) rgba[i] = 0;   // some clear ones
        const int stride = w + 2;
        store.assign((size_t)stride * (h + 2), 0);
        uint32_t* first = store.data() + stride + 1;
        premultiply(rgba.data(), w, h, first, stride);
        repeatEdges(first, w, h, stride);
        pic = {first, w, h, stride};
    }
};

struct Target {
    std::vector<uint32_t> px;
    Surface surface;
    Target(int w, int h) : px((size_t)w * h)
    {
        // A background that is not flat, so blending shows in every pixel.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[(size_t)y * w + x] = 0xff000000u | (uint32_t)((x * 7) & 255) << 16 | (uint32_t)((y * 5) & 255) << 8 |
                                        (uint32_t)((x + y) & 255);
        surface = {px.data(), w, h, w};
    }
};

// A picture turned by `degrees` about (cx, cy), scaled by `scale`.
std::vector<Corner> turned(const Picture& p, float cx, float cy, float scale, float degrees, bool mirror)
{
    const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    const float hw = p.w * scale / 2, hh = p.h * scale / 2;
    const float corners[4][4] = {
        {-hw, -hh, 0, 0}, {hw, -hh, (float)p.w, 0}, {hw, hh, (float)p.w, (float)p.h}, {-hw, hh, 0, (float)p.h}};
    std::vector<Corner> out;
    for (const auto& k : corners) {
        Corner q;
        q.x = cx + k[0] * c - k[1] * s;
        q.y = cy + k[0] * s + k[1] * c;
        q.u = mirror ? (float)p.w - k[2] : k[2];
        q.v = k[3];
        out.push_back(q);
    }
    return out;
}

struct Case {
    std::string name;
    std::function<void(Surface&, const PixelBox&)> draw;
};

std::vector<Case> cases(const TestPicture& small, const TestPicture& large)
{
    const Rgba plain{}, faded{255, 255, 255, 131}, tinted{200, 90, 40, 255}, tintedFaded{60, 220, 140, 77};
    std::vector<Case> out;
    const struct {
        const char* name;
        float scale, degrees;
        bool mirror;
    } shapes[] = {
        {"upright", 1.0f, 0.0f, false},
        {"turned", 1.0f, 17.0f, false},
        {"scaled up", 2.7f, 0.0f, false},
        {"scaled down", 0.37f, 0.0f, false},
        {"turned and scaled", 1.6f, -63.5f, false},
        {"mirrored", 1.3f, 101.0f, true},
        {"a sliver", 0.05f, 33.0f, false},
    };
    const struct {
        const char* name;
        Rgba color;
    } tones[] = {{"plain", plain}, {"faded", faded}, {"tinted", tinted}, {"tinted and faded", tintedFaded}};
    for (const auto& shape : shapes)
        for (const auto& tone : tones)
            for (Blend blend : {Blend::Over, Blend::Add})
                for (const TestPicture* p : {&small, &large}) {
                    const std::string name = std::string(shape.name) + ", " + tone.name +
                                             (blend == Blend::Add ? ", additive" : ", over") +
                                             (p == &small ? ", small picture" : ", large picture");
                    const Rgba color = tone.color;
                    auto corners = turned(p->pic, 61.3f, 47.8f, shape.scale, shape.degrees, shape.mirror);
                    for (Corner& c : corners) c.color = color;
                    out.push_back({name, [=](Surface& s, const PixelBox& clip) {
                                       fillConvex(s, clip, corners.data(), (int)corners.size(), &p->pic, blend);
                                   }});
                }
    // Triangles whose corners differ in colour, with and without a picture.
    for (const TestPicture* p : {&small, static_cast<const TestPicture*>(nullptr)}) {
        for (Blend blend : {Blend::Over, Blend::Add}) {
            Corner a, b, c;
            a.x = 3.2f, a.y = 2.9f, a.u = 0, a.v = 0, a.color = {255, 0, 0, 255};
            b.x = 118.7f, b.y = 20.4f, b.u = 24, b.v = 0, b.color = {0, 255, 0, 140};
            c.x = 40.1f, c.y = 93.6f, c.u = 0, c.v = 19, c.color = {10, 20, 255, 30};
            out.push_back({std::string("triangle, corner colours") + (p ? ", pictured" : ", flat") +
                               (blend == Blend::Add ? ", additive" : ", over"),
                           [=](Surface& s, const PixelBox& clip) {
                               fillTriangle(s, clip, a, b, c, p ? &p->pic : nullptr, blend);
                           }});
        }
    }
    // One to one copies, plain and tinted, at every offset a step can leave over.
    for (int dx : {0, 1, 2, 3, 5})
        for (const Rgba color : {plain, tinted, tintedFaded})
            for (Blend blend : {Blend::Over, Blend::Add})
                out.push_back({"copy at x+" + std::to_string(dx) + (color == plain ? ", plain" : ", tinted") +
                                   (blend == Blend::Add ? ", additive" : ", over"),
                               [=, &small](Surface& s, const PixelBox& clip) {
                                   blitPicture(s, clip, small.pic, 7 + dx, 9, color, blend, false);
                               }});
    return out;
}

std::vector<uint32_t> drawWith(Simd simd, const Case& c, int width, const PixelBox& clip)
{
    EXPECT_TRUE(useSimd(simd));
    Target t(width, 96);
    c.draw(t.surface, clip);
    return t.px;
}

std::string firstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "pixel (%d, %d): %08x against %08x", (int)(i % width), (int)(i / width),
                          a[i], b[i]);
            return text;
        }
    return "";
}

} // namespace

TEST(RasterSimd, EveryInnerLoopPutsDownThePlainLoopsPixels)
{
    const Simd before = simdInUse();
    const TestPicture small(24, 19, 0x9e3779b9u), large(173, 61, 0x85ebca6bu);
    std::vector<Simd> others;
    for (Simd s : {Simd::Sse2, Simd::Avx2})
        if (simdAvailable(s)) others.push_back(s);
    if (others.empty()) GTEST_SKIP() << "this processor runs only the plain loop";
    int compared = 0;
    for (const Case& c : cases(small, large)) {
        // Clips that cut spans to every length the wide loops can leave over.
        for (int width : {127, 128, 130}) {
            for (const PixelBox clip : {PixelBox{0, 0, width, 96}, PixelBox{5, 3, 5 + 1, 90}, PixelBox{6, 3, 6 + 3, 90},
                                        PixelBox{9, 0, 9 + 7, 96}}) {
                const auto reference = drawWith(Simd::Scalar, c, width, clip);
                for (Simd s : others) {
                    const auto got = drawWith(s, c, width, clip);
                    EXPECT_EQ(firstDifference(got, reference, width), "")
                        << c.name << ", " << (s == Simd::Avx2 ? "AVX2" : "SSE2") << ", surface " << width
                        << " wide, clip x " << clip.x0 << ".." << clip.x1;
                    ++compared;
                }
            }
        }
    }
    useSimd(before);
    EXPECT_GT(compared, 0);
}
