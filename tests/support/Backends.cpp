#include "tests/support/Backends.h"

#include "engine/assets/sdl/SdlImageCodec.h"
#include "engine/text/sdl/SdlFont.h"

void installTestBackends()
{
    eng::installSdlImageCodec();
    eng::installSdlFonts();
}
