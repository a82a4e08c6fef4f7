// The screen graph: loading card, title, activity chooser, exit popup.
#include "tests/support/ScriptRun.h"

#include "activities/pipes/layout.h"
#include "activities/pipes/pipeFixing.h"
#include "activities/spa/layout.h"
#include "app/ScreenList.h"
#include "bridge/AdBridge.h"
#include "engine/base/Ref.h"
#include "engine/java/JavaCall.h"
#include "engine/scene/Touch.h"
#include "engine/stage/Stage.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/layout.h"
#include "tests/support/ScriptText.h"

#include <gtest/gtest.h>

namespace {
namespace loading = shell::loading;
namespace level = shell::level;
namespace popup = shell::popup;

// The loading card's walk ends about 6.6 s in and Play settles 2 s later.
const std::string kToTitle = wait(9) + tap(loading::kPlayAt) + wait(0.5);
const std::string kToChooser = "start MainScreen\n" + wait(2) + tap(shell::title::kPlayAt) + wait(2);
// An activity with the popup on top (the pipe puzzle has no object under the buttons).
const std::string kOnActivity = "start pipeFixing\nwait 0.5\n";
const std::string kNextPage = tap(level::kNextAt);
const std::string kPreviousPage = tap(level::kPreviousAt);
} // namespace

TEST(Shell, PlayOnTheLoadingCardShowsTheTitleScreen)
{
    ScriptResult r = runScript(kToTitle + "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    int sound = r.indexOf("play buy_more_info_menu.mp3");
    int scene = r.indexOf("scene MainScreen");
    ASSERT_GE(sound, 0);
    ASSERT_GT(scene, sound);
    EXPECT_NEAR(r.lines[scene].time - r.lines[sound].time, 1.0 / 60, 2e-3); // replaced at the next frame
    EXPECT_EQ(r.lastDump().findKind("Layer")->screenClass, "MainScreen");
}

TEST(Shell, LoadingCardIgnoresTheBackKeyAndKeepsAskingForMoreGames)
{
    ScriptResult r = runScript(wait(6) + "back\n" + wait(0.5) + tap(loading::kMoreAt) + wait(0.5) +
                               tap(loading::kMoreAt) + wait(0.5));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.count("bridge Show_More_Games"), 2u);
    EXPECT_EQ(r.count("scene "), 1u);
    EXPECT_FALSE(r.has("quit"));
}

TEST(Shell, TitleScreenPlayAndBack)
{
    ScriptResult r = runScript(kToChooser + "back\nwait 0.5\nback\nwait 1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    double tap = r.timeOf("play button.mp3");
    double chooser = r.timeOf("scene LevelScreen progress-inout 1.0");
    ASSERT_GT(tap, 0);
    EXPECT_NEAR(chooser - tap, 0.6 + 1.0 / 60, 2e-3);
    // Back on the chooser: the title at once, no transition. Back there: the end.
    int back = r.indexOf("scene MainScreen", r.indexOf("scene LevelScreen"));
    ASSERT_GE(back, 0);
    EXPECT_EQ(r.lines[back].text, "scene MainScreen");
    EXPECT_EQ(r.lines.back().text, "quit");
}

TEST(Shell, HomeButtonSlidesTheTitleInFromTheRight)
{
    ScriptResult r = runScript(kToChooser + tap(level::kHomeAt) + wait(1.5));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.has("scene MainScreen movein-right 1.0"));
}

// Home tapped while an activity picture still squashes: the chooser has been
// left, so its squash must not start the activity behind the sliding title.
TEST(Shell, HomeDuringAnActivityPicturesSquashWins)
{
    const double homeAfter[] = {1.0 / 60, 0.3, 0.55}; // the squash lasts 0.6 s
    for (double after : homeAfter) {
        SCOPED_TRACE(after);
        ScriptResult r =
            runScript(kToChooser + tap(level::kSpaAt) + wait(after) + tap(level::kHomeAt) + wait(2.5) + "dump\n");
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_TRUE(r.has("play Change_Sound.mp3"));
        ASSERT_TRUE(r.has("scene MainScreen movein-right 1.0"));
        EXPECT_FALSE(r.has("bridge Show_Interstitial_AD"));
        EXPECT_FALSE(r.has("screen Spa_View"));
        EXPECT_EQ(r.grep("scene ").back().text, "scene MainScreen movein-right 1.0");
        EXPECT_EQ(r.lastDump().findKind("Layer")->screenClass, "MainScreen");
    }
}

TEST(Shell, PagingLockKeepsTwoQuickNextTapsToOnePage)
{
    // Two next taps 0.5 s apart, then the spa picture's place: on page 2 it is
    // the dress-up picture's place too, and only the page shown may react.
    static_assert(level::kSpaAt.x == level::kDressupAt.x && level::kSpaAt.y == level::kDressupAt.y);
    ScriptResult r =
        runScript(kToChooser + kNextPage + wait(0.5) + kNextPage + wait(1.5) + tap(level::kDressupAt) + wait(1));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.count("play sfx_hall_flower_1.mp3"), 1u);
    EXPECT_TRUE(r.has("scene Dressup"));
    EXPECT_FALSE(r.has("scene Spa_View"));
}

TEST(Shell, PreviousRightAfterArrivingIsIgnoredThenWorks)
{
    ScriptResult r = runScript(kToChooser + kNextPage + wait(1.0) + kPreviousPage + wait(0.6) + kPreviousPage +
                               wait(0.5) + kNextPage + wait(1.5) + kNextPage + wait(1.0));
    ASSERT_EQ(r.status, 0) << r.err;
    // next (works), previous at 1.0 s (locked), previous at 1.6 s (works), next at
    // 0.5 s after it (locked for 1.9 s), next 1.5 s after that (works).
    EXPECT_EQ(r.count("play sfx_hall_flower_1.mp3"), 3u);
}

TEST(Shell, EachActivityStartsFromItsOwnPageOnly)
{
    struct Case {
        int page;
        DesignPoint picture;
        const char* screen;
    } cases[] = {
        {0, level::kRestaurantAt, "restaurant_view"},
        {0, level::kSpaAt, "Spa_View"},
        {1, level::kDressupAt, "Dressup"},
        {2, level::kManicureAt, "manicure_View"},
        {2, level::kPipesAt, "pipeFixing"},
        {2, level::kBathAt, "bath_View"},
    };
    for (const Case& c : cases) {
        std::string script = kToChooser;
        for (int i = 0; i < c.page; ++i) script += kNextPage + wait(2);
        script += tap(c.picture) + wait(1);
        ScriptResult r = runScript(script);
        ASSERT_EQ(r.status, 0) << r.err;
        int tap = r.indexOf("play Change_Sound.mp3");
        int ad = r.indexOf("bridge Show_Interstitial_AD");
        int scene = r.indexOf(std::string("scene ") + c.screen);
        ASSERT_GE(tap, 0) << c.screen;
        ASSERT_GT(ad, tap) << c.screen;
        ASSERT_GT(scene, ad) << c.screen;
        EXPECT_NEAR(r.lines[scene].time - r.lines[tap].time, 0.6 + 1.0 / 60, 2e-3) << c.screen;
        EXPECT_EQ(r.count("screen "), 3u) << c.screen; // title, chooser and only this activity
    }
}

TEST(Shell, ExitPopupOpensOnceAndNoClosesIt)
{
    ScriptResult r =
        runScript(kOnActivity + "back\n" + wait(0.2) + "back\n" + wait(0.2) + tap(popup::kMoreAt) + wait(0.2) +
                  tap(popup::kMoreAt) + wait(0.2) + tap(popup::kNoAt) + wait(0.2) + "back\n" + wait(0.2) + "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.count("screen Exit_PopUp_Ad_View"), 2u); // the second back found one open
    int first = r.indexOf("screen Exit_PopUp_Ad_View");
    EXPECT_EQ(r.lines[first - 2].text, "bridge hide_Banner");
    EXPECT_EQ(r.lines[first - 1].text, "bridge Show_Box_Landscape_Right");
    EXPECT_EQ(r.count("bridge Show_More_Games"), 2u); // more keeps the popup open
    int no = r.indexOf("bridge Show_Banner_Top", first);
    ASSERT_GT(no, first);
    EXPECT_EQ(r.lines[no + 1].text, "bridge Hide_Box");
    // The dismissed popup stays as an empty layer far off screen.
    const Dump& d = r.lastDump();
    size_t popups = 0;
    for (const auto& n : d.nodes) popups += n.screenClass == "Exit_PopUp_Ad_View";
    EXPECT_EQ(popups, 2u);
    EXPECT_NE(d.nodes.end(), std::find_if(d.nodes.begin(), d.nodes.end(), [](const DumpNode& n) {
                  return n.tex == "Exit_PopUp_YES.png" && n.x == popup::kAway.x && n.y == popup::kAway.y;
              }));
}

TEST(Shell, YesLeavesForTheChooserOnItsFirstPage)
{
    ScriptResult r =
        runScript(kOnActivity + tap(pipes::kLevelButtonAt) + wait(0.3) + tap(popup::kYesAt) + wait(0.5) + "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.has("play button.mp3")); // the level button
    int yes = r.indexOf("bridge Show_Banner_Top", r.indexOf("screen Exit_PopUp_Ad_View"));
    ASSERT_GE(yes, 0);
    EXPECT_EQ(r.lines[yes + 1].text, "bridge Hide_Box");
    EXPECT_TRUE(r.has("scene LevelScreen"));
    EXPECT_FALSE(r.has("scene LevelScreen progress"));
    // Page 1 stands where the screen is.
    const DumpNode* page1 = r.lastDump().findTex("level_screen_1st_part_bg.png");
    ASSERT_NE(page1, nullptr);
    EXPECT_EQ(page1->x, level::kPageBackgroundAt.x);
}

TEST(Shell, PopupCoversTheActivityWhileOpen)
{
    // The pipe puzzle's share button lies under the dim: while the popup is
    // open a tap there reaches nothing; after no it works again.
    ScriptResult r = runScript(kOnActivity + "back\n" + wait(0.2) + tap(pipes::kShareButtonAt) + wait(0.2) +
                               tap(popup::kNoAt) + wait(0.2) + tap(pipes::kShareButtonAt) + wait(0.2));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.count("bridge Show_More_Games"), 1u);
}

// The game in this process on the pipe puzzle, stepped by hand: the script
// host cannot put two events into one frame, a window can.
class ShellInProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        installScreens(); // what launching does: the frame learns how the popup is made
        stage->setDesignResolutionSize(1024, 768, eng::ResolutionPolicy::SHOW_ALL);
        stage->runWithScene(pipeFixing::createScene());
        frame();
    }
    void TearDown() override
    {
        eng::JavaCall::clearHandlers();
        eng::Stage::destroyInstance();
        eng::AutoreleasePool::drain();
    }
    void frame() { stage->frame(1 / 60.0f); }
    void tapAt(DesignPoint p)
    {
        in.touchBegan(0, eng::Vec2(p.x, p.y));
        in.touchEnded(0, eng::Vec2(p.x, p.y));
    }
    eng::Stage* stage = eng::Stage::getInstance();
    eng::EventDispatcher& in = stage->getEventDispatcher();
};

// A popup released with its screen in the frame it opened (yes and the back
// key together) must not leave the flag set for the rest of the game.
TEST_F(ShellInProcess, PopupReleasedWithItsScreenClearsTheFlag)
{
    in.keyReleased(4);
    ASSERT_EQ(open_check, 1);
    tapAt(shell::popup::kYesAt); // yes: leaving for the chooser
    EXPECT_EQ(open_check, 0);
    in.keyReleased(4); // same frame: a new popup on the old screen
    EXPECT_EQ(open_check, 1);
    frame(); // the old screen goes, the new popup with it
    EXPECT_EQ(open_check, 0);
}

// Nor leave the chooser without its banner and with the popup's box ad: the
// popup that goes with its screen puts the ads back as its no button does.
TEST_F(ShellInProcess, PopupReleasedWithItsScreenPutsTheAdsBack)
{
    std::vector<std::string> calls;
    for (const char* m : {"Show_Banner_Top", "hide_Banner", "Show_Box_Landscape_Right", "Hide_Box"})
        eng::JavaCall::registerStaticMethod(AdBridge::kClassPath, m, "()V", [&calls, m] { calls.push_back(m); });
    in.keyReleased(4);
    tapAt(shell::popup::kYesAt);
    in.keyReleased(4);
    const std::vector<std::string> popupOpen = {"hide_Banner", "Show_Box_Landscape_Right"};
    ASSERT_GE(calls.size(), 2u);
    ASSERT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()), popupOpen);
    frame();
    ASSERT_EQ(stage->getRunningScene()->screenName(), "LevelScreen");
    const std::vector<std::string> putBack = {"Show_Banner_Top", "Hide_Box"};
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()), putBack);
    frame();
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()), putBack); // and stays so
}

// A tool held by one finger while another taps the popup's yes: its loop stops
// with the screen. A loop paused by letting go is left as it is.
TEST(Shell, LeavingWithAToolSoundingStopsItsLoopOnly)
{
    // The soap held over the face: centred on one of its points, and a little off it.
    constexpr DesignPoint kOnFace = spa::kFacePoints[6];
    constexpr DesignPoint kAlsoOnFace{kOnFace.x + 6, kOnFace.y + 6};
    struct Case {
        std::string beforeLeaving;
        bool stopped;
    } cases[] = {
        {rub(kOnFace, kAlsoOnFace, 2), true},                         // rubbing: the loop sounds
        {at("move", kOnFace) + at("up", kOnFace) + wait(0.2), false}, // let go: the loop is paused
    };
    for (const Case& c : cases) {
        ScriptResult r =
            runScript("start Spa_View\n" + wait(0.6) + at("down", spa::kSoapHome) + c.beforeLeaving + "back\n" +
                      wait(0.2) + at("down", popup::kYesAt, 1) + at("up", popup::kYesAt, 1) + wait(0.5));
        ASSERT_EQ(r.status, 0) << r.err;
        int loop = r.indexOf(" loop ");
        ASSERT_GE(loop, 0) << r.out;
        std::string id = r.lines[loop].text.substr(6, r.lines[loop].text.find(' ', 6) - 6);
        ASSERT_TRUE(r.has("scene LevelScreen"));
        EXPECT_EQ(r.has("sound " + id + " stop"), c.stopped) << c.beforeLeaving << r.out;
    }
}
