// The software renderer: frames, targets, uploads, and which pictures go
// through pixman and which through the span rasterizer.
#include "engine/render/soft/SoftRenderer.h"

#include "engine/assets/ImageCodec.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/render/OwnedRendererView.h"
#include "engine/render/View.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>

namespace eng {

// --- types ---------------------------------------------------------------------------

struct SoftRenderer::Upload {
    std::vector<uint32_t> px; // premultiplied a8r8g8b8, a one-texel border all round
    soft::Picture picture;
    pixman_image_t* pixman = nullptr;
    bool opaque = false; // every pixel fully opaque
    SoftRenderer* owner = nullptr;
    Texture* texture = nullptr; // not retained: the texture frees its upload when it goes
};

struct SoftRenderer::Target {
    std::vector<uint32_t> px; // with a one-pixel border, as every picture sampled
    soft::Surface surface;
    soft::Picture picture;
    pixman_image_t* pixman = nullptr;
    Rect area;       // the design units it covers
    float scale = 1; // pixels per design unit
};

void freeSoftUpload(void* handle)
{
    auto* up = static_cast<SoftRenderer::Upload*>(handle);
    if (!up) return;
    if (up->pixman) pixman_image_unref(up->pixman);
    if (up->owner) up->owner->uploads_.erase(up);
    delete up;
}

namespace {

constexpr int kMaxSide = 16384; // the output
constexpr int kMaxTargetSide = 4096;
// A target is drawn as a picture: the rasterizer's limit holds for it too.
static_assert(kMaxTargetSide <= kMaxPictureSide, "a render target must be a picture the rasterizer can sample");

soft::Rgba rgbaOf(const Color4B& c) { return {c.r, c.g, c.b, c.a}; }

soft::Blend blendOf(BlendMode m) { return m == BlendMode::Additive ? soft::Blend::Add : soft::Blend::Over; }

pixman_image_t* wrap(uint32_t* px, int w, int h, int stride)
{
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, px, stride * 4);
}

// The target's handle is the target itself, seen through the opaque type.
RenderTarget* handleOf(SoftRenderer::Target* t) { return reinterpret_cast<RenderTarget*>(t); }

} // namespace

// --- creation ------------------------------------------------------------------------

std::unique_ptr<SoftRenderer> SoftRenderer::create(int width, int height)
{
    std::unique_ptr<SoftRenderer> r(new SoftRenderer());
    if (!r->resize(width, height)) return nullptr;
    r->design_ = Size(1024, 768);
    // Which inner loops draw is the one thing that varies with the processor
    // (they agree bit for bit); said, so a report from a machine can tell.
    const soft::Simd simd = soft::simdInUse();
    logWrite(LogLevel::Debug, "render", "software renderer, %s inner loops",
             simd == soft::Simd::Avx2 ? "AVX2" : simd == soft::Simd::Sse2 ? "SSE2" : "plain");
    return r;
}

bool SoftRenderer::resize(int width, int height)
{
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    if (screenPixman_) pixman_image_unref(static_cast<pixman_image_t*>(screenPixman_));
    screenPixels_.assign((size_t)width * (size_t)height, 0xff000000u);
    screen_ = soft::Surface{screenPixels_.data(), width, height, width};
    screenPixman_ = wrap(screen_.px, width, height, width);
    frames_.clear();
    Frame f;
    f.surface = &screen_;
    f.pixman = screenPixman_;
    f.map = screenMapping();
    f.area = clipBox(f, nullptr);
    f.clip = f.area;
    frames_.push_back(f);
    return true;
}

SoftRenderer::~SoftRenderer() { freeAll(); }

void SoftRenderer::freeAll()
{
    // Textures outlive renderers: detach each upload so the texture does not
    // free it a second time.
    for (Upload* up : uploads_) {
        if (up->texture) {
            up->texture->backendHandle = nullptr;
            up->texture->backendOwner = nullptr;
            up->texture->backendFree = nullptr;
        }
        if (up->pixman) pixman_image_unref(up->pixman);
        delete up;
    }
    uploads_.clear();
    for (Target* t : allTargets_) {
        if (t->pixman) pixman_image_unref(t->pixman);
        delete t;
    }
    allTargets_.clear();
    freeTargets_.clear();
    if (screenPixman_) pixman_image_unref(static_cast<pixman_image_t*>(screenPixman_));
    screenPixman_ = nullptr;
}

// --- mapping -------------------------------------------------------------------------

SoftRenderer::Mapping SoftRenderer::screenMapping() const
{
    Mapping m;
    const Size out = getOutputSize();
    if (design_.width <= 0 || design_.height <= 0 || out.width <= 0 || out.height <= 0) return m;
    m.scale = std::min(out.width / design_.width, out.height / design_.height);
    m.ox = (out.width - design_.width * m.scale) * 0.5f;
    m.oy = (out.height - design_.height * m.scale) * 0.5f;
    return m;
}

Size SoftRenderer::getOutputSize() const { return Size((float)screen_.w, (float)screen_.h); }

// The pixels a design rectangle covers in frame f (the whole of the frame's
// design area when null), cut to the frame's own pixels.
soft::PixelBox SoftRenderer::clipBox(const Frame& f, const Rect* designRect) const
{
    const Mapping& m = f.map;
    soft::PixelBox box{0, 0, f.surface->w, f.surface->h};
    Rect area;
    if (f.surface == &screen_) {
        // The screen's design area: never into the letterbox bars.
        area = Rect(0, 0, design_.width, design_.height);
        box.x0 = std::max(box.x0, (int)std::floor(m.ox + 1e-3f));
        box.y0 = std::max(box.y0, (int)std::floor(m.oy + 1e-3f));
        box.x1 = std::min(box.x1, (int)std::ceil(m.ox + design_.width * m.scale - 1e-3f));
        box.y1 = std::min(box.y1, (int)std::ceil(m.oy + design_.height * m.scale - 1e-3f));
    }
    if (designRect) {
        auto px = [](float v) { return (int)std::max(-1e8f, std::min(1e8f, v)); };
        box.x0 = std::max(box.x0, px(std::floor(m.ox + designRect->getMinX() * m.scale)));
        box.x1 = std::min(box.x1, px(std::ceil(m.ox + designRect->getMaxX() * m.scale)));
        box.y0 = std::max(box.y0, px(std::floor(m.oy + (design_.height - designRect->getMaxY()) * m.scale)));
        box.y1 = std::min(box.y1, px(std::ceil(m.oy + (design_.height - designRect->getMinY()) * m.scale)));
    }
    if (box.empty()) box = soft::PixelBox{};
    return box;
}

// --- frames --------------------------------------------------------------------------

void SoftRenderer::beginFrame(const Color4B& clear)
{
    drawCalls_ = 0;
    while (frames_.size() > 1) popTarget();
    Frame& f = frames_[0];
    f.map = screenMapping();
    f.area = clipBox(f, nullptr);
    f.clip = f.area;
    // The clear colour inside the design area only; the bars stay black.
    const uint32_t a = clear.a;
    const uint32_t c = (a << 24) | (((clear.r * a + 127) / 255) << 16) | (((clear.g * a + 127) / 255) << 8) |
                       ((clear.b * a + 127) / 255);
    const uint32_t black = 0xff000000u;
    for (int y = 0; y < screen_.h; ++y) {
        uint32_t* row = screen_.px + (size_t)y * (size_t)screen_.stride;
        if (y < f.area.y0 || y >= f.area.y1 || f.area.empty()) {
            std::fill(row, row + screen_.w, black);
            continue;
        }
        std::fill(row, row + f.area.x0, black);
        std::fill(row + f.area.x0, row + f.area.x1, c);
        std::fill(row + f.area.x1, row + screen_.w, black);
    }
}

void SoftRenderer::endFrame()
{
    while (frames_.size() > 1) popTarget();
    if (present_) present_(*this);
}

SoftRenderer::Upload* SoftRenderer::uploadFor(Texture* tex)
{
    if (tex->backendHandle && tex->backendOwner == this) return static_cast<Upload*>(tex->backendHandle);
    if (tex->backendHandle && tex->backendFree) tex->backendFree(tex->backendHandle);
    tex->backendHandle = nullptr;
    tex->backendOwner = nullptr;
    tex->backendFree = nullptr;
    const Image& img = tex->image();
    if (img.empty()) return nullptr;
    // Textures are made within the limits; the rasterizer's 16-bit texel
    // lanes would read out of bounds past them, so none is taken that is not.
    if (!pictureSizeAllowed((uint64_t)img.width, (uint64_t)img.height)) return nullptr;
    auto* up = new Upload();
    const int stride = img.width + 2;
    up->px.resize((size_t)stride * (size_t)(img.height + 2));
    uint32_t* inside = up->px.data() + stride + 1;
    up->opaque = soft::premultiply(img.pixels.data(), img.width, img.height, inside, stride);
    soft::repeatEdges(inside, img.width, img.height, stride);
    up->picture = soft::Picture{inside, img.width, img.height, stride};
    up->pixman = wrap(inside, img.width, img.height, stride);
    if (!up->pixman) {
        logWrite(LogLevel::Warn, "render", "cannot use %s", tex->getName().c_str());
        delete up;
        return nullptr;
    }
    // Clamped to the edge, as a GPU samples a picture.
    pixman_image_set_repeat(up->pixman, PIXMAN_REPEAT_PAD);
    up->owner = this;
    up->texture = tex;
    uploads_.insert(up);
    tex->backendHandle = up;
    tex->backendOwner = this;
    tex->backendFree = &freeSoftUpload;
    tex->dropImage(); // the premultiplied copy above is all drawing needs
    return up;
}

// --- drawing -------------------------------------------------------------------------

void SoftRenderer::toCorners(const Vertex* v, int count, float texW, float texH)
{
    const Mapping& m = frames_.back().map;
    corners_.resize((size_t)count);
    for (int i = 0; i < count; ++i) {
        soft::Corner& c = corners_[(size_t)i];
        c.x = m.ox + v[i].x * m.scale;
        c.y = m.oy + (design_.height - v[i].y) * m.scale;
        c.u = v[i].u * texW;
        c.v = v[i].v * texH;
        c.color = soft::Rgba{v[i].r, v[i].g, v[i].b, v[i].a};
    }
}

// True when the fourth corner lies where the first three's affine map puts
// it, in place and in texels: then two triangles are one parallelogram.
static bool completesParallelogram(const soft::Corner& a, const soft::Corner& b, const soft::Corner& c,
                                   const soft::Corner& d)
{
    // a-b-c-d around: d should be a + c - b.
    auto near = [](float p, float q) { return std::fabs(p - q) <= 1e-3f * (1 + std::fabs(p)); };
    return near(d.x, a.x + c.x - b.x) && near(d.y, a.y + c.y - b.y) && near(d.u, a.u + c.u - b.u) &&
           near(d.v, a.v + c.v - b.v) && a.color == b.color && a.color == c.color && a.color == d.color;
}

void SoftRenderer::drawMesh(const soft::Picture* pic, const int* indices, int indexCount, int count, soft::Blend blend)
{
    Frame& f = frames_.back();
    auto corner = [&](int i) -> const soft::Corner* {
        const int k = indices ? indices[i] : i;
        return k >= 0 && k < count ? &corners_[(size_t)k] : nullptr;
    };
    const int n = indices ? indexCount : count;
    for (int i = 0; i + 2 < n; i += 3) {
        const soft::Corner *a = corner(i), *b = corner(i + 1), *c = corner(i + 2);
        if (!a || !b || !c) continue;
        // Pictures come as two triangles sharing a diagonal (a b c, a c d):
        // drawn as one quad they cost one setup and no shared edge.
        if (i + 5 < n) {
            const soft::Corner *a2 = corner(i + 3), *c2 = corner(i + 4), *d = corner(i + 5);
            if (a2 == a && c2 == c && d && completesParallelogram(*a, *b, *c, *d)) {
                const soft::Corner quad[4] = {*a, *b, *c, *d};
                soft::fillConvex(*f.surface, f.clip, quad, 4, pic, blend);
                i += 3;
                continue;
            }
        }
        soft::fillTriangle(*f.surface, f.clip, *a, *b, *c, pic, blend);
    }
}

void SoftRenderer::drawTriangles(Texture* tex, const Vertex* v, int count, const int* indices, int indexCount,
                                 BlendMode mode)
{
    if (!v || count <= 0) return;
    const soft::Picture* pic = nullptr;
    if (tex) {
        Upload* up = uploadFor(tex);
        if (!up) return;
        pic = &up->picture;
    }
    toCorners(v, count, pic ? (float)pic->w : 0, pic ? (float)pic->h : 0);
    drawMesh(pic, indices, indexCount, count, blendOf(mode));
    ++drawCalls_;
}

// An upright picture, plain or scaled, maybe mirrored, covering pixels
// x0..x1, y0..y1 (y down), through pixman. False when pixman cannot do it
// as asked (a tint), so the rasterizer does.
bool SoftRenderer::drawUpright(Upload* up, float x0, float x1, float y0, float y1, bool mirrorX, bool mirrorY,
                               const Color4B& color, BlendMode mode)
{
    if (color.r != 255 || color.g != 255 || color.b != 255) return false;
    Frame& f = frames_.back();
    auto toPixel = [](float v) { return (int)std::max(-1e8f, std::min(1e8f, v)); };
    // The pixels whose centres lie inside.
    soft::PixelBox box{toPixel(std::ceil(x0 - 0.5f)), toPixel(std::ceil(y0 - 0.5f)), toPixel(std::ceil(x1 - 0.5f)),
                       toPixel(std::ceil(y1 - 0.5f))};
    const int w = up->picture.w, h = up->picture.h;
    const bool plain =
        !mirrorX && !mirrorY && std::fabs((x1 - x0) - (float)w) < 1e-3f && std::fabs((y1 - y0) - (float)h) < 1e-3f;
    if (plain) box.x1 = box.x0 + w, box.y1 = box.y0 + h; // one to one: a copy, sharp
    const soft::PixelBox clip{std::max(box.x0, f.clip.x0), std::max(box.y0, f.clip.y0), std::min(box.x1, f.clip.x1),
                              std::min(box.y1, f.clip.y1)};
    if (clip.empty()) return true;
    auto* dst = static_cast<pixman_image_t*>(f.pixman);
    pixman_op_t op = mode == BlendMode::Additive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
    if (op == PIXMAN_OP_OVER && up->opaque && color.a == 255) op = PIXMAN_OP_SRC;
    pixman_image_t* mask = nullptr;
    if (color.a != 255) {
        const pixman_color_t alpha{0, 0, 0, (uint16_t)(color.a * 257)};
        mask = pixman_image_create_solid_fill(&alpha);
    }
    if (plain) {
        pixman_image_set_transform(up->pixman, nullptr);
        pixman_image_set_filter(up->pixman, PIXMAN_FILTER_NEAREST, nullptr, 0);
        pixman_image_composite32(op, up->pixman, mask, dst, clip.x0 - box.x0, clip.y0 - box.y0, 0, 0, clip.x0, clip.y0,
                                 clip.x1 - clip.x0, clip.y1 - clip.y0);
    } else {
        // Destination pixel space to texel space: pixman samples each
        // destination pixel's centre through it.
        const double sx = (double)w / (double)(x1 - x0), sy = (double)h / (double)(y1 - y0);
        pixman_transform_t t;
        pixman_transform_init_identity(&t);
        t.matrix[0][0] = pixman_double_to_fixed(mirrorX ? -sx : sx);
        t.matrix[0][2] = pixman_double_to_fixed(mirrorX ? sx * x1 : -sx * x0);
        t.matrix[1][1] = pixman_double_to_fixed(mirrorY ? -sy : sy);
        t.matrix[1][2] = pixman_double_to_fixed(mirrorY ? sy * y1 : -sy * y0);
        pixman_image_set_transform(up->pixman, &t);
        pixman_image_set_filter(up->pixman, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_composite32(op, up->pixman, mask, dst, clip.x0, clip.y0, 0, 0, clip.x0, clip.y0, clip.x1 - clip.x0,
                                 clip.y1 - clip.y0);
    }
    if (mask) pixman_image_unref(mask);
    return true;
}

void SoftRenderer::drawQuad(Texture* tex, const Affine& toWorld, const Size& size, const Color4B& color, bool flipX,
                            bool flipY, BlendMode mode)
{
    if (!tex || size.width <= 0 || size.height <= 0 || color.a == 0) return;
    Upload* up = uploadFor(tex);
    if (!up) return;
    const Mapping& m = frames_.back().map;
    auto px = [&](float x, float y) {
        const Vec2 d = toWorld.apply(Vec2(x, y));
        return Vec2(m.ox + d.x * m.scale, m.oy + (design_.height - d.y) * m.scale);
    };
    // Content corners: bottom left, bottom right, top left (y up in content).
    const Vec2 p00 = px(0, 0), p10 = px(size.width, 0), p01 = px(0, size.height);
    const Vec2 ex = p10 - p00, ey = p01 - p00;
    if (!std::isfinite(ex.x + ex.y + ey.x + ey.y + p00.x + p00.y)) return;
    ++drawCalls_;
    const float w = (float)up->picture.w, h = (float)up->picture.h;
    const float tol = 1e-3f;
    if (pixmanPictures_ && std::fabs(ex.y) < tol && std::fabs(ey.x) < tol && std::fabs(ex.x) > tol &&
        std::fabs(ey.y) > tol) {
        // Upright. Texels run right with content x unless mirrored, and down
        // the picture as content y falls (pixel y grows) unless mirrored.
        const bool mirrorX = (ex.x < 0) != flipX;
        const bool mirrorY = (ey.y > 0) != flipY;
        const float x0 = std::min(p00.x, p10.x), x1 = std::max(p00.x, p10.x);
        const float y0 = std::min(p00.y, p01.y), y1 = std::max(p00.y, p01.y);
        if (drawUpright(up, x0, x1, y0, y1, mirrorX, mirrorY, color, mode)) return;
    }
    // Turned (or tinted): the rasterizer, corner by corner.
    const soft::Rgba col = rgbaOf(color);
    auto corner = [&](const Vec2& p, float a, float b) {
        soft::Corner c;
        c.x = p.x;
        c.y = p.y;
        c.u = (flipX ? 1 - a : a) * w;
        c.v = (flipY ? b : 1 - b) * h;
        c.color = col;
        return c;
    };
    const soft::Corner quad[4] = {corner(p00, 0, 0), corner(p10, 1, 0), corner(p10 + ey, 1, 1), corner(p01, 0, 1)};
    Frame& f = frames_.back();
    soft::fillConvex(*f.surface, f.clip, quad, 4, &up->picture, blendOf(mode));
}

void SoftRenderer::setClip(const Rect* designRect)
{
    Frame& f = frames_.back();
    const soft::PixelBox c = clipBox(f, designRect);
    f.clip = soft::PixelBox{std::max(c.x0, f.area.x0), std::max(c.y0, f.area.y0), std::min(c.x1, f.area.x1),
                            std::min(c.y1, f.area.y1)};
    if (f.clip.empty()) f.clip = soft::PixelBox{};
}

// --- render targets --------------------------------------------------------------------

RenderTarget* SoftRenderer::pushTarget(const Rect& area)
{
    float scale = frames_[0].map.scale;
    const float wantW = std::isfinite(area.size.width) ? std::max(0.f, area.size.width) : 0.f;
    const float wantH = std::isfinite(area.size.height) ? std::max(0.f, area.size.height) : 0.f;
    if (wantW * scale > kMaxTargetSide || wantH * scale > kMaxTargetSide)
        scale = std::min(kMaxTargetSide / std::max(1.f, wantW), kMaxTargetSide / std::max(1.f, wantH));
    const int w = std::clamp((int)std::ceil(wantW * scale - 1e-3f), 1, kMaxTargetSide);
    const int h = std::clamp((int)std::ceil(wantH * scale - 1e-3f), 1, kMaxTargetSide);
    Target* t = nullptr;
    for (size_t i = 0; i < freeTargets_.size(); ++i) {
        if (freeTargets_[i]->surface.w == w && freeTargets_[i]->surface.h == h) {
            t = freeTargets_[i];
            freeTargets_.erase(freeTargets_.begin() + (long)i);
            break;
        }
    }
    if (!t) {
        t = new Target();
        t->px.assign((size_t)(w + 2) * (size_t)(h + 2), 0);
        uint32_t* inside = t->px.data() + (w + 2) + 1;
        t->surface = soft::Surface{inside, w, h, w + 2};
        t->picture = soft::Picture{inside, w, h, w + 2};
        t->pixman = wrap(inside, w, h, w + 2);
        allTargets_.push_back(t);
    } else {
        std::fill(t->px.begin(), t->px.end(), 0u);
    }
    t->scale = scale;
    const float x = std::isfinite(area.origin.x) ? area.origin.x : 0.f;
    const float y = std::isfinite(area.origin.y) ? area.origin.y : 0.f;
    t->area = Rect(x, y, wantW, wantH);
    Frame f;
    f.surface = &t->surface;
    f.pixman = t->pixman;
    f.map.scale = scale;
    // The area's top left corner is the target's first pixel.
    f.map.ox = -x * scale;
    f.map.oy = -(design_.height - (y + wantH)) * scale;
    f.area = soft::PixelBox{0, 0, w, h};
    f.clip = f.area;
    frames_.push_back(f);
    return handleOf(t);
}

void SoftRenderer::popTarget()
{
    if (frames_.size() <= 1) return;
    frames_.pop_back();
}

void SoftRenderer::drawTarget(RenderTarget* handle, const Vertex* v, int count, const int* indices, int indexCount)
{
    auto* t = reinterpret_cast<Target*>(handle);
    if (!t || !v || count <= 0 || t->area.isEmpty()) return;
    if (std::find(allTargets_.begin(), allTargets_.end(), t) == allTargets_.end()) return;
    soft::repeatEdges(t->surface.px, t->surface.w, t->surface.h, t->surface.stride);
    // u, v run over the area, which may end inside the target's last pixel.
    toCorners(v, count, t->area.size.width * t->scale, t->area.size.height * t->scale);
    // What was drawn into a cleared target is premultiplied: it goes down "over".
    drawMesh(&t->picture, indices, indexCount, count, soft::Blend::Over);
    ++drawCalls_;
}

void SoftRenderer::releaseTarget(RenderTarget* handle)
{
    auto* t = reinterpret_cast<Target*>(handle);
    if (!t || std::find(allTargets_.begin(), allTargets_.end(), t) == allTargets_.end()) return;
    for (Target* f : freeTargets_)
        if (f == t) return;
    freeTargets_.push_back(t);
}

// --- reading back ------------------------------------------------------------------------

bool SoftRenderer::savePNG(const std::string& path)
{
    const soft::PixelBox& a = frames_[0].area;
    if (a.empty() || path.empty()) return false;
    Image img;
    if (!img.allocate(a.x1 - a.x0, a.y1 - a.y0)) return false;
    for (int y = a.y0; y < a.y1; ++y)
        soft::unpremultiply(screen_.px + (size_t)y * (size_t)screen_.stride + a.x0, a.x1 - a.x0, img.row(y - a.y0));
    return saveImagePNG(img, path); // the codec says why when it cannot
}

Color4B SoftRenderer::pixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= screen_.w || y >= screen_.h) return Color4B(0, 0, 0, 0);
    uint8_t c[4];
    soft::unpremultiply(screen_.px + (size_t)y * (size_t)screen_.stride + x, 1, c);
    return Color4B(c[0], c[1], c[2], c[3]);
}

// --- views -------------------------------------------------------------------------------

View* makeSoftOffscreenView(const std::string& name, int width, int height)
{
    return OwnedRendererView<SoftRenderer>::create(name, SoftRenderer::create(width, height));
}

} // namespace eng
