/*
 * Plays the bath as a chain of steps, each opened by the one before it. init creates the sprites
 * with the tools parked outside the screen. The stage fields decide whether a touch may pick a
 * tool up, and touchMoved passes the finger to the held tool's own move method. Once that method
 * sees its work complete, the matching finish method marks the stage done, sends the tool home and
 * brings the next one in with timed sequences. The order of play thus rests on positions as well
 * as stages: a tool still off the screen is resting but out of reach.
 */
#include "activities/bath/bath_View.h"

#include "activities/bath/bath_View_next.h"
#include "engine/stage/Stage.h"
#include "engine/stage/Transition.h"
#include "frame/Actions.h"
#include "frame/PicturesAhead.h"

using namespace act;
using progress::kDealtWith;
using progress::kFresh;
using namespace bath;

namespace {

// The splash drops away and leaves its opacity at this value: it tells the
// tap it may be used.
constexpr int kTapReady = 254;

} // namespace

// --- creation --------------------------------------------------------------------

void bath_View::addWaterLayer(const char* file, eng::GridNode*& grid, eng::Sprite*& water)
{
    // The water is drawn through a grid so it can ripple; it starts flat at
    // scale 0 and grows when the tap runs.
    grid = eng::GridNode::create();
    addChild(grid, 0);
    water = addSprite(file, vec(kWaterAt), 0, grid);
    // The anchor lies on the bottom edge, 70 percent across, so a growing scale raises the water
    // upwards from kWaterAt instead of spreading it from its middle.
    water->setAnchorPoint(eng::Vec2(0.7f, 0.0f));
    water->setScale(0.0f);
    grid->runAction(forever(eng::Waves3D::create(20.0f, eng::Size(15, 10), 10, 20.0f)));
}

bool bath_View::init()
{
    if (!initFrame("bath_View", "bubble_bath_view_bg.png")) return false;

    // Created from back to front: tub back, back water, kitten, front water, tub top. The kitten
    // sits in the water because it is added between the two layers.
    tubBack = addSprite("bathtub_back.png", vec(kTubBackAt));
    addWaterLayer("bath_view_bathtub_water_3.png", backWaterGrid, backWater);
    kitten = addSprite("spa_kitty_1.png", vec(kKittenAt));
    kitten->setScale(0.9f);
    kitten->runAction(forever(eng::Animate::create("spa_kitty_%d.png", 1, 2, 0.65f)));
    addWaterLayer("bath_view_bathtub_water_2.png", frontWaterGrid, frontWater);
    addSprite("bubble_shampu_1.png", vec(kWaterAt));
    tapWater = addSprite("bathtub_nal_water_animaton_1.png", vec(kTapWaterAt));
    tapWater->setVisible(false);
    tubTop = addSprite("bath_view_bathtub_top.png", vec(kTubTopAt));
    tap = addSprite("bathtub_nal.png", vec(kTapAt));
    splash = addSprite("Water-Splash.png", vec(kSplashAt), 1);
    splash->setScale(0.0f);
    handPointer = addSprite("hand.png", vec(kHandPointerAt));
    handPointer->setRotation(-70.0f);
    tray = addSprite("tool_tray.png", vec(kTrayOut));
    shampooBottle = addSprite("bubble_shampu_1.png", vec(kBottleOut));

    // The steps before the call add up to 2.9 s (0.5 + 0.4 + 0.5 + 0.1 + 0.9 + 0.5); then the hand
    // starts pulsing and the last 0.1 s fades the splash to kTapReady. touchBegan compares the
    // opacity for equality, so the fade must end on exactly that value and nothing may change it
    // before the tap is used.
    splash->runAction(seq({
        eng::EaseBackInOut::create(eng::ScaleTo::create(0.5f, 1.1f)),
        wait(0.4f),
        eng::ScaleTo::create(0.5f, 1.0f),
        wait(0.1f),
        moveTo(0.9f, place(kSplashGone)),
        wait(0.5f),
        call([this] { setAction_onTools(kHandPointerTaps); }),
        eng::FadeTo::create(0.1f, kTapReady),
    }));

    // This fills the drops array that the next call reads to start the pulses, so the two keep
    // this order.
    washing::addWaterDrops(*this, drops, kDrops, kDropStart);
    setAction_bubblePosition(kPlaceDrops);
    for (eng::Sprite*& b : bubbles) {
        b = addSprite("bubble.png", vec(kBottleOut));
        b->setOpacity(0);
    }
    // The loop above must have run, because placing goes through the bubble pointers. The bubbles
    // stand on the kitten from now on, unseen at opacity 0 until the soap works on them.
    setAction_bubblePosition(kPlaceBubbles);

    toy = addSprite("toy.png", vec(kToyAt));
    toy->setVisible(false);
    soap = addSprite("bath_saop.png", vec(kSoapOut));
    // The shower and the towel have two pictures each: onTray rides in and out with the tray and
    // is the one a touch is tested against, while inHand is the one sent home on release or at the
    // finish.
    shower.onTray = addSprite("shower_on_tray.png", vec(kShowerOut));
    shower.inHand = addSprite("shower_use.png", vec(kShowerOut));
    shower.probe = addToolProbe(*this, kProbeStart);
    towel.onTray = addSprite("towel_use.png", vec(kTowelOut));
    towel.onTray->setScale(0.5f);
    towel.inHand = addSprite("towel_use.png", vec(kTowelOut));
    towel.probe = addToolProbe(*this, kProbeStart);
    addParticles("Background_Manucure.plist", vec(kSparklesAt), 0);
    shower.spray = addParticles("Shawer_Particles.plist", vec(kSprayStart), 5);
    shower.spray->setVisible(false);
    // Waits at x 1200 until kNextButtonIn puts it at x 965. The position is its only lock, as
    // touchBegan checks no stage for it.
    nextButton = addSprite("next_button.png", vec(kNextStart));
    addHud(vec(kLevelButtonAt), vec(kShareButtonAt), 0);

    nextButton->runAction(forever(pulse(1.1f, 0.3f, 0.2f, 0.9f, 0.3f)));
    // The jump ends where it starts, so the toy bobs 10 points high on the spot; it already does
    // so while hidden.
    toy->runAction(forever(eng::JumpTo::create(1.4f, place(kToyAt), 10.0f, 1)));

    playSound("spit.mp3");
    registerTouch(true);
    return true;
}

void bath_View::setAction_bubblePosition(int which)
{
    if (which == kPlaceBubbles) {
        for (int k = 0; k < kBubbles; ++k) bubbles[k]->setPosition(place(kBubbleAt[k]));
    } else if (which == kPlaceDrops) {
        washing::startDropPulses(*this, drops, kDropAt, kDrops);
    }
}

// --- call-backs ------------------------------------------------------------------

void bath_View::setAction_onTools(int step)
{
    switch (step) {
    case kHandPointerTaps:
        handPointer->runAction(forever(seq({
            eng::Show::create(),
            eng::ScaleTo::create(0.3f, 0.9f),
            wait(0.2f),
            eng::ScaleTo::create(0.3f, 1.0f),
        })));
        break;
    case kTrayTakesBottle:
        tray->runAction(moveTo(0.9f, place(kTrayBackOut)));
        shampooBottle->runAction(moveTo(0.9f, place(kBottleOut)));
        break;
    case kTrayBringsSoap:
        // The soap takes the same 0.9 s as the tray, so it seems to ride on it. Its stage has been
        // kResting since creation; arriving here is what makes it usable.
        tray->runAction(moveTo(0.9f, place(kTrayInForSoap)));
        soap->runAction(moveTo(0.9f, place(kSoapRest)));
        break;
    case kShowerBackOnTray:
        shower.putBack(kShowerRest, kShowerOut);
        break;
    case kTubFoamAway:
        if (tubFoam) tubFoam->setPosition(place(kTubFoamGone));
        break;
    case kTowelBackOnTray:
        towel.putBack(kTowelRest, kTowelOut);
        break;
    case kNextButtonIn:
        nextButton->setPosition(place(kNextAt));
        // The next step is one tap away: its pictures are decoded now.
        decodeAheadFor("bath_View_next");
        break;
    case kToyShows:
        toy->setVisible(true);
        break;
    default:
        break;
    }
}

void bath_View::setActopm_onParticles(int kind)
{
    switch (kind) {
    case kPourDrops:
        pourDrops = addParticles("dropsBlue.plist", vec(kPourDropsAt), 5);
        playSound("p1_vanil.mp3");
        break;
    case kTubFoam:
        tubFoam = addParticles("Shampoo_Bubbles.plist", vec(kTubFoamAt), 0);
        break;
    case kFaceFoam:
        faceFoam = addParticles("face_Bubbles.plist", vec(kFaceFoamAt), 0);
        break;
    case kHideFaceFoam:
        if (faceFoam) faceFoam->setVisible(false);
        break;
    default:
        break;
    }
}

void bath_View::setAction_Particles(int kind) { addReward(kind, kSparklesAt, sparkles, finalEffect); }

// --- the tap and the shampoo ----------------------------------------------------

void bath_View::fillTub()
{
    tapWater->setVisible(true);
    handPointer->setVisible(false);
    // Hiding alone would not last: the pointer's endless pulse begins each 0.8 s cycle with Show.
    // Moving it out to x 1200 keeps it away.
    handPointer->setPosition(place(kHandPointerGone));
    // Both layers reach full size after 2.6 s (1.1 + 1.5), so the tub is full before the tray and
    // the bottle set off together at 3.5 s.
    for (eng::Sprite* water : {backWater, frontWater})
        water->runAction(seq({wait(1.1f), eng::ScaleTo::create(1.5f, 1.0f)}));
    tray->runAction(seq({wait(3.5f), moveTo(0.9f, place(kTrayIn))}));
    shampooBottle->runAction(seq({wait(3.5f), moveTo(0.9f, place(kBottleRest))}));
    tapWater->runAction(seq({
        eng::Animate::create("bathtub_nal_water_animaton_%d.png", 1, 5, 0.5f),
        wait(0.9f),
        eng::Hide::create(),
        wait(0.4f),
        call([this] { setAction_onTools(kToyShows); }),
    }));
}

// Counted from the tap, the pouring starts at 1.7 s, the tub foam and the cheer come at 5.1 s, the
// tray takes the bottle at 6.0 s and brings the soap at 7.2 s, and the foam goes at 11.2 s. The
// 1.2 s wait between the two tray steps must stay longer than the tray's 0.9 s exit, or two moves
// would pull at the tray at once. The sequence goes on running on the bottle after it has left, as
// a timer for the later steps.
void bath_View::runShampooSequence()
{
    // The bottle is tapped, not dragged: it walks over the tub, pours and
    // goes home by itself, and the soap comes in after it.
    shampooBottle->runAction(seq({
        moveTo(1.0f, place(kBottleOverTub)),
        wait(0.2f),
        eng::RotateTo::create(0.5f, -80.0f),
        call([this] { setActopm_onParticles(kPourDrops); }),
        wait(2.0f),
        eng::RotateTo::create(0.5f, 0.0f),
        wait(0.9f),
        call([this] {
            setActopm_onParticles(kTubFoam);
            cheer();
        }),
        moveTo(0.7f, place(kBottleRest)),
        wait(0.2f),
        call([this] { setAction_onTools(kTrayTakesBottle); }),
        wait(1.2f),
        call([this] { setAction_onTools(kTrayBringsSoap); }),
        wait(4.0f),
        call([this] { setAction_onTools(kTubFoamAway); }),
    }));
}

void bath_View::cheer()
{
    setAction_Particles(kSparkles);
    setRandom_Sound();
}

// --- touches ---------------------------------------------------------------------

bool bath_View::touchBegan(eng::Touch* touch, eng::Event*)
{
    // The touch is stored before anything else because hit is given only a sprite and has to find
    // the finger's position there.
    storeTouch(touch);
    hudTouchBegan();

    if (hit(nextButton)) {
        playSound("button.mp3");
        nextButton->stopAllActions();
        eng::Stage::getInstance()->replaceScene(eng::TransitionMoveInR::create(1.0f, bath_View_next::createScene()));
    }
    if (shampooStage == kResting && hit(shampooBottle)) {
        shampooStage = kUsed;
        playSound("selected.mp3");
        runShampooSequence();
    }
    // The opacity test keeps the tap shut while the splash is still playing. Setting kUsed first
    // means a second tap cannot fill the tub again.
    if (tapStage == kResting && hit(tap) && splash->getOpacity() == kTapReady) {
        tapStage = kUsed;
        playSound("sticker_pick_sfx.mp3");
        playSound("pour_water.mp3");
        fillTub();
    }
    if (soapStage == kResting && hit(soap)) {
        heldTool.pick("button.mp3", "shampoo.mp3");
        soapStage = kHeld;
    }
    if (showerStage == kResting && hit(shower.onTray)) {
        showerStage = kHeld;
        shower.take(kShowerOut, kShowerRest);
    }
    if (towelStage == kResting && hit(towel.onTray)) {
        towel.take(kTowelOut, kTowelRest);
        towelStage = kHeld;
    }
    return true;
}

void bath_View::touchMoved(eng::Touch* touch, eng::Event*)
{
    storeTouch(touch);
    if (soapStage == kHeld) soapMoved();
    if (showerStage == kHeld) showerMoved();
    if (towelStage == kHeld) towelMoved();
}

void bath_View::touchEnded(eng::Touch* touch, eng::Event*)
{
    storeTouch(touch);
    // A tool let go goes back to its tray place; what it did stays done.
    if (soapStage == kHeld) {
        heldTool.letGo(soap, moveTo(0.5f, place(kSoapRest)));
        soapStage = kResting;
    }
    // A tool that finished under the finger is no longer kHeld, so lifting the finger skips its
    // block. Otherwise letGo would start a second way home against the one its finish method is
    // already running.
    if (showerStage == kHeld) {
        showerStage = kResting;
        heldTool.letGo(shower.inHand, seq({
                                          moveTo(0.9f, place(kShowerRest)),
                                          call([this] { setAction_onTools(kShowerBackOnTray); }),
                                      }));
        shower.parkSpray(kSprayLetGo);
    }
    if (towelStage == kHeld) {
        towelStage = kResting;
        heldTool.letGo(towel.inHand, seq({
                                         moveTo(0.9f, place(kTowelRest)),
                                         call([this] { setAction_onTools(kTowelBackOnTray); }),
                                     }));
    }
}

// --- the soap ----------------------------------------------------------------------

void bath_View::soapMoved()
{
    soap->setPosition(touchPoint);
    const eng::Rect box = soap->getBoundingBox();
    bool onKitten = false;
    // One covered point is enough. The targets are design points, so place turns them into scene
    // points before they are compared with the soap's box.
    for (const DesignPoint& p : kSoapTargets) onKitten = onKitten || box.containsPoint(place(p));
    if (!onKitten) return;

    heldTool.works();
    // Foam grows per working move, not with time, and a true result ends the step. kSoapFoamed
    // lasts only until the next line, where finishSoap replaces it with kSoapDone.
    if (washing::foamBubbles(bubbles, kBubbles)) soapStage = kSoapFoamed;
    if (soapStage == kSoapFoamed) finishSoap();
}

void bath_View::finishSoap()
{
    setActopm_onParticles(kFaceFoam);
    heldTool.finish();
    // This sequence and the next one on the soap run side by side. The first is over at 0.7 s and
    // the second moves only from 1.0 s, so they never pull at the soap together; keep that gap
    // when changing the times.
    soap->runAction(seq({
        moveTo(0.5f, place(kSoapRest)),
        wait(0.2f),
        call([this] { cheer(); }),
    }));
    tray->runAction(seq({wait(1.0f), moveTo(1.0f, place(kTrayHigherOut))}));
    soap->runAction(seq({wait(1.0f), moveTo(1.0f, place(kSoapOut))}));
    // The shower (2.7 + 1.0) and the tray (2.8 + 0.9) both arrive at 3.7 s. The tray has been out
    // since 2.0 s, so its return does not meet its departure.
    shower.onTray->runAction(seq({wait(2.7f), moveTo(1.0f, place(kShowerRest))}));
    tray->runAction(seq({wait(2.8f), moveTo(0.9f, place(kTrayInForSoap))}));
    soapStage = kSoapDone;
}

// --- the shower --------------------------------------------------------------------

void bath_View::showerMoved()
{
    shower.move();
    // The sum survives a release, so washing can be done in several strokes. The equality test
    // needs each bubble counted once: a sum that jumped past 10 would never finish the step.
    washedCount += shower.wash(bubbles, kBubbles, drops, kDrops);
    if (washedCount == kBubbles) finishShower();
}

void bath_View::finishShower()
{
    showerStage = kShowerDone;
    if (faceFoam) faceFoam->setPosition(place(kFaceFoamGone));
    heldTool.finish();
    shower.parkSpray(kSprayParked);
    // The shower is put back on the tray at 0.9 s and the cheer follows at 1.1 s, well before the
    // tray picture leaves at 2.7 s.
    shower.inHand->runAction(seq({
        moveTo(0.9f, place(kShowerRest)),
        call([this] { setAction_onTools(kShowerBackOnTray); }),
        wait(0.2f),
        call([this] { cheer(); }),
    }));
    shower.onTray->runAction(seq({wait(2.7f), moveTo(1.0f, place(kShowerOut))}));
    // The tray goes out and comes back with the towel; the return starts
    // after the departure has ended.
    tray->runAction(seq({wait(2.7f), moveTo(0.9f, place(kTrayBackOut))}));
    tray->runAction(seq({wait(3.7f), moveTo(1.0f, place(kTrayIn))}));
    // Starts with the tray's return at 3.7 s and takes the same 1.0 s, so both stop at 4.7 s.
    towel.onTray->runAction(seq({wait(3.7f), moveTo(1.0f, place(kTowelRest))}));
}

// --- the towel -----------------------------------------------------------------------

void bath_View::towelMoved()
{
    towel.move();
    // As with the bubbles, the total is kept between strokes and has to land on exactly 12.
    driedCount += towel.dry(drops, kDrops, kFresh, kDealtWith);
    if (driedCount == kDrops) finishTowel();
}

void bath_View::finishTowel()
{
    heldTool.finish();
    towelStage = kTowelDone;
    towel.inHand->runAction(seq({
        wait(0.5f),
        moveTo(0.9f, place(kTowelRest)),
        call([this] { setAction_onTools(kTowelBackOnTray); }),
        wait(0.2f),
        call([this] { cheer(); }),
    }));
    tray->runAction(seq({wait(2.5f), moveTo(1.0f, place(kTrayBackOut))}));
    // The towel is back on the tray at 1.4 s, so it can leave with it at 2.5 s. The final effect
    // and the next button come at 4.0 s (2.5 + 1.0 + 0.5).
    towel.onTray->runAction(seq({
        wait(2.5f),
        moveTo(1.0f, place(kTowelOut)),
        wait(0.5f),
        call([this] {
            setAction_Particles(kFinalEffect);
            setAction_onTools(kNextButtonIn);
        }),
    }));
}
