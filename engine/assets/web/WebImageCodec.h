// The browser's picture decoder behind the codec interface. The page decodes
// every picture before the game starts (createImageBitmap and a 2D canvas,
// in workers where the browser has them) and keeps their straight RGBA
// pixels by file path; a load then only copies them in. Pictures embedded in
// particle files are decoded by the page too, found again by a hash of their
// bytes.
// Depends on assets/ImageCodec and the page's loader (host/web/page).
#pragma once

#include "engine/assets/ImageCodec.h"

#include <memory>

namespace eng {

// The page's decoded pictures as a picture codec, for the browser host's
// backends (stage/Backends.h).
std::unique_ptr<ImageCodec> makeWebImageCodec();

} // namespace eng
