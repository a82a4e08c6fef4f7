#include "host/desktop/SoftWindow.h"

#include "engine/base/Log.h"
#include "engine/render/View.h"
#include "engine/render/soft/SoftRenderer.h"

#include <SDL.h>

#include <memory>

namespace {

class SoftWindowView : public eng::View {
public:
    SoftWindowView(const std::string& name, SDL_Window* window) : window_(window) { name_ = name; }
    ~SoftWindowView() override
    {
        if (texture_) SDL_DestroyTexture(texture_);
        if (presenter_) SDL_DestroyRenderer(presenter_);
    }

    bool open()
    {
        // The window's own framebuffer, not one SDL would emulate through
        // OpenGL (on a machine without a GPU that is the very CPU-bound
        // OpenGL the software renderer is here to avoid).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        int w = 0, h = 0;
        if (!pixelSize(w, h)) return false;
        renderer_ = eng::SoftRenderer::create(w, h);
        if (!renderer_) return false;
        renderer_->setPresenter([this](const eng::SoftRenderer& r) { present(r); });
        return true;
    }

    // The window's pixels: its surface's size, which follows every resize.
    eng::Size getFrameSize() const override
    {
        int w = 0, h = 0;
        const_cast<SoftWindowView*>(this)->pixelSize(w, h);
        return eng::Size((float)w, (float)h);
    }

    eng::Renderer* getRenderer() override
    {
        // A resized window draws its next frame at its new size.
        int w = 0, h = 0;
        if (renderer_ && pixelSize(w, h) && !(eng::Size((float)w, (float)h) == renderer_->getOutputSize()))
            renderer_->resize(w, h);
        return renderer_.get();
    }

private:
    bool pixelSize(int& w, int& h)
    {
        if (!presenter_) {
            if (SDL_Surface* s = SDL_GetWindowSurface(window_)) {
                w = s->w;
                h = s->h;
                return w > 0 && h > 0;
            }
            // No framebuffer from this video driver: SDL's software renderer shows the frames.
            presenter_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            if (!presenter_) return false;
        }
        return SDL_GetRendererOutputSize(presenter_, &w, &h) == 0 && w > 0 && h > 0;
    }

    void present(const eng::SoftRenderer& r)
    {
        const eng::Size size = r.getOutputSize();
        const int w = (int)size.width, h = (int)size.height;
        if (!presenter_) {
            SDL_Surface* s = SDL_GetWindowSurface(window_);
            if (!s || s->w != w || s->h != h) return; // resized meanwhile: the next frame fits
            SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, r.pixels(), r.pixelStride() * 4, s->format->format,
                              s->pixels, s->pitch);
            SDL_UpdateWindowSurface(window_);
            return;
        }
        if (texture_ && (textureW_ != w || textureH_ != h)) {
            SDL_DestroyTexture(texture_);
            texture_ = nullptr;
        }
        if (!texture_) {
            texture_ = SDL_CreateTexture(presenter_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
            textureW_ = w;
            textureH_ = h;
            if (!texture_) return;
        }
        SDL_UpdateTexture(texture_, nullptr, r.pixels(), r.pixelStride() * 4);
        SDL_RenderCopy(presenter_, texture_, nullptr, nullptr);
        SDL_RenderPresent(presenter_);
    }

    SDL_Window* window_ = nullptr; // not owned
    std::unique_ptr<eng::SoftRenderer> renderer_;
    SDL_Renderer* presenter_ = nullptr; // only without a window surface
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
};

} // namespace

eng::View* makeSoftWindowView(const std::string& name, SDL_Window* window)
{
    if (!window) return nullptr;
    auto* v = new SoftWindowView(name, window);
    if (!v->open()) {
        eng::logWrite(eng::LogLevel::Error, "render", "the software renderer cannot show the window: %s",
                      SDL_GetError());
        delete v;
        return nullptr;
    }
    v->autorelease();
    return v;
}
