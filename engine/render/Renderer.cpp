// The quad helper every picture is drawn with, on top of the backend's
// textured triangles.
#include "engine/render/Renderer.h"

namespace eng {

void Renderer::drawQuad(Texture* tex, const Affine& toWorld, const Size& size, const Color4B& color, bool flipX,
                        bool flipY, BlendMode mode)
{
    if (size.width <= 0 || size.height <= 0 || color.a == 0) return;
    // Content corners, counter-clockwise from the bottom left; v runs down the
    // picture while y runs up, so the bottom edge samples v = 1.
    const float xs[4] = {0, size.width, size.width, 0};
    const float ys[4] = {0, 0, size.height, size.height};
    const float us[4] = {0, 1, 1, 0};
    const float vs[4] = {1, 1, 0, 0};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toWorld.apply(Vec2(xs[i], ys[i]));
        v[i].x = p.x;
        v[i].y = p.y;
        v[i].r = color.r;
        v[i].g = color.g;
        v[i].b = color.b;
        v[i].a = color.a;
        v[i].u = flipX ? 1 - us[i] : us[i];
        v[i].v = flipY ? 1 - vs[i] : vs[i];
    }
    // Split along the diagonal that runs from the top left to the bottom right
    // on screen. SDL 2.26's software renderer turns an upright textured
    // rectangle into a blit and, given the other diagonal, reads past the end
    // of large pictures (a crash for full-screen backgrounds).
    static const int alongBLtoTR[6] = {1, 2, 3, 1, 3, 0};
    static const int alongTLtoBR[6] = {0, 1, 2, 0, 2, 3};
    const bool rising = (v[2].x - v[0].x) * (v[2].y - v[0].y) > 0;
    drawTriangles(tex, v, 4, rising ? alongBLtoTR : alongTLtoBR, 6, mode);
}

} // namespace eng
