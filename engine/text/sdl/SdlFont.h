// The desktop's fonts: SDL_ttf over the installed TrueType files (Liberation
// Sans, the metric stand-in for the font the game names, then DejaVu).
#pragma once

#include "engine/text/Font.h"

#include <memory>

namespace eng {

// SDL_ttf as a font backend, for a host's backends (stage/Backends.h).
std::unique_ptr<FontBackend> makeSdlFonts();

} // namespace eng
