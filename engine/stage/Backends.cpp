/*
 * Swaps in each part through its own installer and gathers what each returns, so passing the
 * result back in restores the earlier set.
 */
#include "engine/stage/Backends.h"

namespace eng {

Backends installBackends(Backends backends)
{
    Backends before;
    before.makeView = View::setFactory(std::move(backends.makeView));
    before.audio = Audio::install(std::move(backends.audio));
    before.pictures = installImageCodec(std::move(backends.pictures));
    before.fonts = installFontBackend(std::move(backends.fonts));
    return before;
}

} // namespace eng
