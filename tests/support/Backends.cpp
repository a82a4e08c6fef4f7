// Every test binary of the desktop build decodes pictures and draws text
// through the SDL backends, as the game itself does: installed before any
// test runs, and back after each game a test plays in-process.
#include "tests/support/Backends.h"

#include "engine/assets/sdl/SdlImageCodec.h"
#include "engine/render/soft/SoftRenderer.h"
#include "engine/text/sdl/SdlFont.h"

eng::Backends offscreenBackends()
{
    eng::Backends b;
    b.makeView = [](const std::string& name) { return eng::makeSoftOffscreenView(name); };
    b.pictures = eng::makeSdlImageCodec();
    b.fonts = eng::makeSdlFonts();
    return b;
}

namespace {

struct InstallBackends {
    InstallBackends()
    {
        eng::Backends b;
        b.pictures = eng::makeSdlImageCodec();
        b.fonts = eng::makeSdlFonts();
        eng::installBackends(std::move(b));
    }
} g_install;

} // namespace
