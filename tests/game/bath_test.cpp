// The bubble bath and the hair drying played through the script host: the
// whole visit from the splash to the final cheer, the tap's wait for the
// splash, the shampoo bottle's single tap, the shower washing bubbles at any
// moment, tools let go going back with their progress kept, the brush's two
// resting places, the dryer air, and tools that answer only once they are in view.
#include "tests/support/Journeys.h"
#include "tests/support/ScriptRun.h"
#include "tests/support/ScriptText.h"

#include "activities/bath/layout.h"
#include "engine/assets/ImageCodec.h"
#include "screens/layout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using P = DesignPoint;
using namespace bathJourney;

const char* kSparkles = "particles Background_Manucure.plist 395 316";
const char* kFinalEffect = "particles Last.plist 523 755";
const char* kFinalCheer = "play cheer_Jubilo_Tarragon.mp3";

// n moves back and forth between two points a few units apart around p.
std::string wiggle(P p, int n) { return rub({p.x - 4, p.y - 3}, {p.x + 4, p.y + 3}, n); }

// The finger that holds the dryer or brush with its working area on the hair.
constexpr P kOverHair{485, 305};
constexpr Scrub kScrubOverHair{{kOverHair.x - 4, kOverHair.y - 3}, {kOverHair.x + 4, kOverHair.y + 3}, kOverHair};

std::string dryTheHair(double untilDryerRisen) { return bathJourney::dryTheHair(untilDryerRisen, kScrubOverHair); }
std::string brushTheHair() { return bathJourney::brushTheHair(kScrubOverHair); }

// The first node of `kind` at local z-order z (the dump is in drawing order).
const DumpNode* nodeAtZ(const Dump& dump, const std::string& kind, int z)
{
    for (const DumpNode& n : dump.nodes)
        if (n.kind == kind && n.z == z) return &n;
    return nullptr;
}

// The ten foam bubbles: the first ten "bubble.png" sprites; the probes, drawn
// above them at z-order 2, follow.
std::vector<const DumpNode*> bubblesIn(const Dump& dump)
{
    std::vector<const DumpNode*> all = dump.allTex("bubble.png");
    if (all.size() > (size_t)bath::kBubbles) all.resize(bath::kBubbles);
    return all;
}

bool hasParticlesAt(const Dump& dump, float x, float y)
{
    for (const DumpNode& n : dump.nodes)
        if (n.kind == "Particles" && n.x == x && n.y == y) return true;
    return false;
}

bool lineAt(const ScriptResult& run, double time, const std::string& text)
{
    for (const TraceLine& l : run.grep(text))
        if (l.time == time) return true;
    return false;
}

} // namespace

TEST(Bath, WholeVisitFromTheSplashToTheLastCheer)
{
    // Queued draws pick the cheers: shampoo, soap, shower, towel, dryer, brush.
    const char* cheers[] = {"Choose_common_02.mp3", "Choose_common_04.mp3", "Choose_common_05.mp3",
                            "Choose_common_08.mp3", "Choose_common_10.mp3", "wow.mp3"};
    std::string script = "random 0\nrandom 1\nrandom 2\nrandom 3\nrandom 4\nrandom 9\n";
    script += fillTheTub() + pourTheShampoo() + foamTheKitten() + washTheFoam() + dryTheDrops();
    script += "dump\n" + toTheHairDrying() + dryTheHair(6.5) + brushTheHair() + "dump\n";
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;

    // The tub fills with its two sounds before the shampoo is picked.
    const int pour = run.indexOf("play pour_water.mp3");
    ASSERT_GE(pour, 0);
    EXPECT_GE(run.indexOf("play sticker_pick_sfx.mp3"), 0);
    EXPECT_GT(run.indexOf("play selected.mp3"), pour);

    // Sparkles at creation, then one with the change sound and a cheer after
    // each of the six tools, in order.
    std::vector<TraceLine> sparkles = run.grep(kSparkles);
    ASSERT_EQ(sparkles.size(), 7u);
    EXPECT_EQ(sparkles[0].time, 0.0);
    for (int i = 0; i < 6; ++i) {
        const double t = sparkles[i + 1].time;
        EXPECT_TRUE(lineAt(run, t, "play Change_Sound.mp3")) << "tool " << i;
        EXPECT_TRUE(lineAt(run, t, std::string("play ") + cheers[i])) << "tool " << i;
    }

    // The bath ends with its own effect and cheer, and the next button in view.
    const int next = run.indexOf("scene bath_View_next movein-right 1.0");
    ASSERT_GE(next, 0);
    const int bathEnd = run.indexOf(kFinalEffect);
    ASSERT_GE(bathEnd, 0);
    EXPECT_LT(bathEnd, next);
    EXPECT_TRUE(lineAt(run, run.lines[bathEnd].time, kFinalCheer));
    ASSERT_EQ(run.dumps.size(), 2u);
    const DumpNode* button = run.dumps[0].findTex("next_button.png");
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->x, 965);
    EXPECT_FLOAT_EQ(button->y, 556);
    EXPECT_EQ(run.count("screen bath_View_next"), 1u);

    // The hair drying ends with its own effect and cheer.
    const int dryingEnd = run.indexOf(kFinalEffect, next + 1);
    ASSERT_GT(dryingEnd, next);
    EXPECT_TRUE(lineAt(run, run.lines[dryingEnd].time, kFinalCheer));
    EXPECT_EQ(run.count(kFinalCheer), 2u);
    const Dump& end = run.lastDump();
    const DumpNode* layer = end.findKind("Layer");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->screenClass, "bath_View_next");
    const DumpNode* hair = end.findTex("hair.png");
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->op, 0);
}

TEST(Bath, TapWaitsForTheSplashAndRunsOnce)
{
    // Taps while the splash is still falling do nothing; the first tap after
    // it has settled fills the tub; later taps do nothing again.
    std::string script = "start bath_View\n";
    for (double w : {0.3, 0.7, 1.0, 0.8}) script += wait(w) + at("tap", bath::kTapAt); // last at 2.85 s
    script += "dump\n" + wait(0.3) + at("tap", bath::kTapAt) + wait(1.0) + at("tap", bath::kTapAt) + wait(4) +
              at("tap", bath::kTapAt) + "dump\n";
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);

    std::vector<TraceLine> pours = run.grep("play pour_water.mp3");
    ASSERT_EQ(pours.size(), 1u);
    EXPECT_EQ(run.count("play sticker_pick_sfx.mp3"), 1u);
    EXPECT_GE(pours[0].time, 3.0);

    // Before: the splash is still at full opacity and the tub empty.
    const Dump& before = run.dumps[0];
    const DumpNode* splash = before.findTex("Water-Splash.png");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->op, 255);
    for (const char* water : {"bath_view_bathtub_water_3.png", "bath_view_bathtub_water_2.png"}) {
        const DumpNode* w = before.findTex(water);
        ASSERT_NE(w, nullptr) << water;
        EXPECT_EQ(w->sx, 0) << water;
        // After: full, and the toy floats in it.
        const DumpNode* full = run.lastDump().findTex(water);
        ASSERT_NE(full, nullptr) << water;
        EXPECT_FLOAT_EQ(full->sx, 1) << water;
    }
    const DumpNode* toy = run.lastDump().findTex("toy.png");
    ASSERT_NE(toy, nullptr);
    EXPECT_TRUE(toy->vis);
}

TEST(Bath, ShampooBottleAnswersOneTapAndFinishesByItself)
{
    // Tapped on the tray, again over the tub while it pours, and again when it
    // is back on the tray: one pour, one foam, and the soap comes in after it.
    const P rest{bath::kBottleRest.x, bath::kBottleRest.y + 20};
    std::string script = fillTheTub() + at("tap", rest) + wait(1.5) + at("tap", 566, 352) + wait(4.2) +
                         at("tap", rest) + wait(6) + "dump\n";
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.count("play selected.mp3"), 1u);
    EXPECT_EQ(run.count("particles dropsBlue.plist 493 369"), 1u);
    EXPECT_EQ(run.count("play p1_vanil.mp3"), 1u);
    EXPECT_EQ(run.count("particles Shampoo_Bubbles.plist 499 305"), 1u);
    EXPECT_EQ(run.count(kSparkles), 2u);

    const Dump& end = run.lastDump();
    const DumpNode* soap = end.findTex("bath_saop.png");
    ASSERT_NE(soap, nullptr);
    EXPECT_FLOAT_EQ(soap->x, bath::kSoapRest.x);
    EXPECT_FLOAT_EQ(soap->y, bath::kSoapRest.y);
    // The bottle is back off screen and the tub foam has been moved away.
    std::vector<const DumpNode*> bottles = end.allTex("bubble_shampu_1.png");
    ASSERT_EQ(bottles.size(), 2u);
    EXPECT_FLOAT_EQ(bottles[1]->x, -130);
    EXPECT_FLOAT_EQ(bottles[1]->rot, 0);
    EXPECT_TRUE(hasParticlesAt(end, 2000, 305));
}

TEST(Bath, ShowerWashesEachBubbleTheMomentItsProbeArrives)
{
    // The bubbles never pulse, so whenever the probe reaches one it is
    // washed at once. The waits between washes fall at different moments.
    const double waits[bath::kBubbles] = {0.05, 0.37, 0.81, 1.23, 0.6, 0.02, 1.9, 0.44, 0.95, 0.13};
    std::string script = fillTheTub() + pourTheShampoo() + foamTheKitten() + at("down", bath::kShowerRest);
    for (int k = 0; k < bath::kBubbles; ++k)
        script += wait(waits[k]) + "dump\n" + at("move", showerFor(bath::kBubbleAt[k])) + "dump\n";
    ScriptResult run = runScript(script + "up 600 500\n" + wait(1.5));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u * bath::kBubbles);

    for (int k = 0; k < bath::kBubbles; ++k) {
        std::vector<const DumpNode*> before = bubblesIn(run.dumps[2 * k]);
        std::vector<const DumpNode*> after = bubblesIn(run.dumps[2 * k + 1]);
        ASSERT_EQ(before.size(), (size_t)bath::kBubbles);
        ASSERT_EQ(after.size(), (size_t)bath::kBubbles);
        for (const DumpNode* b : before) {
            EXPECT_EQ(b->op, 255) << "bubble " << k;
            if (b->rot == 0) {
                EXPECT_FLOAT_EQ(b->sx, 1) << "an unwashed bubble pulsed, before wash " << k;
            }
        }
        EXPECT_FLOAT_EQ(after[k]->rot, 1) << "bubble " << k << " was not washed when the probe reached it";
    }
    // The tenth wash finishes the shower with its sparkles.
    EXPECT_EQ(run.count(kSparkles), 4u);
}

TEST(HairDrying, BrushRestsAtItsArrivalPlaceAndReturnsToTheDryersPlace)
{
    std::string script = "start bath_View_next\n" + dryTheHair(5.5) + "dump\n" + at("down", bath::kBrushArrive) +
                         "move 700 300\n" + "up 700 300\n" + wait(1.2) + "dump\n";
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    const DumpNode* arrived = run.dumps[0].findTex("hair_brush.png");
    ASSERT_NE(arrived, nullptr);
    EXPECT_FLOAT_EQ(arrived->x, bath::kBrushArrive.x);
    EXPECT_FLOAT_EQ(arrived->y, bath::kBrushArrive.y);
    const DumpNode* hair = run.dumps[0].findTex("hair.png");
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->op, 255);

    const DumpNode* returned = run.dumps[1].findTex("hair_brush.png");
    ASSERT_NE(returned, nullptr);
    EXPECT_FLOAT_EQ(returned->x, bath::kBrushReturn.x);
    EXPECT_FLOAT_EQ(returned->y, bath::kBrushReturn.y);
}

TEST(HairDrying, DryerAirShowsOnlyWhileTheDryerIsHeldAndMoved)
{
    struct Step {
        const char* what;
        std::string input;
        bool airShown;
    };
    const Step steps[] = {
        {"risen, untouched", wait(5.5), false},
        {"picked up", at("down", bath::kDryerRest), false},
        {"moved", "move 600 400\n", true},
        {"moved again", "move 620 420\n", true},
        {"let go", "up 620 420\n", false},
        {"picked again and dried to the end", wait(1) + at("down", bath::kDryerRest) + wiggle(kOverHair, 130), false},
        {"moved after the end", "move 500 300\n", false},
        {"let go after the end", "up 500 300\n", false},
    };
    std::string script = "start bath_View_next\n";
    for (const Step& s : steps) script += s.input + "dump\n";
    ScriptResult run = runScript(script + wait(1.5));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), sizeof steps / sizeof steps[0]);
    for (size_t i = 0; i < run.dumps.size(); ++i) {
        const DumpNode* air = nodeAtZ(run.dumps[i], "Particles", 5);
        ASSERT_NE(air, nullptr) << steps[i].what;
        EXPECT_EQ(air->vis, steps[i].airShown) << steps[i].what;
    }
    // While shown, the air blows from the dryer's nozzle.
    const DumpNode* blowing = nodeAtZ(run.dumps[2], "Particles", 5);
    EXPECT_FLOAT_EQ(blowing->x, 600 - 135);
    EXPECT_FLOAT_EQ(blowing->y, 400 + 60);
    EXPECT_EQ(run.count("loop hairdry_use_loop.mp3"), 2u);
    EXPECT_EQ(run.count(kSparkles), 1u);
}

TEST(Bath, BubbleBathPictureOnTheThirdLevelPageStartsTheBath)
{
    // Two page turns, then the bubble-bath picture; its squash takes 0.6 s.
    ScriptResult run =
        runScript("start LevelScreen\nwait 0.5\n" + tap(shell::level::kNextAt) + wait(2) + tap(shell::level::kNextAt) +
                  wait(2) + tap(shell::level::kBathAt) + wait(1) + "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.count("screen bath_View"), 1u);
    const DumpNode* layer = run.lastDump().findKind("Layer");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->screenClass, "bath_View");
    EXPECT_NE(run.lastDump().findTex("bathtub_nal.png"), nullptr);
}

TEST(Bath, SoapLetGoReturnsToTheTrayAndKeepsTheFoam)
{
    // 50 rubs raise the foam to 100; let go, the soap goes home; 73 more rubs
    // bring it to 246 and the 124th in all completes it.
    const P face = bath::kSoapTargets[6];
    std::string script = fillTheTub() + pourTheShampoo() + at("down", bath::kSoapRest) + wiggle(face, 50) +
                         at("up", face) + wait(0.6) + "dump\n" + at("down", bath::kSoapRest) + wiggle(face, 73) +
                         "dump\n" + wiggle(face, 1) + "dump\n";
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);

    const DumpNode* soap = run.dumps[0].findTex("bath_saop.png");
    ASSERT_NE(soap, nullptr);
    EXPECT_FLOAT_EQ(soap->x, bath::kSoapRest.x);
    EXPECT_FLOAT_EQ(soap->y, bath::kSoapRest.y);
    const int expected[] = {100, 246, 255};
    for (int d = 0; d < 3; ++d)
        for (const DumpNode* b : bubblesIn(run.dumps[d])) EXPECT_EQ(b->op, expected[d]) << "dump " << d;
    // The face foam comes with the completing rub, not before.
    EXPECT_EQ(run.count("particles face_Bubbles.plist 472 499"), 1u);
    EXPECT_FALSE(hasParticlesAt(run.dumps[1], 472, 499));
    EXPECT_TRUE(hasParticlesAt(run.dumps[2], 472, 499));
}

TEST(Bath, ShowerAndTowelLetGoGoBackToTheTrayAndKeepTheirCount)
{
    // Each tool works over part of its targets, is let go, goes back to the
    // tray, and is picked again: the rest of the targets are enough to finish
    // it, so what it did before the release still counts.
    struct Case {
        const char* tool;
        std::string upToThePick;
        P rest;                    // where it lies on the tray
        std::vector<P> fingerOver; // one move per target, in order
        size_t doneBeforeRelease;
        const char* onTrayTex;   // the sprite lying on the tray...
        const char* inUseTex;    // ...and the one the finger holds
        P out;                   // where the held one waits off screen
        size_t sparklesAtFinish; // creation, shampoo, soap, ... this tool
        bool spraysWhileHeld;
    };
    std::vector<P> overBubbles, overDrops;
    for (const P& b : bath::kBubbleAt) overBubbles.push_back(showerFor(b));
    for (const P& d : bath::kDropAt) overDrops.push_back(d);
    const Case cases[] = {
        {"shower",
         fillTheTub() + pourTheShampoo() + foamTheKitten(),
         bath::kShowerRest,
         overBubbles,
         4,
         "shower_on_tray.png",
         "shower_use.png",
         {-152, 126},
         4,
         true},
        {"towel",
         fillTheTub() + pourTheShampoo() + foamTheKitten() + washTheFoam(),
         bath::kTowelRest,
         overDrops,
         5,
         "towel_use.png",
         "towel_use.png",
         {-146, 132},
         5,
         false},
    };
    for (const Case& c : cases) {
        // Held long enough for the spray to have come on before the release.
        std::string script = c.upToThePick + at("down", c.rest) + wait(0.4);
        for (size_t i = 0; i < c.doneBeforeRelease; ++i) script += at("move", c.fingerOver[i]);
        script += "up 600 500\n" + wait(1.0) + "dump\n" + at("down", c.rest);
        for (size_t i = c.doneBeforeRelease; i < c.fingerOver.size(); ++i) script += at("move", c.fingerOver[i]);
        ScriptResult run = runScript(script + wait(1.8) + "dump\n");
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.dumps.size(), 2u) << c.tool;

        // Back on the tray: the resting one shown at its place, the held one
        // hidden off screen, and the shower's spray hidden.
        std::vector<const DumpNode*> onTray = run.dumps[0].allTex(c.onTrayTex);
        std::vector<const DumpNode*> inUse = run.dumps[0].allTex(c.inUseTex);
        ASSERT_FALSE(onTray.empty()) << c.tool;
        ASSERT_FALSE(inUse.empty()) << c.tool;
        const DumpNode* resting = onTray.front();
        const DumpNode* held = inUse.back();
        EXPECT_TRUE(resting->vis) << c.tool;
        EXPECT_FLOAT_EQ(resting->x, c.rest.x) << c.tool;
        EXPECT_FLOAT_EQ(resting->y, c.rest.y) << c.tool;
        EXPECT_FALSE(held->vis) << c.tool;
        EXPECT_FLOAT_EQ(held->x, c.out.x) << c.tool;
        EXPECT_FLOAT_EQ(held->y, c.out.y) << c.tool;
        if (c.spraysWhileHeld) {
            const DumpNode* spray = nodeAtZ(run.dumps[0], "Particles", 5);
            ASSERT_NE(spray, nullptr);
            EXPECT_FALSE(spray->vis);
            EXPECT_FLOAT_EQ(spray->x, -1200);
        }

        // The second pick finishes with the remaining targets alone.
        EXPECT_EQ(run.count(kSparkles), c.sparklesAtFinish) << c.tool;
    }
}

TEST(HairDrying, ToolsAnswerOnlyOnceTheyHaveArrivedAndWorkOnlyOverTheHair)
{
    // The dryer is below the screen for its first 4 s; the brush until the
    // dryer has finished. Moves that keep the working area off the hair change
    // nothing, but the loop once resumed plays on until the release.
    const P offHair{960, 700};
    std::string script = "start bath_View_next\n" + wait(1) + at("tap", bath::kDryerRest) + wait(2.5) +
                         at("tap", bath::kDryerRest) + at("tap", bath::kBrushArrive) + wait(2) +
                         at("down", bath::kDryerRest) + at("move", offHair) + at("move", offHair.x + 5, offHair.y) +
                         "dump\n" + wiggle(kOverHair, 3) + at("move", offHair) + "dump\n" + at("up", offHair) +
                         wait(1) + at("tap", 600, 40) + wait(1);
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);

    // Nothing answered before 4 s; the pick at 5.5 s did.
    std::vector<TraceLine> picks = run.grep("play bubble5.mp3");
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_GT(picks[0].time, 5.0);
    EXPECT_FALSE(run.has("blusher_use.mp3"));
    EXPECT_FALSE(run.has("play button.mp3"));

    const int expectedHair[] = {0, 6};
    for (int d = 0; d < 2; ++d) {
        const DumpNode* hair = run.dumps[d].findTex("hair.png");
        ASSERT_NE(hair, nullptr);
        EXPECT_EQ(hair->op, expectedHair[d]) << "dump " << d;
    }
    // Resumed by the first move over the hair, paused only by the release.
    EXPECT_EQ(run.count(" resume"), 1u);
    EXPECT_EQ(run.count(" pause"), 2u); // at the pick, at the release
    const int firstDump = run.indexOf("dump");
    const int secondDump = run.indexOf("dump", firstDump + 1);
    ASSERT_GE(secondDump, 0);
    const int resume = run.indexOf(" resume");
    EXPECT_GT(resume, firstDump);
    EXPECT_LT(resume, secondDump);
    EXPECT_GT(run.indexOf(" pause", resume), secondDump);
}

TEST(HairDrying, DryerLetGoKeepsTheFluffAndTheNextPickCarriesOn)
{
    // Each move over the hair adds 2: 60 moves give 120; 66 more give 252 and
    // the 127th in all finishes the dryer.
    std::string script = "start bath_View_next\n" + wait(5.5) + at("down", bath::kDryerRest) + wiggle(kOverHair, 60) +
                         at("up", kOverHair) + wait(1) + "dump\n" + at("down", bath::kDryerRest) +
                         wiggle(kOverHair, 66) + "dump\n" + wiggle(kOverHair, 1) + "dump\n" + wait(1.5);
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);

    const DumpNode* dryer = run.dumps[0].findTex("dryer.png");
    ASSERT_NE(dryer, nullptr);
    EXPECT_FLOAT_EQ(dryer->x, bath::kDryerRest.x);
    EXPECT_FLOAT_EQ(dryer->y, bath::kDryerRest.y);
    const int expected[] = {120, 252, 255};
    for (int d = 0; d < 3; ++d) {
        const DumpNode* hair = run.dumps[d].findTex("hair.png");
        ASSERT_NE(hair, nullptr);
        EXPECT_EQ(hair->op, expected[d]) << "dump " << d;
    }
    EXPECT_EQ(run.count(kSparkles), 1u);
    EXPECT_FALSE(hasParticlesAt(run.dumps[2], 395, 316)); // the sparkles follow once the dryer is back
}

TEST(HairDrying, TheFluffLiesWhollyInsideItsPicture)
{
    // The hair is drawn round the kitten's head and shoulders; fluff that
    // reaches the picture's edge is cut off there in a straight line.
    eng::Image hair;
    ASSERT_TRUE(eng::loadImageFile(std::string(MP_GENERATED_ASSETS) + "/hair.png", hair));
    ASSERT_FALSE(hair.empty());
    struct Edge {
        const char* name;
        int x0, y0, dx, dy, n;
    };
    const Edge edges[] = {
        {"left", 0, 0, 0, 1, hair.height},
        {"right", hair.width - 1, 0, 0, 1, hair.height},
        {"top", 0, 0, 1, 0, hair.width},
        {"bottom", 0, hair.height - 1, 1, 0, hair.width},
    };
    for (const Edge& e : edges) {
        int opaque = 0;
        for (int i = 0; i < e.n; ++i) opaque += hair.at(e.x0 + i * e.dx, e.y0 + i * e.dy)[3] > 0;
        EXPECT_EQ(opaque, 0) << "pixels of fluff on the " << e.name << " edge";
    }
}
