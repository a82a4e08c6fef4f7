/*
 * Builds three page layers side by side and turns taps into page slides, activity starts, a
 * more-games request or a return to the title. pageIndex and the layers must agree: at rest,
 * layers below pageIndex stand to the left and layers above it to the right. nextPage and
 * previousPage change both and set pagingLock, which a timer clears. A tapped picture goes through
 * activityTap, which starts decoding and an animation whose callback, setAction_Background, asks
 * for the ad and replaces the scene.
 */
#include "screens/LevelScreen.h"

#include "app/ScreenList.h"
#include "bridge/AdBridge.h"
#include "engine/action/Action.h"
#include "engine/stage/Stage.h"
#include "engine/stage/Transition.h"
#include "frame/Actions.h"
#include "frame/PicturesAhead.h"
#include "screens/MainScreen.h"
#include "screens/layout.h"

using namespace eng;
using namespace act;
using namespace shell::level;

namespace {
constexpr float kSlideTime = 1.5f;
// The lock lasts as long as the slide after next and 0.4 s longer after previous. Set below
// kSlideTime, it would let a second press start a new move on a layer that is still moving.
constexpr float kLockAfterNext = 1.5f;
constexpr float kLockAfterPrevious = 1.9f;
} // namespace

bool LevelScreen::init()
{
    if (!initFrame("LevelScreen", "")) return false;

    // The pages go in first so the buttons and particles lie above them.
    const DesignPoint pageStart[3] = {kPageShown, kPageRight, kPageRight};
    for (int i = 0; i < 3; ++i) {
        pageLayers[i] = Layer::create();
        pageLayers[i]->setPosition(place(pageStart[i]));
        addChild(pageLayers[i], 0);
    }

    pageBackgrounds[0] = addSprite("level_screen_1st_part_bg.png", vec(kPageBackgroundAt), 0, pageLayers[0]);
    pageBackgrounds[1] = addSprite("2nd_part_bg.png", vec(kPageBackgroundAt), 0, pageLayers[1]);
    pageBackgrounds[2] = addSprite("level_screen_3rd_part_bg.png", vec(kPageBackgroundAt), 0, pageLayers[2]);
    restaurantPicture = addSprite("level_screen_1st_part_restaurant_view.png", vec(kRestaurantAt), 0, pageLayers[0]);
    spaPicture = addSprite("level_screen_1st_part_spa_view.png", vec(kSpaAt), 0, pageLayers[0]);
    dressupPicture = addSprite("level_screen_2nd_part_dress_up_view.png", vec(kDressupAt), 0, pageLayers[1]);
    nextButton = addSprite("level_screen_next_button.png", vec(kNextAt));
    manicurePicture = addSprite("level_screen_3rd_part_manicure_view.png", vec(kManicureAt), 0, pageLayers[2]);
    pipePicture = addSprite("level_screen_3rd_part_pipe_fixing_view.png", vec(kPipesAt), 0, pageLayers[2]);
    bathPicture = addSprite("level_screen_3rd_part_spa_view.png", vec(kBathAt), 0, pageLayers[2]);
    // Starts at x -100, off the left edge, because the first page has nothing before it.
    previousButton = addSprite("level_screen_previous_button.png", vec(kPreviousStart));
    homeButton = addSprite("home_button.png", vec(kHomeAt));
    ambient = addParticles("Back_Level.plist", vec(kAmbientAt), 10);
    pipeTitle = addSprite("pipefixing_title.png", vec(kPipeTitleAt), 0, pageLayers[2]);
    shareButton = addSprite("share_button.png", vec(kShareAt));

    registerTouch(true);
    return true;
}

bool LevelScreen::touchBegan(Touch* touch, Event*)
{
    // hit() is given only a sprite, so the touch has to be stored before the first test.
    storeTouch(touch);
    // Every test runs whatever an earlier one found. Pictures are tested in
    // their page's coordinates: only the page shown stands where the screen is.
    if (hit(restaurantPicture) && pageIndex == 0) activityTap(2, restaurantPicture, vec(kRestaurantBurstAt));
    if (hit(shareButton)) {
        playSound("button.mp3");
        AdBridge::Show_MoreGames();
    }
    // The spa and dress-up pictures both stand at (583, 449) on their pages, so without the page
    // test one tap there would start both activities.
    if (hit(spaPicture) && pageIndex == 0) activityTap(3, spaPicture, vec(kSpaBurstAt));
    if (hit(dressupPicture) && pageIndex == 1) activityTap(4, dressupPicture, vec(kDressupBurstAt));
    if (hit(manicurePicture) && pageIndex == 2) activityTap(5, manicurePicture, vec(kManicureBurstAt));
    if (hit(pipePicture) && pageIndex == 2) activityTap(6, pipePicture, vec(kPipesBurstAt));
    if (hit(bathPicture) && pageIndex == 2) activityTap(7, bathPicture, vec(kBathBurstAt));
    // The lock holds back only the two page buttons. pageIndex changes as a slide begins, so the
    // incoming page's pictures already answer while it is still moving.
    if (pagingLock == 0) {
        if (hit(nextButton)) nextPage();
        if (hit(previousButton)) previousPage();
    }
    if (hit(homeButton)) {
        playSound("button.mp3");
        Stage::getInstance()->replaceScene(TransitionMoveInR::create(1.0f, MainScreen::createScene()));
    }
    return true;
}

namespace {
// The activity numbers the pictures pass, 2 to 7, in the registry's names.
const char* const kActivities[] = {"restaurant_view", "Spa_View",   "Dressup",
                                   "manicure_View",   "pipeFixing", "bath_View"};
} // namespace

void LevelScreen::activityTap(int n, Sprite* picture, const Vec2& particlesAt)
{
    // Decoding is asked for before the animation starts, to use the time until the scene changes.
    // Activity 5, for example, takes entry 3, "manicure_View".
    if (n >= 2 && n <= 7) decodeAheadFor(kActivities[n - 2]);
    tapParticles = addParticles("Back_Level_Button.plist", particlesAt, 10);
    playSound("Change_Sound.mp3");
    picture->runAction(squash({call([this, n] { setAction_Background(n); })}));
}

void LevelScreen::setAction_Background(int n)
{
    // Keeps n - 2 inside the six names; any other number returns before the ad request as well.
    if (n < 2 || n > 7) return;
    AdBridge::Show_InterstitialAD();
    Stage::getInstance()->replaceScene(createSceneByName(kActivities[n - 2]));
}

void LevelScreen::setActionOn_genralVar(float) { pagingLock = 0; }

void LevelScreen::pressButton(Sprite* button)
{
    button->runAction(pulse(0.9f, 0.5f, 0.3f, 1.0f, 0.5f));
    playSound("sfx_hall_flower_1.mp3");
}

// Going from page 0 to 1 sends layer 0 to x -1024 and brings layer 1 from 1024 to 0, while layer 2
// waits at 1024. No upper bound is tested here: on the last page the button itself is out of
// reach.
void LevelScreen::nextPage()
{
    pressButton(nextButton);
    ++pageIndex;
    if (pageIndex == 1) {
        previousButton->setPosition(place(kPreviousAt));
        pageLayers[0]->runAction(moveTo(kSlideTime, place(kPageLeft)));
        pageLayers[1]->runAction(moveTo(kSlideTime, place(kPageShown)));
    } else if (pageIndex == 2) {
        pageLayers[1]->runAction(moveTo(kSlideTime, place(kPageLeft)));
        pageLayers[2]->runAction(moveTo(kSlideTime, place(kPageShown)));
        // Parked at x 1200, beyond the 1024-wide page, so pageIndex cannot be tapped past 2.
        nextButton->setPosition(place(kNextParked));
    }
    pagingLock = 1;
    scheduleOnce(
        "setActionOn_genralVar", [this](float dt) { setActionOn_genralVar(dt); }, kLockAfterNext);
}

// The mirror of nextPage: the page being left returns to the right, where nextPage expects to find
// it. Parking the button on page 0 keeps pageIndex from going below 0.
void LevelScreen::previousPage()
{
    pressButton(previousButton);
    --pageIndex;
    if (pageIndex == 0) {
        pageLayers[0]->runAction(moveTo(kSlideTime, place(kPageShown)));
        pageLayers[1]->runAction(moveTo(kSlideTime, place(kPageRight)));
        previousButton->setPosition(place(kPreviousParked));
    } else if (pageIndex == 1) {
        pageLayers[1]->runAction(moveTo(kSlideTime, place(kPageShown)));
        pageLayers[2]->runAction(moveTo(kSlideTime, place(kPageRight)));
        nextButton->setPosition(place(kNextAt));
    }
    pagingLock = 1;
    scheduleOnce(
        "setActionOn_genralVar", [this](float dt) { setActionOn_genralVar(dt); }, kLockAfterPrevious);
}

// The key code is not looked at, and unlike the home button this changes scene without a
// transition.
void LevelScreen::onKeyReleased(int, Event*) { Stage::getInstance()->replaceScene(MainScreen::createScene()); }
