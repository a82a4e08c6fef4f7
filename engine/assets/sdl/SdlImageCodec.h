// The desktop's picture codec: SDL2_image.
#pragma once

struct SDL_Surface;

namespace eng {

struct Image;

// Copies any SDL surface into an Image (RGBA) and frees the surface; the
// font backend turns its rendered lines into Images the same way.
bool imageFromSurface(SDL_Surface* s, Image& out);

// Installs SDL2_image as the engine's picture codec (once; later calls do nothing).
void installSdlImageCodec();

} // namespace eng
