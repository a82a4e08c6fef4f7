// Text labels: lines laid out here, each line's pixels from the installed
// font backend, composed into one picture the size of the text box.
#include "engine/scene/Label.h"

#include "engine/assets/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/text/Font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace eng {

namespace {

constexpr int kMaxBox = 4096; // pixels a side; larger boxes are cut to it

// Splits at "\n"; with a box width, also wraps at spaces (a word wider than
// the box stays whole on its own line).
std::vector<std::string> layoutLines(FontFace* f, const std::string& text, float boxWidth)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (boxWidth <= 0 || f->textWidth(para) <= boxWidth) {
            lines.push_back(para);
        } else {
            std::string line;
            size_t p = 0;
            while (p < para.size()) {
                size_t sp = para.find(' ', p);
                std::string word = para.substr(p, sp == std::string::npos ? std::string::npos : sp - p);
                std::string trial = line.empty() ? word : line + " " + word;
                if (!line.empty() && f->textWidth(trial) > boxWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = trial;
                }
                if (sp == std::string::npos) break;
                p = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

} // namespace

std::string Label::resolveFontPath(const std::string& font)
{
    FontBackend* fonts = fontBackend();
    return fonts ? fonts->resolve(font) : std::string();
}

// --- the label ---------------------------------------------------------------------------

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float size, const Size& dimensions,
                                   TextHAlignment h, TextVAlignment v)
{
    Label* l = new Label();
    l->text_ = text;
    l->font_ = font;
    l->fontSize_ = std::isfinite(size) ? std::clamp(size, 1.0f, 512.0f) : 12.0f;
    l->dimensions_ = Size(std::isfinite(dimensions.width) ? std::max(0.0f, dimensions.width) : 0,
                          std::isfinite(dimensions.height) ? std::max(0.0f, dimensions.height) : 0);
    l->hAlign_ = h;
    l->vAlign_ = v;
    l->rebuild();
    l->autorelease();
    return l;
}

Label::~Label() = default;

void Label::setString(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void Label::setTextColor(const Color4B& c) { textColor_ = c; }

void Label::rebuild()
{
    texture_ = RefPtr<Texture>();
    Size box = dimensions_;
    const std::string path = resolveFontPath(font_);
    FontBackend* fonts = fontBackend();
    FontFace* f = path.empty() || !fonts ? nullptr : fonts->open(path, (int)std::lround(fontSize_));
    if (!f || text_.empty()) {
        setContentSize(box);
        return;
    }
    // Lines, box and places come from the face at the design size, so the
    // label keeps one size at every density; only the pixels are drawn at the
    // output's density, by a face that many times larger.
    std::vector<std::string> lines = layoutLines(f, text_, dimensions_.width);
    const int lineSkip = std::max(1, f->lineSkip());
    int textW = 0;
    for (const auto& l : lines) textW = std::max(textW, f->textWidth(l));
    const int textH = lineSkip * (int)lines.size();
    if (box.width <= 0) box.width = (float)textW;
    if (box.height <= 0) box.height = (float)textH;
    setContentSize(box);

    int density = TextureCache::getInstance()->getDensity();
    FontFace* pf = f;
    if (density > 1) {
        pf = fonts->open(path, (int)std::lround(fontSize_ * density));
        if (!pf || (int)std::ceil(box.width * density) > kMaxBox || (int)std::ceil(box.height * density) > kMaxBox) {
            pf = f;
            density = 1;
        }
    }
    const int w = std::min(kMaxBox, (int)std::ceil(box.width * density));
    const int h = std::min(kMaxBox, (int)std::ceil(box.height * density));
    if (w <= 0 || h <= 0) return;

    Image s;
    if (!s.allocate(w, h)) return;
    // Clear white, not clear black, so filtering at glyph edges never pulls in black.
    for (size_t i = 0; i < s.pixels.size(); i += 4) s.pixels[i] = s.pixels[i + 1] = s.pixels[i + 2] = 255;
    const int boxH = std::min(kMaxBox, (int)std::ceil(box.height));
    int y = 0;
    if (vAlign_ == TextVAlignment::CENTER) y = (boxH - textH) / 2;
    else if (vAlign_ == TextVAlignment::BOTTOM) y = boxH - textH;
    Image ls;
    for (const auto& line : lines) {
        if (!line.empty() && pf->renderLine(line, ls)) {
            int x = 0;
            if (hAlign_ == TextHAlignment::CENTER) x = (w - ls.width) / 2;
            else if (hAlign_ == TextHAlignment::RIGHT) x = w - ls.width;
            // Copied, not blended: the box is clear and the glyphs keep their own
            // alpha. Lines wider or taller than the box are cut at its edges.
            const int x0 = std::max(0, x), x1 = std::min(w, x + ls.width);
            for (int row = 0; row < ls.height && x1 > x0; ++row) {
                const int dy = y * density + row;
                if (dy < 0 || dy >= h) continue;
                std::memcpy(s.at(x0, dy), ls.at(x0 - x, row), (size_t)(x1 - x0) * 4);
            }
        }
        y += lineSkip;
    }
    texture_ = RefPtr<Texture>(Texture::createFromImage(std::move(s), "label", density));
}

void Label::draw(Renderer& r, const Affine& toWorld, float opacity)
{
    if (!texture_) return;
    const Color3B& c = getColor();
    Color4B col((uint8_t)(c.r * textColor_.r / 255), (uint8_t)(c.g * textColor_.g / 255),
                (uint8_t)(c.b * textColor_.b / 255),
                (uint8_t)std::lround(std::clamp(opacity, 0.0f, 1.0f) * textColor_.a));
    r.drawQuad(texture_.get(), toWorld, getContentSize(), col, false, false, BlendMode::Normal);
}

} // namespace eng
