// The shower of the spa, the bath and the hand washing, played through the
// script host: its spray comes on a moment after the pick and is gone for good
// once the shower has been let go, however quick the tap was.
#include "tests/support/Journeys.h"
#include "tests/support/ScriptRun.h"
#include "tests/support/ScriptText.h"

#include "activities/bath/layout.h"
#include "activities/manicure/layout.h"
#include "activities/spa/layout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using P = DesignPoint;

// Each screen from its start until its shower lies on the tray: the soap's
// foam finished, the tray has brought the shower in.
std::string spaUpToTheShower()
{
    Play p("Spa_View");
    spaJourney::soapStep(p);
    return p.wait(3.6).str();
}

std::string bathUpToTheShower()
{
    return bathJourney::fillTheTub() + bathJourney::pourTheShampoo() + bathJourney::foamTheKitten();
}

std::string handWashingUpToTheShower()
{
    return "start manicure_View\n" + manicureJourney::soapBothHands() + wait(3.7);
}

// The spray is the screen's one particle system at z-order 5.
const DumpNode* sprayIn(const Dump& dump)
{
    for (const DumpNode& n : dump.nodes)
        if (n.kind == "Particles" && n.z == 5) return &n;
    return nullptr;
}

} // namespace

TEST(Shower, TheSprayShowsOnlyWhileTheShowerIsHeldPastItsFirstMoment)
{
    struct Screen {
        const char* name;
        std::string upToTheShower;
        P shower; // where it lies on the tray
    };
    const Screen screens[] = {
        {"spa", spaUpToTheShower(), spa::kShowerTrayHome},
        {"bath", bathUpToTheShower(), bath::kShowerRest},
        {"hand washing", handWashingUpToTheShower(), manicure::kTrayPoint},
    };
    struct Hold {
        double seconds;         // from the pick to the release
        bool sprayingWhileHeld; // the spray comes on 0.3 s after the pick
    };
    const Hold holds[] = {{0.1, false}, {0.5, true}};

    for (const Screen& s : screens) {
        for (const Hold& h : holds) {
            SCOPED_TRACE(std::string(s.name) + ", held " + std::to_string(h.seconds) + " s");
            // Dumps: just before the release, then well after the spray's
            // delayed show would have come.
            ScriptResult run = runScript(s.upToTheShower + at("down", s.shower) + wait(h.seconds - 1.0 / 60) +
                                         "dump\n" + at("up", s.shower) + wait(1.0) + "dump\n");
            ASSERT_EQ(run.status, 0) << run.err;
            ASSERT_TRUE(run.has("play showerhead_pick.mp3"));
            ASSERT_EQ(run.dumps.size(), 2u);
            const DumpNode* held = sprayIn(run.dumps[0]);
            const DumpNode* released = sprayIn(run.dumps[1]);
            ASSERT_TRUE(held && released);
            EXPECT_EQ(held->vis, h.sprayingWhileHeld);
            EXPECT_FALSE(released->vis) << released->line;
        }
    }
}
