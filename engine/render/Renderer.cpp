// The quad helper every picture is drawn with, on top of the backend's
// textured triangles.
#include "engine/render/Renderer.h"

#include "engine/render/Coverage.h"

namespace eng {

void Renderer::drawQuad(Texture* tex, const Affine& toWorld, const Size& size, const Color4B& color, bool flipX,
                        bool flipY, BlendMode mode)
{
    if (size.width <= 0 || size.height <= 0 || color.a == 0) return;
    // The whole picture's corners, counter-clockwise from the bottom left,
    // split along the diagonal that runs from the top left to the bottom
    // right on screen. SDL 2.26's software renderer turns an upright textured
    // rectangle into a blit and, given the other diagonal, reads past the end
    // of large pictures (a crash for full-screen backgrounds).
    Vertex v[4];
    quadCorners(toWorld, size, color, flipX, flipY, UVBox(), v);
    drawTriangles(tex, v, 4, quadIndices(v), 6, mode);
}

} // namespace eng
