// Where the game is drawn: a window, a canvas or an offscreen surface, made by
// the host through the factory it installs, and the pixel format the game
// asks of it. The stage holds the view the game made; every backend's view
// is one of these over its renderer (render/OwnedRendererView.h).
// Depends on base/ and render/Renderer.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <functional>
#include <string>

namespace eng {

class Renderer;

struct ContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

class View : public Ref {
public:
    using Factory = std::function<View*(const std::string& name)>;
    static Factory setFactory(Factory f);         // the host's way of making views; gives back the one before
    static View* create(const std::string& name); // null without a factory
    static void setContextAttrs(const ContextAttrs& a);
    static ContextAttrs getContextAttrs();

    const std::string& getName() const { return name_; }
    virtual Size getFrameSize() const = 0; // real pixels
    virtual Renderer* getRenderer() = 0;   // may be null (no drawing)

protected:
    std::string name_;
};

} // namespace eng
