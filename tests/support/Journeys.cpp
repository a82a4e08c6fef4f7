#include "tests/support/Journeys.h"

#include "activities/bath/layout.h"
#include "activities/dressup/layout.h"
#include "activities/kit/layout.h"
#include "activities/manicure/layout.h"
#include "activities/pipes/layout.h"
#include "activities/restaurant/layout.h"
#include "activities/spa/layout.h"
#include "screens/layout.h"
#include "tests/support/ScriptText.h"

#include <functional>

using P = DesignPoint;

namespace bathJourney {

P showerFor(P p) { return kit::showerFingerFor(p); }

namespace {
// Where a finger lets go of a tool, away from everything it could work on.
constexpr P kLetGo{600, 500};
// The bottle answers a little above its middle, where its picture is widest.
constexpr P kBottleTap{bath::kBottleRest.x, bath::kBottleRest.y + 20};

std::string scrub(const Scrub& s) { return rub(s.a, s.b, s.moves) + at("up", s.liftAt); }
} // namespace

std::string fillTheTub() { return "start bath_View\n" + wait(3.2) + tap(bath::kTapAt) + wait(4.7); }

std::string pourTheShampoo() { return tap(kBottleTap) + wait(8.7); }

std::string foamTheKitten()
{
    const P face = bath::kSoapTargets[6];
    return at("down", bath::kSoapRest) + scrub({{face.x - 4, face.y - 3}, {face.x + 4, face.y + 3}, face}) + wait(4);
}

std::string washTheFoam()
{
    std::string s = at("down", bath::kShowerRest);
    for (const P& b : bath::kBubbleAt) s += at("move", showerFor(b));
    return s + at("up", kLetGo) + wait(5);
}

std::string dryTheDrops()
{
    std::string s = at("down", bath::kTowelRest);
    for (const P& d : bath::kDropAt) s += at("move", d);
    return s + at("up", kLetGo) + wait(4.3);
}

std::string toTheHairDrying() { return tap(bath::kNextAt); }

std::string dryTheHair(double untilDryerRisen, const Scrub& overHair)
{
    return wait(untilDryerRisen) + at("down", bath::kDryerRest) + scrub(overHair) + wait(3.8);
}

std::string brushTheHair(const Scrub& overHair) { return at("down", bath::kBrushArrive) + scrub(overHair) + wait(3); }

std::string whole()
{
    // The dryer and the brush work where their probe meets the hair's box,
    // whether it is the real picture or the 64 x 64 placeholder.
    const Scrub hair{{501, 220}, {505, 224}, {505, 224}};
    return "random 0\nrandom 1\nrandom 2\nrandom 3\nrandom 4\nrandom 9\n" + fillTheTub() + pourTheShampoo() +
           foamTheKitten() + washTheFoam() + dryTheDrops() + toTheHairDrying() + dryTheHair(6.5, hair) +
           brushTheHair(hair);
}

} // namespace bathJourney

namespace dressupJourney {

std::string tour(const std::string& look)
{
    // The icons are in 2.5 s after the start; a page has slid in 2.3 s after
    // its icon's tap, and 1.6 s after a page button's.
    std::string s = "start Dressup\n" + wait(2.5) + look;
    for (const P& icon : dressup::kIconAt) {
        s += tap(icon) + wait(2.3) + look;
        s += tap(dressup::kNextIn) + wait(1.6) + look;
        s += tap(dressup::kPlacePoints[2]) + wait(0.7);
        s += tap(dressup::kPrevIn) + wait(1.6) + look;
    }
    return s;
}

std::string whole() { return tour(""); }

} // namespace dressupJourney

namespace restaurantJourney {

std::string menuOpen() { return "start restaurant_view\n" + wait(1) + tap(kBook2) + wait(0.6); }

std::string chosen(P item) { return menuOpen() + tap(item) + wait(2.2); }

std::string lidOff() { return chosen(restaurant::kMenuJuiceAt) + tap(restaurant::kLidOnJug) + wait(1.8); }

std::string fruitsIn()
{
    std::string s = lidOff();
    for (P home : restaurant::kFruitHome) s += drag(home, kIntoJug) + wait(1.0); // lands 0.8 s after the drop
    return s;
}

std::string switchedOn() { return fruitsIn() + wait(2.0) + tap(restaurant::kSwitchAt); }
std::string switchedOff() { return switchedOn() + wait(3.7) + tap(restaurant::kSwitchAt) + wait(3.1); }

std::string pourMoves()
{
    return at("down", kJug) + at("move", {450, 480}) + at("move", kOverGlass) + at("up", kOverGlass);
}

std::string poured() { return switchedOff() + pourMoves() + wait(7.0); }

std::string pizza()
{
    std::string s = chosen(restaurant::kMenuPizzaAt);
    for (int k : {0, 3, 4}) s += tap(restaurant::kToppingThumbAt[k]) + wait(0.3);
    return s + wait(1.0) + tap(restaurant::kDoneAt) + wait(1.5);
}

std::string cupCake()
{
    std::string s = chosen(restaurant::kMenuCupCakeAt);
    for (int i : {1, 2}) s += tap(restaurant::kDecorationThumbAt[i]) + wait(0.3);
    return s + wait(1.6) + tap(restaurant::kDoneAt) + wait(1.5);
}

std::string juice()
{
    return poured() + tap(restaurant::kButtonRisen[0]) + tap(restaurant::kButtonRisen[2]) + wait(1.2) +
           tap(restaurant::kDoneAt) + wait(1.5);
}

} // namespace restaurantJourney

namespace pipesJourney {

std::string openSet(int set) { return "start pipeFixing\nrandom " + std::to_string(set - 1) + "\n" + wait(0.5); }

std::string placeEveryPiece(int set)
{
    const pipes::Board& b = pipes::kBoards[set - 1];
    std::string s;
    for (int i = 0; i < b.pieces.last; ++i) s += drag(b.homes[i], {b.targets[i].x + 14, b.targets[i].y - 9}) + wait(1);
    return s;
}

std::string whole(int set) { return openSet(set) + placeEveryPiece(set); }

} // namespace pipesJourney

namespace spaJourney {

using namespace spa;
using kit::showerFingerFor;

void soapStep(Play& p) { p.wait(0.6).pick(kSoapHome).rub(kSoapOnFace, kSoapOnFace2, 124).release(); }

// Each bubble is washed only while it is not swollen, so the shower stays
// over it for a whole pulse. Bubble 5 never swells and lies apart from the
// others: washed last, with one move, it ends the wash at that very move.
void showerStep(Play& p)
{
    p.wait(3.6).pick(kShowerTrayHome);
    for (int k = 0; k < kBubbles; ++k)
        if (k != 4) p.hover(showerFingerFor(kBubbleAt[k]), 2.6);
    p.move(showerFingerFor(kBubbleAt[4])).release();
}

void dryAllBut(Play& p, std::initializer_list<int> skip)
{
    for (int i = 0; i < kDrops; ++i) {
        bool skipped = false;
        for (int k : skip) skipped = skipped || k == i;
        if (!skipped) p.move(kDropAt[i]).move({kDropAt[i].x + 1, kDropAt[i].y});
    }
}

// Drop 13 last, with one move: the drying ends at that very move.
void dryingStep(Play& p)
{
    p.wait(3.6).pick(kTowelHome);
    dryAllBut(p, {kLoneDrop});
    p.move(kDropAt[kLoneDrop]).release();
}

void pourStep(Play& p, double arrival) { p.wait(arrival).pick(kJarHome).slide(kJarHome, kHandPointerAt, 20).release(); }

void mixingStep(Play& p) { p.wait(3.1).pick(kMixBrushHome).rub(kStirA, kStirB, 72).release(); }

void maskStep(Play& p, const MaskWork& m)
{
    p.wait(0.2).pick(kMaskBrushHome).rub(m.brush[0], m.brush[1], 130).release();
}
void maskStep(Play& p) { maskStep(p, kOnTheHead); }

void cucumberStep(Play& p)
{
    p.wait(3.4).pick(kLeftSliceHome).slide(kLeftSliceHome, kLeftEyeAt, 20).release();
    p.pick(kRightSliceHome).slide(kRightSliceHome, kRightEyeAt, 20).release();
}

void maskWashStep(Play& p, const MaskWork& m)
{
    p.wait(6.5).pick(kShowerTrayHome).rub(m.washFinger[0], m.washFinger[1], 90).release();
}
void maskWashStep(Play& p) { maskWashStep(p, kOnTheHead); }

void spongeStep(Play& p, const MaskWork& m)
{
    p.wait(5.0).pick(kSpongeHome).rub(m.sponge[0], m.sponge[1], 260).release();
}
void spongeStep(Play& p) { spongeStep(p, kOnTheHead); }

// Up to and including step `last` (1 soap ... 11 sponge).
Play playUpTo(int last, const MaskWork& mask)
{
    const std::function<void(Play&)> steps[] = {
        [](Play& p) { soapStep(p); },
        [](Play& p) { showerStep(p); },
        [](Play& p) { dryingStep(p); },
        [](Play& p) { pourStep(p, 6.3); }, // the powder jar
        [](Play& p) { pourStep(p, 3.1); }, // the liquid bottle
        [](Play& p) { mixingStep(p); },
        [&mask](Play& p) { maskStep(p, mask); },
        [](Play& p) { cucumberStep(p); },
        [&mask](Play& p) { maskWashStep(p, mask); },
        [](Play& p) { dryingStep(p); }, // the second drying
        [&mask](Play& p) { spongeStep(p, mask); },
    };
    Play p("Spa_View");
    for (int i = 0; i < last; ++i) steps[i](p);
    return p;
}

std::string whole() { return playUpTo(11, kRightOfMiddle).str() + wait(5); }

} // namespace spaJourney

namespace manicureJourney {

using namespace manicure;

// Where a finger lets go of a tool: away from the hands and the nails.
constexpr DesignPoint kLetGoBeside{900, 300}, kLetGoOverTray{700, 240};

std::string hover(DesignPoint p, int n) { return rub(p, {p.x + 1, p.y}, n); }
DesignPoint cutterOver(DesignPoint target)
{
    return {target.x - kCutterProbeOffset.x, target.y - kCutterProbeOffset.y};
}
DesignPoint fileOver(DesignPoint target) { return {target.x - kFileProbeOffset.x, target.y - kFileProbeOffset.y}; }

std::string toHandWashing()
{
    const DesignPoint& nextPage = shell::level::kNextAt;
    return tap(nextPage) + wait(1.5) + tap(nextPage) + wait(1.5) + tap(shell::level::kManicureAt) + wait(1);
}

std::string soapEachHand()
{
    return wait(1.3) + at("down", kTrayPoint) + hover(kLeftHandPoints[2], 123) + hover(kRightHandPoints[1], 123);
}

std::string soapBothHands() { return soapEachHand() + at("move", kBothHands) + at("up", kBothHands); }

std::string showerAll()
{
    std::string s = wait(3.7) + at("down", kTrayPoint);
    for (DesignPoint b : kBubbleAt) s += hover(kit::showerFingerFor(b), 170);
    return s + at("up", kLetGoBeside);
}

std::string towelAll()
{
    std::string s = wait(3.7) + at("down", kTrayPoint);
    for (DesignPoint d : kDropAt) s += hover(d, 2);
    return s + at("up", kLetGoBeside);
}

std::string toNailArt() { return wait(4.2) + tap(kNextAt) + wait(1.2); }

std::string cutAll()
{
    std::string s = wait(1.4) + at("down", kCutterRest);
    for (DesignPoint n : kLongNails) s += hover(cutterOver(n), 2);
    return s + at("up", kLetGoOverTray) + wait(4.4);
}

std::string fileAll(const DesignPoint (&fingers)[4])
{
    std::string s = at("down", kFileArrival);
    for (DesignPoint f : fingers) s += hover(f, 130);
    return s + at("up", kLetGoOverTray) + wait(4.0);
}

std::string decorate()
{
    const DesignPoint& nextPage = kNextShown;
    std::string s = tap(kIconAt[0]) + wait(1.5) + tap(nextPage) + wait(1.5) + tap(kItemPlaces[0][1][2]) + wait(1);
    // The pattern's first item is locked: the first tap unlocks it (a video is
    // asked for), the second puts it on.
    s += tap(kIconAt[1]) + wait(1.5) + tap(kItemPlaces[1][0][0]) + wait(0.3) + tap(kItemPlaces[1][0][0]) + wait(1);
    s += tap(kIconAt[2]) + wait(1.5) + tap(kItemPlaces[2][0][3]) + wait(1);
    return s + tap(kIconAt[3]) + wait(1.5) + tap(nextPage) + wait(1.5) + tap(kItemPlaces[3][1][0]) + wait(1);
}

std::string leave() { return "back\n" + wait(0.5) + tap(shell::popup::kYesAt) + wait(1); }

std::string whole()
{
    // The soap touches each hand once more and is let go on the left one.
    const DesignPoint& left = kLeftHandPoints[2];
    const std::string soap = soapEachHand() + at("move", kRightHandPoints[1]) + at("move", left) + at("up", left);
    const std::string washing = soap + showerAll() + towelAll() + toNailArt();
    return "start LevelScreen\n" + wait(1) + toHandWashing() + washing + cutAll() + fileAll(kFileAlone) + decorate() +
           leave() + toHandWashing() + washing;
}

} // namespace manicureJourney
