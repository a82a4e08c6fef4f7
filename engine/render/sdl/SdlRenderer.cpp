// SDL2 renderer backend (window and offscreen) and the views built on it.
#include "engine/render/sdl/SdlRenderer.h"

#include "engine/assets/TextureCache.h"
#include "engine/assets/sdl/SdlImageCodec.h"
#include "engine/base/Log.h"
#include "engine/render/OwnedRendererView.h"
#include "engine/render/View.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace eng {

// --- types -------------------------------------------------------------------------

class RenderTarget {
public:
    // Null when SDL could not make the texture; pushTarget still returns such a target so that
    // pushes and pops stay paired, and drawTarget skips it.
    SDL_Texture* tex = nullptr; // a target texture of the renderer
    int w = 0, h = 0;           // its pixels
    // drawTarget needs this to work out which part of the texture the area really fills.
    float scale = 1;            // pixels per design unit it was made for
    Rect area;                  // the design units it covers
};

struct SdlRenderer::Upload : BoundUpload {
    SDL_Texture* sdl = nullptr;
    ~Upload() override
    {
        if (sdl) SDL_DestroyTexture(sdl);
    }
};

namespace {

// Blends as source + destination * (1 - source alpha), for colours already multiplied by alpha.
// Half-transparent red is (128, 0, 0, 128); over white it gives red 128 + 127 = 255 and green 0 +
// 127 = 127.
SDL_BlendMode premultipliedBlend()
{
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Both SDL modes multiply the source colour by its alpha themselves, so they expect plain colours,
// unlike premultipliedBlend.
SDL_BlendMode sdlBlend(BlendMode m) { return m == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

} // namespace

// --- creation ----------------------------------------------------------------------

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height)
{
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface_) {
        logWrite(LogLevel::Error, "render", "no offscreen surface: %s", SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        logWrite(LogLevel::Error, "render", "no software renderer: %s", SDL_GetError());
        return nullptr;
    }
    r->design_ = Size((float)width, (float)height);
    r->software_ = true;
    // The software renderer knows no custom blend modes; targets then blend plainly.
    r->premultipliedOk_ = false;
    return r;
}

namespace {

// OpenGL that Mesa draws on the CPU names itself so in GL_RENDERER.
bool openGlIsSoftware(const char* rendererName)
{
    // Compares only the first six letters, so names such as "opengles2" pass too. For other
    // backends there is no OpenGL context to question.
    if (std::strncmp(rendererName, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    // When the driver gives no name, it is counted as hardware.
    if (!name) return false;
    const std::string n = reinterpret_cast<const char*>(name);
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"})
        if (n.find(cpu) != std::string::npos) return true;
    return false;
}

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync, bool gpuOnly)
{
    if (!window) return nullptr;
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->window_ = window;
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    r->renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (!r->renderer_)
        r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!r->renderer_) {
        logWrite(LogLevel::Error, "render", "no renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r->renderer_, &info) == 0) {
        r->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        r->softwareGl_ = openGlIsSoftware(info.name);
        r->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        logWrite(LogLevel::Debug, "render", "SDL renderer %s%s", info.name, r->isSoftware() ? " (on the CPU)" : "");
    }
    if (gpuOnly && r->isSoftware()) return nullptr;
    SDL_Texture* probe = SDL_CreateTexture(r->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 4, 4);
    if (probe) {
        r->premultipliedOk_ = SDL_SetTextureBlendMode(probe, premultipliedBlend()) == 0;
        SDL_DestroyTexture(probe);
    }
    return r;
}

SdlRenderer::~SdlRenderer()
{
    // Textures outlive renderers: their uploads go now, before SDL destroys
    // what they hold with the renderer.
    uploads_.clear();
    targets_.freeAll([](RenderTarget* t) {
        if (t->tex) SDL_DestroyTexture(t->tex);
        delete t;
    });
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// --- mapping -----------------------------------------------------------------------

Size SdlRenderer::getOutputSize() const
{
    if (surface_) return Size((float)surface_->w, (float)surface_->h);
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Size((float)w, (float)h);
}

void SdlRenderer::convert(const Vertex* v, int count, float uScale, float vScale, bool premultiply)
{
    const PixelMap& m = frames_.top().map;
    scratch_.resize((size_t)count);
    for (int i = 0; i < count; ++i) {
        SDL_Vertex& o = scratch_[(size_t)i];
        o.position.x = m.ox + v[i].x * m.scale;
        o.position.y = m.oy + (design_.height - v[i].y) * m.scale;
        if (premultiply) {
            o.color.r = (Uint8)(v[i].r * v[i].a / 255);
            o.color.g = (Uint8)(v[i].g * v[i].a / 255);
            o.color.b = (Uint8)(v[i].b * v[i].a / 255);
        } else {
            o.color.r = v[i].r;
            o.color.g = v[i].g;
            o.color.b = v[i].b;
        }
        o.color.a = v[i].a;
        o.tex_coord.x = v[i].u * uScale;
        o.tex_coord.y = v[i].v * vScale;
    }
}

// SDL's software renderer draws a textured quad whose sides are axis-aligned
// as a plain copy with flips, which cannot express a quarter turn: such a quad
// came out mirrored instead of turned. Moving one corner by a hundredth of a
// pixel makes it take the triangle path, which draws it right.
void SdlRenderer::unblockQuarterTurns(std::vector<SDL_Vertex>& q)
{
    // Takes the vertices four at a time as quads, in the corner order Renderer::drawQuad uses. A
    // first edge that is vertical in pixels, from (100, 50) to (100, 150) say, means a quarter
    // turn; a leftover group of fewer than four is not touched.
    for (size_t i = 0; i + 3 < q.size(); i += 4) {
        const SDL_FPoint& a = q[i].position;
        const SDL_FPoint& b = q[i + 1].position;
        if (std::fabs(a.x - b.x) < 0.001f && std::fabs(a.y - b.y) > 0.001f) q[i + 2].position.x += 0.01f;
    }
}

// The frame's pixels (never the letterbox bars), as the frame stack says.
void SdlRenderer::applyClip()
{
    const PixelBox& b = frames_.top().box;
    SDL_Rect px{b.x0, b.y0, b.width(), b.height()};
    SDL_RenderSetClipRect(renderer_, &px);
}

// --- frames --------------------------------------------------------------------------

void SdlRenderer::beginFrame(const Color4B& clear)
{
    drawCalls_ = 0;
    while (frames_.depth() > 1) popTarget();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    const Size out = getOutputSize();
    frames_.beginScreen((int)out.width, (int)out.height, design_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    applyClip();
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(renderer_, nullptr); // the clip keeps it inside the design area
}

void SdlRenderer::endFrame()
{
    while (frames_.depth() > 1) popTarget();
    if (surface_) SDL_RenderFlush(renderer_);
    else SDL_RenderPresent(renderer_);
}

SDL_Texture* SdlRenderer::textureFor(Texture* tex)
{
    if (Upload* up = uploads_.find<Upload>(tex)) return up->sdl;
    const Image& img = tex->image();
    if (img.empty()) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (t && SDL_UpdateTexture(t, nullptr, img.pixels.data(), (int)img.pitch()) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (!t) {
        logWrite(LogLevel::Warn, "render", "cannot upload %s: %s", tex->getName().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    auto* up = new Upload();
    up->sdl = t;
    uploads_.bind(tex, up);
    tex->dropImage(); // SDL keeps its own copy of the pixels
    return t;
}

void SdlRenderer::drawTriangles(Texture* tex, const Vertex* v, int count, const int* indices, int indexCount,
                                BlendMode mode)
{
    if (!v || count <= 0) return;
    SDL_Texture* t = nullptr;
    if (tex) {
        t = textureFor(tex);
        // Going on with a null t would draw the shape in flat colour, since that is what null
        // means to SDL_RenderGeometry.
        if (!t) return;
        SDL_SetTextureBlendMode(t, sdlBlend(mode));
    } else {
        // Without a texture, SDL_RenderGeometry takes its blend mode from the renderer's draw
        // state.
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(mode));
    }
    convert(v, count, 1, 1, false);
    if (t && software_) unblockQuarterTurns(scratch_);
    SDL_RenderGeometry(renderer_, t, scratch_.data(), count, indices, indices ? indexCount : 0);
    ++drawCalls_;
}

void SdlRenderer::drawQuad(Texture* tex, const Affine& toWorld, const Size& size, const Color4B& color, bool flipX,
                           bool flipY, BlendMode mode)
{
    if (!tex || size.width <= 0 || size.height <= 0 || color.a == 0) return;
    // Pictures go through the copy path, which SDL's software renderer draws
    // safely: its triangle rasterizer can read past a large texture when a
    // quad's edges land exactly on pixel borders (seen with full-screen
    // backgrounds). A node transform is rotation and scale, never shear, so a
    // rotated, possibly mirrored rectangle says it all.
    const PixelMap& m = frames_.top().map;
    auto px = [&](float x, float y) {
        Vec2 d = toWorld.apply(Vec2(x, y));
        return Vec2(m.ox + d.x * m.scale, m.oy + (design_.height - d.y) * m.scale);
    };
    Vec2 p00 = px(0, 0), p10 = px(size.width, 0), p01 = px(0, size.height);
    Vec2 ex = p10 - p00, ey = p01 - p00; // the picture's right and up, in pixels
    float w = ex.length(), h = ey.length();
    if (w < 1e-3f || h < 1e-3f) return;
    if (std::fabs(ex.x * ey.x + ex.y * ey.y) > 1e-3f * w * h) { // sheared: only triangles can
        Renderer::drawQuad(tex, toWorld, size, color, flipX, flipY, mode);
        return;
    }
    SDL_Texture* t = textureFor(tex);
    if (!t) return;
    double angle = std::atan2(ex.y, ex.x) * 180.0 / M_PI;
    // Down the picture should be -ey; SDL's rotation turns down into (-sin, cos).
    float sn = std::sin((float)(angle * M_PI / 180.0)), cs = std::cos((float)(angle * M_PI / 180.0));
    bool mirrored = (-ey.x) * (-sn) + (-ey.y) * cs < 0;
    int flip = SDL_FLIP_NONE;
    if (flipX) flip ^= SDL_FLIP_HORIZONTAL;
    if (flipY != mirrored) flip ^= SDL_FLIP_VERTICAL;
    Vec2 c = p00 + ex * 0.5f + ey * 0.5f;
    SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
    SDL_SetTextureBlendMode(t, sdlBlend(mode));
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, color.a);
    SDL_RenderCopyExF(renderer_, t, nullptr, &dst, angle, nullptr, (SDL_RendererFlip)flip);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    ++drawCalls_;
}

void SdlRenderer::setClip(const Rect* designRect)
{
    if (frames_.setClip(designRect)) applyClip();
}

// --- render targets ----------------------------------------------------------------

RenderTarget* SdlRenderer::pushTarget(const Rect& area)
{
    constexpr int kMaxSide = 4096;
    const TargetSize size = sizeTarget(area, frames_.screen().map.scale, kMaxSide);
    const int w = size.w, h = size.h;
    RenderTarget* t = targets_.reuse(w, h);
    if (!t) {
        t = new RenderTarget();
        t->tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        t->w = w;
        t->h = h;
        targets_.add(t, w, h);
        if (!t->tex) logWrite(LogLevel::Warn, "render", "no render target: %s", SDL_GetError());
    }
    t->scale = size.scale;
    t->area = size.area;
    frames_.push(t, size); // the area's top left corner is the target's first pixel
    // Without a texture the drawing still goes somewhere harmless: the screen.
    SDL_SetRenderTarget(renderer_, t->tex);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (t->tex) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
    }
    applyClip();
    return t;
}

void SdlRenderer::popTarget()
{
    if (!frames_.pop()) return;
    auto* below = static_cast<RenderTarget*>(frames_.top().target);
    SDL_SetRenderTarget(renderer_, below ? below->tex : nullptr);
    applyClip();
}

void SdlRenderer::drawTarget(RenderTarget* t, const Vertex* v, int count, const int* indices, int indexCount)
{
    if (!t || !t->tex || !v || count <= 0) return;
    // Drawing into a cleared target leaves colours multiplied by their alpha,
    // so they are put down that way where the backend allows it.
    const bool pre = premultipliedOk_;
    SDL_SetTextureBlendMode(t->tex, pre ? premultipliedBlend() : SDL_BLENDMODE_BLEND);
    if (t->area.isEmpty()) return;
    // Pixel sizes are rounded up, so the area may not fill the texture. At 100.5 units and scale 1
    // the texture is 101 wide and uScale is about 0.995, which puts u = 1 on the area's edge
    // rather than the texture's.
    const float uScale = t->area.size.width * t->scale / (float)t->w;
    const float vScale = t->area.size.height * t->scale / (float)t->h;
    convert(v, count, uScale, vScale, pre);
    SDL_RenderGeometry(renderer_, t->tex, scratch_.data(), count, indices, indices ? indexCount : 0);
    ++drawCalls_;
}

void SdlRenderer::releaseTarget(RenderTarget* t) { targets_.release(t); }

// --- saving --------------------------------------------------------------------------

bool SdlRenderer::saveSurface(SDL_Surface* s, const std::string& path) { return saveSurfacePNG(s, path); }

bool SdlRenderer::savePNG(const std::string& path)
{
    if (surface_) {
        SDL_RenderFlush(renderer_);
        return saveSurface(surface_, path);
    }
    // A window: read back the letterboxed picture and bring it to the design size.
    const PixelMap m = frames_.screen().map;
    SDL_Rect area{(int)m.ox, (int)m.oy, (int)std::lround(design_.width * m.scale),
                  (int)std::lround(design_.height * m.scale)};
    if (area.w <= 0 || area.h <= 0) return false;
    SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!px) return false;
    bool ok = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, px->pixels, px->pitch) == 0;
    SDL_Surface* out = nullptr;
    if (ok && (area.w != (int)design_.width || area.h != (int)design_.height)) {
        out = SDL_CreateRGBSurfaceWithFormat(0, (int)design_.width, (int)design_.height, 32, SDL_PIXELFORMAT_ARGB8888);
        ok = out && SDL_BlitScaled(px, nullptr, out, nullptr) == 0;
    }
    ok = ok && saveSurface(out ? out : px, path);
    if (out) SDL_FreeSurface(out);
    SDL_FreeSurface(px);
    return ok;
}

Color4B SdlRenderer::pixelAt(int x, int y)
{
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color4B(0, 0, 0, 0);
    SDL_RenderFlush(renderer_);
    // Rows are pitch bytes apart, which may be more than width * 4; each pixel takes 4 bytes
    // because the surface is created with 32 bits.
    const Uint32 v = *(const Uint32*)((const uint8_t*)surface_->pixels + y * surface_->pitch + x * 4);
    Color4B c;
    SDL_GetRGBA(v, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// --- views -----------------------------------------------------------------------------

View* makeOffscreenView(const std::string& name, int width, int height)
{
    auto r = SdlRenderer::createOffscreen(width, height);
    // The design size stays 1024 x 768 whatever the surface, so a 2048 x 1536 surface draws the
    // same scene at scale 2.
    if (r) r->setDesignSize(Size(1024, 768));
    return OwnedRendererView<SdlRenderer>::create(name, std::move(r));
}

View* makeWindowView(const std::string& name, SDL_Window* window, bool gpuOnly)
{
    // A renderer that could not be made arrives as null, and create then returns a null view.
    return OwnedRendererView<SdlRenderer>::create(name, SdlRenderer::createForWindow(window, true, gpuOnly));
}

} // namespace eng
