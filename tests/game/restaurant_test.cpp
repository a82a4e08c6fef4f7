// The restaurant played through the script host: the menu book, the choice of
// one dish, and the pizza, cup cake and juice made the way a child would,
// with the gates that keep each step from running early or twice.
#include "tests/support/Journeys.h"
#include "tests/support/ScriptRun.h"
#include "tests/support/ScriptText.h"

#include "activities/restaurant/layout.h"
#include "screens/layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <future>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* kAppliedBurst = "particles Background_Manucure.plist 465 451";
const char* kFinishingBurst = "particles Last.plist 523 755";
const char* kCrowdCheer = "play cheer_Jubilo_Tarragon.mp3";
const char* kDoneSound = "play sound 1.mp3";

using P = DesignPoint;

// Where things are tapped, in design units.
using restaurantJourney::kBook2;
constexpr P kBook1 = restaurant::kBook1At;
constexpr P kPizzaItem = restaurant::kMenuPizzaAt;
constexpr P kCupCakeItem = restaurant::kMenuCupCakeAt;
constexpr P kJuiceItem = restaurant::kMenuJuiceAt;
constexpr P kDone = restaurant::kDoneAt;
constexpr const P (&kPizzaThumb)[5] = restaurant::kToppingThumbAt;
constexpr const P (&kCakeThumb)[5] = restaurant::kDecorationThumbAt;
constexpr P kLid = restaurant::kLidOnJug;
constexpr const P (&kFruitHome)[3] = restaurant::kFruitHome;
using restaurantJourney::kIntoJug;
constexpr P kSwitch = restaurant::kSwitchAt;
using restaurantJourney::kJug;
constexpr const P (&kGlassButton)[3] = restaurant::kButtonRisen;

// --- the road through the screen, step by step (tests/support/Journeys.h) -----
using namespace restaurantJourney;

// --- reading the dump -------------------------------------------------------

const DumpNode& node(const Dump& d, const std::string& tex, size_t index = 0)
{
    static const DumpNode none;
    auto all = d.allTex(tex);
    return index < all.size() ? *all[index] : none;
}

// Fruit i (1..3): the pour target shows fruit 3's picture too, but lies below
// the fruits (z-order 0 against their 2).
const DumpNode& fruit(const Dump& d, int i)
{
    static const DumpNode none;
    for (const DumpNode* n : d.allTex("fruite_" + std::to_string(i) + ".png"))
        if (n->z == 2) return *n;
    return none;
}

// The node that holds `child` (the nearest earlier node one level up).
const DumpNode* parentOf(const Dump& d, const DumpNode& child)
{
    const DumpNode* parent = nullptr;
    for (const DumpNode& n : d.nodes) {
        if (&n == &child) return parent;
        if (n.depth == child.depth - 1) parent = &n;
    }
    return nullptr;
}

bool near(double a, double b, double eps = 0.05) { return std::fabs(a - b) <= eps; }

} // namespace

// --- one dish from the table to the finishing burst, for each of the three -----

// What a finished dish shows in the last dump: a picture's scale or opacity.
struct Shown {
    const char* tex;
    int scale;   // -1: not checked
    int opacity; // -1: not checked
};

void expectShown(const Dump& d, std::initializer_list<Shown> table)
{
    for (const Shown& e : table) {
        const DumpNode& n = node(d, e.tex);
        if (e.scale >= 0) {
            EXPECT_EQ(n.sx, e.scale) << n.line;
        }
        if (e.opacity >= 0) {
            EXPECT_EQ(n.op, e.opacity) << n.line;
        }
    }
}

void pizzaShows(const Dump& p)
{
    // Toppings 1, 4 and 5 were put on; 2 and 3 were not.
    expectShown(p, {{"pizza_green_shimla_mirch.png", 1, -1},
                    {"pizza_mashroom.png", 0, -1},
                    {"pizza_onion.png", 0, -1},
                    {"pizza_tomato.png", 1, -1},
                    {"pizza_yellow_shimla_mirch.png", 1, -1},
                    {"green_shimla_mirch_thumb.png", -1, 150},
                    {"mashroom_thumb.png", -1, 255},
                    {"menu_book_pizza.png", -1, 254}});
}

void cupCakeShows(const Dump& c)
{
    expectShown(c, {{"cup_cake_deco_1.png", 0, -1},
                    {"cup_cake_deco_2.png", 1, -1},
                    {"cup_cake_deco_3.png", 1, -1},
                    {"cup_cake_deco_thumb_2.png", -1, 150},
                    {"cup_cake_deco_thumb_1.png", -1, 255}});
}

void juiceShows(const Dump& j)
{
    const DumpNode& glass = node(j, "juice_glass_4.png");
    EXPECT_TRUE(near(glass.x, restaurant::kGlassServed.x) && near(glass.y, restaurant::kGlassServed.y)) << glass.line;
    EXPECT_EQ(glass.op, 252);
    EXPECT_TRUE(node(j, "glass_thumb_1.png").vis);
    EXPECT_FALSE(node(j, "glass_thumb_2.png").vis);
    expectShown(j, {{"glass_thumb_1.png", 1, -1}, {"glass_default_1.png", -1, 150}, {"glass_default_2.png", -1, 255}});
    EXPECT_FALSE(node(j, "basket_back.png").vis);
    EXPECT_FALSE(node(j, "jug_ani_5.png").vis);
}

struct DishCase {
    const char* name;
    std::string play; // from the start to the tap on done and 1.5 s more
    const char* choiceBurst;
    size_t appliedBursts;
    const char* panelPicture; // a picture only this dish's panel holds
    double burstAfterDone;    // seconds from the done tap to the finishing burst
    void (*shows)(const Dump&);
};

TEST(Restaurant, EachDishIsMadeAndFinishedWithTheBurstAndCheer)
{
    const DishCase cases[] = {
        {"pizza", pizza(), "particles Menu_effect.plist 343 460", 3, "pizza_flour.png", 0.9, pizzaShows},
        {"cupcake", cupCake(), "particles Menu_effect.plist 337 280", 2, "cup_cake.png", 0.9, cupCakeShows},
        {"juice", juice(), "particles Menu_effect.plist 702 360", 2, "basket_back.png", 0.91, juiceShows},
    };
    std::vector<std::future<ScriptResult>> runs;
    for (const DishCase& c : cases)
        runs.push_back(std::async(std::launch::async, [&c] { return runScript(c.play + "dump\n"); }));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const DishCase& c = cases[i];
        SCOPED_TRACE(c.name);
        ScriptResult run = runs[i].get();
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.count("particles Menu_effect.plist"), 1u);
        EXPECT_TRUE(run.has(c.choiceBurst));
        EXPECT_EQ(run.count(kAppliedBurst), c.appliedBursts);
        ASSERT_EQ(run.count(kFinishingBurst), 1u);
        EXPECT_EQ(run.count(kCrowdCheer), 1u);
        const double done = run.timeOf(kDoneSound);
        ASSERT_GE(done, 0);
        EXPECT_NEAR(run.timeOf(kFinishingBurst) - done, c.burstAfterDone, 0.04);
        EXPECT_NEAR(run.timeOf(kCrowdCheer), run.timeOf(kFinishingBurst), 0.001);
        // The panel has shrunk away off screen.
        const Dump& d = run.lastDump();
        const DumpNode* panel = parentOf(d, node(d, c.panelPicture));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->sx, 0);
        EXPECT_LE(panel->x, -5000);
        c.shows(d);
    }
}

// --- the menu -----------------------------------------------------------------

TEST(Restaurant, DishesWaitForTheOpenMenuAndOnlyOneIsChosen)
{
    const std::string script = "start restaurant_view\nwait 0.5\n" + tap(kPizzaItem) + // menu still closed
                               tap(kBook1) +                                           // decoration only
                               wait(0.5) + tap(kBook2) + wait(0.2) + tap(kPizzaItem) + // book not yet marked
                               wait(0.4) + tap(kJuiceItem) +                           // chosen
                               wait(0.2) + tap(kPizzaItem) + tap(kCupCakeItem) +       // menu still shrinking
                               wait(2.0) + tap(kPizzaItem) + tap(kCupCakeItem) + tap(kJuiceItem) + wait(0.5) + "dump\n";
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.count("play bubble3.mp3"), 1u);
    ASSERT_EQ(run.count("particles Menu_effect.plist"), 1u);
    EXPECT_TRUE(run.has("particles Menu_effect.plist 702 360"));
    EXPECT_EQ(run.count("play button.mp3"), 1u);
    // Chosen by the tap 0.6 s after the book's, not the one at 0.2 s.
    const double book = run.timeOf("play bubble3.mp3");
    EXPECT_NEAR(run.timeOf("particles Menu_effect.plist") - book, 0.62, 0.05);

    const Dump& d = run.lastDump();
    EXPECT_EQ(node(d, "menu_book_juice.png").op, 254);
    EXPECT_EQ(node(d, "menu_book_pizza.png").op, 255);
    EXPECT_EQ(node(d, "menu_book_cup_cake.png").op, 255);
    EXPECT_EQ(node(d, "table_on_menu_book_1.png").op, 255);
    EXPECT_EQ(node(d, "table_on_menu_book_2.png").op, 254);
    // Only the juice panel came out.
    EXPECT_EQ(parentOf(d, node(d, "basket_back.png"))->sx, 1);
    EXPECT_EQ(parentOf(d, node(d, "pizza_flour.png"))->sx, 0);
    EXPECT_EQ(parentOf(d, node(d, "cup_cake.png"))->sx, 0);
}

TEST(Restaurant, TheBookStopsWhereItIsWhenTapped)
{
    // 0.25 s into a jump the book is well above the table; the tap stops it there.
    ScriptResult run = runScript("start restaurant_view\nwait 0.25\n" + tap(kBook2) + wait(1.0) + "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const DumpNode& book = node(run.lastDump(), "table_on_menu_book_2.png");
    EXPECT_EQ(book.x, restaurant::kBook2At.x);
    EXPECT_GT(book.y, 354 + 30) << book.line;
}

// --- pizza and cup cake -------------------------------------------------------

TEST(Restaurant, PizzaThumbnailsWorkOnceAndDoneWaitsForATopping)
{
    const std::string script = chosen(kPizzaItem) + tap(kDone) + wait(0.3) + // no topping yet
                               tap(kPizzaThumb[1]) + wait(1.2) + tap(kPizzaThumb[1]) + wait(1.0) + "dump\n";
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.count(kDoneSound), 0u);
    EXPECT_EQ(run.count("play button1.mp3"), 1u);
    EXPECT_EQ(run.count(kAppliedBurst), 1u);
    const Dump& d = run.lastDump();
    EXPECT_EQ(node(d, "mashroom_thumb.png").op, 150);
    EXPECT_EQ(node(d, "pizza_mashroom.png").sx, 1);
    EXPECT_EQ(node(d, "popop_done_button.png").sx, 1); // the pizza's, grown with the topping
}

TEST(Restaurant, PizzaThumbnailsAnswerOnceThePizzaIsMarkedEvenBeforeThePanelGrows)
{
    // The pizza item carries 254 from 0.7 s after the choice; the panel only
    // starts to grow at 1.5 s, yet its thumbnails are hit where they will stand.
    const std::string script =
        menuOpen() + tap(kPizzaItem) + wait(0.5) + tap(kPizzaThumb[2]) + wait(0.3) + tap(kPizzaThumb[3]) + "dump\n";
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.count("play button1.mp3"), 1u);
    const Dump& d = run.lastDump();
    EXPECT_EQ(parentOf(d, node(d, "pizza_flour.png"))->sx, 0);
    EXPECT_EQ(node(d, "onion_thumb.png").sx, 1);  // untouched
    EXPECT_NE(node(d, "tomato_thumb.png").sx, 1); // squashing
}

TEST(Restaurant, FinishedDishDoneButtonStillAnswers)
{
    // Once finished, the done button's place still passes its gate: the
    // sound again and, after the same delay, the finishing burst and cheer again.
    struct Case {
        const char* name;
        std::string made; // from the start to a dish ready to finish
        double burstAfterDone;
    };
    const Case cases[] = {
        {"pizza", chosen(kPizzaItem) + tap(kPizzaThumb[0]) + wait(1.2), 0.9},
        {"cupcake", chosen(kCupCakeItem) + tap(kCakeThumb[0]) + wait(1.8), 0.9},
        {"juice", poured() + tap(kGlassButton[0]) + wait(1.0), 0.91},
    };
    std::vector<std::future<ScriptResult>> runs;
    for (const Case& c : cases)
        runs.push_back(std::async(
            std::launch::async, [&c] { return runScript(c.made + tap(kDone) + wait(2.0) + tap(kDone) + wait(1.5)); }));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        ScriptResult run = runs[i].get();
        ASSERT_EQ(run.status, 0) << run.err;
        const auto done = run.grep(kDoneSound);
        const auto bursts = run.grep(kFinishingBurst);
        ASSERT_EQ(done.size(), 2u);
        ASSERT_EQ(bursts.size(), 2u);
        EXPECT_EQ(run.count(kCrowdCheer), 2u);
        EXPECT_NEAR(bursts[1].time - done[1].time, c.burstAfterDone, 0.04);
    }
}

TEST(Restaurant, CupCakeThumbnailRepeatsUntilItDimsAndDoneWaitsForADecoration)
{
    // A second tap inside 0.6 s repeats the effect; one after dimming does nothing.
    const std::string script = chosen(kCupCakeItem) + tap(kDone) + tap(kCakeThumb[3]) + wait(0.3) + tap(kCakeThumb[3]) +
                               wait(1.5) + tap(kCakeThumb[3]) + wait(0.9) + tap(kDone) + wait(0.2);
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.count("play button1.mp3"), 2u);
    EXPECT_EQ(run.count(kAppliedBurst), 2u);
    // The first done tap found the button at scale 0; the second is the finish.
    EXPECT_EQ(run.count(kDoneSound), 1u);
    EXPECT_GT(run.timeOf(kDoneSound), run.timeOf(kAppliedBurst) + 1.0);
}

// --- juice ----------------------------------------------------------------------

TEST(Restaurant, FruitsWaitForTheLidDropInOnContactAndSpringHome)
{
    const std::string script =
        chosen(kJuiceItem) + tap(kLid) + wait(1.0) + drag(kFruitHome[0], kIntoJug) +
        wait(0.8) + // lid still flying: nothing
        "dump\n" + at("down", kFruitHome[1]) + at("move", {500, 400}) + at("move", kIntoJug) +
        "dump\n" +                                                  // finger still down
        at("up", kIntoJug) + drag(kFruitHome[0], {500, 500}, 0.2) + // fruit 2 still flying: nothing
        wait(1.0) + at("down", kFruitHome[2]) + at("move", {560, 500}) + at("up", {560, 500}) + wait(0.5) + "dump\n";
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);

    // Before the lid had landed, fruit 1 was not taken.
    const DumpNode& early = fruit(run.dumps[0], 1);
    EXPECT_TRUE(near(early.x, kFruitHome[0].x) && near(early.y, kFruitHome[0].y)) << early.line;
    EXPECT_EQ(early.rot, 0);

    // Fruit 2 dropped in on contact, while the finger was still down.
    const DumpNode& dropped = fruit(run.dumps[1], 2);
    EXPECT_EQ(dropped.op, 253);
    EXPECT_GE(dropped.rot, 1);
    EXPECT_EQ(run.count("play button.mp3"), 2u); // the choice and the drop

    // Fruit 3, let go outside the jug, is back home and can be taken again.
    const DumpNode& home = fruit(run.dumps[2], 3);
    EXPECT_TRUE(near(home.x, kFruitHome[2].x, 0.5) && near(home.y, kFruitHome[2].y, 0.5)) << home.line;
    EXPECT_EQ(home.op, 255);
    EXPECT_EQ(home.rot, 0);
    EXPECT_EQ(run.count("play return_tool.mp3"), 1u);
    EXPECT_EQ(run.count("play button1.mp3"), 2u); // fruits 2 and 3 were taken, fruit 1 never
}

TEST(Restaurant, SwitchArmsLateAndCannotGoOffEarly)
{
    const std::string script = fruitsIn() + wait(1.3) + tap(kSwitch) +          // 1.5 s after landing: too soon
                               wait(0.6) + tap(kSwitch) +                       // 2.1 s: on
                               wait(2.5) + tap(kSwitch) +                       // 2.5 s after on: too soon to stop
                               wait(1.2) + tap(kSwitch) + wait(0.2) + "dump\n"; // 3.7 s: off
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.count("play oven_off.mp3"), 1u);
    EXPECT_EQ(run.count("play mixer.mp3"), 1u);
    ASSERT_EQ(run.count("play sfx_hall_flower_1.mp3"), 1u);
    const double on = run.timeOf("play oven_off.mp3");
    EXPECT_NEAR(run.timeOf("play mixer.mp3") - on, 0.3, 0.04);
    EXPECT_GT(run.timeOf("play sfx_hall_flower_1.mp3") - on, 3.5);
    const DumpNode& sw = node(run.lastDump(), "off.png");
    EXPECT_TRUE(sw.vis);
}

TEST(Restaurant, JugLetGoEarlyStandsAgainAndCanBeLiftedOnceMore)
{
    const std::string script = switchedOff() + at("down", kJug) + at("move", {420, 450}) + at("up", {420, 450}) +
                               "dump\n" + pourMoves() + wait(0.2) + "dump\n";
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    const Dump& back = run.dumps[0];
    EXPECT_TRUE(node(back, "mixer_jug_front.png").vis);
    EXPECT_TRUE(node(back, "mixer_jug_back.png").vis);
    EXPECT_FALSE(node(back, "jug_ani_1.png").vis);
    EXPECT_EQ(run.count("play change_2.mp3"), 2u);
    EXPECT_EQ(run.count("play brush1.mp3"), 1u);
    const DumpNode& pouring = run.dumps[1].allTex("jug_ani_1.png").empty() ? node(run.dumps[1], "jug_ani_2.png")
                                                                           : node(run.dumps[1], "jug_ani_1.png");
    EXPECT_TRUE(pouring.vis);
    EXPECT_TRUE(near(pouring.x, restaurant::kPouringAt.x) && near(pouring.y, restaurant::kPouringAt.y)) << pouring.line;
}

TEST(Restaurant, JuiceDoneWaitsForADecoration)
{
    // A button tapped again before it starts to dim repeats its effect; once
    // dimmed it does nothing.
    const std::string script = poured() + tap(kDone) + wait(1.0) + tap(kGlassButton[1]) + wait(0.3) +
                               tap(kGlassButton[1]) + wait(1.0) + tap(kGlassButton[1]) + tap(kDone) + wait(1.2) +
                               "dump\n";
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    // button1 also sounded for each fruit taken; count only the glass buttons.
    const double pour = run.timeOf("play brush1.mp3");
    size_t presses = 0;
    for (const TraceLine& l : run.grep("play button1.mp3")) presses += l.time > pour;
    EXPECT_EQ(presses, 2u);
    EXPECT_EQ(run.count(kAppliedBurst), 2u);
    EXPECT_EQ(run.count(kDoneSound), 1u);
    // Only the done tap after the decoration's button dimmed counted.
    EXPECT_GT(run.timeOf(kDoneSound), run.grep("play button1.mp3").back().time + 0.9);
    EXPECT_EQ(run.count(kFinishingBurst), 1u);
    const DumpNode& deco = node(run.lastDump(), "glass_thumb_2.png");
    EXPECT_TRUE(deco.vis);
    EXPECT_EQ(deco.sx, 1) << deco.line;
}

TEST(Restaurant, TheHandLeadsThroughTheJuice)
{
    // Where the pointing hand stands at each step of the chain, and whether it shows.
    struct Cue {
        const char* when;
        std::string then; // played after the previous row, ends with a dump
        P pos;            // kTapping or kMoving: see below
        bool shown;
        int opacity;
    };
    const std::string d = "dump\n";
    constexpr P kTapping = {-1, -1}; // anywhere on its short stroke towards the switch
    constexpr P kMoving = {-2, -2};  // on its way, not checked
    const Cue cues[] = {
        {"2.5 s after the juice is chosen: at the lid", chosen(kJuiceItem) + wait(0.5) + d, restaurant::kHandStart,
         true, 255},
        {"lid tapped: it moves off hidden", tap(kLid) + wait(0.3) + d, kMoving, false, 255},
        {"0.8 s after the lid tap: at the basket", wait(0.6) + d, restaurant::kHandAtBasket, true, 255},
        {"a fruit held: at the jug", wait(0.9) + at("down", kFruitHome[0]) + d, restaurant::kHandAtJug, true, 255},
        {"the fruit let go outside: back at the basket", at("move", {500, 500}) + at("up", {500, 500}) + d,
         restaurant::kHandAtBasket, true, 255},
        {"all three fruits in: tapping at the switch",
         wait(0.4) + drag(kFruitHome[0], kIntoJug) + wait(1.0) + drag(kFruitHome[1], kIntoJug) + wait(1.0) +
             drag(kFruitHome[2], kIntoJug) + wait(1.0) + d,
         kTapping, true, 255},
        {"switched on: hidden", wait(2.0) + tap(kSwitch) + wait(0.2) + d, kTapping, false, 255},
        {"armed for off: tapping again, marked", wait(3.5) + d, kTapping, true, 254},
        {"switched off: hidden", tap(kSwitch) + d, kMoving, false, 254},
        {"2.9 s after off: at the jug, inviting", wait(3.1) + d, restaurant::kHandAtLiftedJug, true, 253},
        {"jug lifted: at the glass", at("down", kJug) + d, restaurant::kHandAtGlass, true, 253},
        {"jug carried: hidden", at("move", {420, 450}) + d, restaurant::kHandAtGlass, false, 253},
        {"jug let go early: at the glass again", at("up", {420, 450}) + d, restaurant::kHandAtGlass, true, 253},
    };
    std::string script;
    for (const Cue& c : cues) script += c.then;
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), std::size(cues));
    for (size_t i = 0; i < std::size(cues); ++i) {
        const Cue& c = cues[i];
        SCOPED_TRACE(c.when);
        const DumpNode& hand = node(run.dumps[i], "hand.png");
        EXPECT_EQ(hand.vis, c.shown) << hand.line;
        EXPECT_EQ(hand.op, c.opacity) << hand.line;
        if (c.pos.x == kTapping.x) {
            EXPECT_TRUE(hand.x >= 372.3 && hand.x <= 374.7 && hand.y >= 380.6 && hand.y <= 405.8) << hand.line;
        } else if (c.pos.x != kMoving.x) {
            EXPECT_TRUE(near(hand.x, c.pos.x) && near(hand.y, c.pos.y)) << hand.line;
        }
    }
}

TEST(Restaurant, StartsFromItsPictureOnTheFirstLevelPage)
{
    ScriptResult run = runScript("start LevelScreen\nwait 0.5\n" + tap(shell::level::kRestaurantAt) + wait(1.5) +
                                 tap(kBook2) + wait(0.2));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.has("scene restaurant_view"));
    EXPECT_TRUE(run.has("play bubble3.mp3")); // and it plays: the menu book opens
}
