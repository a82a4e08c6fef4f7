// What a host hands the engine to run on, in one structure and installed in
// one call: how the game's view is made, the sound, the picture codec and
// the fonts. One rule for every part: installBackends makes them the
// engine's, and hands back what was installed before, which is the caller's
// from then on (the hosts put it back when the game ends, so a test binary's
// own codec and fonts outlive the games it plays). A part left empty means
// no drawing, silence, the placeholder for every picture, labels that keep
// their box and draw nothing.
// Depends on render/View, audio/Audio, assets/ImageCodec, text/Font.
#pragma once

#include "engine/assets/ImageCodec.h"
#include "engine/audio/Audio.h"
#include "engine/render/View.h"
#include "engine/text/Font.h"

#include <memory>

namespace eng {

struct Backends {
    View::Factory makeView;               // the window, canvas or offscreen surface
    std::unique_ptr<Audio> audio;         // the sound device, or the trace's recorder
    std::unique_ptr<ImageCodec> pictures; // decodes picture files
    std::unique_ptr<FontBackend> fonts;   // draws text
};

Backends installBackends(Backends backends);

} // namespace eng
