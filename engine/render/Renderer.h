// The narrow drawing interface the scene tree is drawn through: textured
// triangles with a blend mode, a clip, and render targets. Coordinates are
// design units, y up; the backend maps them to pixels (letterboxed).
#pragma once

#include "engine/base/Types.h"

#include <string>

namespace eng {

class Texture;

enum class BlendMode { Normal, Additive };

struct Vertex {
    float x = 0, y = 0; // design units, y up
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0; // 0..1 over the texture, v down the picture
};

class RenderTarget;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(const Color4B& clear) = 0;
    virtual void endFrame() = 0; // presents (window) or keeps (offscreen)
    // tex null draws flat colour.
    virtual void drawTriangles(Texture* tex, const Vertex* v, int count, const int* indices, int indexCount,
                               BlendMode mode) = 0;
    virtual void setClip(const Rect* designRect) = 0; // null: no clip

    // Offscreen targets: draw into one, then use it as a texture. A target
    // covers `area` (design units) at the output's pixel density, so a small
    // picture costs a small target. Drawing into it keeps design coordinates
    // (and clips to the area); drawTarget's u, v run over the area, u from its
    // left, v down from its top. An area too large for the backend gets fewer
    // pixels per unit; an empty area gives a target that holds nothing.
    virtual RenderTarget* pushTarget(const Rect& area) = 0; // a fresh cleared target
    virtual void popTarget() = 0;                           // back to the previous target
    virtual void drawTarget(RenderTarget* t, const Vertex* v, int count, const int* indices, int indexCount) = 0;
    virtual void releaseTarget(RenderTarget* t) = 0;

    // The last frame: offscreen at the output's pixel size, from a window
    // brought to the design size.
    virtual bool savePNG(const std::string& path) = 0;
    virtual Size getOutputSize() const = 0; // real pixels; they set the picture density

    // Draw a texture's whole picture as a quad through a transform. Backends
    // may draw it their own way (SDL's software renderer's triangle path is
    // not safe for large pictures whose edges fall exactly on pixel borders).
    virtual void drawQuad(Texture* tex, const Affine& toWorld, const Size& size, const Color4B& color, bool flipX,
                          bool flipY, BlendMode mode);

    // A picture the next screen will draw (decoded ahead), named during a
    // frame: a backend that sends pictures to the GPU a budget a frame may
    // send it with this frame, in what the budget leaves, so the screen's
    // first frame does not wait for it. The others draw nothing ahead.
    virtual void prepare(Texture* tex) { (void)tex; }
};

} // namespace eng
