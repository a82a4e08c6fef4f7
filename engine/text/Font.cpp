/*
 * Keeps the one font backend that labels draw with, delegating storage and replacement to
 * Installed.
 */
#include "engine/text/Font.h"

#include "engine/base/Installed.h"

namespace eng {

std::unique_ptr<FontBackend> installFontBackend(std::unique_ptr<FontBackend> backend)
{
    return Installed<FontBackend>::install(std::move(backend));
}
FontBackend* fontBackend() { return Installed<FontBackend>::get(); }

} // namespace eng
