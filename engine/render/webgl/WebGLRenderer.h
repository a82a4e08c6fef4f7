// The WebGL renderer: the scene tree drawn into the page's canvas.
//
// Triangles are gathered into one batch while the texture, the blend mode
// and the target stay the same, so a run of sprites sharing a picture costs
// one draw call; a frame is recorded as it is drawn and played at its end,
// its vertices uploaded in one piece. Design units (y up) map to the canvas's real
// pixels, letterboxed and centred ("show all"). Pictures upload once, the
// first time they are drawn, and go when their texture goes; render targets
// are framebuffers, reused by size. Nothing is allocated per frame once the
// buffers have grown to a screen's needs. Depends on render/Renderer,
// assets/TextureCache, WebGL 1 through Emscripten's GL library.
#pragma once

#include "engine/render/Frames.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureBinding.h"
#include "engine/render/UploadPlan.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class View;
class WebPicture;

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
    // A picture's quad drawn only over the texels that can show (render/Coverage.h).
    void drawQuad(Texture* tex, const Affine& toWorld, const Size& size, const Color4B& color, bool flipX, bool flipY,
                  BlendMode mode) override;
    void setClip(const Rect* designRect) override;
    RenderTarget* pushTarget(const Rect& area) override;
    void popTarget() override;
    void drawTarget(RenderTarget* t, const Vertex* v, int count, const int* indices, int indexCount) override;
    void releaseTarget(RenderTarget* t) override;
    // Keeps a PNG of the design area, brought to 1024 x 768, for the page to
    // read (window.mellowpaw.screenshots[path]); nothing goes to disk.
    bool savePNG(const std::string& path) override;
    Size getOutputSize() const override; // the canvas's drawing-buffer pixels
    // Sent at the end of a frame that is shown, in what its upload budget
    // leaves: a picture larger than the budget only in a frame that sent
    // nothing else. Nothing is sent ahead without a budget.
    void prepare(Texture* tex) override;

    int drawCallsThisFrame() const { return drawCalls_; }
    double filledPixelsThisFrame() const { return filled_; } // covered by its triangles, before the clip
    size_t uploadedTextures() const { return uploads_.size(); }
    // What went to the GPU this frame: pictures, their bytes, and the time
    // the calls took here (ms).
    int uploadsThisFrame() const { return framePictures_; }
    double uploadedBytesThisFrame() const { return frameBytes_; }
    double uploadMsThisFrame() const { return frameUploadMs_; }

    // At most this many bytes of pictures a frame (0, the default: no
    // limit). A frame whose new pictures are more than that is kept, not
    // shown, while they go up a budget at a time: the host then calls
    // continueUploads() each frame instead of stepping and drawing the game,
    // and the frame shows once the last of them is in.
    void setUploadBudget(size_t bytesPerFrame) { budget_ = bytesPerFrame; }
    bool isHoldingFrame() const { return holding_; }
    void continueUploads();

    struct Upload; // one texture's GL name on this renderer

private:
    WebGLRenderer() = default;
    enum class Blend { Normal, Additive, Premultiplied, Opaque };
    // What a frame does, recorded as it is drawn and played at its end (or
    // before a picture it names goes), so its vertices upload in one piece.
    struct Op {
        enum Kind : uint8_t { Target, Scissor, Clear, ClearAll, Draw } kind = Draw;
        unsigned name = 0;              // Target: framebuffer; Draw: texture
        int x = 0, y = 0, w = 0, h = 0; // Target: viewport size; Scissor: its box
        float v[4] = {0, 0, 0, 0};      // Clear: colour; Draw: the design-to-clip mapping
        Blend blend = Blend::Normal;    // Draw
        uint32_t first = 0, count = 0;  // Draw: its indices
    };
    bool init();
    // The browser gave a lost context back: everything made in the old one
    // is made again, and every picture is asked of the page again (its
    // bitmaps went to the GPU that was lost); the stage waits for them.
    void restore();
    const Upload* uploadFor(Texture* tex);        // uploads it the first time; null without pixels
    bool shows(const Vertex* v, int count) const; // not wholly outside what the target shows
    void record(const Op& op);
    void replay();
    void bindFrame();
    void applyScissor();
    void uploadBands(size_t budget); // the waiting pictures' next bands (0: all of them)
    void sendPrepared();             // what prepare() named, within the budget
    void cutTarget(RenderTarget* t, const Vertex* v, int count);
    double fillInScissor(const Op& op, int viewW, int viewH, const Op& scissor) const;
    double screenPixels() const; // the letterboxed picture's
    void clearTo(float r, float g, float b, float a, bool scissored);
    void add(unsigned tex, Blend blend, const Vertex* v, int count, const int* indices, int indexCount, float uScale,
             float vScale, bool flipV, bool premultiply);

    int context_ = 0; // the WebGL context handle
    std::string selector_;
    Size design_{1024, 768};
    FrameStack frames_{false}; // GL's rows run up
    TargetPool<RenderTarget> targets_;
    Uploads uploads_;
    unsigned program_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    int uMap_ = -1;
    size_t vboBytes_ = 0, iboBytes_ = 0;
    bool wideIndices_ = false; // 32-bit indices (OES_element_index_uint)

    // The frame being recorded.
    struct GLVertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    std::vector<Op> ops_;
    std::vector<Texture*> prepared_; // named this frame, held by the texture cache until it ends
    std::vector<GLVertex> verts_;
    std::vector<uint32_t> indices_;
    std::vector<uint16_t> narrow_; // indices as 16 bits, without the extension

    // What the GL context has now.
    float map_[4] = {0, 0, 0, 0};
    unsigned boundTex_ = 0;
    unsigned glFbo_ = 0;
    Blend glBlend_ = Blend::Normal;
    bool blendSet_ = false;
    int drawCalls_ = 0;
    double filled_ = 0;
    // Pictures drawn but not yet (wholly) on the GPU, in the order drawn.
    struct Waiting {
        Texture* tex = nullptr; // owns `up`, which takes itself off this list when it goes
        Upload* up = nullptr;
        WebPicture* picture = nullptr; // a page's picture, which goes up from its bitmap
        WaitingPicture rows;
    };
    std::vector<Waiting> waiting_;
    size_t budget_ = 0;
    bool holding_ = false; // the recorded frame waits for its pictures
    unsigned replays_ = 0; // recordings played so far
    double clippedFill_ = 0;
    int framePictures_ = 0;
    double frameBytes_ = 0, frameUploadMs_ = 0;
};

// The view the browser host hands the stage (autoreleased); null without WebGL.
View* makeCanvasView(const std::string& name, const std::string& selector);

} // namespace eng
