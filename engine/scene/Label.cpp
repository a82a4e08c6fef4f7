// Text labels rendered with SDL_ttf into a texture the size of the text box.
#include "engine/scene/Label.h"

#include "engine/assets/Assets.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cmath>
#include <map>
#include <sys/stat.h>
#include <vector>

namespace eng {

// --- fonts ---------------------------------------------------------------------------

namespace {

// Metric-compatible stand-ins for the system font the game names, best first.
constexpr const char* kRegularFonts[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr const char* kBoldFonts[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};
constexpr int kMaxBox = 4096;   // pixels a side; larger boxes are cut to it

bool fileExists(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower((unsigned char)s[s.size() - n + i]) != suffix[i]) return false;
    }
    return true;
}

bool containsNoCase(const std::string& s, const char* word) {
    std::string lower(s);
    for (char& c : lower) c = (char)std::tolower((unsigned char)c);
    return lower.find(word) != std::string::npos;
}

TTF_Font* openFont(const std::string& path, int size) {
    // Open fonts stay for the process's life (never destroyed, so still
    // reachable when leak checkers look at exit).
    static auto& fonts = *new std::map<std::pair<std::string, int>, TTF_Font*>();
    auto key = std::make_pair(path, size);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logWrite(LogLevel::Warn, "label", "no font engine: %s", TTF_GetError());
        return fonts[key] = nullptr;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) logWrite(LogLevel::Warn, "label", "cannot open font %s: %s", path.c_str(), TTF_GetError());
    return fonts[key] = f;
}

int textWidth(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Splits at "\n"; with a box width, also wraps at spaces (a word wider than
// the box stays whole on its own line).
std::vector<std::string> layoutLines(TTF_Font* f, const std::string& text, float boxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (boxWidth <= 0 || textWidth(f, para) <= boxWidth) {
            lines.push_back(para);
        } else {
            std::string line;
            size_t p = 0;
            while (p < para.size()) {
                size_t sp = para.find(' ', p);
                std::string word = para.substr(p, sp == std::string::npos ? std::string::npos : sp - p);
                std::string trial = line.empty() ? word : line + " " + word;
                if (!line.empty() && textWidth(f, trial) > boxWidth) {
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

std::string Label::resolveFontPath(const std::string& font) {
    static std::map<std::string, std::string> resolved;
    auto it = resolved.find(font);
    if (it != resolved.end()) return it->second;
    std::string path;
    if (endsWith(font, ".ttf") || endsWith(font, ".otf")) {
        path = Assets::fullPath(font);
        if (path.empty() && !font.empty() && font[0] == '/' && fileExists(font)) path = font;
    }
    if (path.empty()) {
        const bool bold = containsNoCase(font, "bold");
        for (const char* p : bold ? kBoldFonts : kRegularFonts) {
            if (fileExists(p)) { path = p; break; }
        }
        if (path.empty()) {
            for (const char* p : kRegularFonts) if (fileExists(p)) { path = p; break; }
        }
        if (path.empty()) logWrite(LogLevel::Warn, "label", "no font installed for %s", font.c_str());
    }
    resolved[font] = path;
    return path;
}

// --- the label ---------------------------------------------------------------------------

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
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

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void Label::setTextColor(const Color4B& c) { textColor_ = c; }

void Label::rebuild() {
    texture_ = RefPtr<Texture>();
    Size box = dimensions_;
    const std::string path = resolveFontPath(font_);
    TTF_Font* f = path.empty() ? nullptr : openFont(path, (int)std::lround(fontSize_));
    if (!f || text_.empty()) {
        setContentSize(box);
        return;
    }
    std::vector<std::string> lines = layoutLines(f, text_, dimensions_.width);
    const int lineSkip = std::max(1, TTF_FontLineSkip(f));
    int textW = 0;
    for (const auto& l : lines) textW = std::max(textW, textWidth(f, l));
    const int textH = lineSkip * (int)lines.size();
    if (box.width <= 0) box.width = (float)textW;
    if (box.height <= 0) box.height = (float)textH;
    const int w = std::min(kMaxBox, (int)std::ceil(box.width));
    const int h = std::min(kMaxBox, (int)std::ceil(box.height));
    setContentSize(box);
    if (w <= 0 || h <= 0) return;

    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
    int y = 0;
    if (vAlign_ == TextVAlignment::CENTER) y = (h - textH) / 2;
    else if (vAlign_ == TextVAlignment::BOTTOM) y = h - textH;
    const SDL_Color white{255, 255, 255, 255};
    for (const auto& line : lines) {
        if (!line.empty()) {
            SDL_Surface* ls = TTF_RenderUTF8_Blended(f, line.c_str(), white);
            if (ls) {
                int x = 0;
                if (hAlign_ == TextHAlignment::CENTER) x = (w - ls->w) / 2;
                else if (hAlign_ == TextHAlignment::RIGHT) x = w - ls->w;
                SDL_Rect dst{x, y, ls->w, ls->h};
                // Copied, not blended: the box is clear and the glyphs keep their own alpha.
                SDL_SetSurfaceBlendMode(ls, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(ls, nullptr, s, &dst);
                SDL_FreeSurface(ls);
            }
        }
        y += lineSkip;
    }
    texture_ = RefPtr<Texture>(Texture::createFromSurface(s, "label"));
}

void Label::draw(Renderer& r, const Affine& toWorld, float opacity) {
    if (!texture_) return;
    const Color3B& c = getColor();
    Color4B col((uint8_t)(c.r * textColor_.r / 255), (uint8_t)(c.g * textColor_.g / 255),
                (uint8_t)(c.b * textColor_.b / 255),
                (uint8_t)std::lround(std::clamp(opacity, 0.0f, 1.0f) * textColor_.a));
    r.drawQuad(texture_.get(), toWorld, getContentSize(), col, false, false, BlendMode::Normal);
}

} // namespace eng
