// A seeded monkey mashing every screen: taps, drags, up to five fingers, back
// keys and trips to the background, with a frame drawn every virtual second.
// Each run must end normally, with no sanitizer report, and no screen may
// pile up nodes, running actions or scheduled calls without bound.
#include "screens/layout.h"
#include "tests/robust/MonkeyRun.h"
#include "tests/support/ScriptText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Case {
    const char* name; // test name
    const char* script;
};

// Ten minutes of virtual time started on each screen (the popup over the
// spa), and an hour from start-up that wanders through the whole game. Each
// seed is one of the first few dozen that stay longest on their own screen
// before a back key and YES lead away.
const Case kCases[] = {
    {"Loading_Screen", "start Loading_Screen\nmonkey 600 31\n"},
    {"MainScreen", "start MainScreen\nmonkey 600 36\n"},
    {"LevelScreen", "start LevelScreen\nmonkey 600 33\n"},
    {"Exit_PopUp_Ad_View", "start Spa_View\nwait 1\nback\nwait 1\nmonkey 600 26\n"},
    {"Dressup", "start Dressup\nmonkey 600 28\n"},
    {"Spa_View", "start Spa_View\nmonkey 600 11\n"},
    {"bath_View", "start bath_View\nmonkey 600 12\n"},
    {"bath_View_next", "start bath_View_next\nmonkey 600 37\n"},
    {"manicure_View", "start manicure_View\nmonkey 600 39\n"},
    {"meakup_Manicure", "start meakup_Manicure\nmonkey 600 18\n"},
    {"pipeFixing", "start pipeFixing\nrandom 3\nmonkey 600 29\n"},
    {"restaurant_view", "start restaurant_view\nmonkey 600 2\n"},
    {"WholeGameForAnHour", "monkey 3600 13\n"},
};

// Test names carry the case's name, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MonkeyOn : public ::testing::TestWithParam<Case> {};

TEST_P(MonkeyOn, SurvivesWithinItsBounds)
{
    const Case& c = GetParam();
    MonkeyRun run = runMonkey(c.script);
    expectHealthy(run);
    // The run really played, and played on the screen it was started on.
    EXPECT_GT(run.taps + run.drags + run.multiTouches, 100) << run.result.err;
    const std::string first = std::string(c.name) == "WholeGameForAnHour" ? "Loading_Screen" : c.name;
    const MonkeyScreen* start = run.screen(first);
    ASSERT_NE(start, nullptr) << run.result.err;
    EXPECT_GT(start->frames, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, MonkeyOn, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// The long runs soon leave the screen they start on (a back key, then YES),
// so each activity also gets a handful of short visits of its own.
class ShortVisitsTo : public ::testing::TestWithParam<const char*> {};

TEST_P(ShortVisitsTo, SurviveWithinTheirBounds)
{
    for (int seed = 101; seed <= 110; ++seed) {
        std::string script = std::string("start ") + GetParam() + "\nrandom " + std::to_string(seed % 5) +
                             "\nmonkey 30 " + std::to_string(seed) + "\n";
        MonkeyRun run = runMonkey(script);
        SCOPED_TRACE("seed " + std::to_string(seed));
        expectHealthy(run);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryActivity, ShortVisitsTo,
                         ::testing::Values("Dressup", "Spa_View", "bath_View", "bath_View_next", "manicure_View",
                                           "meakup_Manicure", "pipeFixing", "restaurant_view"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

TEST(Monkey, AnswersAnOpenExitPopupSoonAsAChildWould)
{
    // Started with the popup open over the spa: each visit to it ends within
    // a few seconds, by YES (to the chooser) or NO (back to the spa), and the
    // touches that answered it count to it.
    for (int seed : {26, 7, 8}) {
        MonkeyRun run = runMonkey("start Spa_View\nwait 1\nback\nwait 1\nmonkey 120 " + std::to_string(seed) + "\n");
        SCOPED_TRACE("seed " + std::to_string(seed));
        expectHealthy(run);
        const MonkeyScreen* popup = run.screen("Exit_PopUp_Ad_View");
        ASSERT_NE(popup, nullptr) << run.result.err;
        EXPECT_GT(popup->touches, 0) << run.result.err;
        EXPECT_LE(popup->longest, 3.0) << run.result.err;
        // Most of the two minutes is play, not the popup.
        EXPECT_LT(popup->frames, 120 * 60 / 3) << run.result.err;
        const MonkeyScreen* spa = run.screen("Spa_View");
        const MonkeyScreen* chooser = run.screen("LevelScreen");
        EXPECT_TRUE((spa && spa->frames > 0) || (chooser && chooser->frames > 0)) << run.result.err;
    }
}

TEST(Monkey, SameSeedSameTraceEvenWhereTheGameDrawsItsOwnRandomNumbers)
{
    // The chooser leads to cheers and to the pipe puzzle's random set.
    const char* script = "start LevelScreen\nmonkey 240 21\n";
    ScriptResult a = runScript(script);
    ScriptResult b = runScript(script);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_GT(a.count("sound"), 10u);
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.err, b.err);
}

TEST(Monkey, ValuesTheScriptQueuedStillReachTheGameAfterARun)
{
    // A queued value waits through a short run on the chooser, which draws
    // none, then picks the set of the pipe puzzle opened afterwards.
    const std::string script = "start LevelScreen\nrandom 4\nwait 0.5\nmonkey 0.05 3\nwait 0.5\n" +
                               tap(shell::level::kNextAt) + wait(2) + tap(shell::level::kNextAt) + wait(2) +
                               tap(shell::level::kPipesAt) + wait(1) + "dump\n";
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(run.has("scene pipeFixing")) << run.out;
    EXPECT_NE(run.lastDump().findTex("pipe_5_shadow.png"), nullptr) << run.out;
}

} // namespace
