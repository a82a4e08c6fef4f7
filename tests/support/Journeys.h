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

namespace restaurantJourney {

// Where a journey's finger works that no layout names: the menu book is
// tapped a little above its middle, inside its box at any height of its
// bounce; a fruit held at kIntoJug touches the jug; the jug is caught at
// kJug and poured over the glass from kOverGlass.
constexpr DesignPoint kBook2{399, 380};
constexpr DesignPoint kIntoJug{330, 440};
constexpr DesignPoint kJug{325, 440};
constexpr DesignPoint kOverGlass{600, 540};

// The menu is open and the book carries its mark (0.4 s after the tap).
std::string menuOpen();
// A dish chosen; its panel has grown in (1.5 s to 2.0 s after the tap).
std::string chosen(DesignPoint item);
std::string lidOff(); // the juice chosen and the jug opened
std::string fruitsIn();
// Blending: the switch arms 2 s after the third fruit lands.
std::string switchedOn();
// Off from 3.5 s after on; the hand invites lifting the jug 2.9 s after off.
std::string switchedOff();
std::string pourMoves();
// Poured; the glass is ready 3.9 s later and the buttons have risen by 6.7 s.
std::string poured();

// Each dish made and served, as tests/robust/playthroughs/restaurant_*.txt
// play them.
std::string pizza();
std::string cupCake();
std::string juice();

} // namespace restaurantJourney

namespace pipesJourney {

// The puzzle opened on `set` (1 to 5): the screen's first random draw picks
// it (draw % 5 + 1).
std::string openSet(int set);
// Every piece of the set dragged from its home and dropped a little off its
// place, as a finger would: it still overlaps its place and hops the rest of
// the way.
std::string placeEveryPiece(int set);
// The set solved, as tests/robust/playthroughs/pipes_setN.txt plays it.
std::string whole(int set);

} // namespace pipesJourney
