#include "tests/support/Journeys.h"

#include "activities/bath/layout.h"
#include "activities/kit/layout.h"
#include "activities/pipes/layout.h"
#include "activities/restaurant/layout.h"
#include "tests/support/ScriptText.h"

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
