// Text drawn with a TrueType font. "Arial" (and any unknown name) resolves to
// an installed metric-compatible font: Liberation Sans, then DejaVu Sans.
// Without any font the label is empty and draws nothing.
#pragma once

#include "engine/assets/TextureCache.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    // dimensions (0, 0): the box fits the text; "\n" breaks lines.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float size,
                                       const Size& dimensions = Size(0, 0), TextHAlignment h = TextHAlignment::LEFT,
                                       TextVAlignment v = TextVAlignment::TOP);
    ~Label() override;
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(const Color4B& c);

    void draw(Renderer& r, const Affine& toWorld, float opacity) override;
    const char* dumpKind() const override { return "Label"; }

    static std::string resolveFontPath(const std::string& font); // "" when no font is installed
    Texture* getTexture() const { return texture_.get(); }       // the drawn text; null when none

protected:
    Label() = default;
    void rebuild();
    std::string text_;
    std::string font_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Color4B textColor_;
    RefPtr<Texture> texture_; // the rendered text
};

} // namespace eng
