// A view that owns its renderer and whose frame is the renderer's output:
// what every offscreen backend hands the stage. Depends on
// render/Renderer, render/View.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/View.h"

#include <memory>
#include <string>

namespace eng {

template <class R>
class OwnedRendererView : public View {
public:
    OwnedRendererView(const std::string& name, std::unique_ptr<R> r) : renderer_(std::move(r)) { name_ = name; }
    Size getFrameSize() const override { return renderer_ ? renderer_->getOutputSize() : Size(); }
    Renderer* getRenderer() override { return renderer_.get(); }

    // The view, autoreleased like every create; null without a renderer.
    static View* create(const std::string& name, std::unique_ptr<R> r)
    {
        if (!r) return nullptr;
        View* v = new OwnedRendererView(name, std::move(r));
        v->autorelease();
        return v;
    }

private:
    std::unique_ptr<R> renderer_;
};

} // namespace eng
