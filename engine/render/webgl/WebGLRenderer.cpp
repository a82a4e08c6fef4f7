// The JavaScript inside EM_JS and EM_ASM is not C++ and reflowing it breaks it, so this
// file keeps its own layout.
// clang-format off
// WebGL renderer backend and the canvas view built on it.
#include "engine/render/webgl/WebGLRenderer.h"

#include "engine/assets/TextureCache.h"
#include "engine/assets/web/WebImageCodec.h"
#include "engine/render/Coverage.h"
#include "engine/render/OwnedRendererView.h"
#include "engine/base/Log.h"
#include "engine/render/View.h"

#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace eng {

// --- types -------------------------------------------------------------------------

class RenderTarget {
public:
    GLuint tex = 0;               // the colour texture
    GLuint fbo = 0;               // the framebuffer drawing into it
    int w = 0, h = 0;             // its pixels
    float scale = 1;              // pixels per design unit it was made for
    Rect area;                    // the design units it covers
    // Where its drawing lies among the frame's recorded commands, so that
    // drawing it back can cut that drawing to the part it shows.
    size_t firstOp = 0, endOp = 0;
    unsigned epoch = ~0u;         // the recording they belong to
    struct Cut {
        size_t op;                // a scissor of its own
        int x0, y0, x1, y1;       // as recorded
    };
    std::vector<Cut> cuts;        // the scissors as they were, once cut
    int usedX0 = 0, usedY0 = 0, usedX1 = 0, usedY1 = 0; // what the draws so far show
};

struct WebGLRenderer::Upload : BoundUpload {
    GLuint gl = 0;
    Coverage coverage;            // opaque, and the texels that can show
    int w = 0, h = 0;             // its texels
    bool again = false;           // to be uploaded anew (its bitmap is decoded again)
    WebGLRenderer* renderer = nullptr;
    ~Upload() override {
        auto& queue = renderer->waiting_;
        queue.erase(std::remove_if(queue.begin(), queue.end(), [this](const Waiting& x) { return x.up == this; }),
                    queue.end());
        renderer->replay();       // a recorded draw may still name it
        if (renderer->boundTex_ == gl) renderer->boundTex_ = 0;
        glDeleteTextures(1, &gl);
    }
};

namespace {

// With this many vertices the highest index is 65534, which fits in 16 bits.
constexpr size_t kMax16BitVertices = 65535;   // without 32-bit indices
constexpr int kMaxTargetSide = 4096;

// u_map takes design units straight to clip space, scale in xy and offset in zw. Vertices can
// therefore be stored in design units and add puts the mapping on the draw command.
const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec4 a_color;
attribute vec2 a_uv;
uniform vec4 u_map;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    gl_Position = vec4(a_pos * u_map.xy + u_map.zw, 0.0, 1.0);
    v_color = a_color;
    v_uv = a_uv;
}
)";

const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_tex;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_tex, v_uv) * v_color;
}
)";

// Returns 0 on failure, after logging the reason, and init gives up on that.
GLuint compile(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        logWrite(LogLevel::Error, "render", "shader: %s", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Acts on whichever texture is bound. WebGL 1 samples pictures whose sides are not powers of two
// only with clamped edges and no mipmaps, so neither setting can be relaxed alone.
void setTextureParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The page keeps screenshots as PNG data addresses, 1024 x 768 like the
// native host's, for tests and tools to read.
EM_JS(void, mp_keep_screenshot, (const char* path, const uint8_t* px, int w, int h, int outW, int outH), {
    var src = document.createElement('canvas');
    src.width = w;
    src.height = h;
    var c = src.getContext('2d');
    var img = c.createImageData(w, h);
    var rowBytes = w * 4;
    for (var y = 0; y < h; ++y) {   // GL rows run bottom up
        // The canvas wants its top row first: with h 768, y 0 copies GL row 767.
        var from = px + (h - 1 - y) * rowBytes;
        img.data.set(HEAPU8.subarray(from, from + rowBytes), y * rowBytes);
    }
    c.putImageData(img, 0, 0);
    var out = src;
    if (w != outW || h != outH) {
        out = document.createElement('canvas');
        out.width = outW;
        out.height = outH;
        var o = out.getContext('2d');
        o.imageSmoothingQuality = 'high';
        o.drawImage(src, 0, 0, outW, outH);
    }
    var mp = (window.mellowpaw = window.mellowpaw || {});
    mp.screenshots = mp.screenshots || {};
    mp.screenshots[UTF8ToString(path)] = out.toDataURL('image/png');
});

// Each drawn frame's uploads and fill, for tools to read beside the page's
// own timings: window.mellowpaw.gpu, a ring of `size` frames (`count` so far)
// with at[i] (performance.now() at the frame's end), pictures[i] and bytes[i]
// uploaded, uploadMs[i] spent in the upload calls, fill[i], the pixels its
// triangles covered in screens' worth (the letterboxed picture's pixels), and
// clipped[i], the pixels they filled within their scissors, what the GPU did.
// A frame kept for its pictures has its fill in the entry where it showed.
EM_JS(void, mp_gpu_frame, (int pictures, double bytes, double uploadMs, double fill, double clipped), {
    var mp = (window.mellowpaw = window.mellowpaw || {});
    var g = mp.gpu;
    if (!g) {
        var n = 36000;
        g = mp.gpu = {size: n, count: 0, at: new Float64Array(n), pictures: new Uint16Array(n),
                      bytes: new Float64Array(n), uploadMs: new Float32Array(n), fill: new Float32Array(n),
                      clipped: new Float32Array(n)};
    }
    var i = g.count % g.size;
    g.at[i] = performance.now();
    g.pictures[i] = pictures;
    g.bytes[i] = bytes;
    g.uploadMs[i] = uploadMs;
    g.fill[i] = fill;
    g.clipped[i] = clipped;
    g.count++;
});

} // namespace

// --- creation ----------------------------------------------------------------------

std::unique_ptr<WebGLRenderer> WebGLRenderer::createForCanvas(const std::string& selector) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = false;
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false;
    attrs.premultipliedAlpha = true;
    attrs.preserveDrawingBuffer = false;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(selector.c_str(), &attrs);
    if (ctx <= 0) {
        logWrite(LogLevel::Error, "render", "no WebGL context for %s", selector.c_str());
        return nullptr;
    }
    emscripten_webgl_make_context_current(ctx);
    std::unique_ptr<WebGLRenderer> r(new WebGLRenderer());
    r->wideIndices_ = emscripten_webgl_enable_extension(ctx, "OES_element_index_uint") != 0;
    r->context_ = (int)ctx;
    r->selector_ = selector;
    if (!r->init()) return nullptr;
    emscripten_set_webglcontextrestored_callback(selector.c_str(), r.get(), false,
                                                 [](int, const void*, void* self) -> EM_BOOL {
                                                     static_cast<WebGLRenderer*>(self)->restore();
                                                     return EM_TRUE;
                                                 });
    return r;
}

void WebGLRenderer::restore() {
    ops_.clear();
    verts_.clear();
    indices_.clear();
    uploads_.clear();   // their names died with the old context; deleting them does nothing
    targets_.freeAll([](RenderTarget* t) { delete t; });
    program_ = vbo_ = ibo_ = white_ = 0;
    vboBytes_ = iboBytes_ = 0;
    std::memset(map_, 0, sizeof map_);
    boundTex_ = 0;
    glFbo_ = 0;
    blendSet_ = false;
    emscripten_webgl_make_context_current((EMSCRIPTEN_WEBGL_CONTEXT_HANDLE)context_);
    wideIndices_ = emscripten_webgl_enable_extension((EMSCRIPTEN_WEBGL_CONTEXT_HANDLE)context_,
                                                     "OES_element_index_uint") != 0;
    if (!init()) logWrite(LogLevel::Error, "render", "WebGL could not be set up again after the context came back");
    TextureCache::getInstance()->reloadDeferred();
    logWrite(LogLevel::Info, "render", "the WebGL context came back: its pictures are decoded again");
}

bool WebGLRenderer::init() {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glBindAttribLocation(program_, 0, "a_pos");
    glBindAttribLocation(program_, 1, "a_color");
    glBindAttribLocation(program_, 2, "a_uv");
    glLinkProgram(program_);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!ok) {
        logWrite(LogLevel::Error, "render", "the shader program does not link");
        return false;
    }
    glUseProgram(program_);
    uMap_ = glGetUniformLocation(program_, "u_map");
    glUniform1i(glGetUniformLocation(program_, "u_tex"), 0);

    // One white pixel stands in for "no texture", so flat colour needs no
    // second program.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    setTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    boundTex_ = white_;

    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GLVertex), (void*)offsetof(GLVertex, x));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GLVertex), (void*)offsetof(GLVertex, r));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GLVertex), (void*)offsetof(GLVertex, u));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    verts_.reserve(16384);
    indices_.reserve(24576);
    ops_.reserve(512);
    return true;
}

WebGLRenderer::~WebGLRenderer() {
    if (!selector_.empty()) emscripten_set_webglcontextrestored_callback(selector_.c_str(), nullptr, false, nullptr);
    // Textures outlive renderers: their uploads go now, with nothing left to
    // draw that could name them.
    ops_.clear();
    waiting_.clear();
    uploads_.clear();
    targets_.freeAll([](RenderTarget* t) {
        glDeleteFramebuffers(1, &t->fbo);
        glDeleteTextures(1, &t->tex);
        delete t;
    });
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (program_) glDeleteProgram(program_);
    if (context_ > 0) emscripten_webgl_destroy_context((EMSCRIPTEN_WEBGL_CONTEXT_HANDLE)context_);
}

// --- mapping -----------------------------------------------------------------------

Size WebGLRenderer::getOutputSize() const {
    // Asked of the context each time, so a canvas that changed size is picked up by the next
    // beginFrame. Without a context the size is zero.
    int w = 0, h = 0;
    if (context_ > 0) emscripten_webgl_get_drawing_buffer_size((EMSCRIPTEN_WEBGL_CONTEXT_HANDLE)context_, &w, &h);
    return Size((float)w, (float)h);
}

void WebGLRenderer::bindFrame() {
    const FrameStack::Frame& f = frames_.top();
    Op op;
    op.kind = Op::Target;
    op.name = f.target ? static_cast<RenderTarget*>(f.target)->fbo : 0;
    op.w = f.width;
    op.h = f.height;
    record(op);
    applyScissor();
}

void WebGLRenderer::applyScissor() {
    const PixelBox& b = frames_.top().box;   // never into the letterbox bars
    Op op;
    op.kind = Op::Scissor;
    op.x = b.x0;
    op.y = b.y0;
    op.w = b.width();
    op.h = b.height();
    record(op);
}

// The scissored kind fills the box in force, and the other fills the whole framebuffer, bars
// included.
void WebGLRenderer::clearTo(float r, float g, float b, float a, bool scissored) {
    Op op;
    op.kind = scissored ? Op::Clear : Op::ClearAll;
    op.v[0] = r; op.v[1] = g; op.v[2] = b; op.v[3] = a;
    record(op);
}

// --- frames ------------------------------------------------------------------------

void WebGLRenderer::beginFrame(const Color4B& clear) {
    // A frame kept for its pictures is passed over by a newer one; the
    // pictures go on arriving with it.
    holding_ = false;
    drawCalls_ = 0;
    filled_ = 0;
    framePictures_ = 0;
    frameBytes_ = 0;
    frameUploadMs_ = 0;
    clippedFill_ = 0;
    prepared_.clear();
    ops_.clear();
    verts_.clear();
    indices_.clear();
    const Size out = getOutputSize();
    const FrameStack::Frame& f = frames_.beginScreen((int)out.width, (int)out.height, design_);
    Op target;
    target.kind = Op::Target;
    target.w = f.width;
    target.h = f.height;
    record(target);
    clearTo(0, 0, 0, 1, false);                         // the bars
    applyScissor();
    // The design area in another colour than the bars' (a second pass over
    // the screen's pixels only then).
    if (clear.r != 0 || clear.g != 0 || clear.b != 0 || clear.a != 255)
        clearTo(clear.r / 255.f, clear.g / 255.f, clear.b / 255.f, clear.a / 255.f, true);
}

void WebGLRenderer::endFrame() {
    while (frames_.depth() > 1) popTarget();
    size_t waitingBytes = 0;
    for (const Waiting& w : waiting_) waitingBytes += (size_t)(w.rows.rows - w.rows.done) * w.rows.rowBytes;
    if (budget_ > 0 && waitingBytes > budget_) {
        // Shown later, whole: the canvas keeps the last frame meanwhile.
        uploadBands(budget_);
        holding_ = true;
    } else {
        replay();
        sendPrepared();
    }
    prepared_.clear();
    mp_gpu_frame(framePictures_, frameBytes_, frameUploadMs_, filled_ / screenPixels(), clippedFill_ / screenPixels());
}

void WebGLRenderer::prepare(Texture* tex) {
    if (tex && budget_ > 0) prepared_.push_back(tex);
}

void WebGLRenderer::sendPrepared() {
    for (Texture* tex : prepared_) {
        if (uploads_.find<Upload>(tex) || tex->isPending()) continue;
        const double bytes = (double)tex->getPixelsWide() * (double)tex->getPixelsHigh() * 4.0;
        const bool fits = frameBytes_ + bytes <= (double)budget_;
        if (!fits && frameBytes_ > 0) break;   // the rest go with later frames
        if (!uploadFor(tex)) continue;
        uploadBands(0);
        if (!fits) break;
    }
}

double WebGLRenderer::screenPixels() const {
    const PixelBox& screen = frames_.screen().areaBox;
    return std::max(1.0, (double)screen.width() * (double)screen.height());
}

// --- drawing -----------------------------------------------------------------------

const WebGLRenderer::Upload* WebGLRenderer::uploadFor(Texture* tex) {
    if (Upload* up = uploads_.find<Upload>(tex)) {
        if (!up->again) return up;
        tex->setUpload(nullptr);   // its bitmap is being decoded again, for a new upload
    }
    const double t0 = emscripten_get_now();
    // The page's pictures go up as the image bitmaps it decoded, without
    // passing through the program; a picture still being decoded is not
    // drawn yet (the stage waits for it, and the host does not show a frame
    // drawn without it).
    auto* picture = dynamic_cast<WebPicture*>(tex->deferred());
    const Image& img = tex->image();
    if (!picture && img.empty()) return nullptr;
    if (picture && tex->isPending()) return nullptr;
    // Named now, its pixels sent before the frame's commands are played (or
    // a budget at a time over the frames before it shows): a texture's name
    // is good from here on.
    GLuint gl = 0;
    glGenTextures(1, &gl);
    glBindTexture(GL_TEXTURE_2D, gl);
    boundTex_ = gl;
    setTextureParameters();
    auto* up = new Upload();
    Waiting w;
    w.tex = tex;
    w.up = up;
    w.picture = picture;
    if (picture) {
        // Its texels are not read back: the whole picture can show, and
        // whether it is opaque its file said. A bitmap goes up whole, as one band.
        up->w = tex->getPixelsWide();
        up->h = tex->getPixelsHigh();
        up->coverage.opaque = tex->isOpaque();
        up->coverage.box = TexelBox{0, 0, up->w, up->h};
        w.rows.rows = 1;
        w.rows.rowBytes = (size_t)up->w * (size_t)up->h * 4;
    } else {
        up->coverage = measureCoverage(img);
        up->w = img.width;
        up->h = img.height;
        w.rows.rows = img.height;
        w.rows.rowBytes = img.pitch();
    }
    up->gl = gl;
    up->renderer = this;
    uploads_.bind(tex, up);
    waiting_.push_back(w);
    frameUploadMs_ += emscripten_get_now() - t0;
    return up;
}

void WebGLRenderer::uploadBands(size_t budget) {
    if (waiting_.empty()) return;
    const double t0 = emscripten_get_now();
    std::vector<WaitingPicture> rows;
    rows.reserve(waiting_.size());
    for (const Waiting& w : waiting_) rows.push_back(w.rows);
    for (const Band& b : planBands(rows, budget)) {
        Waiting& w = waiting_[b.picture];
        glBindTexture(GL_TEXTURE_2D, w.up->gl);
        boundTex_ = w.up->gl;
        if (w.picture) {
            const WebPicture::Upload done = w.picture->uploadBound();
            if (done != WebPicture::Upload::Done) {
                // Drawn clear for now, rather than as GL's black; a bitmap
                // that went up before, to a context since lost, is decoded
                // again and uploaded anew when next drawn.
                const uint8_t clear[4] = {0, 0, 0, 0};
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
                // Blended, not put down as an opaque picture would be: a
                // clear texel written without blending is a black box.
                w.up->coverage.opaque = false;
                if (done == WebPicture::Upload::Used) {
                    w.picture->reload();
                    w.up->again = true;
                }
            }
            w.rows.done = w.rows.rows;
            frameBytes_ += (double)w.rows.rowBytes;
            continue;
        }
        const Image& img = w.tex->image();
        if (img.width != w.up->w || img.height != w.up->h) {
            // Its pixels could not be read again: drawn clear, as a picture
            // without pixels is, rather than as GL's black.
            const uint8_t clear[4] = {0, 0, 0, 0};
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
            w.up->coverage.opaque = false;
            w.rows.done = w.rows.rows;
            continue;
        }
        const uint8_t* from = img.row(b.row0);
        if (b.row0 == 0 && b.row1 == img.height) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, from);
        } else {
            if (b.row0 == 0)
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, b.row0, img.width, b.row1 - b.row0, GL_RGBA, GL_UNSIGNED_BYTE, from);
        }
        w.rows.done = b.row1;
        frameBytes_ += (double)(b.row1 - b.row0) * (double)img.pitch();
    }
    // The GPU has a finished picture's pixels: the program's copy goes, so
    // memory freed by one screen's pictures serves the next one's.
    size_t kept = 0;
    for (size_t i = 0; i < waiting_.size(); ++i) {
        if (waiting_[i].rows.done >= waiting_[i].rows.rows) {
            waiting_[i].tex->dropImage();
            ++framePictures_;
        } else {
            waiting_[kept++] = waiting_[i];
        }
    }
    waiting_.resize(kept);
    frameUploadMs_ += emscripten_get_now() - t0;
}

void WebGLRenderer::continueUploads() {
    framePictures_ = 0;
    frameBytes_ = 0;
    frameUploadMs_ = 0;
    if (!holding_) return;
    uploadBands(budget_);
    clippedFill_ = 0;
    if (waiting_.empty()) {
        holding_ = false;
        replay();
    }
    mp_gpu_frame(framePictures_, frameBytes_, frameUploadMs_, 0, clippedFill_ / screenPixels());
}

// Draws and clears change pixels and must all be kept, while a target or scissor command directly
// followed by one of its own kind has had no effect. After popTarget, for example, a setClip
// replaces the scissor that bindFrame has just recorded.
void WebGLRenderer::record(const Op& op) {
    // A state set twice in a row keeps only its last value.
    if (!ops_.empty() && op.kind != Op::Draw && op.kind != Op::Clear && op.kind != Op::ClearAll &&
        ops_.back().kind == op.kind)
        ops_.back() = op;
    else
        ops_.push_back(op);
}

// Every vertex and index of the frame goes up in one piece, then the
// commands run in order.
void WebGLRenderer::replay() {
    if (ops_.empty()) return;
    uploadBands(0);   // whatever the recorded draws name is on the GPU first
    ++replays_;
    if (!indices_.empty()) {
        const size_t vb = verts_.size() * sizeof(GLVertex);
        const size_t ib = wideIndices_ ? indices_.size() * sizeof(uint32_t) : indices_.size() * sizeof(uint16_t);
        if (vb > vboBytes_) {
            vboBytes_ = std::max(vb, vboBytes_ * 2);
            glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)vboBytes_, nullptr, GL_DYNAMIC_DRAW);
        }
        if (ib > iboBytes_) {
            iboBytes_ = std::max(ib, iboBytes_ * 2);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)iboBytes_, nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, (GLsizeiptr)vb, verts_.data());
        if (wideIndices_) {
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, (GLsizeiptr)ib, indices_.data());
        } else {
            narrow_.resize(indices_.size());
            for (size_t i = 0; i < indices_.size(); ++i) narrow_[i] = (uint16_t)indices_[i];
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, (GLsizeiptr)ib, narrow_.data());
        }
    }
    int viewW = 0, viewH = 0;
    Op scissor;
    for (const Op& op : ops_) {
        switch (op.kind) {
        case Op::Target:
            glBindFramebuffer(GL_FRAMEBUFFER, op.name);
            glFbo_ = op.name;
            glViewport(0, 0, op.w, op.h);
            viewW = op.w;
            viewH = op.h;
            break;
        case Op::Scissor:
            glEnable(GL_SCISSOR_TEST);
            glScissor(op.x, op.y, op.w, op.h);
            scissor = op;
            break;
        case Op::ClearAll:
        case Op::Clear:
            if (op.kind == Op::ClearAll) glDisable(GL_SCISSOR_TEST);
            glClearColor(op.v[0], op.v[1], op.v[2], op.v[3]);
            glClear(GL_COLOR_BUFFER_BIT);
            if (op.kind == Op::ClearAll) glEnable(GL_SCISSOR_TEST);
            break;
        case Op::Draw:
            if (std::memcmp(op.v, map_, sizeof map_) != 0) {
                glUniform4f(uMap_, op.v[0], op.v[1], op.v[2], op.v[3]);
                std::memcpy(map_, op.v, sizeof map_);
            }
            if (boundTex_ != op.name) {
                glBindTexture(GL_TEXTURE_2D, op.name);
                boundTex_ = op.name;
            }
            if (!blendSet_ || glBlend_ != op.blend) {
                switch (op.blend) {
                case Blend::Normal:
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    break;
                case Blend::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
                case Blend::Premultiplied:
                    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    break;
                case Blend::Opaque: break;
                }
                if ((op.blend == Blend::Opaque) != (blendSet_ && glBlend_ == Blend::Opaque)) {
                    if (op.blend == Blend::Opaque) glDisable(GL_BLEND);
                    else glEnable(GL_BLEND);
                }
                glBlend_ = op.blend;
                blendSet_ = true;
            }
            if (wideIndices_)
                glDrawElements(GL_TRIANGLES, (GLsizei)op.count, GL_UNSIGNED_INT, (void*)(op.first * sizeof(uint32_t)));
            else
                glDrawElements(GL_TRIANGLES, (GLsizei)op.count, GL_UNSIGNED_SHORT, (void*)(op.first * sizeof(uint16_t)));
            ++drawCalls_;
            clippedFill_ += fillInScissor(op, viewW, viewH, scissor);
            break;
        }
    }
    ops_.clear();
    verts_.clear();
    indices_.clear();
}

// The pixels a draw's triangles fill inside its scissor: what the GPU does for it.
double WebGLRenderer::fillInScissor(const Op& op, int viewW, int viewH, const Op& scissor) const {
    double sum = 0;
    auto pixel = [&](uint32_t i) {
        const GLVertex& g = verts_[i < verts_.size() ? i : 0];
        return Vec2((g.x * op.v[0] + op.v[2] + 1) * 0.5f * (float)viewW, (g.y * op.v[1] + op.v[3] + 1) * 0.5f * (float)viewH);
    };
    const float x0 = (float)scissor.x, y0 = (float)scissor.y;
    const float x1 = (float)(scissor.x + scissor.w), y1 = (float)(scissor.y + scissor.h);
    for (uint32_t k = op.first; k + 2 < op.first + op.count && k + 2 < indices_.size(); k += 3)
        sum += areaInBox(pixel(indices_[k]), pixel(indices_[k + 1]), pixel(indices_[k + 2]), x0, y0, x1, y1);
    return sum;
}

void WebGLRenderer::add(unsigned tex, Blend blend, const Vertex* v, int count, const int* indices, int indexCount,
                        float uScale, float vScale, bool flipV, bool premultiply) {
    if (!v || count <= 0) return;
    if (!indices) indexCount = count - count % 3;
    if (indexCount <= 0) return;
    const FrameStack::Frame& f = frames_.top();
    if (f.width <= 0 || f.height <= 0) return;
    // The pixels these triangles cover in their target, before any clip:
    // what the GPU fills for them (measured, to weigh the fill per frame).
    const float pixelsPerArea = f.map.scale * f.map.scale * 0.5f;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const Vertex* t[3];
        for (int k = 0; k < 3; ++k) {
            const int at = indices ? indices[i + k] : i + k;
            t[k] = &v[at >= 0 && at < count ? at : 0];
        }
        filled_ += std::fabs((t[1]->x - t[0]->x) * (t[2]->y - t[0]->y) - (t[2]->x - t[0]->x) * (t[1]->y - t[0]->y)) *
                   pixelsPerArea;
    }
    // Without 32-bit indices a frame's vertices are played in pieces.
    const bool fits = (size_t)count <= kMax16BitVertices;
    if (!wideIndices_ && verts_.size() + (fits ? (size_t)count : 3) > kMax16BitVertices) replay();
    const float map[4] = {2 * f.map.scale / f.width, 2 * f.map.scale / f.height, 2 * f.map.ox / f.width - 1,
                          2 * f.map.oy / f.height - 1};
    // The same picture, blend and place as the draw before: one call for both.
    if (ops_.empty() || ops_.back().kind != Op::Draw || ops_.back().name != tex || ops_.back().blend != blend ||
        std::memcmp(ops_.back().v, map, sizeof map) != 0) {
        Op op;
        op.kind = Op::Draw;
        op.name = tex;
        op.blend = blend;
        std::memcpy(op.v, map, sizeof map);
        op.first = (uint32_t)indices_.size();
        ops_.push_back(op);
    }
    auto push = [&](const Vertex& in) {
        GLVertex o;
        o.x = in.x;
        o.y = in.y;
        if (premultiply) {
            o.r = (uint8_t)(in.r * in.a / 255);
            o.g = (uint8_t)(in.g * in.a / 255);
            o.b = (uint8_t)(in.b * in.a / 255);
        } else {
            o.r = in.r; o.g = in.g; o.b = in.b;
        }
        o.a = in.a;
        o.u = in.u * uScale;
        o.v = (flipV ? 1 - in.v : in.v) * vScale;
        verts_.push_back(o);
    };
    const size_t before = indices_.size();
    if (wideIndices_ || fits) {
        const uint32_t base = (uint32_t)verts_.size();
        for (int i = 0; i < count; ++i) push(v[i]);
        for (int i = 0; i < indexCount; ++i) {
            const int at = indices ? indices[i] : i;
            // An index outside the vertices given draws its triangle degenerate.
            indices_.push_back(base + (uint32_t)(at >= 0 && at < count ? at : 0));
        }
    } else {
        // More vertices than 16-bit indices reach: each triangle on its own,
        // the frame played so far whenever the indices are used up.
        size_t start = before;
        for (int i = 0; i + 2 < indexCount; i += 3) {
            if (verts_.size() + 3 > kMax16BitVertices) {
                Op op = ops_.back();
                op.count += (uint32_t)(indices_.size() - start);
                ops_.back() = op;
                replay();
                op.first = 0;
                op.count = 0;
                ops_.push_back(op);
                start = 0;
            }
            for (int k = 0; k < 3; ++k) {
                const int at = indices ? indices[i + k] : i + k;
                indices_.push_back((uint32_t)verts_.size());
                push(v[at >= 0 && at < count ? at : 0]);
            }
        }
        ops_.back().count += (uint32_t)(indices_.size() - start);
        return;
    }
    ops_.back().count += (uint32_t)(indices_.size() - before);
}

bool WebGLRenderer::shows(const Vertex* v, int count) const {
    const Rect& shown = frames_.top().shown;
    float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, v[i].x);
        maxX = std::max(maxX, v[i].x);
        minY = std::min(minY, v[i].y);
        maxY = std::max(maxY, v[i].y);
    }
    return !(maxX <= shown.getMinX() || minX >= shown.getMaxX() || maxY <= shown.getMinY() ||
             minY >= shown.getMaxY());
}

void WebGLRenderer::drawTriangles(Texture* tex, const Vertex* v, int count, const int* indices, int indexCount,
                                  BlendMode mode) {
    if (!v || count <= 0) return;
    // Triangles wholly outside what the target shows draw nothing: they are
    // left out before their picture is even uploaded, so a screen's parked
    // and off-page pictures reach the GPU only when they come into view.
    if (!shows(v, count)) return;
    unsigned gl = white_;
    bool opaque = true;
    if (tex) {
        const Upload* up = uploadFor(tex);
        if (!up) return;
        gl = up->gl;
        opaque = up->coverage.opaque;
    }
    Blend blend = mode == BlendMode::Additive ? Blend::Additive : Blend::Normal;
    // An opaque picture drawn opaque replaces what is beneath exactly as
    // blending would, without reading it back (the bulk of a software GPU's
    // work for a full-screen background).
    if (blend == Blend::Normal && opaque) {
        for (int i = 0; i < count && opaque; ++i) opaque = v[i].a == 255;
        if (opaque) blend = Blend::Opaque;
    }
    add(gl, blend, v, count, indices, indexCount, 1, 1, false, false);
}

void WebGLRenderer::drawQuad(Texture* tex, const Affine& toWorld, const Size& size, const Color4B& color, bool flipX,
                             bool flipY, BlendMode mode) {
    if (size.width <= 0 || size.height <= 0 || color.a == 0) return;
    Vertex v[4];
    UVBox part;
    if (tex) {
        // Most of a sprite's picture is often clear: its quad is cut to the
        // texels that can show, which draws the same pixels with less fill
        // (the bulk of a software GPU's work).
        quadCorners(toWorld, size, color, flipX, flipY, part, v);
        if (!shows(v, 4)) return;
        const Upload* up = uploadFor(tex);
        if (!up || up->coverage.box.empty()) return;
        part = uvBoxOf(up->coverage.box, up->w, up->h);
    }
    quadCorners(toWorld, size, color, flipX, flipY, part, v);
    drawTriangles(tex, v, 4, quadIndices(v), 6, mode);
}

void WebGLRenderer::setClip(const Rect* designRect) {
    if (frames_.setClip(designRect)) applyScissor();
}

// --- render targets ----------------------------------------------------------------

RenderTarget* WebGLRenderer::pushTarget(const Rect& area) {
    const TargetSize size = sizeTarget(area, frames_.screen().map.scale, kMaxTargetSide);
    const int w = size.w, h = size.h;
    RenderTarget* t = targets_.reuse(w, h);
    if (!t) {
        t = new RenderTarget();
        t->w = w;
        t->h = h;
        glGenTextures(1, &t->tex);
        glBindTexture(GL_TEXTURE_2D, t->tex);
        boundTex_ = t->tex;
        setTextureParameters();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &t->fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        // Not checked for completeness: asking waits for the GPU, and an
        // RGBA texture of a size within the limits always is.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->tex, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, glFbo_);   // where the commands played so far left it
        targets_.add(t, w, h);
    }
    t->scale = size.scale;
    t->area = size.area;
    frames_.push(t, size);   // the area's bottom left corner is the target's first pixel
    t->firstOp = ops_.size();
    t->epoch = replays_;
    t->cuts.clear();
    Op op;
    op.kind = Op::Target;
    op.name = t->fbo;
    op.w = w;
    op.h = h;
    record(op);
    if (ops_.size() == t->firstOp) --t->firstOp;   // it took the place of a target set just before
    // Cleared through a scissor over all of it, so drawing it back can cut
    // the clear too.
    Op all;
    all.kind = Op::Scissor;
    all.w = w;
    all.h = h;
    record(all);
    clearTo(0, 0, 0, 0, true);
    applyScissor();
    return t;
}

void WebGLRenderer::popTarget() {
    if (frames_.depth() > 1) static_cast<RenderTarget*>(frames_.top().target)->endOp = ops_.size();
    if (frames_.pop()) bindFrame();
}

// Drawn back, a target shows only the part its triangles sample: what was
// recorded into it is cut to that part (and a texel or two more for the
// filter) by narrowing its scissors, so the GPU fills no pixel that never
// shows. Each later draw of the same target widens the cut again.
void WebGLRenderer::cutTarget(RenderTarget* t, const Vertex* v, int count) {
    if (t->epoch != replays_ || t->endOp <= t->firstOp || t->endOp > ops_.size()) return;
    const float pw = t->area.size.width * t->scale, ph = t->area.size.height * t->scale;
    const TexelBox shown = sampledBox(v, count, pw, ph, 2, t->w, t->h);
    int x0 = shown.x0, y0 = shown.y0, x1 = shown.x1, y1 = shown.y1;
    if (!t->cuts.empty()) {
        x0 = std::min(x0, t->usedX0);
        y0 = std::min(y0, t->usedY0);
        x1 = std::max(x1, t->usedX1);
        y1 = std::max(y1, t->usedY1);
    }
    t->usedX0 = x0;
    t->usedY0 = y0;
    t->usedX1 = x1;
    t->usedY1 = y1;
    if (t->cuts.empty()) {
        bool ours = false;
        for (size_t i = t->firstOp; i < t->endOp; ++i) {
            const Op& op = ops_[i];
            if (op.kind == Op::Target) ours = op.name == t->fbo;
            else if (op.kind == Op::Scissor && ours)
                t->cuts.push_back(RenderTarget::Cut{i, op.x, op.y, op.x + op.w, op.y + op.h});
        }
    }
    for (const RenderTarget::Cut& c : t->cuts) {
        Op& op = ops_[c.op];
        const int cx0 = std::max(c.x0, x0), cy0 = std::max(c.y0, y0);
        const int cx1 = std::min(c.x1, x1), cy1 = std::min(c.y1, y1);
        op.x = cx0;
        op.y = cy0;
        op.w = std::max(0, cx1 - cx0);
        op.h = std::max(0, cy1 - cy0);
    }
}

void WebGLRenderer::drawTarget(RenderTarget* t, const Vertex* v, int count, const int* indices, int indexCount) {
    if (!t || !v || count <= 0 || t->area.isEmpty()) return;
    // A cleared target holds colours multiplied by their alpha, so they are
    // put down that way.
    const float uScale = t->area.size.width * t->scale / (float)t->w;
    const float vScale = t->area.size.height * t->scale / (float)t->h;
    cutTarget(t, v, count);
    add(t->tex, Blend::Premultiplied, v, count, indices, indexCount, uScale, vScale, true, true);
}

void WebGLRenderer::releaseTarget(RenderTarget* t) { targets_.release(t); }

// --- saving --------------------------------------------------------------------------

bool WebGLRenderer::savePNG(const std::string& path) {
    if (path.empty()) return false;
    replay();
    const PixelMap& f = frames_.screen().map;
    const int x = (int)std::lround(f.ox), y = (int)std::lround(f.oy);
    const int w = (int)std::lround(design_.width * f.scale), h = (int)std::lround(design_.height * f.scale);
    if (w <= 0 || h <= 0) return false;
    std::vector<uint8_t> px((size_t)w * (size_t)h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_FRAMEBUFFER, glFbo_);
    mp_keep_screenshot(path.c_str(), px.data(), w, h, (int)design_.width, (int)design_.height);
    return true;
}

// --- views -----------------------------------------------------------------------------

View* makeCanvasView(const std::string& name, const std::string& selector) {
    return OwnedRendererView<WebGLRenderer>::create(name, WebGLRenderer::createForCanvas(selector));
}

} // namespace eng
