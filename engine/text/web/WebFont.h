// Text through the page's canvas 2D text, behind the font interface. The
// page ships Liberation Sans (from Debian's fonts-liberation, copied at build
// time) as web fonts and reads their vertical metrics from the font files,
// so lines are spaced as SDL_ttf spaces them on the desktop. Depends on
// text/Font and the page's loader (host/web/page).
#pragma once

#include "engine/text/Font.h"

#include <memory>

namespace eng {

// The page's text as a font backend, for the browser host's backends (stage/Backends.h).
std::unique_ptr<FontBackend> makeWebFonts();

} // namespace eng
