// Which texels of a picture can ever show, found once when it is uploaded,
// so a backend draws a picture's quad only over them. A texel with alpha 0
// adds nothing under straight-alpha blending (normal or additive), but its
// colour still takes part in the bilinear filter beside a visible texel, so
// the box keeps one texel of margin around the visible ones: a pixel outside
// the box samples only transparent texels and comes out exactly as if the
// whole quad had been drawn. Depends on base/Image.
#pragma once

#include "engine/base/Image.h"
#include "engine/base/Types.h"
#include "engine/render/Renderer.h"

namespace eng {

// Texels x0 <= x < x1, y0 <= y < y1, rows top down.
struct TexelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const TexelBox& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
};

struct Coverage {
    bool opaque = false; // every texel's alpha is 255
    TexelBox box;        // the texels that can show, with the margin; empty when none can
};

// One pass over the picture; an empty picture covers nothing.
Coverage measureCoverage(const Image& img);

// Part of the 0..1 range a quad's corners sample: the box's share of a
// picture w x h texels, as fractions (u from the left, v from the top).
struct UVBox {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
UVBox uvBoxOf(const TexelBox& box, int w, int h);

// The corners of a picture's quad (content size `size` through toWorld),
// counter-clockwise from the bottom left as Renderer::drawQuad makes them,
// cut to the part of the picture `part` names: each corner samples the same
// u, v the whole quad samples at that point. The whole part gives drawQuad's
// corners exactly. Also the six indices of its two triangles, split along
// the diagonal drawQuad uses.
void quadCorners(const Affine& toWorld, const Size& size, const Color4B& color, bool flipX, bool flipY,
                 const UVBox& part, Vertex out[4]);
const int* quadIndices(const Vertex corners[4]);

// The area of triangle (a, b, c) inside the box x0 <= x <= x1, y0 <= y <= y1:
// the pixels a GPU fills for it under that scissor.
double areaInBox(const Vec2& a, const Vec2& b, const Vec2& c, float x0, float y0, float x1, float y1);

// The pixels of a render target (w x h, rows counted up from its first,
// bottom row) that `count` vertices drawn back from it can sample: the box
// their u, v span (u from the left of the area it holds, v down from its
// top, that area being pw x ph of its pixels), `margin` pixels wider on each
// side for the filter, within the target. No vertices sample nothing; a
// vertex that is not a number could sample anything, so it gives the whole.
TexelBox sampledBox(const Vertex* v, int count, float pw, float ph, int margin, int w, int h);

} // namespace eng
