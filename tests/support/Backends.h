// The desktop's backends for tests and benchmarks. Every test binary decodes
// pictures and draws text through SDL's picture codec and fonts, as the game
// itself does: its main (TestMain.cpp) and the benchmarks' install them
// before anything runs. A script run in-process takes offscreenBackends():
// an offscreen view (our software renderer) with the same codec and fonts,
// as the game's own script host has them.
#pragma once

#include "engine/stage/Backends.h"

eng::Backends offscreenBackends();
void installTestBackends();
