// Hand washing and nail art played through the script host: soap, shower and
// towel on the two hands, then cutting, filing and decorating the nails, the
// locked items of the panel and their unlock across visits.
#include "tests/support/Journeys.h"
#include "tests/support/ScriptRun.h"
#include "tests/support/ScriptText.h"

#include "activities/kit/layout.h"
#include "activities/manicure/layout.h"
#include "engine/assets/ImageCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using P = DesignPoint;
using namespace manicure;

// On the hand-washing screen: a soap point of each hand.
const P& kLeftHandPoint = kLeftHandPoints[2];
const P& kRightHandPoint = kRightHandPoints[1];

// On the nail-art screen: a point over long nail 1 that is clear of nail 2.
const P kNail1Only = {600, 420};
// Category places, by category number - 1: colour, pattern, decoration, clip-art.
const P& kColourIcon = kIconAt[0];
const P& kPatternIcon = kIconAt[1];
const P& kDecorationIcon = kIconAt[2];
const P& kClipartIcon = kIconAt[3];
const P (&kColourPlaces)[kPlaces] = kItemPlaces[0][0];
const P& kPatternPlace1 = kItemPlaces[1][0][0];
const P& kDecorationPlace4 = kItemPlaces[2][0][3];
const P& kClipartPage2Place1 = kItemPlaces[3][1][0];

const char* kFinishBurst = "particles Background_Manucure.plist 473 393";

// The journey's steps: tests/support/Journeys.h.
using namespace manicureJourney;

std::string washToNextButton() { return soapBothHands() + showerAll() + towelAll() + wait(4.2) + at("tap", kNextAt); }

// Every nail cut, every mesh filed from the middle of its working area; the
// panel is in and its icons have popped up when it returns.
std::string cutAndFile()
{
    return cutAll() + fileAll({fileOver(kMeshes[0]), fileOver(kMeshes[2]), fileOver(kMeshes[1]), fileOver(kMeshes[3])});
}

const DumpNode* bubble(const Dump& d, int k) { return d.allTex("bubble.png").at(size_t(k - 1)); }
std::vector<const DumpNode*> badgesOf(const Dump& d, int firstBadge)
{
    auto all = d.allTex("video_btn.png");
    return {all.begin() + firstBadge, all.begin() + firstBadge + 5};
}
constexpr int kColourBadges = 5, kPatternBadges = 10; // clip-art 0-4 come first

} // namespace

// --- hand washing -------------------------------------------------------------------

TEST(ManicureWashing, AHandIsFoamedOnItsHundredTwentyFourthMove)
{
    auto run = runScript("start manicure_View\n" + wait(1.3) + at("down", kTrayPoint) + hover(kLeftHandPoint, 123) +
                         "dump\n" + hover(kLeftHandPoint, 1) + "dump\n");
    ASSERT_EQ(run.dumps.size(), 2u);
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(bubble(run.dumps[0], k)->op, 246) << "bubble " << k;
        EXPECT_EQ(bubble(run.dumps[1], k)->op, 255) << "bubble " << k;
    }
    for (int k = 13; k <= 24; ++k) EXPECT_EQ(bubble(run.dumps[1], k)->op, 0) << "bubble " << k;
    EXPECT_FALSE(run.has(kFinishBurst)) << "one hand alone does not finish the soap";
}

TEST(ManicureWashing, BothHandsFinishingInOneMoveFinishTheSoapOnce)
{
    auto run = runScript("start manicure_View\n" + wait(1.3) + at("down", kTrayPoint) + hover(kLeftHandPoint, 123) +
                         hover(kRightHandPoint, 123) + "dump\n" + at("move", kBothHands) + hover(kBothHands, 20) +
                         at("up", kBothHands) + wait(4.0) + "dump\n");
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(bubble(run.dumps[0], 1)->op, 246);
    EXPECT_EQ(bubble(run.dumps[0], 24)->op, 246);
    EXPECT_EQ(run.count(kFinishBurst), 1u);
    EXPECT_EQ(run.count("play Change_Sound.mp3"), 1u);
    EXPECT_EQ(run.count("play sound 1.mp3"), 2u) << "the soap's and then the shower's arrival";
    const DumpNode* shower = run.dumps[1].findTex("shower_on_tray.png");
    ASSERT_TRUE(shower);
    EXPECT_EQ(shower->x, kTrayPoint.x);
    EXPECT_EQ(shower->y, kTrayPoint.y);
    for (int k = 1; k <= 24; ++k) EXPECT_EQ(bubble(run.dumps[1], k)->op, 255) << "bubble " << k;
}

// The shower washes a bubble only at scale 1 or below: bubble 1 swells to 1.2
// for most of its pulse, bubble 9 never grows past 1.
TEST(ManicureWashing, ASwollenBubbleIsNotWashed)
{
    // At 7.5 s after the shower's arrival bubble 1 is on its way up again.
    auto run = runScript("start manicure_View\n" + soapBothHands() + wait(3.7) + at("down", kTrayPoint) +
                         hover(kit::showerFingerFor({500, 650}), 1) + wait(0.2) + "dump\n" +
                         at("move", kit::showerFingerFor(kBubbleAt[0])) + "dump\n" +
                         at("move", kit::showerFingerFor(kBubbleAt[8])) + "dump\n");
    ASSERT_EQ(run.dumps.size(), 3u);
    ASSERT_GT(bubble(run.dumps[0], 1)->sx, 1.02f) << "the case needs bubble 1 swollen";
    EXPECT_EQ(bubble(run.dumps[1], 1)->rot, 0) << "swollen: not washed";
    EXPECT_EQ(bubble(run.dumps[2], 9)->rot, 1) << "at scale 1 or below: washed";
    EXPECT_LT(bubble(run.dumps[2], 9)->sx, 1.0f) << "a washed bubble shrinks away";
    // The first wash starts the drops fading in and the dirt fading out.
    const DumpNode* drop = run.dumps[2].findTex("waterDrop.png");
    ASSERT_TRUE(drop);
    EXPECT_GT(drop->op, 0);
    EXPECT_LT(run.dumps[2].findTex("bg_plat_up_hand_left_hand_dirt.png")->op, 255);
}

// --- cutting and filing ---------------------------------------------------------------

TEST(ManicureNails, ANailIsCutOnce)
{
    auto run =
        runScript("start meakup_Manicure\n" + wait(1.4) + at("down", kCutterRest) + hover(cutterOver(kNail1Only), 2) +
                  at("move", {800, 600}) + hover(cutterOver(kNail1Only), 2) + wait(1.1) + "dump\n");
    EXPECT_EQ(run.count("play rack.mp3"), 1u);
    const DumpNode* nail = run.lastDump().findTex("hand_big_nail_1.png");
    ASSERT_TRUE(nail);
    EXPECT_EQ(nail->rot, 1);
    EXPECT_NEAR(nail->y, kLongNails[0].y - 500, 1) << "the cut tip hops off the hand";
    EXPECT_EQ(run.lastDump().findTex("hand_big_nail_2.png")->rot, 0);
}

// A release does not stop the snipping: the second frame shows 0.8 s after
// the pick, with the cutter already let go and on its way back to rest.
TEST(ManicureNails, AReleasedCutterKeepsSnipping)
{
    auto run = runScript("start meakup_Manicure\n" + wait(1.4) + at("down", kCutterRest) + at("move", {800, 500}) +
                         at("up", {800, 500}) + wait(0.88) + "dump\n" + wait(1.0) + "dump\n");
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_TRUE(run.dumps[0].findTex("nail_cutter_2.png")) << "still snipping after the release";
    const DumpNode* cutter = run.dumps[1].findTex("nail_cutter_1.png");
    if (!cutter) cutter = run.dumps[1].findTex("nail_cutter_2.png");
    ASSERT_TRUE(cutter);
    EXPECT_NEAR(cutter->x, kCutterRest.x, 1);
    EXPECT_NEAR(cutter->y, kCutterRest.y, 1);
    EXPECT_EQ(run.count("play rack.mp3"), 0u);
}

// A nail sparkles as it shines up; one left at 250 while the file rubs
// another nail does not sparkle again on every move.
TEST(ManicureNails, ANailSparklesOnceWhileTheFileRubsAnother)
{
    auto run = runScript("start meakup_Manicure\n" + cutAll() + at("down", kFileArrival) +
                         hover(fileOver(kMeshes[0]), 125) + "dump\n" + hover(fileOver(kMeshes[3]), 30) + "dump\n");
    ASSERT_EQ(run.dumps.size(), 2u);
    ASSERT_EQ(run.dumps[0].findTex("nail_mesh_1.png")->op, 250) << "the case needs mesh 1 at exactly 250";
    EXPECT_EQ(run.dumps[1].findTex("nail_mesh_1.png")->op, 250) << "mesh 1 was not rubbed again";
    EXPECT_GT(run.dumps[1].findTex("nail_mesh_4.png")->op, 0) << "the file rubbed mesh 4";
    const auto sparkles = run.grep("particles Nail_effect.plist 528 351");
    ASSERT_FALSE(sparkles.empty()) << "mesh 1 sparkled at 250";
    EXPECT_LT(sparkles.back().time, run.dumps[0].time) << "and not again while the file was elsewhere";
    EXPECT_EQ(run.count("particles Nail_effect.plist"), run.count("play SFX_cloth.mp3"));
    EXPECT_EQ(run.dumps[1].countKind("Particles"), run.dumps[0].countKind("Particles"));
}

TEST(ManicureNails, AMeshNeverCoveredKeepsFilingFromFinishing)
{
    auto run = runScript("start meakup_Manicure\n" + cutAll() + at("down", kFileArrival) +
                         hover(fileOver(kMeshes[0]), 200) + wait(4.0) + "dump\n");
    const Dump& d = run.lastDump();
    EXPECT_GE(d.findTex("nail_mesh_1.png")->op, 250);
    EXPECT_EQ(d.findTex("nail_mesh_4.png")->op, 0);
    EXPECT_EQ(d.findTex("panel.png")->x, 1200) << "the panel waits";
    EXPECT_EQ(run.count(kFinishBurst), 1u) << "only the cutter's";
    EXPECT_TRUE(run.has("particles Nail_effect.plist 528 351")) << "mesh 1 sparkled at 250";
}

// --- tools picked up on their way --------------------------------------------------

// A tool caught while it slides (back after a release, or in on its arrival)
// stops sliding; let go again it comes to rest where it belongs, not carried
// on by the slide it was on.
TEST(ManicureTools, AToolCaughtOnItsWayComesToRestWhereItBelongs)
{
    struct Case {
        const char* name;
        const char* screen;
        std::string before; // up to the moment the tool is caught at `at`
        P at;
        const char* tex; // the tool's picture
        P rest;
        const char* snipping = ""; // the cutter's other frame, as it snips on
    };
    const Case cases[] = {
        {"soap sliding back",
         "manicure_View",
         wait(1.3) + at("down", kTrayPoint) + at("move", {300, 400}) + at("up", {300, 400}),
         {300, 400},
         "shop.png",
         kTrayPoint},
        {"soap arriving", "manicure_View", wait(0.9), kTrayPoint, "shop.png", kTrayPoint},
        {"cutter sliding back",
         "meakup_Manicure",
         wait(1.4) + at("down", kCutterRest) + at("move", {300, 400}) + at("up", {300, 400}),
         {300, 400},
         "nail_cutter_1.png",
         kCutterRest,
         "nail_cutter_2.png"},
        {"file sliding back",
         "meakup_Manicure",
         cutAll() + at("down", kFileArrival) + at("move", {300, 400}) + at("up", {300, 400}),
         {300, 400},
         "nail_mesh_tool.png",
         kCutterRest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run =
            runScript(std::string("start ") + c.screen + "\n" + c.before + at("tap", c.at) + wait(2.5) + "dump\n");
        const Dump& d = run.lastDump();
        const DumpNode* tool = d.findTex(c.tex);
        if (!tool) tool = d.findTex(c.snipping);
        ASSERT_TRUE(tool);
        EXPECT_NEAR(tool->x, c.rest.x, 0.5);
        EXPECT_NEAR(tool->y, c.rest.y, 0.5);
    }
}

// Leaving with a tool held (the back key, then the popup's yes with another
// finger) stops the tool's loop instead of leaving it playing on.
TEST(ManicureTools, LeavingWithAToolHeldStopsItsLoop)
{
    struct Case {
        const char* screen;
        std::string hold; // picks the tool and rubs with it
        const char* loop;
    };
    const Case cases[] = {
        {"manicure_View", wait(1.3) + at("down", kTrayPoint) + hover(kLeftHandPoint, 3), "loop shampoo.mp3"},
        {"meakup_Manicure", cutAll() + at("down", kFileArrival) + hover(fileOver(kMeshes[0]), 3), "loop towel_use.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        auto run = runScript(std::string("start ") + c.screen + "\n" + c.hold + "back\n" + wait(0.2) +
                             "down 800 600 1\nup 800 600 1\n" + wait(0.5));
        ASSERT_TRUE(run.has("scene LevelScreen"));
        const auto loops = run.grep(c.loop);
        ASSERT_FALSE(loops.empty());
        const std::string id = loops.back().text.substr(0, loops.back().text.find(" loop")); // "sound N"
        EXPECT_GT(run.timeOf(id + " stop"), run.timeOf("screen LevelScreen"));
    }
}

// --- the panel ----------------------------------------------------------------------

TEST(ManicurePanel, TwoThumbnailsWithinTheirBounceBothUseTheLaterItem)
{
    auto run = runScript("start meakup_Manicure\n" + cutAndFile() + at("tap", kColourIcon) + wait(1.5) +
                         at("tap", kColourPlaces[1]) + wait(0.2) + at("tap", kColourPlaces[3]) + wait(0.45) + "dump\n");
    const DumpNode* colour = run.lastDump().findTex("nail_colour_4.png");
    ASSERT_TRUE(colour) << "the first bounce ended with the second touch's item";
    EXPECT_TRUE(colour->vis);
    EXPECT_EQ(colour->x, 404);
    EXPECT_EQ(colour->y, 264);
}

TEST(ManicurePanel, ALockedItemAsksForAVideoAndUnlocksItsCategory)
{
    auto run =
        runScript("start meakup_Manicure\n" + cutAndFile() + at("tap", kPatternIcon) + wait(1.5) + "dump\n" +
                  at("tap", kPatternPlace1) + wait(1.0) + "dump\n" + at("tap", kPatternPlace1) + wait(1.0) + "dump\n");
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.count("bridge Show_Video"), 1u);
    const DumpNode* before = run.dumps[0].findTex("pattern_1.png");
    ASSERT_TRUE(before);
    EXPECT_FALSE(before->vis);
    for (const DumpNode* b : badgesOf(run.dumps[0], kPatternBadges)) EXPECT_TRUE(b->vis);
    EXPECT_FALSE(run.dumps[1].findTex("pattern_1.png")->vis) << "the unlocking touch applies nothing";
    for (const DumpNode* b : badgesOf(run.dumps[1], kPatternBadges)) EXPECT_FALSE(b->vis);
    for (const DumpNode* b : badgesOf(run.dumps[1], kColourBadges))
        EXPECT_TRUE(b->vis) << "other categories stay locked";
    EXPECT_TRUE(run.dumps[2].findTex("pattern_1.png")->vis) << "the second touch applies it";
}

TEST(ManicurePanel, NothingOfTheToolMatShowsBesideThePanel)
{
    // Both screens share one room picture, whose pale blue mat holds the hand
    // washing's tools. The item panel comes in over it on the nail art and must
    // hide it whole: right of the panel only the warm wall and floor show.
    const std::string shot = "/tmp/mellowpaw-panel-" + std::to_string(getpid()) + ".png";
    auto run = runScript("start meakup_Manicure\n" + cutAndFile() + "dump\nscreenshot " + shot + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const DumpNode* panel = run.lastDump().findTex("panel.png");
    ASSERT_TRUE(panel);
    eng::Image panelPic, screen;
    ASSERT_TRUE(eng::loadImageFile(std::string(MP_GENERATED_ASSETS) + "/panel.png", panelPic));
    ASSERT_TRUE(eng::loadImageFile(shot, screen));
    std::remove(shot.c_str());

    int rightmost = -1; // the panel's last column with anything drawn
    for (int y = 0; y < panelPic.height; ++y)
        for (int x = rightmost + 1; x < panelPic.width; ++x)
            if (panelPic.at(x, y)[3] > 0) rightmost = x;
    ASSERT_GE(rightmost, 0);
    const int from = (int)std::ceil(panel->x + rightmost + 1 - panelPic.width / 2.0f);
    ASSERT_LT(from, screen.width) << "the panel reaches the screen's edge";
    int bluish = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = from; x < screen.width; ++x) {
            const uint8_t* px = screen.at(x, y);
            bluish += px[2] > px[0] + 8;
        }
    EXPECT_EQ(bluish, 0) << "pale blue pixels right of x " << from;
}

// The whole activity: wash, cut, file, then one item of each category, with
// page turns both ways and an unlock on the way.
TEST(ManicureVisit, WashCutFileAndWearOneItemOfEachCategory)
{
    std::string s = "start manicure_View\n" + soapBothHands() + showerAll() + "dump\n" + towelAll() + wait(4.2) +
                    "dump\n" + at("tap", kNextAt) + wait(1.2) + cutAndFile();
    s += at("tap", kColourIcon) + wait(1.5) + at("tap", kNextShown) + wait(1.5) + at("tap", kColourPlaces[2]) +
         wait(1.0) + at("tap", kPrevShown) + wait(1.5); // colour 8
    s += at("tap", kPatternIcon) + wait(1.5) + at("tap", kPatternPlace1) + wait(0.3) + at("tap", kPatternPlace1) +
         wait(1.0);                                                                         // pattern 1
    s += at("tap", kDecorationIcon) + wait(1.5) + at("tap", kDecorationPlace4) + wait(1.0); // decoration 4
    s += at("tap", kClipartIcon) + wait(1.5) + at("tap", kNextShown) + wait(1.5) + at("tap", kClipartPage2Place1) +
         wait(1.0) + "dump\n"; // clip-art 6
    auto run = runScript(s);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);

    for (int k = 1; k <= 24; ++k) EXPECT_EQ(bubble(run.dumps[0], k)->rot, 1) << "bubble " << k << " washed";
    for (const DumpNode* d : run.dumps[1].allTex("waterDrop.png")) EXPECT_EQ(d->rot, 1) << "every drop dried";
    const DumpNode* next = run.dumps[1].findTex("next_button.png");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->x, kNextAt.x);
    EXPECT_TRUE(run.has("scene meakup_Manicure movein-right 1.0"));
    EXPECT_EQ(run.count("bridge Show_Video"), 1u);

    const Dump& worn = run.dumps[2];
    const char* overlays[4] = {"nail_colour_8.png", "pattern_1.png", "nail_4.png", "nail_clipart_6.png"};
    int lastIndex = -1;
    for (const char* name : overlays) {
        const DumpNode* o = worn.findTex(name);
        ASSERT_TRUE(o) << name;
        EXPECT_TRUE(o->vis) << name;
        const int index = int(o - worn.nodes.data());
        EXPECT_GT(index, lastIndex) << name << " lies above the category before it";
        lastIndex = index;
    }
    EXPECT_EQ(worn.findTex("nail_colour_8.png")->x, 404);
    EXPECT_EQ(worn.findTex("nail_4.png")->x, 239);
    EXPECT_EQ(worn.findTex("nail_4.png")->y, 478);
    // Clip-art page 2 is showing: its items in their places, only the previous button out.
    const DumpNode* sixth = worn.findTex("clipart_thumb_6.png");
    ASSERT_TRUE(sixth);
    EXPECT_EQ(sixth->x, kClipartPage2Place1.x);
    EXPECT_EQ(sixth->y, kClipartPage2Place1.y);
    EXPECT_EQ(worn.findTex("clipart_thumb_1.png")->x, 1200);
    EXPECT_EQ(worn.findTex("panel_privious_button.png")->y, kPrevShown.y);
    EXPECT_EQ(worn.findTex("panel_privious_button.png")->x, kPrevShown.x);
    EXPECT_EQ(worn.findTex("panel_next_button.png")->x, 1200);
}

// An unlock made on one visit holds on the next: the pattern category is
// unlocked, the player leaves through the popup, starts hand washing again
// from page 3 of the level select and comes back to the nail art.
TEST(ManicureVisit, AnUnlockHoldsOnANewVisit)
{
    std::string s = "start meakup_Manicure\n" + cutAndFile() + at("tap", kPatternIcon) + wait(1.5) +
                    at("tap", kPatternPlace1) + wait(0.5);
    s += leave() + toHandWashing(); // the popup's yes, then page 3 and the hand washing
    s += washToNextButton() + wait(1.2) + "dump\n";
    auto run = runScript(s);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.has("scene LevelScreen"));
    EXPECT_GT(run.timeOf("scene manicure_View"), run.timeOf("scene LevelScreen"));
    EXPECT_EQ(run.count("screen meakup_Manicure"), 2u);
    const Dump& again = run.lastDump();
    for (const DumpNode* b : badgesOf(again, kPatternBadges)) EXPECT_FALSE(b->vis) << "still unlocked";
    for (const DumpNode* b : badgesOf(again, kColourBadges)) EXPECT_TRUE(b->vis) << "never unlocked";
}
