#include "tests/support/Journeys.h"

#include "activities/bath/layout.h"
#include "activities/kit/layout.h"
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
