// Long monkey runs, left out of the everyday suite (CTest label `soak`):
// an hour of virtual time from each screen with three seeds each, and a
// six-hour wander from start-up.
#include "tests/robust/MonkeyRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SoakFrom : public ::testing::TestWithParam<const char*> {};

TEST_P(SoakFrom, AnHourPerSeedWithinTheBounds)
{
    for (int seed = 1001; seed <= 1003; ++seed) {
        const std::string screen = GetParam();
        std::string script = screen == "Exit_PopUp_Ad_View"
                                 ? "start Spa_View\nwait 1\nback\nwait 1\n"
                                 : "start " + screen + "\nrandom " + std::to_string(seed % 5) + "\n";
        script += "monkey 3600 " + std::to_string(seed) + "\n";
        MonkeyRun run = runMonkey(script);
        SCOPED_TRACE("seed " + std::to_string(seed));
        expectHealthy(run);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, SoakFrom,
                         ::testing::Values("Loading_Screen", "MainScreen", "LevelScreen", "Exit_PopUp_Ad_View",
                                           "Dressup", "Spa_View", "bath_View", "bath_View_next", "manicure_View",
                                           "meakup_Manicure", "pipeFixing", "restaurant_view"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

TEST(Soak, SixHoursFromStartUp)
{
    MonkeyRun run = runMonkey("monkey 21600 2001\n");
    expectHealthy(run);
}

} // namespace
