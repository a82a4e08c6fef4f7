// The SDL2 renderer backend: one code path for a window and for an offscreen
// 1024 x 768 surface (the software renderer, no video driver needed), so what
// tests save as a PNG is what players see.
//
// Design units (y up) map to pixels (y down), letterboxed and centred in a
// window ("show all"), one to one offscreen. Textures upload lazily from the
// texture's surface. Depends on render/Renderer, assets/TextureCache, SDL2.
#pragma once

#include "engine/render/Frames.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureBinding.h"
#include "engine/render/sdl/SdlView.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace eng {

class View;

class SdlRenderer : public Renderer {
public:
    // An offscreen surface of the given pixel size (the design size by default).
    static std::unique_ptr<SdlRenderer> createOffscreen(int width = 1024, int height = 768);
    // Draws into the window (not owned); null when SDL cannot make a renderer
    // for it, or, with gpuOnly, when the one it makes draws on the CPU (SDL's
    // own software renderer, or OpenGL through Mesa's llvmpipe and its kin).
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync = true, bool gpuOnly = false);
    ~SdlRenderer() override;

    void beginFrame(const Color4B& clear) override;
    void endFrame() override;
    void drawTriangles(Texture* tex, const Vertex* v, int count, const int* indices, int indexCount,
                       BlendMode mode) override;
    void setClip(const Rect* designRect) override;
    RenderTarget* pushTarget(const Rect& area) override;
    void popTarget() override;
    void drawTarget(RenderTarget* t, const Vertex* v, int count, const int* indices, int indexCount) override;
    void releaseTarget(RenderTarget* t) override;
    bool savePNG(const std::string& path) override;
    void drawQuad(Texture* tex, const Affine& toWorld, const Size& size, const Color4B& color, bool flipX, bool flipY,
                  BlendMode mode) override;
    Size getOutputSize() const override; // pixels of the window or the surface

    void setDesignSize(const Size& s) { design_ = s; }
    const Size& getDesignSize() const { return design_; }
    bool isOffscreen() const { return surface_ != nullptr; }
    // Drawn on the CPU: SDL's software renderer, or a software OpenGL.
    bool isSoftware() const { return software_ || softwareGl_; }
    // Presents wait for the display's refresh (as far as SDL knows).
    bool hasVsync() const { return vsync_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Draw calls since the last beginFrame (tests check that idle nodes cost nothing).
    int drawCallsThisFrame() const { return drawCalls_; }
    size_t uploadedTextures() const { return uploads_.size(); }
    // A pixel of the offscreen surface (x right, y down); transparent black
    // for a window or outside the surface.
    Color4B pixelAt(int x, int y);

    struct Upload; // one texture's pixels on this renderer

private:
    SdlRenderer() = default;
    SDL_Texture* textureFor(Texture* tex);
    void applyClip();
    void convert(const Vertex* v, int count, float uScale, float vScale, bool premultiply);
    bool saveSurface(SDL_Surface* s, const std::string& path);
    static void unblockQuarterTurns(std::vector<SDL_Vertex>& quads);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;   // not owned
    SDL_Surface* surface_ = nullptr; // offscreen only; owned
    Size design_{1024, 768};
    FrameStack frames_{true}; // rows run down
    TargetPool<RenderTarget> targets_;
    Uploads uploads_;
    std::vector<SDL_Vertex> scratch_; // converted vertices, reused
    bool software_ = false;           // SDL's software renderer draws it
    bool softwareGl_ = false;         // OpenGL, but drawn on the CPU
    bool vsync_ = false;
    bool premultipliedOk_ = false; // custom blend for targets works here
    int drawCalls_ = 0;
};

} // namespace eng
