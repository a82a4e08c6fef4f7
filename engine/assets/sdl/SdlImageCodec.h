// The desktop's picture codec: SDL2_image.
#pragma once

namespace eng {

// Installs SDL2_image as the engine's picture codec (once; later calls do nothing).
void installSdlImageCodec();

} // namespace eng
