// The JavaScript inside EM_JS and EM_ASM is not C++ and reflowing it breaks it, so this
// file keeps its own layout.
// clang-format off
// Canvas text as font faces.
#include "engine/text/web/WebFont.h"

#include "engine/base/Log.h"
#include "engine/text/Font.h"

#include <emscripten.h>

#include <cctype>
#include <map>
#include <string>

namespace eng {

namespace {

// Vertical metrics as SDL_ttf rounds them (ascent and the ascent-to-descent
// height rounded up, the line skip from the font's own line height), from the
// metrics the loader read out of the font file; 0 when the family is unknown.
EM_JS(int, mp_font_metric, (const char* family, int px, int which), {
    var m = Module.mpFonts && Module.mpFonts[UTF8ToString(family)];
    if (!m) return 0;
    var s = px / m.unitsPerEm;
    if (which == 0) return Math.ceil(m.ascender * s - 1e-6);
    if (which == 1) return Math.ceil((m.ascender - m.descender) * s - 1e-6);
    return Math.ceil((m.ascender - m.descender + m.lineGap) * s - 1e-6);
});

EM_JS(void, mp_font_select, (const char* family, int px), {
    var c = Module.mpTextCanvas;
    if (!c) {
        c = Module.mpTextCanvas = document.createElement('canvas');
        c.width = c.height = 1;
        Module.mpTextContext = c.getContext('2d', {willReadFrequently: true});
    }
    Module.mpTextFont = px + 'px "' + UTF8ToString(family) + '"';
    Module.mpTextContext.font = Module.mpTextFont;
});

EM_JS(int, mp_text_width, (const char* text), {
    return Math.ceil(Module.mpTextContext.measureText(UTF8ToString(text)).width - 1e-6);
});

// White glyphs on clear pixels into `out` (w x h RGBA), the baseline at `ascent`.
EM_JS(void, mp_text_render, (const char* text, int w, int h, int ascent, uint8_t* out), {
    var c = Module.mpTextCanvas;
    if (c.width < w || c.height < h) {
        c.width = Math.max(c.width, w);
        c.height = Math.max(c.height, h);
    }
    var g = Module.mpTextContext;
    g.font = Module.mpTextFont;   // resizing a canvas resets its state
    g.clearRect(0, 0, w, h);
    g.fillStyle = '#fff';
    g.textBaseline = 'alphabetic';
    g.textAlign = 'left';
    g.fillText(UTF8ToString(text), 0, ascent);
    var d = g.getImageData(0, 0, w, h).data;
    // Coverage is alpha; the colour is white wherever anything was drawn.
    for (var i = 0; i < d.length; i += 4) { d[i] = d[i + 1] = d[i + 2] = 255; }
    HEAPU8.set(d, out);
});

class WebFace : public FontFace {
public:
    WebFace(const std::string& family, int px)
        : family_(family), px_(px), ascent_(mp_font_metric(family.c_str(), px, 0)),
          height_(mp_font_metric(family.c_str(), px, 1)), lineSkip_(mp_font_metric(family.c_str(), px, 2)) {}
    int lineSkip() override { return lineSkip_; }
    int textWidth(const std::string& s) override {
        if (s.empty()) return 0;
        mp_font_select(family_.c_str(), px_);
        return mp_text_width(s.c_str());
    }
    bool renderLine(const std::string& s, Image& out) override {
        out = Image();
        const int w = textWidth(s);
        if (w <= 0 || height_ <= 0 || !out.allocate(w, height_)) return false;
        mp_text_render(s.c_str(), w, height_, ascent_, out.pixels.data());
        return true;
    }

private:
    std::string family_;
    int px_;
    int ascent_, height_, lineSkip_;
};

bool containsNoCase(const std::string& s, const char* word) {
    std::string lower(s);
    for (char& c : lower) c = (char)std::tolower((unsigned char)c);
    return lower.find(word) != std::string::npos;
}

class WebFonts : public FontBackend {
public:
    // Liberation Sans, metric-compatible with the Arial the game names; any
    // other name, a .ttf on the asset path included, gets it too.
    std::string resolve(const std::string& font) override {
        const char* family = containsNoCase(font, "bold") ? "Liberation Sans Bold" : "Liberation Sans";
        if (mp_font_metric(family, 16, 2) > 0) return family;
        if (mp_font_metric("Liberation Sans", 16, 2) > 0) return "Liberation Sans";
        logWrite(LogLevel::Warn, "label", "no font loaded for %s", font.c_str());
        return "";
    }
    FontFace* open(const std::string& family, int px) override {
        if (family.empty() || px <= 0) return nullptr;
        auto key = std::make_pair(family, px);
        auto it = faces_.find(key);
        if (it != faces_.end()) return it->second;
        return faces_[key] = new WebFace(family, px);
    }

    ~WebFonts() override {
        for (auto& face : faces_) delete face.second;
    }

private:
    std::map<std::pair<std::string, int>, FontFace*> faces_;
};

} // namespace

std::unique_ptr<FontBackend> makeWebFonts() { return std::make_unique<WebFonts>(); }

} // namespace eng
