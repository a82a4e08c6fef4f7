// The journeys through the activities, built from their layouts: the one
// place a test, the playthroughs and the benchmarks find how a screen is
// played from its start to its end. Each step starts when the one before it
// has settled.
#pragma once

#include "activities/kit/layout.h"
#include "activities/spa/layout.h"
#include "frame/DesignPoint.h"
#include "tests/support/ScriptText.h"

#include <initializer_list>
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

namespace dressupJourney {

// Every category opened in turn, and in each the middle item of its second
// page (item 8, a free one) put on and the first page shown again. `look`
// (a dump, or nothing) stands wherever the panel has settled: once the icons
// are in, and after each page.
std::string tour(const std::string& look);
// The tour as tests/robust/playthroughs/dressup.txt plays it.
std::string whole();

} // namespace dressupJourney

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

namespace spaJourney {

// A finger held over the soap's face point (469, 372): every move counts.
constexpr DesignPoint kSoapOnFace{470, 380}, kSoapOnFace2{476, 386};
// Drops 13 and 11 lie apart from the others: a towel on one of them touches
// no other drop.
constexpr int kLoneDrop = 12, kLastDrop = 10;
// The mixing brush stirs between the bowl's fourth point and one a little
// below it: every move is over the bowl.
constexpr DesignPoint kStirA = spa::kBowlPoints[3], kStirB{500, 160};

// Where the mask brush, the shower washing the mask off (the finger that
// holds it) and the sponge work: each rubs between two points.
struct MaskWork {
    DesignPoint brush[2], washFinger[2], sponge[2];
};
// On the middle of the head, where the tests aim.
constexpr MaskWork kOnTheHead{
    {spa::kHeadAt, {500, 430}}, {kit::showerFingerFor(spa::kHeadAt), {530, 400}}, {spa::kHeadAt, {505, 430}}};
// A little right of the face's middle, where the mask's box lies whether it
// is the real picture or the 64 x 64 placeholder.
constexpr MaskWork kRightOfMiddle{
    {{540, 385}, {545, 390}}, {kit::showerFingerFor({560, 380}), {595, 355}}, {{540, 385}, {545, 390}}};

// The eleven steps, each from the moment the one before it has let go; the
// mask's steps work on the head unless told where.
void soapStep(Play& p);
void showerStep(Play& p);
void dryAllBut(Play& p, std::initializer_list<int> skip); // the towel over every other drop
void dryingStep(Play& p);
void pourStep(Play& p, double arrival);
void mixingStep(Play& p);
void maskStep(Play& p, const MaskWork& m);
void maskStep(Play& p);
void cucumberStep(Play& p);
void maskWashStep(Play& p, const MaskWork& m);
void maskWashStep(Play& p);
void spongeStep(Play& p, const MaskWork& m);
void spongeStep(Play& p);

// Up to and including step `last` (1 soap ... 11 sponge).
Play playUpTo(int last, const MaskWork& mask = kOnTheHead);
// The whole spa, as tests/robust/playthroughs/spa.txt plays it.
std::string whole();

} // namespace spaJourney

namespace manicureJourney {

// n moves that keep a tool over p, one a frame (wobbling a pixel so each is a move).
std::string hover(DesignPoint p, int n);
// The fingers that hold the cutter and the file, placed so the tool's
// working area lies on `target`.
DesignPoint cutterOver(DesignPoint target);
DesignPoint fileOver(DesignPoint target);

// Where the file is held over each mesh, in the order the file works them,
// so that its working area covers that nail alone, with the real pictures
// and with placeholders alike.
constexpr DesignPoint kFileAlone[4] = {{649, 342}, {566, 212}, {464, 171}, {370, 138}};

// From the chooser's first page: the hand washing's picture on the third
// page tapped, and its scene come in.
std::string toHandWashing();
// From the screen's creation: the soap arrives and is picked up; it rubs one
// point of each hand until each hand is foamed (still held).
std::string soapEachHand();
// A place where the soap covers a point of each hand at once.
constexpr DesignPoint kBothHands{495, 391};
// The soap foams both hands, finishing in one move over both, and is let go
// there.
std::string soapBothHands();
// After the soap's finish: the shower arrives and is held over every bubble
// for longer than its slowest pulse, so each is caught at or below scale 1.
std::string showerAll();
std::string towelAll(); // after the shower's finish: the towel over every drop
// After the towel's finish: the Next button taps in the nail art.
std::string toNailArt();
// From the nail-art screen's creation: every nail cut; the file tool has
// arrived when it returns.
std::string cutAll();
// Every mesh filed, the file held at each of `fingers` (mesh 1, 3, 2, 4 in
// turn); the panel is in and its icons have popped up when it returns.
std::string fileAll(const DesignPoint (&fingers)[4]);
// An item of every category put on, the colour's and the clip-art's from
// their second pages.
std::string decorate();
// The back key, and Yes on the exit popup: the chooser again.
std::string leave();
// Both screens, then the washing once more, as
// tests/robust/playthroughs/manicure.txt plays it.
std::string whole();

} // namespace manicureJourney
