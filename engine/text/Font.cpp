/*
 * Keeps a single process-wide font backend pointer, which it never deletes.
 */
#include "engine/text/Font.h"

namespace eng {

namespace {
FontBackend* gFonts = nullptr;
}

void setFontBackend(FontBackend* backend) { gFonts = backend; }
FontBackend* fontBackend() { return gFonts; }

} // namespace eng
