// The WebGL renderer: the scene tree drawn into the page's canvas.
//
// Triangles are gathered into one batch while the texture, the blend mode,
// the clip and the target stay the same, so a run of sprites sharing a
// picture costs one draw call. Design units (y up) map to the canvas's real
// pixels, letterboxed and centred ("show all"). Pictures upload once, the
// first time they are drawn, and go when their texture goes; render targets
// are framebuffers, reused by size. Nothing is allocated per frame once the
// buffers have grown to a screen's needs. Depends on render/Renderer,
// assets/TextureCache, WebGL 1 through Emscripten's GL library.
#pragma once

#include "engine/render/Renderer.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {

class View;

class WebGLRenderer : public Renderer {
public:
    // Draws into the canvas the CSS selector names ("#canvas"); null when the
    // browser gives no WebGL context for it.
    static std::unique_ptr<WebGLRenderer> createForCanvas(const std::string& selector);
    ~WebGLRenderer() override;

    void beginFrame(const Color4B& clear) override;
    void endFrame() override;
    void drawTriangles(Texture* tex, const Vertex* v, int count, const int* indices, int indexCount,
                       BlendMode mode) override;
    void setClip(const Rect* designRect) override;
    RenderTarget* pushTarget(const Rect& area) override;
    void popTarget() override;
    void drawTarget(RenderTarget* t, const Vertex* v, int count, const int* indices, int indexCount) override;
    void releaseTarget(RenderTarget* t) override;
    // Keeps a PNG of the design area, brought to 1024 x 768, for the page to
    // read (window.mellowpaw.screenshots[path]); nothing goes to disk.
    bool savePNG(const std::string& path) override;
    Size getOutputSize() const override;             // the canvas's drawing-buffer pixels

    int drawCallsThisFrame() const { return drawCalls_; }
    size_t uploadedTextures() const { return uploads_.size(); }

    struct Upload;                                   // one texture's GL name on this renderer

private:
    WebGLRenderer() = default;
    struct Frame {
        RenderTarget* target = nullptr;              // null: the canvas
        float scale = 1;                             // pixels per design unit
        float ox = 0, oy = 0;                        // pixel = (ox + x*s, oy + y*s), GL's y up
        int width = 0, height = 0;                   // pixels of the target
        Rect area;                                   // design units it covers
        bool clipped = false;
        Rect clip;
    };
    enum class Blend { Normal, Additive, Premultiplied };
    bool init();
    unsigned textureFor(Texture* tex);
    void flush();
    void bindFrame();
    void applyScissor();
    void add(unsigned tex, Blend blend, const Vertex* v, int count, const int* indices, int indexCount,
             float uScale, float vScale, bool flipV, bool premultiply);

    int context_ = 0;                                // the WebGL context handle
    std::string selector_;
    Size design_{1024, 768};
    std::vector<Frame> frames_;                      // the target stack; [0] is the canvas
    std::vector<RenderTarget*> freeTargets_;
    std::vector<RenderTarget*> allTargets_;
    std::set<Upload*> uploads_;
    unsigned program_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    int uMap_ = -1;
    float map_[4] = {0, 0, 0, 0};                    // the mapping the shader has
    size_t vboBytes_ = 0, iboBytes_ = 0;

    // The batch being gathered.
    struct GLVertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    std::vector<GLVertex> verts_;
    std::vector<uint16_t> indices_;
    unsigned batchTex_ = 0;
    Blend batchBlend_ = Blend::Normal;
    Blend glBlend_ = Blend::Normal;
    bool blendSet_ = false;
    unsigned boundTex_ = 0;
    int drawCalls_ = 0;

    friend void freeWebGLUpload(void* handle);
};

// The view the browser host hands the stage (autoreleased); null without WebGL.
View* makeCanvasView(const std::string& name, const std::string& selector);

} // namespace eng
