#include "tests/robust/MonkeyRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace {

struct Bound {
    const char* screen;
    long nodes;         // most nodes in the running scene (the popup: in its layers)
    long actions;       // most running actions on the stage
    long scheduled;     // most scheduled calls and per-frame updates
};

// Twice or more what a few hundred seeded runs reached, so a change of
// layout does not trip them, yet far below what a leak of nodes, actions or
// timers piles up over ten minutes of mashing. Action counts jump when a step
// finishes (every bubble or drop fades at once) and fall back after. Two screens grow by their own rules: the
// dress-up keeps the sparkle burst of every item it puts on (particle
// systems stay in the tree), and every popup dismissed with NO stays as an
// empty layer over its activity. Their node bounds allow for an hour of it;
// their action and scheduled-call bounds do not grow, because a finished
// burst leaves the update list.
const Bound kBounds[] = {
    {"Loading_Screen", 30, 40, 10},
    {"MainScreen", 30, 40, 15},
    {"LevelScreen", 60, 30, 20},
    {"Exit_PopUp_Ad_View", 150, -1, -1},   // actions and calls belong to the activity beneath
    {"Dressup", 1500, 150, 200},
    {"Spa_View", 220, 300, 15},
    {"bath_View", 160, 200, 15},
    {"bath_View_next", 120, 80, 15},
    {"manicure_View", 250, 460, 15},
    {"meakup_Manicure", 260, 150, 15},
    {"pipeFixing", 60, 20, 10},
    {"restaurant_view", 260, 40, 15},
};

const Bound* boundFor(const std::string& screen)
{
    for (const Bound& b : kBounds)
        if (screen == b.screen) return &b;
    return nullptr;
}

} // namespace

const MonkeyScreen* MonkeyRun::screen(const std::string& name) const
{
    for (const MonkeyScreen& s : screens)
        if (s.name == name) return &s;
    return nullptr;
}

MonkeyRun runMonkey(const std::string& script)
{
    MonkeyRun run;
    run.result = runScript(script, {"--draw-every", "60"});
    std::istringstream in(run.result.err);
    std::string line;
    while (std::getline(in, line)) {
        char name[128] = {};
        MonkeyScreen s;
        if (std::sscanf(line.c_str(), "monkey: %ld taps, %ld drags, %ld multi-finger touches, %ld back keys, %ld background pairs",
                        &run.taps, &run.drags, &run.multiTouches, &run.backs, &run.backgrounds) == 5)
            continue;
        if (std::sscanf(line.c_str(), "monkey screen %127[^:]: %ld frames, at most %ld nodes, %ld actions, %ld scheduled", name,
                        &s.frames, &s.nodes, &s.actions, &s.scheduled) == 5) {
            s.name = name;
            run.screens.push_back(s);
        }
    }
    return run;
}

void expectHealthy(const MonkeyRun& run)
{
    const std::string& err = run.result.err;
    EXPECT_EQ(run.result.status, 0) << err;
    for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        EXPECT_EQ(err.find(report), std::string::npos) << err;
    EXPECT_FALSE(run.result.has("quit")) << "the monkey never presses back on the title screen";
    ASSERT_FALSE(run.screens.empty()) << err;
    for (const MonkeyScreen& s : run.screens) {
        const Bound* b = boundFor(s.name);
        ASSERT_NE(b, nullptr) << "a scene without a known screen: '" << s.name << "'";
        EXPECT_LE(s.nodes, b->nodes) << s.name;
        if (b->actions >= 0) {
            EXPECT_LE(s.actions, b->actions) << s.name;
        }
        if (b->scheduled >= 0) {
            EXPECT_LE(s.scheduled, b->scheduled) << s.name;
        }
    }
    // The counts go to the test log, where a reader of a run can find them.
    std::printf("%s", err.c_str());
}
