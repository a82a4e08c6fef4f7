// The facial spa played through the script host: a child's drags from the
// tool's rest place over the kitten's face, and what the trace and the node
// dump show afterwards.
#include "tests/support/Journeys.h"
#include "tests/support/Picture.h"
#include "tests/support/ScriptRun.h"
#include "tests/support/ScriptText.h"

#include "activities/kit/layout.h"
#include "activities/spa/layout.h"
#include "engine/assets/ImageCodec.h"
#include "screens/layout.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {

using P = DesignPoint;
using namespace spa;

using kit::showerFingerFor;

// Far from every face point: the soap's box covers none of them.
const P kSoapOffFace{850, 650};

const char* const kCheers[10] = {"Choose_common_02.mp3", "Choose_common_04.mp3",
                                 "Choose_common_05.mp3", "Choose_common_08.mp3",
                                 "Choose_common_10.mp3", "wolf_drop.mp3",
                                 "wolf_happy_1.mp3",     "wolf_win_1.mp3",
                                 "wolf_win_2.mp3",       "wow.mp3"};

// The spa's journey and the Play script builder: tests/support/Journeys.h.
using namespace spaJourney;

size_t countBefore(const ScriptResult& run, const std::string& text, double time)
{
    size_t n = 0;
    for (const TraceLine& l : run.grep(text)) n += l.time < time;
    return n;
}

size_t cheerCount(const ScriptResult& run)
{
    size_t n = 0;
    for (const char* c : kCheers) n += run.count(std::string("play ") + c);
    return n;
}

// The loop sound id the trace gave `file`, or -1.
int loopId(const ScriptResult& run, const std::string& file)
{
    for (const TraceLine& l : run.lines) {
        int id = -1;
        char name[128] = {};
        if (std::sscanf(l.text.c_str(), "sound %d loop %127s", &id, name) == 2 && file == name) return id;
    }
    return -1;
}

std::vector<std::string> soundStates(const ScriptResult& run, int id)
{
    std::vector<std::string> out;
    const std::string prefix = "sound " + std::to_string(id) + " ";
    for (const TraceLine& l : run.lines)
        if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text.substr(prefix.size()));
    return out;
}

std::vector<const DumpNode*> bubblesOf(const Dump& d)
{
    std::vector<const DumpNode*> out;
    for (const DumpNode* n : d.allTex("bubble.png"))
        if (n->z == 0) out.push_back(n); // the two probes are at z-order 2
    return out;
}

} // namespace

// --- the whole spa ------------------------------------------------------------------------

TEST(Spa, WholeSpaByDragsAlone)
{
    Play p = playUpTo(11);
    p.wait(5).dump();
    ScriptResult run = runScript(p.str());
    ASSERT_EQ(run.status, 0) << run.err;

    EXPECT_EQ(run.count("particles flower_right.plist 469 444"), 10u);
    EXPECT_EQ(cheerCount(run), 10u);
    const int confetti = run.indexOf("particles confetti_1.plist 484 759");
    ASSERT_GE(confetti, 0);
    EXPECT_GE(run.indexOf("play kids_arrive.mp3", confetti), 0);
    EXPECT_EQ(run.count("particles confetti_1.plist"), 1u);
    EXPECT_FALSE(run.has("missing spa")) << run.out;

    const Dump& d = run.lastDump();
    ASSERT_FALSE(d.nodes.empty());
    auto offLeft = [&](const char* tex) {
        for (const DumpNode* n : d.allTex(tex)) EXPECT_LT(n->x, 0) << n->line;
    };
    auto offRight = [&](const char* tex) {
        for (const DumpNode* n : d.allTex(tex)) EXPECT_GE(n->x, 1200) << n->line;
    };
    offLeft("tool_tray.png");
    offLeft("shop.png");
    offLeft("shower_on_tray.png");
    offLeft("shower_use.png");
    offLeft("towel_use.png");
    offLeft("sponge_use.png");
    offLeft("bowl_back.png");
    offRight("facial_powder_animation_3.png"); // the jar keeps its last pour frame
    offRight("facial_liquide_animation_3.png");
    offRight("bowl_brush.png");
    offRight("use_brush.png");
    const DumpNode* table = d.findTex("spa_bg_table.png");
    ASSERT_NE(table, nullptr);
    EXPECT_LT(table->y, 0);
    // The slices are put away; the eye targets and the mask are invisible.
    for (const DumpNode* n : d.allTex("kitty_face_cucumber.png")) EXPECT_TRUE(!n->vis || n->op == 0) << n->line;
    ASSERT_NE(d.findTex("kitty_face_mask.png"), nullptr);
    EXPECT_EQ(d.findTex("kitty_face_mask.png")->op, 0);
    for (const DumpNode* b : bubblesOf(d)) EXPECT_EQ(b->sx, 0) << b->line;
    for (const DumpNode* n : d.allTex("waterDrop.png")) EXPECT_EQ(n->sx, 0) << n->line;
}

// When the spa opens only the room, the kitten, the tray with the soap and the
// two buttons show; the tray and the soap slide in over half a second; the
// kitten shuts its eyes after 0.3 s for half a second, then every 1.3 s.
TEST(Spa, TheSpaOpensWithTheSoapSlidingInAndTheKittenBlinking)
{
    struct Case {
        double at;
        const char* kitten;
        float trayX, soapX;
    };
    const Case cases[] = {
        {0.25, "spa_kitty_1.png", 0, 0},    {0.6, "spa_kitty_2.png", 162, 189}, {1.0, "spa_kitty_1.png", 162, 189},
        {1.8, "spa_kitty_2.png", 162, 189}, {2.3, "spa_kitty_1.png", 162, 189},
    };
    Play p("Spa_View");
    double now = 0;
    for (const Case& c : cases) {
        p.wait(c.at - now).dump();
        now = c.at;
    }
    ScriptResult run = runScript(p.str());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), std::size(cases));

    // Besides the kitten, checked frame by frame above.
    const std::vector<std::string> kShown = {"level_button.png", "share_button.png", "shop.png", "spa_bg.png",
                                             "tool_tray.png"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Dump& d = run.dumps[i];
        const Case& c = cases[i];
        EXPECT_NE(d.findTex(c.kitten), nullptr) << "at " << c.at;
        const DumpNode* tray = d.findTex("tool_tray.png");
        const DumpNode* soap = d.findTex("shop.png");
        ASSERT_NE(tray, nullptr);
        ASSERT_NE(soap, nullptr);
        EXPECT_NEAR(tray->x, c.trayX, 7) << "at " << c.at;
        EXPECT_NEAR(soap->x, c.soapX, 7) << "at " << c.at;
        if (c.at < 1) continue;
        std::vector<std::string> shown;
        for (const DumpNode& n : d.nodes) {
            const bool onScreen = n.x >= 0 && n.x <= 1024 && n.y >= 0 && n.y <= 768;
            const bool kitten = n.tex.rfind("spa_kitty_", 0) == 0;
            if (n.kind == "Sprite" && n.vis && n.op > 0 && onScreen && n.depth == 3 && !kitten) shown.push_back(n.tex);
        }
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, kShown) << "at " << c.at;
    }
    // Hidden, not merely transparent, until a jar, bottle or brush is picked.
    const DumpNode* hand = run.dumps[0].findTex("hand.png");
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->vis);
    EXPECT_EQ(hand->op, 255);
}

// --- soap -----------------------------------------------------------------------------------

TEST(Spa, SoapFoamsOnlyWhileItCoversTheFace)
{
    Play p("Spa_View");
    p.wait(0.6).pick(kSoapHome).rub(kSoapOffFace, {860, 640}, 10);
    p.rub(kSoapOnFace, kSoapOnFace2, 123).rub(kSoapOffFace, {860, 640}, 20).dump();
    p.move(kSoapOnFace).wait(1).dump();
    ScriptResult run = runScript(p.str());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);

    // 123 qualifying moves bring every bubble to 246; moves elsewhere add nothing.
    const auto before = bubblesOf(run.dumps[0]);
    ASSERT_EQ(before.size(), 10u);
    for (const DumpNode* b : before) EXPECT_EQ(b->op, 246) << b->line;
    EXPECT_EQ(countBefore(run, "flower_right.plist", run.dumps[0].time), 0u);

    // The 124th finishes the foam.
    for (const DumpNode* b : bubblesOf(run.dumps[1])) EXPECT_EQ(b->op, 255) << b->line;
    EXPECT_EQ(run.count("particles flower_right.plist 469 444"), 1u);
    EXPECT_GT(run.timeOf("flower_right.plist"), run.dumps[0].time);
}

TEST(Spa, SoapLetGoEarlyGoesHomeAndKeepsTheFoam)
{
    Play p("Spa_View");
    p.wait(0.6).pick(kSoapHome).rub(kSoapOnFace, kSoapOnFace2, 50).release().wait(0.6).dump();
    p.pick(kSoapHome).rub(kSoapOnFace, kSoapOnFace2, 74).wait(0.8).dump();
    ScriptResult run = runScript(p.str());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);

    const DumpNode* soap = run.dumps[0].findTex("shop.png");
    ASSERT_NE(soap, nullptr);
    EXPECT_EQ(soap->x, kSoapHome.x);
    EXPECT_EQ(soap->y, kSoapHome.y);
    for (const DumpNode* b : bubblesOf(run.dumps[0])) EXPECT_EQ(b->op, 100) << b->line;
    // 50 + 74 moves: the foam is complete as if it had been one rub.
    for (const DumpNode* b : bubblesOf(run.dumps[1])) EXPECT_EQ(b->op, 255) << b->line;
    EXPECT_EQ(run.count("particles flower_right.plist 469 444"), 1u);
}

TEST(Spa, SoapLoopIsPausedOnPickResumedByRubbingAndStoppedAtTheFinish)
{
    Play p("Spa_View");
    p.wait(0.6).pick(kSoapHome).rub(kSoapOffFace, {860, 640}, 5).rub(kSoapOnFace, kSoapOnFace2, 10).release();
    p.wait(0.6).pick(kSoapHome).rub(kSoapOnFace, kSoapOnFace2, 114).release();
    ScriptResult run = runScript(p.str());
    ASSERT_EQ(run.status, 0) << run.err;

    const int first = loopId(run, "shampoo.mp3");
    ASSERT_GE(first, 0);
    EXPECT_EQ(soundStates(run, first), (std::vector<std::string>{"loop shampoo.mp3", "pause", "resume", "pause"}));
    const double pausedAt = run.timeOf("sound " + std::to_string(first) + " pause");
    const double resumedAt = run.timeOf("sound " + std::to_string(first) + " resume");
    // Moves away from the face do not start the loop: it waits for the first rub on it.
    EXPECT_NEAR(resumedAt - pausedAt, 6.0 / 60, 1e-3);

    // The second pick makes a new loop, which the finish stops.
    int second = -1;
    for (const TraceLine& l : run.lines) {
        int id = -1;
        if (std::sscanf(l.text.c_str(), "sound %d loop shampoo.mp3", &id) == 1 && id != first) second = id;
    }
    ASSERT_GE(second, 0);
    EXPECT_EQ(soundStates(run, second), (std::vector<std::string>{"loop shampoo.mp3", "pause", "resume", "stop"}));
}

// A child lets a tool go far from its place and catches it again as it slides
// back, letting go at once. It still ends on its rest place, not carried past
// it by the rest of the first slide.
TEST(Spa, AToolCaughtOnItsWayHomeStillComesHome)
{
    struct Case {
        const char* tex;
        int stepsBefore; // steps played first
        double arrival;  // wait after them until the tool is in place
        P rest, far;
        double slideHome; // seconds of the release's slide
    };
    const Case cases[] = {
        {"shop.png", 0, 0.6, kSoapHome, {850, 650}, 0.5},
        {"facial_powder_on_table.png", 3, 6.3, kJarHome, {900, 600}, 1.0},
        {"use_brush.png", 6, 0.2, kMaskBrushHome, {900, 650}, 0.5},
        {"kitty_face_cucumber.png", 7, 3.4, kLeftSliceHome, {150, 650}, 0.8},
        {"sponge_use.png", 10, 5.0, kSpongeHome, {900, 650}, 1.0},
    };
    for (const Case& c : cases) {
        Play p = playUpTo(c.stepsBefore);
        p.wait(c.arrival).pick(c.rest).move(c.far).up(c.far).wait(0.1);
        // Where the slide home has brought it by then (release frame plus six).
        const double done = 7.0 / 60 / c.slideHome;
        const P caught{(float)(c.far.x + (c.rest.x - c.far.x) * done), (float)(c.far.y + (c.rest.y - c.far.y) * done)};
        p.pick(caught).up(caught).wait(c.slideHome + 0.5).dump();
        ScriptResult run = runScript(p.str());
        ASSERT_EQ(run.status, 0) << run.err;

        bool home = false;
        for (const DumpNode* n : run.lastDump().allTex(c.tex)) home = home || (n->x == c.rest.x && n->y == c.rest.y);
        EXPECT_TRUE(home) << c.tex << " is not back at (" << c.rest.x << ", " << c.rest.y << ")";
    }
}

// Leaving through the exit popup with a second finger while the first still
// rubs with the soap: the loop must not play on over the level select. Let go
// first, it simply stays paused as on every release.
TEST(Spa, LeavingTheSpaWithAToolInHandStopsItsLoop)
{
    struct Case {
        bool heldAtExit;
        std::vector<std::string> states;
    };
    const Case cases[] = {
        {true, {"loop shampoo.mp3", "pause", "resume", "stop"}},
        {false, {"loop shampoo.mp3", "pause", "resume", "pause"}},
    };
    for (const Case& c : cases) {
        Play p("Spa_View");
        p.wait(0.6).pick(kSoapHome).rub(kSoapOnFace, kSoapOnFace2, 4);
        if (!c.heldAtExit) p.release();
        p.raw("back").wait(0.5); // and a second finger on the popup's yes
        const DesignPoint yes = shell::popup::kYesAt;
        ScriptResult run = runScript(p.str() + at("down", yes, 1) + at("up", yes, 1) + wait(1));
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_TRUE(run.has("scene LevelScreen")) << run.out;
        const int id = loopId(run, "shampoo.mp3");
        ASSERT_GE(id, 0);
        EXPECT_EQ(soundStates(run, id), c.states) << "held at exit: " << c.heldAtExit;
    }
}

// --- shower -------------------------------------------------------------------------------------

// Bubble 1 swells to 1.2 for [0.9, 1.6] s of every 2.5 s pulse; bubble 5 never
// goes above 1.0. The screen opens at 0, the soap finishes at about 2.7 s and
// the shower is on the tray by 6.3 s.
TEST(Spa, SwollenBubbleIsNotWashedUntilItsPulseShrinksIt)
{
    Play p("Spa_View");
    soapStep(p);
    p.wait(4.0).pick(kShowerTrayHome);
    // Onto bubble 1 in the middle of its swell (10.9 .. 11.6 s).
    p.wait(10.95 - 6.9).move(showerFingerFor(kBubbleAt[0])).dump();
    p.hover(showerFingerFor(kBubbleAt[0]), 0.4).dump();
    // Kept over it until its pulse brings it to 1.0 or less.
    p.hover(showerFingerFor(kBubbleAt[0]), 2.2).dump();
    // Bubble 5 washes at any moment.
    p.move(showerFingerFor(kBubbleAt[4])).dump();
    ScriptResult run = runScript(p.str());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 4u);

    auto bubble = [&](int dump, int k) { return bubblesOf(run.dumps[dump])[k]; };
    EXPECT_GT(bubble(0, 0)->sx, 1.0f) << bubble(0, 0)->line;
    EXPECT_EQ(bubble(0, 0)->rot, 0) << bubble(0, 0)->line;
    EXPECT_EQ(bubble(1, 0)->rot, 0) << bubble(1, 0)->line;
    EXPECT_EQ(bubble(2, 0)->rot, 1) << bubble(2, 0)->line;
    EXPECT_LT(bubble(2, 0)->sx, 1.0f) << bubble(2, 0)->line;
    EXPECT_EQ(bubble(3, 4)->rot, 1) << bubble(3, 4)->line;
    // The first wash brought the drops in.
    for (const DumpNode* d : run.dumps[2].allTex("waterDrop.png")) EXPECT_EQ(d->op, 255) << d->line;
}

// One touch on the shower during the foam wash takes it for the wash only:
// the mask wash, with its own rules for drops, stays for later.
TEST(Spa, OneTouchOnTheShowerNeverArmsTheMaskWash)
{
    Play p("Spa_View");
    soapStep(p);
    p.wait(3.6).pick(kShowerTrayHome).rub({620, 200}, {630, 210}, 30).dump().release();
    ScriptResult run = runScript(p.str());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.count("play showerhead_pick.mp3"), 1u);
    EXPECT_EQ(run.count("loop shower.mp3"), 1u);
    // Moves that touch the mask area but no bubble leave the drops unseen.
    for (const DumpNode* d : run.lastDump().allTex("waterDrop.png")) EXPECT_EQ(d->op, 0) << d->line;
}

// After the foam wash the shower rests on the tray for a moment before the
// tray takes it away, and so does the towel after its first drying. Touching
// them then must not use up their second use, or the spa could not go on in
// order (the shower's mask wash would be spent before there is a mask).
TEST(Spa, ToolsTouchedOnTheirWayOutKeepTheirSecondUseForLater)
{
    Play p = playUpTo(2);
    // Back on the tray 0.9 s after its step ends, away from 1.5 s on.
    p.wait(1.1).pick(kShowerTrayHome).rub(showerFingerFor(kHeadAt), {530, 400}, 20).release();
    dryingStep(p);
    p.wait(1.6).pick(kTowelHome).rub(kDropAt[0], kDropAt[1], 20).release();
    void (*const rest[])(Play&) = {[](Play& q) { pourStep(q, 6.3 - 1.6); },
                                   [](Play& q) { pourStep(q, 3.1); },
                                   mixingStep,
                                   maskStep,
                                   cucumberStep,
                                   maskWashStep,
                                   dryingStep,
                                   spongeStep};
    for (auto step : rest) step(p);
    p.wait(5);
    ScriptResult run = runScript(p.str());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.count("play showerhead_pick.mp3"), 2u); // the foam wash and the mask wash
    EXPECT_EQ(run.count("play towel_pick.mp3"), 2u);      // the two dryings
    EXPECT_EQ(run.count("particles flower_right.plist 469 444"), 10u);
    EXPECT_TRUE(run.has("particles confetti_1.plist 484 759"));
}

// --- towel -----------------------------------------------------------------------------------------

// Which drops the dump shows at `rotation`, by drop number from 0.
std::vector<int> dropsAt(const Dump& d, float rotation)
{
    std::vector<int> out;
    const auto drops = d.allTex("waterDrop.png");
    for (size_t i = 0; i < drops.size(); ++i)
        if (drops[i]->rot == rotation) out.push_back((int)i);
    return out;
}

TEST(Spa, ADriedDropCountsOncePerDrying)
{
    Play p = playUpTo(2);
    p.wait(3.6).pick(kTowelHome).hover(kDropAt[kLoneDrop], 0.5).dump();
    dryAllBut(p, {kLoneDrop, kLastDrop});
    p.wait(0.8).dump();
    p.move(kDropAt[kLastDrop]).wait(2).dump().release();
    ScriptResult run = runScript(p.str());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    const std::string flower = "particles flower_right.plist 469 444";

    EXPECT_EQ(dropsAt(run.dumps[0], 1), std::vector<int>{kLoneDrop});
    // Thirty rubs on one drop and thirteen others make fourteen: no finish yet.
    EXPECT_EQ(dropsAt(run.dumps[1], 0), std::vector<int>{kLastDrop});
    EXPECT_EQ(countBefore(run, flower, run.dumps[1].time), 2u); // soap and shower
    // The fifteenth finishes the first drying.
    EXPECT_TRUE(dropsAt(run.dumps[2], 0).empty());
    EXPECT_EQ(countBefore(run, flower, run.dumps[2].time), 3u);
}

TEST(Spa, SecondDryingTakesExactlyTheOnceDriedDrops)
{
    Play p = playUpTo(9);
    p.wait(3.6).pick(kTowelHome).dump();
    p.hover(kDropAt[kLoneDrop], 0.5).dump();
    dryAllBut(p, {kLoneDrop, kLastDrop});
    p.wait(0.8).dump();
    p.move(kDropAt[kLastDrop]).wait(2).dump().release();
    ScriptResult run = runScript(p.str());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    const std::string flower = "particles flower_right.plist 469 444";

    // Back for the second drying: every drop dried once, full size, shown by the mask wash.
    for (const DumpNode* d : run.dumps[0].allTex("waterDrop.png")) {
        EXPECT_EQ(d->rot, 1) << d->line;
        EXPECT_EQ(d->sx, 1) << d->line;
        EXPECT_EQ(d->op, 255) << d->line;
    }
    // Drying turns a drop back to 0 degrees, once however often it is rubbed.
    EXPECT_EQ(dropsAt(run.dumps[1], 0), std::vector<int>{kLoneDrop});
    EXPECT_EQ(dropsAt(run.dumps[2], 1), std::vector<int>{kLastDrop});
    EXPECT_EQ(countBefore(run, flower, run.dumps[2].time), 9u); // the nine steps before
    EXPECT_TRUE(dropsAt(run.dumps[3], 1).empty());
    EXPECT_EQ(countBefore(run, flower, run.dumps[3].time), 10u);
    for (const DumpNode* d : run.dumps[3].allTex("waterDrop.png")) EXPECT_EQ(d->sx, 0) << d->line;
}

// --- mask --------------------------------------------------------------------------------------------

TEST(Spa, MaskWashFadesInStepsOfThreeAndShowsTheDropsAtTheEnd)
{
    Play p = playUpTo(8);
    p.wait(6.5).pick(kShowerTrayHome).rub(showerFingerFor(kHeadAt), {530, 400}, 10).dump();
    p.rub(showerFingerFor(kHeadAt), {530, 400}, 74).dump();
    p.move(showerFingerFor(kHeadAt)).dump().release();
    ScriptResult run = runScript(p.str());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);

    struct Case {
        int dump, mask, drops;
    };
    for (const Case c : {Case{0, 225, 30}, Case{1, 3, 252}, Case{2, 0, 255}}) {
        const Dump& d = run.dumps[c.dump];
        ASSERT_NE(d.findTex("kitty_face_mask.png"), nullptr);
        EXPECT_EQ(d.findTex("kitty_face_mask.png")->op, c.mask) << "dump " << c.dump;
        for (const DumpNode* n : d.allTex("waterDrop.png")) EXPECT_EQ(n->op, c.drops) << "dump " << c.dump;
    }
}

// Stirring takes 3 from the powder and the liquid and gives 2 to the paste on
// every move over the bowl, and ends on the move that finds the liquid below
// 50; the mask brush adds 2 a move and ends on the move after 252. Moves away
// from the bowl or the mask change nothing.
TEST(Spa, MixingAndMaskingGoByFixedStepsPerMove)
{
    const P kAwayA{900, 500}, kAwayB{910, 510};       // the brush covers no bowl point
    const P kOffMaskA{990, 740}, kOffMaskB{995, 735}; // the brush's box clear of the mask's
    Play p = playUpTo(5);
    p.wait(3.1).pick(kMixBrushHome).rub(kAwayA, kAwayB, 6).rub(kStirA, kStirB, 10).dump();
    p.rub(kStirA, kStirB, 59).dump();
    p.move(kStirA).dump().release();
    p.wait(0.2).pick(kMaskBrushHome).rub(kOffMaskA, kOffMaskB, 6).rub(kHeadAt, {500, 430}, 126).dump();
    p.move(kHeadAt).dump().release().wait(1);
    ScriptResult run = runScript(p.str());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 5u);

    struct Case {
        int powder, liquid, paste, mask;
        size_t cheersBefore; // flowers up to this dump
    };
    const Case cases[] = {
        {225, 225, 20, 0, 5}, // ten stirs
        {48, 48, 138, 0, 5},  // sixty-nine: the liquid is below 50 now, not yet seen
        {0, 0, 255, 0, 6},    // the seventieth finishes, with flowers at once
        {0, 0, 255, 252, 6},  // 126 strokes on the mask
        {0, 0, 255, 255, 6},  // the 127th finishes; its flowers follow the brush home
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Dump& d = run.dumps[i];
        struct Layer {
            const char* tex;
            int op;
        };
        for (const Layer l : {Layer{"bowl_in_powder.png", c.powder}, Layer{"bowl_in_liquide.png", c.liquid},
                              Layer{"bowl_in_powder_mix.png", c.paste}, Layer{"kitty_face_mask.png", c.mask}}) {
            ASSERT_NE(d.findTex(l.tex), nullptr) << l.tex;
            EXPECT_EQ(d.findTex(l.tex)->op, l.op) << l.tex << " at dump " << i;
        }
        EXPECT_EQ(countBefore(run, "particles flower_right.plist 469 444", d.time + 1e-6), c.cheersBefore)
            << "dump " << i;
    }
    EXPECT_EQ(run.count("particles flower_right.plist 469 444"), 7u);
}

TEST(Spa, MixingLoopIsMadeOnTheFirstPickOnly)
{
    Play p = playUpTo(5);
    p.wait(3.1).pick(kMixBrushHome).rub(kStirA, kStirB, 20).release();
    p.wait(1.2).pick(kMixBrushHome).rub(kStirA, kStirB, 60).release();
    ScriptResult run = runScript(p.str());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.count("loop water_splash_window.mp3"), 1u);
    EXPECT_EQ(run.count("play scrubcream_pick.mp3"), 2u);
    const int id = loopId(run, "water_splash_window.mp3");
    ASSERT_GE(id, 0);
    EXPECT_EQ(soundStates(run, id),
              (std::vector<std::string>{"loop water_splash_window.mp3", "pause", "resume", "pause", "resume", "stop"}));
}

// --- how it looks --------------------------------------------------------------------------------------

struct Rgb8 {
    int r = 0, g = 0, b = 0;
};

// The colours of a screenshot at design points (y up).
std::vector<Rgb8> pixelsAt(const std::string& png, const std::vector<P>& points)
{
    std::vector<Rgb8> out;
    const Picture pic = loadPicture(png);
    if (pic.empty()) return out;
    for (P p : points) {
        const uint8_t* px = pic.at((int)p.x, pic.h - 1 - (int)p.y);
        out.push_back({px[0], px[1], px[2]});
    }
    return out;
}

// Forehead, both cheeks and chin, clear of the eyes and the nose.
const std::vector<P> kFaceSkin = {{495, 545}, {340, 385}, {650, 385}, {495, 300}};

TEST(Spa, TheMaskCoversTheKittensFace)
{
    const std::string dir = "/tmp/mellowpaw-spa-" + std::to_string(getpid());
    const std::string bare = dir + "-bare.png", masked = dir + "-mask.png";
    Play p = playUpTo(7);
    p.wait(0.1).raw("screenshot " + masked);
    Play q("Spa_View");
    q.wait(0.6).raw("screenshot " + bare);
    ASSERT_EQ(runScript(p.str()).status, 0);
    ASSERT_EQ(runScript(q.str()).status, 0);

    const auto before = pixelsAt(bare, kFaceSkin), after = pixelsAt(masked, kFaceSkin);
    ASSERT_EQ(before.size(), kFaceSkin.size());
    ASSERT_EQ(after.size(), kFaceSkin.size());
    for (size_t i = 0; i < kFaceSkin.size(); ++i) {
        EXPECT_GT(before[i].r, before[i].g + 40) << "orange fur at point " << i;
        EXPECT_GT(after[i].g, after[i].r + 20) << "green mask at point " << i;
    }
    std::remove(bare.c_str());
    std::remove(masked.c_str());
}

// How many clearly visible pixels of `node`'s picture lie inside `box`'s
// picture, both placed as the dump shows them (centre anchors).
int opaquePixelsOver(const DumpNode& node, const eng::Image& pic, const DumpNode& box, const eng::Image& boxPic)
{
    const float halfW = boxPic.width * box.sx / 2, halfH = boxPic.height * box.sy / 2;
    int n = 0;
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            if (pic.at(x, y)[3] < 32) continue;
            const float dx = node.x + (x + 0.5f - pic.width / 2.0f) * node.sx;
            const float dy = node.y - (y + 0.5f - pic.height / 2.0f) * node.sy;
            n += std::fabs(dx - box.x) < halfW && std::fabs(dy - box.y) < halfH;
        }
    }
    return n;
}

eng::Image generatedPicture(const std::string& name)
{
    eng::Image img;
    eng::loadImageFile(std::string(MP_GENERATED_ASSETS) + "/" + name, img);
    return img;
}

TEST(Spa, OnlyTheMiddlePourFramePoursIntoTheBowl)
{
    // The jar and the bottle keep their last pour frame while they are lifted
    // away, so whatever falls from them must fall in the middle frame, while
    // they stand over the bowl; the last frame holds the vessel alone.
    struct Case {
        int steps;          // up to and including this pour
        const char* frames; // the pour's pictures, numbered 1-3
    };
    const Case cases[] = {{4, "facial_powder_animation_%d.png"}, {5, "facial_liquide_animation_%d.png"}};
    for (const Case& c : cases) {
        char middle[64], last[64];
        std::snprintf(middle, sizeof middle, c.frames, 2);
        std::snprintf(last, sizeof last, c.frames, 3);
        Play p = playUpTo(c.steps);
        p.wait(0.5).dump();
        ScriptResult run = runScript(p.str());
        ASSERT_EQ(run.status, 0) << run.err;
        const DumpNode* vessel = run.lastDump().findTex(middle);
        const DumpNode* bowl = run.lastDump().findTex("bowl_back.png");
        ASSERT_NE(vessel, nullptr) << middle << " is not showing at the dump";
        ASSERT_NE(bowl, nullptr);

        const eng::Image bowlPic = generatedPicture("bowl_back.png");
        const eng::Image middlePic = generatedPicture(middle), lastPic = generatedPicture(last);
        ASSERT_FALSE(bowlPic.empty() || middlePic.empty() || lastPic.empty()) << c.frames;
        EXPECT_GT(opaquePixelsOver(*vessel, middlePic, *bowl, bowlPic), 0) << middle << " pours beside the bowl";
        EXPECT_EQ(opaquePixelsOver(*vessel, lastPic, *bowl, bowlPic), 0) << last << " still pours";
    }
}

// --- getting here ----------------------------------------------------------------------------------

TEST(Spa, LevelSelectSpaPictureStartsTheSpa)
{
    ScriptResult run = runScript("start LevelScreen\nwait 0.5\n" + tap(shell::level::kSpaAt) + wait(1.5));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.has("scene Spa_View")) << run.out;
}
