// The desktop's picture codec: SDL2_image.
#pragma once

#include "engine/assets/ImageCodec.h"

#include <memory>

struct SDL_Surface;

namespace eng {

// Copies any SDL surface into an Image (RGBA) and frees the surface; the
// font backend turns its rendered lines into Images the same way.
bool imageFromSurface(SDL_Surface* s, Image& out);

// SDL2_image as a picture codec, for a host's backends (stage/Backends.h).
std::unique_ptr<ImageCodec> makeSdlImageCodec();

} // namespace eng
