// Where the washing tools' working parts sit off the finger that holds them,
// in design units. The spa, the bath and the hand washing share one shower
// (activities/kit/Washing.h), so they share these; the tests aim the finger
// by them.
#pragma once

#include "frame/DesignPoint.h"

namespace kit {

// The shower's working area, up and to the left of the held shower.
constexpr DesignPoint kShowerProbeOffset{-30, 30};
// Its spray, beside it while it moves, and a little higher as it is picked up.
constexpr DesignPoint kShowerSprayOffset{-50, 0};
constexpr DesignPoint kShowerSprayPickOffset{-60, 20};

// The finger that holds the shower, placed so its working area covers p.
constexpr DesignPoint showerFingerFor(DesignPoint p)
{
    return {p.x - kShowerProbeOffset.x, p.y - kShowerProbeOffset.y};
}

} // namespace kit
