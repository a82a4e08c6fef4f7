#include "tests/robust/MonkeyRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace {

constexpr long kSixPerPopup = -6; // six nodes for each popup layer

struct Bound {
    const char* screen;
    long nodes;     // most nodes in the running scene (the popup: in its layers)
    long actions;   // most running actions on the stage
    long scheduled; // most scheduled calls and per-frame updates
};

// Twice or more what a few hundred seeded runs reached, so a change of
// layout does not trip them, yet far below what a leak of nodes, actions or
// timers piles up over ten minutes of mashing. Two kinds of node grow with
// play by the screens' own rules. Every popup dismissed with NO stays as an
// empty layer over its activity: popups are counted apart, and each may hold
// six nodes. The dress-up keeps the sparkle burst of every item it puts on
// (particle systems stay in the tree), so it may hold one node more per
// finger put down on it. Action and scheduled-call bounds never grow with
// play: a finished burst leaves the update list.
const Bound kBounds[] = {
    {"Loading_Screen", 30, 40, 10},
    {"MainScreen", 30, 40, 20},
    {"LevelScreen", 60, 30, 20},
    {"Exit_PopUp_Ad_View", kSixPerPopup, -1, -1}, // actions and calls belong to the activity beneath
    {"Dressup", 300, 40, 20},                     // and one node per touch
    {"Spa_View", 250, 100, 10},
    {"bath_View", 180, 60, 10},
    {"bath_View_next", 100, 20, 10},
    {"manicure_View", 220, 120, 10},
    {"meakup_Manicure", 300, 20, 10},
    {"pipeFixing", 90, 10, 10},
    {"restaurant_view", 300, 40, 10},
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
        if (std::sscanf(line.c_str(),
                        "monkey: %ld taps, %ld drags, %ld multi-finger touches, %ld back keys, %ld background pairs",
                        &run.taps, &run.drags, &run.multiTouches, &run.backs, &run.backgrounds) == 5)
            continue;
        if (std::sscanf(line.c_str(),
                        "monkey screen %127[^:]: %ld frames, at most %ld nodes, %ld actions, %ld scheduled; %ld "
                        "touches, %ld popups; %ld visits, longest %lf s",
                        name, &s.frames, &s.nodes, &s.actions, &s.scheduled, &s.touches, &s.popups, &s.visits,
                        &s.longest) == 9) {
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
        long nodes = b->nodes == kSixPerPopup ? 6 * s.popups : b->nodes;
        if (s.name == "Dressup") nodes += s.touches;
        EXPECT_LE(s.nodes, nodes) << s.name;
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
