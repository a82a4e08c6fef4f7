// The span rasterizer: polygon rows, bilinear samples, modulation, blending.
#include "engine/render/soft/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#define MP_SOFT_SSE2 1
#endif
#if defined(__x86_64__) && defined(__GNUC__)
// Four pixels a step where the processor has AVX2, chosen when the program runs.
#include <immintrin.h>
#define MP_SOFT_AVX2 1
#define MP_AVX2 __attribute__((target("avx2")))
#endif

namespace eng::soft {

namespace {

// --- colour arithmetic -------------------------------------------------------------

// Factors (0..256) a straight colour multiplies a premultiplied pixel's
// channels by, in the pixel's memory order: blue, green, red, alpha.
struct Modulation {
    uint16_t f[4] = {256, 256, 256, 256};
    bool identity = true;
};

Modulation modulationOf(Rgba c)
{
    Modulation m;
    auto scaled = [](int channel, int alpha) { return (uint16_t)((channel * alpha * 256 + 65025 / 2) / 65025); };
    m.f[0] = scaled(c.b, c.a);
    m.f[1] = scaled(c.g, c.a);
    m.f[2] = scaled(c.r, c.a);
    m.f[3] = (uint16_t)((c.a * 256 + 127) / 255);
    m.identity = c == Rgba{};
    return m;
}

// The colour itself as a premultiplied pixel (what a flat fill puts down).
uint32_t premultiplied(Rgba c)
{
    const uint32_t a = c.a;
    const uint32_t r = (c.r * a + 127) / 255, g = (c.g * a + 127) / 255, b = (c.b * a + 127) / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

inline uint32_t modulateScalar(uint32_t p, const Modulation& m)
{
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
        const uint32_t c = (p >> (8 * k)) & 255;
        out |= ((c * m.f[k] + 128) >> 8) << (8 * k);
    }
    return out;
}

inline uint32_t overScalar(uint32_t s, uint32_t d)
{
    const uint32_t a = s >> 24;
    const uint32_t inv = 256 - (a + (a >> 7));
    const uint32_t rb = (((d & 0x00ff00ffu) * inv + 0x00800080u) >> 8) & 0x00ff00ffu;
    const uint32_t ag = ((((d >> 8) & 0x00ff00ffu) * inv + 0x00800080u) >> 8) & 0x00ff00ffu;
    const uint32_t kept = rb | (ag << 8);
    // Channel by channel with saturation: rounding may take a sum a step past 255.
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
        const uint32_t c = ((s >> (8 * k)) & 255) + ((kept >> (8 * k)) & 255);
        out |= std::min(c, 255u) << (8 * k);
    }
    return out;
}

inline uint32_t addScalar(uint32_t s, uint32_t d)
{
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
        const uint32_t c = ((s >> (8 * k)) & 255) + ((d >> (8 * k)) & 255);
        out |= std::min(c, 255u) << (8 * k);
    }
    return out;
}

inline uint32_t blendScalar(uint32_t s, uint32_t d, Blend blend)
{
    return blend == Blend::Add ? addScalar(s, d) : overScalar(s, d);
}

// --- sampling ------------------------------------------------------------------------

// The four texels around a sample point (16.16 texel coordinates, already
// moved half a texel so that whole numbers fall on texel centres) and the
// point's fractions (0..255). Beyond the picture the edge texels repeat
// (the picture's border holds them), so clamping the top left texel to
// -1..w-1 clamps every sample to the edge.
struct Quad4 {
    uint32_t t00, t01, t10, t11;
    int fx, fy;
};

inline Quad4 fetch(const Picture& p, int32_t s, int32_t t)
{
    const int x0 = std::clamp(s >> 16, -1, p.w - 1), y0 = std::clamp(t >> 16, -1, p.h - 1);
    const uint32_t* r0 = p.px + (ptrdiff_t)y0 * p.stride + x0;
    const uint32_t* r1 = r0 + p.stride;
    return {r0[0], r0[1], r1[0], r1[1], (s >> 8) & 255, (t >> 8) & 255};
}

// The filter exactly as the vector loops work it, channel by channel: a
// row's two texels first, then the two rows, each step truncated to 8 bits;
// a fade (0..256) scales the row weights, as the vector loops fold it in.
inline uint32_t bilinearScalar(const Quad4& q, uint32_t fade = 256)
{
    const uint32_t fx = (uint32_t)q.fx, ifx = 256 - fx;
    uint32_t fy = (uint32_t)q.fy, ify = 256 - fy;
    if (fade != 256) {
        fy = (fy * fade) >> 8;
        ify = (ify * fade) >> 8;
    }
    uint32_t out = 0;
    for (int k = 0; k < 32; k += 8) {
        const uint32_t top = (((q.t00 >> k) & 255) * ifx + ((q.t01 >> k) & 255) * fx) >> 8;
        const uint32_t bottom = (((q.t10 >> k) & 255) * ifx + ((q.t11 >> k) & 255) * fx) >> 8;
        out |= ((top * ify + bottom * fy) >> 8) << k;
    }
    return out;
}

// How a span's samples are coloured: as they are, faded (one factor for
// every channel, folded into the filter's weights) or tinted.
enum class Tone { Plain, Fade, Tint };

// What every span of one polygon shares, worked out once for it.
struct SpanSetup {
    Picture pic;
    Modulation mod;
    Blend blend = Blend::Over;
    uint32_t ds = 0, dt = 0; // 16.16 texel steps from one pixel to the next
};

// Fills n pixels from d on, the first sampled at 16.16 texel point (s, t),
// already moved half a texel so that whole numbers fall on texel centres.
// The walk wraps around on overflow: a wild mapping gives wild (clamped)
// texels, never undefined behaviour.
using SpanFn = void (*)(uint32_t* d, int n, uint32_t s, uint32_t t, const SpanSetup& k);

template <Tone T>
void scalarSpan(uint32_t* d, int n, uint32_t s, uint32_t t, const SpanSetup& k)
{
    const uint32_t fade = T == Tone::Fade ? k.mod.f[3] : 256;
    for (int i = 0; i < n; ++i, s += k.ds, t += k.dt) {
        uint32_t px = bilinearScalar(fetch(k.pic, (int32_t)s, (int32_t)t), fade);
        if (T == Tone::Tint) px = modulateScalar(px, k.mod);
        d[i] = blendScalar(px, d[i], k.blend);
    }
}

#if MP_SOFT_SSE2

inline __m128i widen2(uint32_t a, uint32_t b)
{
    return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128((int)a), _mm_cvtsi32_si128((int)b)),
                             _mm_setzero_si128());
}

inline __m128i modulate2(__m128i px, __m128i factors)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(px, factors), _mm_set1_epi16(128)), 8);
}

// Blends two widened source pixels onto two destination pixels; returns them packed.
inline __m128i blend2(__m128i src, __m128i dstPacked, Blend blend)
{
    if (blend == Blend::Add) return _mm_adds_epu8(_mm_packus_epi16(src, src), dstPacked);
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xff), 0xff);
    a = _mm_add_epi16(a, _mm_srli_epi16(a, 7));
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(256), a);
    const __m128i d = _mm_unpacklo_epi8(dstPacked, _mm_setzero_si128());
    const __m128i kept = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, inv), _mm_set1_epi16(128)), 8);
    const __m128i sum = _mm_add_epi16(src, kept);
    return _mm_packus_epi16(sum, sum);
}

inline __m128i load2(const uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
inline void store2(uint32_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
inline __m128i load1(const uint32_t* p) { return _mm_cvtsi32_si128((int)*p); }
inline void store1(uint32_t* p, __m128i v) { *p = (uint32_t)_mm_cvtsi128_si32(v); }

inline __m128i pairOf(int lo, int hi)
{
    return _mm_set1_epi32((int)((uint32_t)(uint16_t)lo | ((uint32_t)(uint16_t)hi << 16)));
}

// Two pixels a step: lanes s t of each, the texel offsets and the filter's
// fractions worked out lane-parallel, each pixel's texel pair read at once.
template <Tone T>
void sse2Span(uint32_t* d, int n, uint32_t s, uint32_t t, const SpanSetup& k)
{
    const __m128i k256 = _mm_set1_epi16(256), z = _mm_setzero_si128();
    const __m128i lowest = _mm_set1_epi16(-1), highest = pairOf(k.pic.w - 1, k.pic.h - 1);
    const __m128i toOffset = pairOf(1, k.pic.stride); // madd: x + y * stride
    const __m128i factors = _mm_set1_epi64x((long long)((uint64_t)k.mod.f[0] | (uint64_t)k.mod.f[1] << 16 |
                                                        (uint64_t)k.mod.f[2] << 32 | (uint64_t)k.mod.f[3] << 48));
    const __m128i fade = _mm_set1_epi16((short)k.mod.f[3]);
    __m128i st = _mm_set_epi32((int)(t + k.dt), (int)(s + k.ds), (int)t, (int)s);
    const __m128i step2 = _mm_set_epi32((int)(2 * k.dt), (int)(2 * k.ds), (int)(2 * k.dt), (int)(2 * k.ds));
    const uint32_t* px = k.pic.px;
    const ptrdiff_t stride = k.pic.stride;
    for (int i = 0; i < n; i += 2) {
        __m128i whole = _mm_packs_epi32(_mm_srai_epi32(st, 16), z); // x0 y0 x1 y1
        whole = _mm_min_epi16(_mm_max_epi16(whole, lowest), highest);
        const __m128i offsets = _mm_madd_epi16(whole, toOffset);
        const uint32_t* p0 = px + _mm_cvtsi128_si32(offsets);
        const uint32_t* p1 = px + _mm_cvtsi128_si32(_mm_srli_si128(offsets, 4));
        __m128i frac = _mm_and_si128(_mm_srli_epi32(st, 8), _mm_set1_epi32(255));
        frac = _mm_packs_epi32(frac, frac); // fx0 fy0 fx1 fy1 (twice)
        st = _mm_add_epi32(st, step2);
        const __m128i fx = _mm_shufflehi_epi16(_mm_shufflelo_epi16(frac, 0x00), 0xaa);
        __m128i fy = _mm_shufflehi_epi16(_mm_shufflelo_epi16(frac, 0x55), 0xff);
        const __m128i ifx = _mm_sub_epi16(k256, fx);
        __m128i ify = _mm_sub_epi16(k256, fy);
        if (T == Tone::Fade) {
            fy = _mm_srli_epi16(_mm_mullo_epi16(fy, fade), 8);
            ify = _mm_srli_epi16(_mm_mullo_epi16(ify, fade), 8);
        }
        const __m128i upper = _mm_unpacklo_epi32(load2(p0), load2(p1)); // left texels of both, then right
        const __m128i lower = _mm_unpacklo_epi32(load2(p0 + stride), load2(p1 + stride));
        const __m128i top = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(upper, z), ifx),
                                                         _mm_mullo_epi16(_mm_unpackhi_epi8(upper, z), fx)),
                                           8);
        const __m128i bottom = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(lower, z), ifx),
                                                            _mm_mullo_epi16(_mm_unpackhi_epi8(lower, z), fx)),
                                              8);
        __m128i src = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, ify), _mm_mullo_epi16(bottom, fy)), 8);
        if (T == Tone::Tint) src = modulate2(src, factors);
        if (i + 1 < n) store2(d + i, blend2(src, load2(d + i), k.blend));
        else store1(d + i, blend2(src, load1(d + i), k.blend)); // the odd last pixel
    }
}

#endif

#if MP_SOFT_AVX2

// The same filter four pixels a step.
template <Tone T>
MP_AVX2 void avx2Span(uint32_t* d, int n, uint32_t s, uint32_t t, const SpanSetup& k)
{
    const __m256i k256 = _mm256_set1_epi16(256), z = _mm256_setzero_si256();
    auto pair = [](int lo, int hi) { return (int)((uint32_t)(uint16_t)lo | ((uint32_t)(uint16_t)hi << 16)); };
    const __m256i lowest = _mm256_set1_epi16(-1), highest = _mm256_set1_epi32(pair(k.pic.w - 1, k.pic.h - 1));
    const __m256i toOffset = _mm256_set1_epi32(pair(1, k.pic.stride));
    const __m256i factors = _mm256_set1_epi64x((long long)((uint64_t)k.mod.f[0] | (uint64_t)k.mod.f[1] << 16 |
                                                           (uint64_t)k.mod.f[2] << 32 | (uint64_t)k.mod.f[3] << 48));
    const __m256i fade = _mm256_set1_epi16((short)k.mod.f[3]);
    const __m256i pickOffsets = _mm256_setr_epi32(0, 1, 4, 5, 0, 1, 4, 5);
    const __m256i steps = _mm256_setr_epi32(0, 0, (int)k.ds, (int)k.dt, (int)(2 * k.ds), (int)(2 * k.dt),
                                            (int)(3 * k.ds), (int)(3 * k.dt));
    __m256i st = _mm256_add_epi32(_mm256_set1_epi64x((long long)((uint64_t)s | (uint64_t)t << 32)), steps);
    const __m256i step4 = _mm256_set1_epi64x((long long)((uint64_t)(4 * k.ds) | (uint64_t)(4 * k.dt) << 32));
    for (int i = 0; i < n; i += 4) {
        __m256i whole = _mm256_packs_epi32(_mm256_srai_epi32(st, 16), z); // x y x y of two pixels a lane
        whole = _mm256_min_epi16(_mm256_max_epi16(whole, lowest), highest);
        const __m128i offsets =
            _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(_mm256_madd_epi16(whole, toOffset), pickOffsets));
        __m256i frac = _mm256_and_si256(_mm256_srli_epi32(st, 8), _mm256_set1_epi32(255));
        frac = _mm256_packs_epi32(frac, frac);
        st = _mm256_add_epi32(st, step4);
        const __m256i fx = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(frac, 0x00), 0xaa);
        __m256i fy = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(frac, 0x55), 0xff);
        const __m256i ifx = _mm256_sub_epi16(k256, fx);
        __m256i ify = _mm256_sub_epi16(k256, fy);
        if (T == Tone::Fade) {
            fy = _mm256_srli_epi16(_mm256_mullo_epi16(fy, fade), 8);
            ify = _mm256_srli_epi16(_mm256_mullo_epi16(ify, fade), 8);
        }
        // Each pixel's two texel pairs, read plainly (gathers were slower here).
        const uint32_t* p0 = k.pic.px + _mm_cvtsi128_si32(offsets);
        const uint32_t* p1 = k.pic.px + _mm_extract_epi32(offsets, 1);
        const uint32_t* p2 = k.pic.px + _mm_extract_epi32(offsets, 2);
        const uint32_t* p3 = k.pic.px + _mm_extract_epi32(offsets, 3);
        const ptrdiff_t sd = k.pic.stride;
        // Left texels of both pixels, then their right ones.
        auto two = [](const uint32_t* a, const uint32_t* b) {
            return _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                                      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
        };
        const __m256i upper = _mm256_setr_m128i(two(p0, p1), two(p2, p3));
        const __m256i lower = _mm256_setr_m128i(two(p0 + sd, p1 + sd), two(p2 + sd, p3 + sd));
        const __m256i tp = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(upper, z), ifx),
                                                              _mm256_mullo_epi16(_mm256_unpackhi_epi8(upper, z), fx)),
                                             8);
        const __m256i bt = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(lower, z), ifx),
                                                              _mm256_mullo_epi16(_mm256_unpackhi_epi8(lower, z), fx)),
                                             8);
        __m256i src = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(tp, ify), _mm256_mullo_epi16(bt, fy)), 8);
        if (T == Tone::Tint)
            src = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(src, factors), _mm256_set1_epi16(128)), 8);
        // The last step may reach past the span: it works on a copy of what is left.
        uint32_t spare[4] = {0, 0, 0, 0};
        const int left = n - i;
        uint32_t* out = d + i;
        if (left < 4) {
            std::memcpy(spare, out, (size_t)left * 4);
            out = spare;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
        __m128i res;
        if (k.blend == Blend::Add) {
            res = _mm_adds_epu8(_mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(src, src), 0x08)),
                                dst);
        } else {
            __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xff), 0xff);
            a = _mm256_add_epi16(a, _mm256_srli_epi16(a, 7));
            const __m256i kept = _mm256_srli_epi16(
                _mm256_add_epi16(_mm256_mullo_epi16(_mm256_cvtepu8_epi16(dst), _mm256_sub_epi16(k256, a)),
                                 _mm256_set1_epi16(128)),
                8);
            const __m256i sum = _mm256_add_epi16(src, kept);
            res = _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(sum, sum), 0x08));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), res);
        if (left < 4) std::memcpy(d + i, spare, (size_t)left * 4);
    }
}

#endif

// The inner loops in use: the widest the processor runs, unless
// MELLOWPAW_SIMD names narrower ones (scalar, sse2), to rule the vector
// code in or out when a picture looks wrong on one machine.
Simd initialSimd()
{
    const char* asked = std::getenv("MELLOWPAW_SIMD");
    const Simd best = bestSimd();
    if (!asked) return best;
    const std::string name = asked;
    const Simd want = name == "scalar" ? Simd::Scalar : name == "sse2" ? Simd::Sse2 : best;
    return simdAvailable(want) ? want : best;
}

Simd gSimd = initialSimd();

template <Tone T>
SpanFn spanFor()
{
    switch (gSimd) {
#if MP_SOFT_AVX2
    case Simd::Avx2:
        return &avx2Span<T>;
#endif
#if MP_SOFT_SSE2
    case Simd::Sse2:
        return &sse2Span<T>;
#endif
    default:
        return &scalarSpan<T>;
    }
}

void flatSpan(uint32_t* d, int n, uint32_t color, Blend blend)
{
    if (blend == Blend::Over && (color >> 24) == 255) {
        std::fill(d, d + n, color);
        return;
    }
    if (color == 0) return;
#if MP_SOFT_SSE2
    if (gSimd != Simd::Scalar) {
        const __m128i s = widen2(color, color);
        int i = 0;
        for (; i + 1 < n; i += 2) store2(d + i, blend2(s, load2(d + i), blend));
        if (i < n) store1(d + i, blend2(s, load1(d + i), blend));
        return;
    }
#endif
    for (int i = 0; i < n; ++i) d[i] = blendScalar(color, d[i], blend);
}

// --- polygons ------------------------------------------------------------------------

// Pixel coordinates far beyond any surface, so float-to-int never overflows.
int toPixel(float f)
{
    if (!(f > -1e8f)) return -100000000;
    if (f > 1e8f) return 100000000;
    return (int)f;
}

struct Edge {
    float x0, y0, y1, slope; // from (x0, y0) down to y1
};

// The edges of a convex polygon, each oriented downwards. An edge shared by
// two polygons is built from the same two points in the same order in both,
// so both find bit-identical crossings and the pixel goes to exactly one.
int edgesOf(const Corner* c, int n, Edge* out)
{
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Corner& a = c[i];
        const Corner& b = c[(i + 1) % n];
        if (a.y == b.y) continue;
        const bool aFirst = a.y < b.y;
        const Corner& top = aFirst ? a : b;
        const Corner& bottom = aFirst ? b : a;
        out[m++] = {top.x, top.y, bottom.y, (bottom.x - top.x) / (bottom.y - top.y)};
    }
    return m;
}

// Calls span(y, x0, x1) for every row of pixels whose centres lie inside.
template <class F>
void scanConvex(const Corner* c, int n, const PixelBox& clip, F&& span)
{
    if (n < 3 || n > 8 || clip.empty()) return;
    float ymin = c[0].y, ymax = c[0].y;
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(c[i].x) || !std::isfinite(c[i].y)) return;
        ymin = std::min(ymin, c[i].y);
        ymax = std::max(ymax, c[i].y);
    }
    Edge edges[8];
    const int m = edgesOf(c, n, edges);
    const int y0 = std::max(clip.y0, toPixel(std::ceil(ymin - 0.5f)));
    const int y1 = std::min(clip.y1, toPixel(std::ceil(ymax - 0.5f)));
    for (int y = y0; y < y1; ++y) {
        const float yc = (float)y + 0.5f;
        float xl = INFINITY, xr = -INFINITY;
        for (int k = 0; k < m; ++k) {
            const Edge& e = edges[k];
            if (yc < e.y0 || yc >= e.y1) continue;
            const float x = e.x0 + (yc - e.y0) * e.slope;
            xl = std::min(xl, x);
            xr = std::max(xr, x);
        }
        if (!(xl < xr)) continue;
        const int x0 = std::max(clip.x0, toPixel(std::ceil(xl - 0.5f)));
        const int x1 = std::min(clip.x1, toPixel(std::ceil(xr - 0.5f)));
        if (x0 < x1) span(y, x0, x1);
    }
}

// A quantity that is an affine function of the pixel position: q = a x + b y + c.
struct Plane {
    float a = 0, b = 0, c = 0;
    float at(float x, float y) const { return a * x + b * y + c; }
};

// The plane through three corners' values; false for a triangle of no area.
bool planeOf(const Corner& p, const Corner& q, const Corner& r, float vp, float vq, float vr, Plane& out)
{
    const float det = (q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y);
    if (!(std::fabs(det) > 1e-12f)) return false;
    out.a = ((vq - vp) * (r.y - p.y) - (vr - vp) * (q.y - p.y)) / det;
    out.b = ((vr - vp) * (q.x - p.x) - (vq - vp) * (r.x - p.x)) / det;
    out.c = vp - out.a * p.x - out.b * p.y;
    return true;
}

uint32_t toFixed(double v)
{
    // 16.16, wrapped: a texel coordinate beyond +-32768 is clamped later anyway.
    const double f = std::floor(v * 65536.0 + 0.5);
    if (!(f > -2147483648.0 && f < 2147483647.0)) return f > 0 ? 0x7fffffffu : 0x80000000u;
    return (uint32_t)(int32_t)f;
}

// A plane in 32.32 fixed point, so a row's first sample costs two integer
// multiplies: value at pixel (x, y) = origin + x * perX + y * perY, the
// half texel already taken off.
struct FixedPlane {
    int64_t origin = 0, perX = 0, perY = 0;
    explicit FixedPlane(const Plane& p)
    {
        auto fixed = [](double v) {
            const double f = std::floor(v * 4294967296.0 + 0.5);
            return f > 9.0e18 ? INT64_C(9000000000000000000) : f < -9.0e18 ? -INT64_C(9000000000000000000) : (int64_t)f;
        };
        // At pixel centres, moved half a texel so that whole numbers fall on texel centres.
        origin = fixed((double)p.c + 0.5 * ((double)p.a + (double)p.b) - 0.5);
        perX = fixed(p.a);
        perY = fixed(p.b);
    }
    // 16.16 at pixel (x, y), wrapped.
    uint32_t at(int x, int y) const
    {
        return (uint32_t)(((uint64_t)origin + (uint64_t)perX * (uint64_t)(int64_t)x +
                           (uint64_t)perY * (uint64_t)(int64_t)y) >>
                          16);
    }
};

// Fills the polygon's rows with the picture sampled through the planes.
void fillMapped(Surface& dst, const PixelBox& clip, const Corner* c, int n, const Picture* pic, const Plane& pu,
                const Plane& pv, Rgba color, Blend blend)
{
    if (!pic) {
        const uint32_t flat = premultiplied(color);
        scanConvex(c, n, clip, [&](int y, int x0, int x1) {
            flatSpan(dst.px + (size_t)y * (size_t)dst.stride + x0, x1 - x0, flat, blend);
        });
        return;
    }
    if (pic->w <= 0 || pic->h <= 0 || !pic->px || color.a == 0) return;
    SpanSetup k;
    k.pic = *pic;
    k.mod = modulationOf(color);
    k.blend = blend;
    k.ds = toFixed(pu.a);
    k.dt = toFixed(pv.a);
    const SpanFn span = k.mod.identity                                         ? spanFor<Tone::Plain>()
                        : (color.r == 255 && color.g == 255 && color.b == 255) ? spanFor<Tone::Fade>()
                                                                               : spanFor<Tone::Tint>();
    const FixedPlane fu(pu), fv(pv);
    scanConvex(c, n, clip, [&](int y, int x0, int x1) {
        span(dst.px + (size_t)y * (size_t)dst.stride + x0, x1 - x0, fu.at(x0, y), fv.at(x0, y), k);
    });
}

PixelBox within(const Surface& dst, const PixelBox& clip)
{
    return {std::max(0, clip.x0), std::max(0, clip.y0), std::min(dst.w, clip.x1), std::min(dst.h, clip.y1)};
}

} // namespace

// --- entry points ------------------------------------------------------------------------

void fillTriangle(Surface& dst, const PixelBox& clipIn, const Corner& a, const Corner& b, const Corner& c,
                  const Picture* picture, Blend blend)
{
    const PixelBox clip = within(dst, clipIn);
    if (clip.empty() || !dst.px) return;
    const Corner corners[3] = {a, b, c};
    Plane pu, pv;
    if (!planeOf(a, b, c, a.u, b.u, c.u, pu) || !planeOf(a, b, c, a.v, b.v, c.v, pv)) return;
    if (a.color == b.color && a.color == c.color) {
        fillMapped(dst, clip, corners, 3, picture, pu, pv, a.color, blend);
        return;
    }
    // Colours that vary over the triangle: each pixel works out its own.
    Plane ch[4];
    auto channel = [](const Rgba& col, int k) {
        return (float)(k == 0 ? col.r : k == 1 ? col.g : k == 2 ? col.b : col.a);
    };
    for (int k = 0; k < 4; ++k) planeOf(a, b, c, channel(a.color, k), channel(b.color, k), channel(c.color, k), ch[k]);
    const bool sampled = picture && picture->px && picture->w > 0 && picture->h > 0;
    scanConvex(corners, 3, clip, [&](int y, int x0, int x1) {
        uint32_t* d = dst.px + (size_t)y * (size_t)dst.stride;
        const float yc = (float)y + 0.5f;
        for (int x = x0; x < x1; ++x) {
            const float xc = (float)x + 0.5f;
            auto level = [&](int k) { return (uint8_t)std::clamp(std::lround(ch[k].at(xc, yc)), 0L, 255L); };
            const Rgba col{level(0), level(1), level(2), level(3)};
            uint32_t s;
            if (sampled) {
                const Quad4 q = fetch(*picture, (int32_t)toFixed((double)pu.at(xc, yc) - 0.5),
                                      (int32_t)toFixed((double)pv.at(xc, yc) - 0.5));
                s = modulateScalar(bilinearScalar(q), modulationOf(col));
            } else {
                s = premultiplied(col);
            }
            d[x] = blendScalar(s, d[x], blend);
        }
    });
}

void fillConvex(Surface& dst, const PixelBox& clipIn, const Corner* corners, int n, const Picture* picture, Blend blend)
{
    const PixelBox clip = within(dst, clipIn);
    if (clip.empty() || !dst.px || n < 3 || n > 8) return;
    Plane pu, pv;
    // The map is affine, so any three corners that span an area give it.
    bool ok = false;
    for (int k = 2; k < n && !ok; ++k)
        ok = planeOf(corners[0], corners[1], corners[k], corners[0].u, corners[1].u, corners[k].u, pu) &&
             planeOf(corners[0], corners[1], corners[k], corners[0].v, corners[1].v, corners[k].v, pv);
    if (!ok) return;
    fillMapped(dst, clip, corners, n, picture, pu, pv, corners[0].color, blend);
}

void blitPicture(Surface& dst, const PixelBox& clipIn, const Picture& pic, int dx, int dy, Rgba color, Blend blend,
                 bool opaquePicture)
{
    PixelBox clip = within(dst, clipIn);
    clip.x0 = std::max(clip.x0, dx);
    clip.y0 = std::max(clip.y0, dy);
    clip.x1 = std::min(clip.x1, dx + pic.w);
    clip.y1 = std::min(clip.y1, dy + pic.h);
    if (clip.empty() || !dst.px || !pic.px || color.a == 0) return;
    const Modulation m = modulationOf(color);
    const int n = clip.x1 - clip.x0;
    for (int y = clip.y0; y < clip.y1; ++y) {
        uint32_t* d = dst.px + (size_t)y * (size_t)dst.stride + clip.x0;
        const uint32_t* s = pic.px + (size_t)(y - dy) * (size_t)pic.stride + (clip.x0 - dx);
        if (blend == Blend::Over && opaquePicture && m.identity) {
            std::memcpy(d, s, (size_t)n * 4);
            continue;
        }
#if MP_SOFT_SSE2
        if (gSimd != Simd::Scalar) {
            const __m128i factors = _mm_set_epi16((short)m.f[3], (short)m.f[2], (short)m.f[1], (short)m.f[0],
                                                  (short)m.f[3], (short)m.f[2], (short)m.f[1], (short)m.f[0]);
            int i = 0;
            for (; i + 1 < n; i += 2) {
                __m128i p = _mm_unpacklo_epi8(load2(s + i), _mm_setzero_si128());
                if (!m.identity) p = modulate2(p, factors);
                store2(d + i, blend2(p, load2(d + i), blend));
            }
            if (i < n) {
                __m128i p = _mm_unpacklo_epi8(load1(s + i), _mm_setzero_si128());
                if (!m.identity) p = modulate2(p, factors);
                store1(d + i, blend2(p, load1(d + i), blend));
            }
            continue;
        }
#endif
        for (int i = 0; i < n; ++i) {
            const uint32_t p = m.identity ? s[i] : modulateScalar(s[i], m);
            d[i] = blendScalar(p, d[i], blend);
        }
    }
}

Simd bestSimd()
{
#if MP_SOFT_AVX2
    __builtin_cpu_init(); // may run before the constructors that would do it
    if (__builtin_cpu_supports("avx2")) return Simd::Avx2;
#endif
#if MP_SOFT_SSE2
    return Simd::Sse2;
#else
    return Simd::Scalar;
#endif
}

bool simdAvailable(Simd s)
{
    switch (s) {
    case Simd::Scalar:
        return true;
    case Simd::Sse2:
        return bestSimd() != Simd::Scalar;
    case Simd::Avx2:
        return bestSimd() == Simd::Avx2;
    }
    return false;
}

Simd simdInUse() { return gSimd; }

bool useSimd(Simd s)
{
    if (!simdAvailable(s)) return false;
    gSimd = s;
    return true;
}

bool premultiply(const uint8_t* rgba, int width, int height, uint32_t* out, int stride)
{
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = rgba + (size_t)y * (size_t)width * 4;
        uint32_t* row = out + (ptrdiff_t)y * stride;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = in + (size_t)x * 4;
            const uint32_t a = p[3];
            opaque = opaque && a == 255;
            const uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return opaque;
}

void repeatEdges(uint32_t* px, int width, int height, int stride)
{
    for (int y = 0; y < height; ++y) {
        uint32_t* row = px + (ptrdiff_t)y * stride;
        row[-1] = row[0];
        row[width] = row[width - 1];
    }
    std::memcpy(px - stride - 1, px - 1, (size_t)(width + 2) * 4);
    std::memcpy(px + (ptrdiff_t)height * stride - 1, px + (ptrdiff_t)(height - 1) * stride - 1,
                (size_t)(width + 2) * 4);
}

void unpremultiply(const uint32_t* in, int pixels, uint8_t* rgba)
{
    for (int i = 0; i < pixels; ++i) {
        const uint32_t p = in[i];
        const uint32_t a = p >> 24;
        uint8_t* o = rgba + (size_t)i * 4;
        o[3] = (uint8_t)a;
        if (a == 0) {
            o[0] = o[1] = o[2] = 0;
            continue;
        }
        auto straight = [a](uint32_t c) { return (uint8_t)std::min(255u, (c * 255 + a / 2) / a); };
        o[0] = straight((p >> 16) & 255);
        o[1] = straight((p >> 8) & 255);
        o[2] = straight(p & 255);
    }
}

} // namespace eng::soft
