// Every test binary of the desktop build decodes pictures and draws text
// through the SDL backends, as the game itself does; installed before any
// test runs.
#include "engine/assets/sdl/SdlImageCodec.h"
#include "engine/text/sdl/SdlFont.h"

namespace {

struct InstallBackends {
    InstallBackends()
    {
        eng::installSdlImageCodec();
        eng::installSdlFonts();
    }
} g_install;

} // namespace
