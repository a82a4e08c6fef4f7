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

struct SoftRenderer::Upload : BoundUpload {
    std::vector<uint32_t> px; // premultiplied a8r8g8b8, a one-texel border all round
    soft::Picture picture;
    pixman_image_t* pixman = nullptr;
    bool opaque = false; // every pixel fully opaque
    ~Upload() override
    {
        if (pixman) pixman_image_unref(pixman);
    }
};

struct SoftRenderer::Target {
    std::vector<uint32_t> px; // with a one-pixel border, as every picture sampled
    // The surface and the picture below view the same pixels inside the border: drawing goes in
    // through the first and sampling reads through the second.
    soft::Surface surface;
    soft::Picture picture;
    pixman_image_t* pixman = nullptr;
    Rect area;       // the design units it covers
    // Equals the screen's scale unless pushTarget had to lower it to keep within kMaxTargetSide.
    // drawTarget multiplies the area by it to find how many texels were really covered.
    float scale = 1; // pixels per design unit
};

namespace {

constexpr int kMaxSide = 16384; // the output
constexpr int kMaxTargetSide = 4096;
// A target is drawn as a picture: the rasterizer's limit holds for it too.
static_assert(kMaxTargetSide <= kMaxPictureSide, "a render target must be a picture the rasterizer can sample");

soft::Rgba rgbaOf(const Color4B& c) { return {c.r, c.g, c.b, c.a}; }

soft::Blend blendOf(BlendMode m) { return m == BlendMode::Additive ? soft::Blend::Add : soft::Blend::Over; }

pixman_image_t* wrap(uint32_t* px, int w, int h, int stride)
{
    // Strides count pixels throughout this renderer while pixman wants bytes, hence the 4. The
    // pixels stay the caller's property: dropping the image later leaves the buffer alone.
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
             simd == soft::Simd::Avx2   ? "AVX2"
             : simd == soft::Simd::Sse2 ? "SSE2"
                                        : "plain");
    return r;
}

bool SoftRenderer::resize(int width, int height)
{
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    if (screenPixman_) pixman_image_unref(static_cast<pixman_image_t*>(screenPixman_));
    screenPixels_.assign((size_t)width * (size_t)height, 0xff000000u);
    screen_ = soft::Surface{screenPixels_.data(), width, height, width};
    screenPixman_ = wrap(screen_.px, width, height, width);
    frames_.beginScreen(width, height, design_);
    useTop();
    return true;
}

SoftRenderer::~SoftRenderer() { freeAll(); }

void SoftRenderer::freeAll()
{
    uploads_.clear(); // textures outlive renderers: their uploads go now
    targets_.freeAll([](Target* t) {
        if (t->pixman) pixman_image_unref(t->pixman);
        delete t;
    });
    if (screenPixman_) pixman_image_unref(static_cast<pixman_image_t*>(screenPixman_));
    screenPixman_ = nullptr;
}

// --- mapping -------------------------------------------------------------------------

Size SoftRenderer::getOutputSize() const { return Size((float)screen_.w, (float)screen_.h); }

void SoftRenderer::useTop()
{
    const FrameStack::Frame& f = frames_.top();
    auto* t = static_cast<Target*>(f.target);
    canvas_.surface = t ? &t->surface : &screen_;
    canvas_.pixman = t ? t->pixman : screenPixman_;
    canvas_.clip = soft::PixelBox{f.box.x0, f.box.y0, f.box.x1, f.box.y1};
}

// --- frames --------------------------------------------------------------------------

void SoftRenderer::beginFrame(const Color4B& clear)
{
    drawCalls_ = 0;
    while (frames_.depth() > 1) popTarget();
    frames_.beginScreen(screen_.w, screen_.h, design_);
    useTop();
    const soft::PixelBox area = canvas_.clip;
    // The clear colour inside the design area only; the bars stay black.
    const uint32_t a = clear.a;
    const uint32_t c = (a << 24) | (((clear.r * a + 127) / 255) << 16) | (((clear.g * a + 127) / 255) << 8) |
                       ((clear.b * a + 127) / 255);
    const uint32_t black = 0xff000000u;
    for (int y = 0; y < screen_.h; ++y) {
        uint32_t* row = screen_.px + (size_t)y * (size_t)screen_.stride;
        if (y < area.y0 || y >= area.y1 || area.empty()) {
            std::fill(row, row + screen_.w, black);
            continue;
        }
        std::fill(row, row + area.x0, black);
        std::fill(row + area.x0, row + area.x1, c);
        std::fill(row + area.x1, row + screen_.w, black);
    }
}

void SoftRenderer::endFrame()
{
    while (frames_.depth() > 1) popTarget();
    if (present_) present_(*this);
}

SoftRenderer::Upload* SoftRenderer::uploadFor(Texture* tex)
{
    if (Upload* up = uploads_.find<Upload>(tex)) return up;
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
    uploads_.bind(tex, up);
    tex->dropImage(); // the premultiplied copy above is all drawing needs
    return up;
}

// --- drawing -------------------------------------------------------------------------

void SoftRenderer::toCorners(const Vertex* v, int count, float texW, float texH)
{
    const PixelMap& m = frames_.top().map;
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
    // The allowed error grows with the coordinate: about 0.001 near zero and 0.1 at 99. All four
    // colours must be identical too, because a gradient over two triangles need not match one
    // drawn over the whole quad.
    return near(d.x, a.x + c.x - b.x) && near(d.y, a.y + c.y - b.y) && near(d.u, a.u + c.u - b.u) &&
           near(d.v, a.v + c.v - b.v) && a.color == b.color && a.color == c.color && a.color == d.color;
}

void SoftRenderer::drawMesh(const soft::Picture* pic, const int* indices, int indexCount, int count, soft::Blend blend)
{
    const Canvas& f = canvas_;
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
        // A picture that cannot be had draws nothing, where going on with a null picture would
        // fill the shape with flat colour.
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
    const Canvas& f = canvas_;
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
    const PixelMap& m = frames_.top().map;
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
    soft::fillConvex(*canvas_.surface, canvas_.clip, quad, 4, &up->picture, blendOf(mode));
}

void SoftRenderer::setClip(const Rect* designRect)
{
    if (frames_.setClip(designRect)) useTop();
}

// --- render targets --------------------------------------------------------------------

RenderTarget* SoftRenderer::pushTarget(const Rect& area)
{
    const TargetSize size = sizeTarget(area, frames_.screen().map.scale, kMaxTargetSide);
    const int w = size.w, h = size.h;
    Target* t = targets_.reuse(w, h);
    if (!t) {
        t = new Target();
        t->px.assign((size_t)(w + 2) * (size_t)(h + 2), 0);
        uint32_t* inside = t->px.data() + (w + 2) + 1;
        t->surface = soft::Surface{inside, w, h, w + 2};
        t->picture = soft::Picture{inside, w, h, w + 2};
        t->pixman = wrap(inside, w, h, w + 2);
        targets_.add(t, w, h);
    } else {
        std::fill(t->px.begin(), t->px.end(), 0u);
    }
    t->scale = size.scale;
    t->area = size.area;
    frames_.push(t, size); // the area's top left corner is the target's first pixel
    useTop();
    return handleOf(t);
}

void SoftRenderer::popTarget()
{
    if (frames_.pop()) useTop();
}

void SoftRenderer::drawTarget(RenderTarget* handle, const Vertex* v, int count, const int* indices, int indexCount)
{
    auto* t = reinterpret_cast<Target*>(handle);
    if (!t || !v || count <= 0 || t->area.isEmpty()) return;
    if (!targets_.owns(t)) return;
    soft::repeatEdges(t->surface.px, t->surface.w, t->surface.h, t->surface.stride);
    // u, v run over the area, which may end inside the target's last pixel.
    toCorners(v, count, t->area.size.width * t->scale, t->area.size.height * t->scale);
    // What was drawn into a cleared target is premultiplied: it goes down "over".
    drawMesh(&t->picture, indices, indexCount, count, soft::Blend::Over);
    ++drawCalls_;
}

void SoftRenderer::releaseTarget(RenderTarget* handle) { targets_.release(reinterpret_cast<Target*>(handle)); }

// --- reading back ------------------------------------------------------------------------

bool SoftRenderer::savePNG(const std::string& path)
{
    const PixelBox& a = frames_.screen().areaBox;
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
