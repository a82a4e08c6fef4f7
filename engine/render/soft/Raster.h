// The software backend's own rasterizer: convex polygons (triangles and
// turned pictures) filled row span by row span, each pixel sampled at its
// centre from a picture with bilinear filtering, modulated by a colour and
// blended normally (premultiplied "over") or additively.
//
// Pixels are premultiplied ARGB in one 32-bit word (0xAARRGGBB, the layout
// pixman calls a8r8g8b8). Texel coordinates step across a span in 16.16
// fixed point; the inner loop works four pixels at a time in AVX2 or two in
// SSE2 where the processor has them (chosen when the program starts), and
// plain integer code elsewhere. All three give the same pixels, bit for bit,
// so a picture never depends on the machine that drew it.
// A pixel belongs to a polygon when its centre does (left and top edges in,
// right and bottom edges out), so polygons that share an edge neither leave
// a seam nor blend twice along it. Depends on nothing.
#pragma once

#include <cstdint>

namespace eng::soft {

struct Surface { // what is drawn into
    uint32_t* px = nullptr;
    int w = 0, h = 0;
    int stride = 0; // pixels from one row to the next
};

// What is sampled: w x h texels, readable one texel beyond every edge, where
// the border holds the edge texels again (repeatEdges), so that sampling
// clamps to the edge as a GPU does without a test on every texel.
struct Picture {
    const uint32_t* px = nullptr; // the first texel inside the border
    int w = 0, h = 0;             // at most 16384 a side
    int stride = 0;
};

struct PixelBox { // half-open: x0 <= x < x1, y0 <= y < y1
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// A straight (not premultiplied) colour, 0..255 a channel.
struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

enum class Blend { Over, Add };

// A corner of a polygon in pixel space (y down), its texel coordinates
// (0..w across the picture) and its colour.
struct Corner {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Rgba color;
};

// The inner loops: the same arithmetic, one, two or four pixels a step.
enum class Simd { Scalar, Sse2, Avx2 };
Simd bestSimd(); // the widest this program and processor run
bool simdAvailable(Simd s);
Simd simdInUse();
bool useSimd(Simd s); // false, and nothing changes, when not available

// Fills a triangle; picture null fills with the colour alone. Colours that
// differ between corners are interpolated across it.
void fillTriangle(Surface& dst, const PixelBox& clip, const Corner& a, const Corner& b, const Corner& c,
                  const Picture* picture, Blend blend);

// Fills a convex polygon of up to 8 corners whose texel coordinates are an
// affine map of the pixel position (a picture turned, scaled, mirrored) and
// whose colour is the same at every corner.
void fillConvex(Surface& dst, const PixelBox& clip, const Corner* corners, int n, const Picture* picture, Blend blend);

// Copies (blend Over with an opaque picture and colour: a plain copy) or
// blends a picture's rectangle one to one: pixel (x, y) of dst takes texel
// (x - dx, y - dy).
void blitPicture(Surface& dst, const PixelBox& clip, const Picture& picture, int dx, int dy, Rgba color, Blend blend,
                 bool opaquePicture);

// Premultiplied a8r8g8b8 from straight RGBA bytes (rows of width pixels, no
// padding) into rows `stride` pixels apart; true when every pixel is opaque.
bool premultiply(const uint8_t* rgba, int width, int height, uint32_t* out, int stride);
// Fills the one-texel border around a picture with its edge texels.
void repeatEdges(uint32_t* px, int width, int height, int stride);
// Straight RGBA bytes from premultiplied a8r8g8b8.
void unpremultiply(const uint32_t* in, int pixels, uint8_t* rgba);

} // namespace eng::soft
