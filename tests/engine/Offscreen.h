// The two offscreen renderers the engine's drawing tests run on: SDL's
// software renderer and our own software backend. An Offscreen is a
// renderer that hands every call to the chosen backend and reads its pixels
// back, so a drawing test reads the same on both:
//
//   class MyTest : public ::testing::TestWithParam<enginetest::Backend> {};
//   TEST_P(MyTest, ...) { auto r = enginetest::Offscreen::create(GetParam()); r->beginFrame(...); r->pixelAt(x, y); }
//   INSTANTIATE_TEST_SUITE_P(Backends, MyTest, enginetest::kBackends, enginetest::backendName);
#pragma once

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/soft/SoftRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace enginetest {

enum class Backend { Sdl, Soft };

inline const auto kBackends = ::testing::Values(Backend::Sdl, Backend::Soft);

inline std::string backendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::Sdl ? "Sdl" : "Soft";
}

class Offscreen : public eng::Renderer {
public:
    // Null when the backend cannot make a frame of that size.
    static std::unique_ptr<Offscreen> create(Backend b, int width = 1024, int height = 768)
    {
        std::unique_ptr<Offscreen> o(new Offscreen());
        if (b == Backend::Sdl) {
            o->sdl_ = eng::SdlRenderer::createOffscreen(width, height);
            o->r_ = o->sdl_.get();
        } else {
            o->soft_ = eng::SoftRenderer::create(width, height);
            o->r_ = o->soft_.get();
        }
        if (!o->r_) return nullptr;
        return o;
    }

    // A pixel of the frame (x right, y down).
    eng::Color4B pixelAt(int x, int y) { return sdl_ ? sdl_->pixelAt(x, y) : soft_->pixelAt(x, y); }
    int drawCallsThisFrame() const { return sdl_ ? sdl_->drawCallsThisFrame() : soft_->drawCallsThisFrame(); }
    size_t uploadedTextures() const { return sdl_ ? sdl_->uploadedTextures() : soft_->uploadedTextures(); }
    void setDesignSize(const eng::Size& s)
    {
        if (sdl_) sdl_->setDesignSize(s);
        else soft_->setDesignSize(s);
    }

    void beginFrame(const eng::Color4B& c) override { r_->beginFrame(c); }
    void endFrame() override { r_->endFrame(); }
    void drawTriangles(eng::Texture* t, const eng::Vertex* v, int n, const int* i, int ni, eng::BlendMode m) override
    {
        r_->drawTriangles(t, v, n, i, ni, m);
    }
    void drawQuad(eng::Texture* t, const eng::Affine& a, const eng::Size& s, const eng::Color4B& c, bool fx, bool fy,
                  eng::BlendMode m) override
    {
        r_->drawQuad(t, a, s, c, fx, fy, m);
    }
    void setClip(const eng::Rect* c) override { r_->setClip(c); }
    eng::RenderTarget* pushTarget(const eng::Rect& area) override { return r_->pushTarget(area); }
    void popTarget() override { r_->popTarget(); }
    void drawTarget(eng::RenderTarget* t, const eng::Vertex* v, int n, const int* i, int ni) override
    {
        r_->drawTarget(t, v, n, i, ni);
    }
    void releaseTarget(eng::RenderTarget* t) override { r_->releaseTarget(t); }
    bool savePNG(const std::string& path) override { return r_->savePNG(path); }
    eng::Size getOutputSize() const override { return r_->getOutputSize(); }

private:
    Offscreen() = default;
    std::unique_ptr<eng::SdlRenderer> sdl_;
    std::unique_ptr<eng::SoftRenderer> soft_;
    eng::Renderer* r_ = nullptr;
};

} // namespace enginetest
