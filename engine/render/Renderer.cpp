// The quad helper every picture is drawn with, on top of the backend's
// textured triangles.
#include "engine/render/Renderer.h"

namespace eng {

void Renderer::drawQuad(Texture* tex, const Affine& toWorld, const Size& size, const Color4B& color,
                        bool flipX, bool flipY, BlendMode mode) {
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
        v[i].r = color.r; v[i].g = color.g; v[i].b = color.b; v[i].a = color.a;
        v[i].u = flipX ? 1 - us[i] : us[i];
        v[i].v = flipY ? 1 - vs[i] : vs[i];
    }
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(tex, v, 4, idx, 6, mode);
}

} // namespace eng
