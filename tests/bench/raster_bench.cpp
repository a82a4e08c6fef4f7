// The figures the software renderer's core was chosen by: the same pictures
// composited into a 1024 x 768 frame by pixman and by our own span
// rasterizer (render/soft/Raster), both premultiplied and bilinear.
//
//   turned:   a background, then 500 turned 48 x 48 sprites with opacity
//   upright:  a full-screen picture, and 200 upright pictures scaled by 1.3
//
// Run on one core: taskset -c 0 ./engine_bench --benchmark_filter=Raster
#include "engine/render/soft/Raster.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace eng::soft;

namespace {

constexpr int kW = 1024, kH = 768;

// A premultiplied picture: a soft-edged disc over a transparent square, so
// edges and opacity cost what the game's pictures cost.
// Pictures keep a one-texel border (Raster.h): size + 2 a side.
std::vector<uint32_t> bordered(int w, int h, uint32_t (*f)(int x, int y, int w, int h))
{
    // Each row is w + 2 long, so the first texel inside the border has index (w + 2) + 1 = w + 3:
    // 51 for a 48-wide picture, 103 for a 100-wide one.
    std::vector<uint32_t> px((size_t)(w + 2) * (size_t)(h + 2));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[(size_t)(y + 1) * (size_t)(w + 2) + (size_t)x + 1] = f(x, y, w, h);
    // Must come after the fill, since the border is made from the finished edge texels.
    repeatEdges(px.data() + w + 3, w, h, w + 2);
    return px;
}

std::vector<uint32_t> disc(int size)
{
    return bordered(size, size, [](int x, int y, int w, int) {
        // Distance from the centre in radii, taken at texel centres: near 0 in the middle, about 1
        // at the middle of a side and about 1.39 in the corners of the 48-wide disc.
        const float d = std::hypot(x + 0.5f - w / 2.0f, y + 0.5f - w / 2.0f) / (w / 2.0f);
        // Alpha is level up to 0.2 radii, at about 212, then falls to 0 at 1.2. At 0.7 it is 255 x
        // 0.5 / 1.2 = 106. No texel is fully opaque, so every visible one has to be blended.
        const uint32_t a = (uint32_t)std::lround(255 * std::clamp(1.2f - d, 0.0f, 1.0f) / 1.2f);
        // Premultiplying scales each colour by alpha, so none exceeds it: alpha 106 gives 103, 74
        // and 83.
        const uint32_t r = 250 * a / 255, g = 180 * a / 255, b = 200 * a / 255;
        return (a << 24) | (r << 16) | (g << 8) | b;
    });
}

std::vector<uint32_t> wall()
{
    // Over 768 rows y / 3 runs from 0 to 255 and just fits the red byte. Alpha is full, so the
    // colour needs no premultiplying.
    return bordered(kW, kH, [](int, int y, int, int) { return 0xff000000u | (uint32_t)(y / 3) << 16 | 0x80a0u; });
}

// Where and how a picture is drawn, not the picture itself: the centre in frame pixels, the angle
// in radians, the opacity from 0 to 1.
struct Sprite {
    float cx, cy, angle, opacity, scale;
};

std::vector<Sprite> turnedSprites()
{
    // The factor 0.01745 turns degrees into radians: sprite 10 gets 370 % 360 = 10 degrees, or
    // 0.1745. As 37 and 360 share no factor, the first 360 angles all differ. Opacity runs from
    // 0.47 to 0.96, so it always has to be applied.
    std::vector<Sprite> s;
    for (int i = 0; i < 500; ++i)
        s.push_back({40.0f + (float)(i % 25) * 40.0f, 40.0f + (float)(i / 25) * 36.0f, (float)(i * 37 % 360) * 0.01745f,
                     0.47f + (float)(i % 8) * 0.07f, 1.0f});
    return s;
}

std::vector<Sprite> scaledSprites()
{
    // Used with the 100-pixel disc, which becomes 130 pixels wide at spacings of 48 and 68, so the
    // pictures overlap heavily. The outer columns also reach past the frame: the first begins at
    // 60 - 65 = -5.
    std::vector<Sprite> s;
    for (int i = 0; i < 200; ++i)
        s.push_back({60.0f + (float)(i % 20) * 48.0f, 60.0f + (float)(i / 20) * 68.0f, 0, 1.0f, 1.3f});
    return s;
}

// Surface and image are two views of the same pixels, so both rasterizers write to the same kind
// of memory. The vector must stay declared first, because the others take its address, and must
// not be resized. Surface counts its stride in pixels, pixman in bytes.
struct Frame {
    std::vector<uint32_t> px = std::vector<uint32_t>((size_t)kW * kH, 0xff000000u);
    Surface surface{px.data(), kW, kH, kW};
    PixelBox all{0, 0, kW, kH};
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, px.data(), kW * 4);
    ~Frame() { pixman_image_unref(image); }
};

// --- our own rasterizer --------------------------------------------------------------

void ownSprites(Frame& f, const Picture& pic, const std::vector<Sprite>& sprites)
{
    for (const Sprite& s : sprites) {
        // Half the width serves both axes, so the picture must be square.
        const float h = pic.w * 0.5f * s.scale, c = std::cos(s.angle), n = std::sin(s.angle);
        const float cx[4] = {-h, h, h, -h}, cy[4] = {-h, -h, h, h};
        const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
        Corner q[4];
        for (int k = 0; k < 4; ++k) {
            // Turns the corner about the sprite's centre, then moves it into place. Unturned at
            // (40, 40), a 48-pixel picture spans 16 to 64 on both axes, while u and v run from 0
            // to 48.
            q[k].x = s.cx + cx[k] * c - cy[k] * n;
            q[k].y = s.cy + cx[k] * n + cy[k] * c;
            q[k].u = us[k] * (float)pic.w;
            q[k].v = vs[k] * (float)pic.h;
            // White with the opacity as alpha: 0.47 becomes 120.
            q[k].color = Rgba{255, 255, 255, (uint8_t)std::lround(s.opacity * 255)};
        }
        fillConvex(f.surface, f.all, q, 4, &pic, Blend::Over);
    }
}

// --- pixman ----------------------------------------------------------------------------

// A sprite through pixman's transformed path: the inverse of its turn and
// scale as the source transform, transparent beyond the picture, over its
// bounding box.
void pixmanSprites(Frame& f, pixman_image_t* src, int size, const std::vector<Sprite>& sprites, pixman_filter_t filter)
{
    // Filter and repeat stay with the image, so setting them once covers all the sprites; only the
    // transform changes in the loop.
    pixman_image_set_filter(src, filter, nullptr, 0);
    pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
    for (const Sprite& s : sprites) {
        const double c = std::cos(s.angle), n = std::sin(s.angle), k = 1.0 / s.scale, h = size * 0.5;
        // Destination pixel p to texel t: t = R(-angle) (p - centre) / scale + h.
        pixman_transform_t t;
        pixman_transform_init_identity(&t);
        t.matrix[0][0] = pixman_double_to_fixed(c * k);
        t.matrix[0][1] = pixman_double_to_fixed(n * k);
        // The offsets make the sprite's centre land on the picture's centre: putting (cx, cy) into
        // the row cancels all but h, which is 24 for a 48-pixel picture.
        t.matrix[0][2] = pixman_double_to_fixed(h - (c * s.cx + n * s.cy) * k);
        t.matrix[1][0] = pixman_double_to_fixed(-n * k);
        t.matrix[1][1] = pixman_double_to_fixed(c * k);
        t.matrix[1][2] = pixman_double_to_fixed(h - (-n * s.cx + c * s.cy) * k);
        pixman_image_set_transform(src, &t);
        // Half the diagonal, with the root of 2 rounded up so that no corner is cut at any angle.
        // For 48 pixels it is 33.94, so a sprite at (40, 40) gets the box 6 to 74, clamped to the
        // frame.
        const double reach = h * s.scale * 1.4143;
        const int x0 = std::max(0, (int)std::floor(s.cx - reach)), y0 = std::max(0, (int)std::floor(s.cy - reach));
        const int x1 = std::min(kW, (int)std::ceil(s.cx + reach)), y1 = std::min(kH, (int)std::ceil(s.cy + reach));
        // Only alpha matters in the mask. pixman's colours have 16 bits a channel, hence 65535.
        const pixman_color_t alpha{0, 0, 0, (uint16_t)std::lround(s.opacity * 65535)};
        pixman_image_t* mask = pixman_image_create_solid_fill(&alpha);
        // The source starts at x0, y0 as well, because the transform expects frame coordinates.
        pixman_image_composite32(PIXMAN_OP_OVER, src, mask, f.image, x0, y0, 0, 0, x0, y0, x1 - x0, y1 - y0);
        pixman_image_unref(mask);
    }
    // Leaves the image without a transform, as it was before the first call.
    pixman_image_set_transform(src, nullptr);
}

// --- the cases ---------------------------------------------------------------------------

struct Pictures {
    // Both rasterizers read these same texels. The vectors come first because the members below
    // point into them, past the border by the w + 3 that bordered() uses.
    std::vector<uint32_t> sprite = disc(48), big = disc(100), back = wall();
    Picture spritePic{sprite.data() + 51, 48, 48, 50}, bigPic{big.data() + 103, 100, 100, 102},
        backPic{back.data() + kW + 3, kW, kH, kW + 2};
    pixman_image_t* spriteImg = pixman_image_create_bits(PIXMAN_a8r8g8b8, 48, 48, sprite.data() + 51, 50 * 4);
    pixman_image_t* bigImg = pixman_image_create_bits(PIXMAN_a8r8g8b8, 100, 100, big.data() + 103, 102 * 4);
    pixman_image_t* backImg = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, back.data() + kW + 3, (kW + 2) * 4);
    // pixman does not own the pixels it was given. The images are released here, before the
    // vectors are freed.
    ~Pictures()
    {
        pixman_image_unref(spriteImg);
        pixman_image_unref(bigImg);
        pixman_image_unref(backImg);
    }
};

void BM_Raster_Turned500_Own(benchmark::State& state)
{
    Pictures p;
    Frame f;
    const auto sprites = turnedSprites();
    for (auto _ : state) {
        // Redrawing the background also wipes the last round's sprites, so each iteration blends
        // over the same picture.
        blitPicture(f.surface, f.all, p.backPic, 0, 0, Rgba{}, Blend::Over, true);
        ownSprites(f, p.spritePic, sprites);
        // Makes the pixels count as used, so the compiler cannot drop the drawing.
        benchmark::DoNotOptimize(f.px.data());
    }
}

// The body of both pixman cases, which differ only in the filter. The bilinear one is the
// like-for-like match for our rasterizer.
void turnedPixman(benchmark::State& state, pixman_filter_t filter)
{
    Pictures p;
    Frame f;
    const auto sprites = turnedSprites();
    for (auto _ : state) {
        // The wall is opaque, so a plain copy gives the same result as blending.
        pixman_image_composite32(PIXMAN_OP_SRC, p.backImg, nullptr, f.image, 0, 0, 0, 0, 0, 0, kW, kH);
        pixmanSprites(f, p.spriteImg, 48, sprites, filter);
        benchmark::DoNotOptimize(f.px.data());
    }
}
void BM_Raster_Turned500_PixmanBilinear(benchmark::State& state) { turnedPixman(state, PIXMAN_FILTER_BILINEAR); }
void BM_Raster_Turned500_PixmanNearest(benchmark::State& state) { turnedPixman(state, PIXMAN_FILTER_NEAREST); }

void BM_Raster_FullScreenOver_Own(benchmark::State& state)
{
    Pictures p;
    Frame f;
    for (auto _ : state) {
        // The last argument is false here, where the turned case passes true; likewise the pixman
        // twin uses OVER here and SRC there.
        blitPicture(f.surface, f.all, p.backPic, 0, 0, Rgba{}, Blend::Over, false);
        benchmark::DoNotOptimize(f.px.data());
    }
}

void BM_Raster_FullScreenOver_Pixman(benchmark::State& state)
{
    Pictures p;
    Frame f;
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, p.backImg, nullptr, f.image, 0, 0, 0, 0, 0, 0, kW, kH);
        benchmark::DoNotOptimize(f.px.data());
    }
}

void BM_Raster_Scaled200_Own(benchmark::State& state)
{
    Pictures p;
    Frame f;
    const auto sprites = scaledSprites();
    for (auto _ : state) {
        // Nothing clears the frame between iterations, so the discs build up on it. The pixman
        // twin does the same, which keeps the two comparable.
        ownSprites(f, p.bigPic, sprites);
        benchmark::DoNotOptimize(f.px.data());
    }
}

void BM_Raster_Scaled200_Pixman(benchmark::State& state)
{
    Pictures p;
    Frame f;
    const auto sprites = scaledSprites();
    pixman_image_set_filter(p.bigImg, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Repeating the edge texels lets bilinear samples at the rim mix with the edge colour, as the
    // border does for our own rasterizer.
    pixman_image_set_repeat(p.bigImg, PIXMAN_REPEAT_PAD);
    for (auto _ : state) {
        for (const Sprite& s : sprites) {
            // An upright scaled picture: the renderer's pixman path.
            const double k = 1.0 / s.scale, half = 50 * s.scale;
            pixman_transform_t t;
            pixman_transform_init_identity(&t);
            t.matrix[0][0] = pixman_double_to_fixed(k);
            // With the centre at 60 and scale 1.3 the left side is at -5 and the offset is 5 / 1.3
            // = 3.85, so x = -5 reads texel 0 and x = 125 reads texel 100.
            t.matrix[0][2] = pixman_double_to_fixed(-(s.cx - half) * k);
            t.matrix[1][1] = pixman_double_to_fixed(k);
            t.matrix[1][2] = pixman_double_to_fixed(-(s.cy - half) * k);
            pixman_image_set_transform(p.bigImg, &t);
            // Takes the pixels whose centres lie inside the picture: sides at -5 and 125 give -5
            // up to but not including 125, 130 pixels in all. The box is not clamped here; pixman
            // clips to the target image.
            const int x0 = (int)std::ceil(s.cx - half - 0.5), y0 = (int)std::ceil(s.cy - half - 0.5);
            const int x1 = (int)std::ceil(s.cx + half - 0.5), y1 = (int)std::ceil(s.cy + half - 0.5);
            // No mask is needed, since these sprites have full opacity.
            pixman_image_composite32(PIXMAN_OP_OVER, p.bigImg, nullptr, f.image, x0, y0, 0, 0, x0, y0, x1 - x0,
                                     y1 - y0);
        }
        benchmark::DoNotOptimize(f.px.data());
    }
}

} // namespace

// Compare within a group: three turned cases, two full-screen and two scaled, each group led by
// our own rasterizer.
BENCHMARK(BM_Raster_Turned500_Own)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Raster_Turned500_PixmanBilinear)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Raster_Turned500_PixmanNearest)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Raster_FullScreenOver_Own)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Raster_FullScreenOver_Pixman)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Raster_Scaled200_Own)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Raster_Scaled200_Pixman)->Unit(benchmark::kMillisecond)->MinTime(1.0);
