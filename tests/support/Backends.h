// The desktop's backends for a test or benchmark: a script run's offscreen
// view (our software renderer) with SDL's picture codec and fonts, as the
// game's own script host has them.
#pragma once

#include "engine/stage/Backends.h"

eng::Backends offscreenBackends();
