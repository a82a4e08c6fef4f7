// The browser's picture decoder behind the codec interface. The page decodes
// every picture before the game starts (createImageBitmap, off the main
// thread where the browser can) and keeps the bitmaps by file path; a load
// then only copies a bitmap's pixels out. Pictures embedded in particle
// files are decoded by the page too, found again by a hash of their bytes.
// Depends on assets/ImageCodec and the page's loader (host/web/page).
#pragma once

namespace eng {

void installWebImageCodec();

} // namespace eng
