/*
 * Plays a timed opening and leaves for the title screen only when Play is tapped. init queues the
 * entrance animations, and the title flips end by calling progressbar_fill_start, which repeats
 * progress_done every 0.1 s. Each tick moves the walker and the Play button together until
 * loadCounter reaches its limit; then Play springs back to its resting place. more_come, requested
 * from the ticks, brings in the more-games button.
 */
#include "screens/Loading_Screen.h"

#include "bridge/AdBridge.h"
#include "engine/action/Action.h"
#include "engine/stage/Stage.h"
#include "frame/Actions.h"
#include "frame/PicturesAhead.h"
#include "screens/MainScreen.h"
#include "screens/layout.h"

using namespace eng;
using namespace act;
using namespace shell::loading;

bool Loading_Screen::init()
{
    // This card has no back key and lets touches through.
    FrameOptions opts;
    opts.backKey = false;
    readWindowSize();
    if (!initFrame("Loading_Screen", "loding_screen_bg.png", opts)) return false;

    titleFree = addSprite("Free.png", vec(kTitleFreeAt));
    titleFast = addSprite("fast1.png", vec(kTitleFastAt));
    mascot = addSprite("charcater.png", vec(kMascotStart));
    playBackdrop = addSprite("load_play_-animation.png", vec(kPlayBackdropAt));
    playBackdrop->setScale(1.2f * scaleX, scaleY);
    playButton = addSprite("load_Play.png", vec(kPlayStart));
    moreBackdrop = addSprite("load_more_backside.png", vec(kMoreBackdropStart));
    moreButton = addSprite("load_more_button.png", vec(kMoreStart));
    walker = addSprite("loading-character.png", vec(kWalkerStart));
    walker->setScale(0);

    mascot->runAction(moveTo(1.0f, place(kMascotAt)));

    // Both flips end by starting the walk; the second start changes nothing.
    titleFree->runAction(seq({wait(1.0f), ScaleTo::create(0.5f, scaleX, scaleY), ScaleTo::create(0.5f, 0, scaleY),
                              ScaleTo::create(0.5f, scaleX, scaleY), call([this] { progressbar_fill_start(); })}));
    titleFast->runAction(seq({wait(1.0f), ScaleTo::create(0.5f, scaleX, scaleY), ScaleTo::create(0.5f, scaleX, 0),
                              ScaleTo::create(0.5f, scaleX, scaleY), call([this] { progressbar_fill_start(); })}));

    // Two actions run side by side, so the walker grows while it moves. Both end at 2.5 s, just as
    // the title flips finish and start the walk. Averaging the two scales keeps the figure in
    // proportion: 1.2 and 1.0 give 1.1 both ways.
    walker->runAction(seq({wait(2.0f), ScaleTo::create(0.5f, (scaleX + scaleY) / 2)}));
    walker->runAction(seq({wait(2.0f), moveTo(0.5f, place(kWalkerAt))}));

    // Play may be pressed at any moment: the title's largest pictures are
    // decoded while the card plays.
    decodeAheadFor("MainScreen");
    loadCounter = 40;
    registerTouch(false);
    return true;
}

void Loading_Screen::progressbar_fill_start()
{
    schedule(
        "progress_done", [this](float dt) { progress_done(dt); }, 0.1f);
}

void Loading_Screen::progress_done(float)
{
    scheduleOnce(
        "more_come", [this](float dt) { more_come(dt); }, 1.0f);

    // Moves from successive ticks overlap and add up: 30 units a tick.
    walker->runAction(MoveBy::create(0.5f, vec(kWalkerStep)));
    playButton->runAction(MoveBy::create(0.5f, vec(kWalkerStep)));

    // From 40, forty ticks raise the counter to 120 and the next one stops the timer. The moves
    // above run on that last tick too, so the walk totals 41 x 30 = 1230 units.
    if (loadCounter < 120) {
        loadCounter += 2;
        return;
    }
    unschedule("progress_done");
    // The 1 s wait outlasts the 0.5 s steps still running on the button, so they cannot push it
    // off its final place.
    playButton->runAction(seq({wait(1.0f), EaseBackOut::create(moveTo(1.0f, place(kPlayAt)))}));
    walker->runAction(moveTo(0.1f, place(kWalkerGone)));
}

void Loading_Screen::more_come(float)
{
    // Both moves aim at fixed points, so running them again leaves the button and its backdrop in
    // the same place.
    moreButton->runAction(EaseBackOut::create(moveTo(1.0f, place(kMoreAt))));
    moreBackdrop->runAction(EaseBackOut::create(moveTo(1.0f, place(kMoreBackdropAt))));
}

bool Loading_Screen::touchBegan(Touch* touch, Event*)
{
    Vec2 p = Stage::getInstance()->convertToGL(touch->getLocationInView());
    // The box follows the moving button, so Play can be tapped while it is still being pulled
    // across.
    if (playButton->getBoundingBox().containsPoint(p)) {
        playSound("buy_more_info_menu.mp3");
        Stage::getInstance()->replaceScene(MainScreen::createScene());
    }
    if (moreButton->getBoundingBox().containsPoint(p)) {
        playSound("buy_more_info_menu.mp3");
        AdBridge::Show_MoreGames();
    }
    return true;
}
