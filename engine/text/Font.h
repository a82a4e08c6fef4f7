// Text, the platform's way: the core lays out lines and boxes (Label) and
// asks the installed font backend for metrics and for each line's pixels.
// SDL_ttf draws them on the desktop, the page's canvas text in the browser.
// With no backend installed labels keep their box and draw nothing.
// Depends on base/Image.
#pragma once

#include "engine/base/Image.h"

#include <memory>
#include <string>

namespace eng {

// One font at one pixel size. Faces stay for the process's life.
class FontFace {
public:
    virtual ~FontFace() = default;
    virtual int lineSkip() = 0;                         // pixels from one baseline to the next
    virtual int textWidth(const std::string& utf8) = 0; // pixels; 0 for empty text
    // One line of text as white glyphs whose alpha is their coverage, in a
    // picture exactly as wide as textWidth and lineSkip high (or the
    // backend's own height for the line); false when nothing could be drawn.
    virtual bool renderLine(const std::string& utf8, Image& out) = 0;
};

class FontBackend {
public:
    virtual ~FontBackend() = default;
    // Which installed font stands in for the one the game names ("Arial",
    // "Arial-BoldMT", a .ttf on the asset path); "" when there is none.
    virtual std::string resolve(const std::string& font) = 0;
    // A face of a resolved font at a pixel size; null when it cannot be opened.
    virtual FontFace* open(const std::string& resolved, int pixelSize) = 0;
};

// The installed backend is the engine's (base/Installed.h): installing one
// hands back the one before; null uninstalls it. Hosts install it with the
// rest of their backends (stage/Backends.h).
std::unique_ptr<FontBackend> installFontBackend(std::unique_ptr<FontBackend> backend);
FontBackend* fontBackend();

} // namespace eng
