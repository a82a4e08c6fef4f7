// The journeys through the activities, built from their layouts: the one
// place a test, the playthroughs and the benchmarks find how a screen is
// played from its start to its end. Each step starts when the one before it
// has settled.
#pragma once

#include "frame/DesignPoint.h"

#include <string>

// A finger kept scrubbing between two points, then lifted at a third.
struct Scrub {
    DesignPoint a, b;
    DesignPoint liftAt;
    int moves = 130;
};

namespace bathJourney {

// The finger that holds the shower, placed so its working area covers p.
DesignPoint showerFor(DesignPoint p);

// The splash has dropped away; the tap is turned on and the tub has filled.
std::string fillTheTub();
// The shampoo bottle is tapped and runs its course; the soap lies on the tray.
std::string pourTheShampoo();
// The soap is rubbed on the kitten's face until the foam is complete, and
// the shower has come in.
std::string foamTheKitten();
std::string washTheFoam(); // the shower over every bubble
std::string dryTheDrops(); // the towel over every drop
std::string toTheHairDrying();

// The hair drying, from its scene's creation: the dryer, then the brush.
std::string dryTheHair(double untilDryerRisen, const Scrub& overHair);
std::string brushTheHair(const Scrub& overHair);

// The whole visit as tests/robust/playthroughs/bath.txt plays it (that file,
// which the browser tests read too, must say exactly this).
std::string whole();

} // namespace bathJourney
