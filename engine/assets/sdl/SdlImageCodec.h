// The desktop's picture codec: SDL2_image.
#pragma once

#include "engine/assets/ImageCodec.h"

#include <memory>
#include <string>

struct SDL_Surface;

namespace eng {

// Copies any SDL surface into an Image (RGBA) and frees the surface; the
// font backend turns its rendered lines into Images the same way.
bool imageFromSurface(SDL_Surface* s, Image& out);

// Writes a surface as a PNG file. A regular file (or none yet) is written
// beside the target and renamed over it, so a failed write leaves no half
// file; anything else (a device such as /dev/null, a pipe) is written in
// place, never replaced. False, with a warning, when it cannot be written.
bool saveSurfacePNG(SDL_Surface* s, const std::string& path);

// SDL2_image as a picture codec, for a host's backends (stage/Backends.h).
std::unique_ptr<ImageCodec> makeSdlImageCodec();

} // namespace eng
