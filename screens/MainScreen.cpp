/*
 * Sets up the title picture with its endless animations, then waits for a tap or a key. Play
 * starts decoding the chooser's pictures and runs a squash whose callback, setAction_onScene,
 * changes the scene. Share asks for the page of more games and stays here.
 */
#include "screens/MainScreen.h"

#include "bridge/AdBridge.h"
#include "engine/action/Action.h"
#include "engine/stage/Stage.h"
#include "engine/stage/Transition.h"
#include "frame/Actions.h"
#include "frame/PicturesAhead.h"
#include "screens/LevelScreen.h"
#include "screens/layout.h"

using namespace eng;
using namespace act;
using namespace shell::title;

namespace {
// A 3D spin of two turns about the vertical axis, grown to full size, then a rest.
FiniteTimeAction* spinIn()
{
    // A spawn lasts as long as its longest member, so the 1.5 s wait leaves 0.5 s of rest after
    // the 1 s spin.
    return Spawn::create({ScaleTo::create(1.0f, 1.0f), RotateTo::create(1.0f, Vec3(0, 720, 0)), wait(1.5f)});
}
} // namespace

bool MainScreen::init()
{
    if (!initFrame("MainScreen", "main_screen_bg.png")) return false;

    // Added from back to front: each kitten covers its chair, and the table covers the kittens'
    // lower edges.
    grayChair = addSprite("main_screen_gray_kitty_chair.png", vec(kGrayChairAt));
    grayKitty = addSprite("main_screen_gray_kitty_1.png", vec(kGrayKittyAt));
    orangeChair = addSprite("main_screen_orange_kitty_chair.png", vec(kOrangeChairAt));
    orangeKitty = addSprite("main_screen_orange_kitty_1.png", vec(kOrangeKittyAt));
    table = addSprite("main_screen_bg_table.png", vec(kTableAt));
    title = addSprite("main_screen_play_tittle.png", vec(kTitleAt));
    // Hidden at first; spinIn grows it to full size.
    title->setScale(0);
    playButton = addSprite("main_screen_play_button.png", vec(kPlayStart));
    shareButton = addSprite("share_button.png", vec(kShareAt));
    ambient = addParticles("Main_Background.plist", vec(kAmbientAt), 10);

    // The kittens blink for as long as the screen is shown.
    grayKitty->runAction(forever(Animate::create("main_screen_gray_kitty_%d.png", 1, 2, 0.65f)));
    orangeKitty->runAction(forever(Animate::create("main_screen_orange_kitty_%d.png", 1, 2, 0.65f)));

    title->runAction(spinIn());
    // One round takes 4.5 s: 2 s of stretching and pauses, a 0.9 s jump, 0.1 s of rest and the 1.5
    // s spin. The jump's target is where the title already stands, so it hops twice on the spot.
    title->runAction(forever(seq({ScaleTo::create(0.5f, 1.03f, 1.0f), wait(0.5f), ScaleTo::create(0.5f, 1.0f),
                                  wait(0.5f), JumpTo::create(0.9f, place(kTitleAt), 20, 2), wait(0.1f), spinIn()})));

    // The button arrives after 1.7 s; the pulse is a separate action and does not wait for that.
    playButton->runAction(seq({wait(0.5f), easedMoveTo(1.2f, place(kPlayAt))}));
    playButton->runAction(forever(pulse(1.1f, 0.5f, 0.3f, 1.0f, 0.5f)));

    registerTouch(true);
    return true;
}

bool MainScreen::touchBegan(Touch* touch, Event*)
{
    storeTouch(touch);
    if (hit(playButton)) {
        // Asked for before the squash, so decoding can use the animation's time.
        decodeAheadFor("LevelScreen");
        playButton->runAction(squash({call([this] { setAction_onScene(1); })}));
        tapParticles = addParticles("Back_Level_Button.plist", vec(kPlayBurstAt), 10);
        playSound("button.mp3");
    }
    if (hit(shareButton)) {
        AdBridge::Show_MoreGames();
        playSound("button.mp3");
    }
    return true;
}

void MainScreen::onKeyReleased(int, Event*) { Stage::getInstance()->end(); }

void MainScreen::setAction_onScene(int n)
{
    // Only 1, the number the Play button passes, leads anywhere.
    if (n != 1) return;
    Stage::getInstance()->replaceScene(TransitionProgressInOut::create(1.0f, LevelScreen::createScene()));
}
