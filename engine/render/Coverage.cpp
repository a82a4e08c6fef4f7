/*
 * Works out how little of a picture has to be drawn and what a draw costs or reads.
 * measureCoverage scans the alpha channel for a texel box, uvBoxOf turns that box into fractions
 * of the picture, and quadCorners cuts the quad to those fractions. areaInBox and sampledBox
 * answer for a render target instead: how much of a triangle lies in a box, and which pixels a
 * draw can read back. The functions keep no state between calls.
 */
#include "engine/render/Coverage.h"

#include <algorithm>
#include <cmath>

namespace eng {

Coverage measureCoverage(const Image& img)
{
    Coverage c;
    // The pixel vector can be resized apart from width and height, so a buffer too short for them
    // is refused before the loop would read past its end.
    if (img.empty() || img.pixels.size() < (size_t)img.width * (size_t)img.height * 4) return c;
    c.opaque = true;
    // These start inside out so that the first visible row replaces them all; x1 still at -1 after
    // the loop means no texel was visible.
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1; // visible texels, inclusive
    for (int y = 0; y < img.height; ++y) {
        const uint8_t* row = img.row(y);
        int first = -1, last = -1;
        for (int x = 0; x < img.width; ++x) {
            const uint8_t a = row[(size_t)x * 4 + 3];
            if (a != 255) c.opaque = false;
            if (a != 0) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        // Rows are visited in rising order, so the latest visible one needs no max.
        y1 = y;
    }
    if (x1 < 0) return c; // nothing shows
    c.box.x0 = std::max(0, x0 - 1);
    c.box.y0 = std::max(0, y0 - 1);
    // One step turns the inclusive x1 into an exclusive end and the other adds the margin: visible
    // columns 3 to 5 of 10 give the box 2 to 7, which holds columns 2 to 6.
    c.box.x1 = std::min(img.width, x1 + 2);
    c.box.y1 = std::min(img.height, y1 + 2);
    return c;
}

UVBox uvBoxOf(const TexelBox& box, int w, int h)
{
    UVBox b;
    if (w <= 0 || h <= 0) return b;
    // The whole picture's edges stay exactly 0 and 1.
    b.u0 = box.x0 <= 0 ? 0.0f : (float)box.x0 / (float)w;
    b.u1 = box.x1 >= w ? 1.0f : (float)box.x1 / (float)w;
    b.v0 = box.y0 <= 0 ? 0.0f : (float)box.y0 / (float)h;
    b.v1 = box.y1 >= h ? 1.0f : (float)box.y1 / (float)h;
    return b;
}

void quadCorners(const Affine& toWorld, const Size& size, const Color4B& color, bool flipX, bool flipY,
                 const UVBox& part, Vertex out[4])
{
    // Content x runs with u (against it when flipped); content y runs against
    // v, which runs down the picture (with it when flipped).
    const float xa = (flipX ? 1 - part.u1 : part.u0) * size.width, xb = (flipX ? 1 - part.u0 : part.u1) * size.width;
    const float ya = (flipY ? part.v0 : 1 - part.v1) * size.height, yb = (flipY ? part.v1 : 1 - part.v0) * size.height;
    // Flipping swaps the ends in step with the positions above. With width 100, flipX and u from
    // 0.25 to 0.5, the corners lie at x = 50 and 75 and sample u = 0.5 and 0.25.
    const float ua = flipX ? part.u1 : part.u0, ub = flipX ? part.u0 : part.u1;
    const float va = flipY ? part.v0 : part.v1, vb = flipY ? part.v1 : part.v0;
    const float xs[4] = {xa, xb, xb, xa}, ys[4] = {ya, ya, yb, yb};
    const float us[4] = {ua, ub, ub, ua}, vs[4] = {va, va, vb, vb};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = toWorld.apply(Vec2(xs[i], ys[i]));
        out[i].x = p.x;
        out[i].y = p.y;
        out[i].r = color.r;
        out[i].g = color.g;
        out[i].b = color.b;
        out[i].a = color.a;
        out[i].u = us[i];
        out[i].v = vs[i];
    }
}

double areaInBox(const Vec2& a, const Vec2& b, const Vec2& c, float x0, float y0, float x1, float y1)
{
    if (x1 <= x0 || y1 <= y0) return 0;
    // The triangle cut by each of the box's four sides in turn.
    Vec2 poly[16] = {a, b, c}, next[16];
    // Cutting a convex shape along a straight line adds at most one corner, so three corners
    // become at most seven and the arrays have room.
    int n = 3;
    for (int side = 0; side < 4 && n > 0; ++side) {
        auto inside = [&](const Vec2& p) {
            switch (side) {
            case 0:
                return p.x >= x0;
            case 1:
                return p.x <= x1;
            case 2:
                return p.y >= y0;
            default:
                return p.y <= y1;
            }
        };
        // Called just for an edge with one end inside and one outside, so the two ends differ
        // along the tested axis and the division is not by zero.
        auto cross = [&](const Vec2& p, const Vec2& q) {
            const float edge = side == 0 ? x0 : side == 1 ? x1 : side == 2 ? y0 : y1;
            const float t = side < 2 ? (edge - p.x) / (q.x - p.x) : (edge - p.y) / (q.y - p.y);
            return Vec2(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t);
        };
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const Vec2& p = poly[i];
            const Vec2& q = poly[(i + 1) % n];
            const bool pin = inside(p), qin = inside(q);
            if (pin) next[m++] = p;
            if (pin != qin) next[m++] = cross(p, q);
        }
        n = m;
        for (int i = 0; i < n; ++i) poly[i] = next[i];
    }
    // The shoelace sum gives twice the area, negative for clockwise corners, hence the sign test
    // at the return.
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2& p = poly[i];
        const Vec2& q = poly[(i + 1) % n];
        twice += (double)p.x * q.y - (double)q.x * p.y;
    }
    return twice < 0 ? -twice / 2 : twice / 2;
}

TexelBox sampledBox(const Vertex* v, int count, float pw, float ph, int margin, int w, int h)
{
    if (!v || count <= 0 || w <= 0 || h <= 0) return {};
    const TexelBox all{0, 0, w, h};
    double u0 = v[0].u, u1 = v[0].u, v0 = v[0].v, v1 = v[0].v;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(v[i].u) || !std::isfinite(v[i].v)) return all;
        u0 = std::min(u0, (double)v[i].u);
        u1 = std::max(u1, (double)v[i].u);
        v0 = std::min(v0, (double)v[i].v);
        v1 = std::max(v1, (double)v[i].v);
    }
    if (!std::isfinite(pw) || !std::isfinite(ph)) return all;
    // Kept within the target before they become whole pixels, so a
    // coordinate far outside never overflows an int.
    auto within = [](double at, int size) { return (int)std::clamp(at, 0.0, (double)size); };
    TexelBox box;
    box.x0 = within(std::floor(u0 * pw) - margin, w);
    box.x1 = within(std::ceil(u1 * pw) + margin, w);
    // v runs down the area, the target's rows up.
    box.y0 = within(std::floor((1 - v1) * ph) - margin, h);
    // The ends swap because of the turned axis: v from 0.25 to 0.5 with ph = 100 and margin 1
    // gives rows 49 to 76, if the target is that tall.
    box.y1 = within(std::ceil((1 - v0) * ph) + margin, h);
    return box;
}

// The result points into a static table of six, so it stays valid and the caller must not free it.
const int* quadIndices(const Vertex corners[4])
{
    static const int alongBLtoTR[6] = {1, 2, 3, 1, 3, 0};
    static const int alongTLtoBR[6] = {0, 1, 2, 0, 2, 3};
    return (corners[2].x - corners[0].x) * (corners[2].y - corners[0].y) > 0 ? alongBLtoTR : alongTLtoBR;
}

} // namespace eng
