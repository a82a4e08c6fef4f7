// The software renderer backend: draws the scene into memory with no GPU and
// no video driver. The script host draws its screenshots and --draw-every
// frames with it, and a window that SDL can give no GPU renderer presents its
// frames (the host copies them to the window; this file knows no SDL).
//
// The frame is premultiplied ARGB (pixman's a8r8g8b8). Design units (y up)
// map to pixels (y down), letterboxed and centred as in every backend, at
// any output size. Pictures that stand upright and untinted (plain or
// scaled, mirrored or not) are composited by pixman, whose fast paths are
// hard to beat there; turned pictures, particles, meshes and flat colour go
// through our own span rasterizer (render/soft/Raster), which the benchmark
// measured well ahead of pixman's general transformed path. Both filter
// bilinearly, modulate by colour and opacity, and blend normally or
// additively. Depends on render/Renderer, assets/TextureCache, pixman.
#pragma once

#include "engine/render/Frames.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureBinding.h"
#include "engine/render/soft/Raster.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class View;

class SoftRenderer : public Renderer {
public:
    // A frame of width x height pixels; null for a size beyond 16384 a side.
    static std::unique_ptr<SoftRenderer> create(int width = 1024, int height = 768);
    ~SoftRenderer() override;

    void beginFrame(const Color4B& clear) override;
    void endFrame() override; // hands the frame to the presenter, if any
    void drawTriangles(Texture* tex, const Vertex* v, int count, const int* indices, int indexCount,
                       BlendMode mode) override;
    void drawQuad(Texture* tex, const Affine& toWorld, const Size& size, const Color4B& color, bool flipX, bool flipY,
                  BlendMode mode) override;
    void setClip(const Rect* designRect) override;
    RenderTarget* pushTarget(const Rect& area) override;
    void popTarget() override;
    void drawTarget(RenderTarget* handle, const Vertex* v, int count, const int* indices, int indexCount) override;
    void releaseTarget(RenderTarget* handle) override;
    bool savePNG(const std::string& path) override; // the design area at the output's pixels
    Size getOutputSize() const override;

    // A window's drawable changed size: the next frame is drawn at it.
    bool resize(int width, int height);
    // Called by endFrame with the finished frame (a window copies it out).
    void setPresenter(std::function<void(const SoftRenderer&)> present) { present_ = std::move(present); }
    const uint32_t* pixels() const { return screen_.px; } // premultiplied a8r8g8b8, rows top down
    int pixelStride() const { return screen_.stride; }    // pixels from one row to the next

    void setDesignSize(const Size& s) { design_ = s; }
    const Size& getDesignSize() const { return design_; }
    // Upright pictures through pixman (the default) or through the span
    // rasterizer like every other picture; the benchmark compares the two.
    void setPixmanPictures(bool on) { pixmanPictures_ = on; }
    // Draw calls since the last beginFrame (tests check that idle nodes cost nothing).
    int drawCallsThisFrame() const { return drawCalls_; }
    size_t uploadedTextures() const { return uploads_.size(); }
    // A pixel of the frame (x right, y down), straight alpha; transparent
    // black outside it.
    Color4B pixelAt(int x, int y) const;

    struct Upload; // one texture's pixels, premultiplied
    struct Target; // one render target

private:
    SoftRenderer() = default;
    // Where the frame on top draws: its surface, as a pixman image too, and
    // the pixels the frame stack lets it touch.
    struct Canvas {
        soft::Surface* surface = nullptr;
        void* pixman = nullptr;
        soft::PixelBox clip;
    };
    Upload* uploadFor(Texture* tex);
    void useTop(); // the canvas of the frame on top
    void toCorners(const Vertex* v, int count, float texW, float texH);
    void drawMesh(const soft::Picture* pic, const int* indices, int indexCount, int count, soft::Blend blend);
    bool drawUpright(Upload* up, float x0, float x1, float y0, float y1, bool mirrorX, bool mirrorY,
                     const Color4B& color, BlendMode mode);
    void freeAll();

    std::vector<uint32_t> screenPixels_;
    soft::Surface screen_;
    void* screenPixman_ = nullptr;
    Size design_{1024, 768};
    FrameStack frames_{true}; // rows run down
    Canvas canvas_;
    TargetPool<Target> targets_;
    Uploads uploads_;
    std::vector<soft::Corner> corners_; // converted vertices, reused
    std::function<void(const SoftRenderer&)> present_;
    bool pixmanPictures_ = true;
    int drawCalls_ = 0;
};

// An offscreen view over the software renderer (autoreleased): the design
// screen drawn into width x height pixels, letterboxed when not 4:3.
View* makeSoftOffscreenView(const std::string& name, int width = 1024, int height = 768);

} // namespace eng
