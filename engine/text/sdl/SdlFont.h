// The desktop's fonts: SDL_ttf over the installed TrueType files (Liberation
// Sans, the metric stand-in for the font the game names, then DejaVu).
#pragma once

namespace eng {

// Installs the SDL_ttf backend as the engine's font backend (once; later
// calls do nothing).
void installSdlFonts();

} // namespace eng
