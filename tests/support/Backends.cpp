/*
 * Each call builds its own codec and fonts; one function returns the set to its caller, the other
 * moves it into the engine.
 */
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

void installTestBackends()
{
    // makeView keeps its default here, unlike in offscreenBackends().
    eng::Backends b;
    b.pictures = eng::makeSdlImageCodec();
    b.fonts = eng::makeSdlFonts();
    eng::installBackends(std::move(b));
}
