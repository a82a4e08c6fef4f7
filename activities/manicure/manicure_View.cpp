/*
 * Builds the hand-washing scene and turns touches into the progress of its three tools. A press on
 * a resting tool marks it held; while it is held, each move places it, applies it to the bubbles
 * or drops beneath and checks whether its job is complete; a release slides it home and keeps the
 * progress made. The finish methods chain the stages: they send the used tool away and, by waits
 * inside action sequences, bring in the next tool or the next button. Those waits are tuned
 * against each other, so a changed duration has to be checked against the other sequences of the
 * same method.
 */
#include "activities/manicure/manicure_View.h"

#include "activities/manicure/meakup_Manicure.h"
#include "engine/stage/Stage.h"
#include "engine/stage/Transition.h"
#include "frame/Actions.h"
#include "frame/PicturesAhead.h"

#include <iterator>

using eng::Vec2;
using namespace act;
using progress::kDealtWith;
using progress::kFresh;
using namespace manicure;

namespace {

// How each foam bubble swells and settles, forever, in the order of kBubbleAt.
struct BubblePulse {
    // In a few rows this is the smaller of the two scales, as in {0.96f, 0.5f, 1.0f}: such a
    // bubble shrinks first and then returns to full size, out of step with its neighbours.
    float up;   // swollen scale
    float wait; // seconds at the swollen scale
    float down;
};
// The rows must keep pace with kBubbleCount: too many fail to compile, but a missing one is
// silently filled with zeros, which would pulse its bubble down to scale 0.
constexpr BubblePulse kBubblePulses[kBubbleCount] = {
    // the hand on the screen's left
    {1.2f, 0.7f, 0.97f},
    {1.1f, 0.5f, 0.95f},
    {1.05f, 0.9f, 0.98f},
    {1.1f, 0.5f, 0.96f},
    {1.2f, 0.7f, 0.97f},
    {1.05f, 0.5f, 0.95f},
    {1.2f, 0.9f, 0.98f},
    {1.05f, 0.5f, 0.95f},
    {0.96f, 0.5f, 1.0f},
    {1.2f, 0.7f, 0.97f},
    {1.1f, 0.5f, 0.95f},
    {1.05f, 0.9f, 0.98f},
    // the hand on the screen's right
    {1.2f, 0.7f, 0.97f},
    {1.1f, 0.5f, 0.95f},
    {1.05f, 0.9f, 0.98f},
    {1.1f, 0.5f, 0.96f},
    {0.98f, 0.5f, 1.0f},
    {1.2f, 0.7f, 0.97f},
    {1.05f, 0.5f, 0.95f},
    {1.2f, 0.9f, 0.98f},
    {1.05f, 0.5f, 0.95f},
    {0.96f, 0.5f, 1.0f},
    {1.2f, 0.7f, 0.97f},
    {1.1f, 0.5f, 0.95f},
};

} // namespace

// --- creation -----------------------------------------------------------------

bool manicure_View::init()
{
    if (!initFrame("manicure_View", "manicure_view_bg.png")) return false;
    const Vec2 park = vec(kParkPoint);

    plate = addSprite("bg_plat.png", vec(kPlateAt));
    hands = addSprite("bg_plat_up_hand.png", vec(kHandsAt));
    // The picture names give left and right the other way round from the members, which follow the
    // screen.
    rightHandDirt = addSprite("bg_plat_up_hand_left_hand_dirt.png", vec(kRightHandDirtAt));
    rightHandDirt->setOpacity(255);
    leftHandDirt = addSprite("bg_plat_up_hand_right_hand_dirt.png", vec(kLeftHandDirtAt));
    leftHandDirt->setOpacity(255);

    washing::addWaterDrops(*this, waterDrops, kDropCount, kDropStart);
    // Needs the drops created just above, as set_Bubbles() further down needs its sprites.
    set_waterBubble();

    for (eng::Sprite*& bubble : bubbles) {
        bubble = addSprite("bubble.png", vec(kBubbleStart));
        // Bubbles start out unseen but pulse from the beginning; foaming only has to raise their
        // opacity.
        bubble->setOpacity(0);
    }
    set_Bubbles();

    soap = addSprite("shop.png", park);
    // Kept so that touchBegan can stop the slide if the soap is caught on its way in.
    soapSlide = soap->runAction(easedMoveTo(1.1f, place(kTrayPoint)));
    // The wait equals the slide's 1.1 s, so that the sound falls on the arrival; change both
    // together.
    soap->runAction(seq({wait(1.1f), call([this] { setAction_Tools(kToolArrives); })}));

    shower.onTray = addSprite("shower_on_tray.png", park);
    shower.inHand = addSprite("shower_use.png", park);
    shower.probe = addToolProbe(*this, kProbeStart);
    shower.spray = addParticles("Shawer_Particles.plist", vec(kSprayStart), 5);
    shower.spray->setVisible(false);

    towel.onTray = addSprite("towel_use.png", park);
    towel.onTray->setScale(0.5f);
    towel.inHand = addSprite("towel_use.png", park);
    towel.probe = addToolProbe(*this, kProbeStart);

    addHud(vec(kHandWashingLevelAt), vec(kHandWashingShareAt), 0);

    nextButton = addSprite("next_button.png", vec(kNextStart));
    // Pulses from the start, long before kNextButtonIn moves the button to where it can be used.
    nextButton->runAction(forever(pulse(1.1f, 0.3f, 0.2f, 0.9f, 0.3f)));

    registerTouch(true);
    return true;
}

void manicure_View::set_Bubbles()
{
    for (int k = 0; k < kBubbleCount; ++k) {
        const BubblePulse& b = kBubblePulses[k];
        bubbles[k]->setPosition(place(kBubbleAt[k]));
        bubbles[k]->runAction(forever(pulse(b.up, 0.9f, b.wait, b.down, 0.9f)));
    }
}

void manicure_View::set_waterBubble() { washing::startDropPulses(*this, waterDrops, kDropAt, kDropCount); }

// --- call-backs -----------------------------------------------------------------

void manicure_View::setAction_Tools(int step)
{
    // A step without a case is ignored.
    switch (step) {
    case kShowerBackOnTray:
        shower.putBack(kTrayPoint, kParkPoint);
        break;
    case kTowelBackOnTray:
        towel.putBack(kTrayPoint, kParkPoint);
        break;
    case kNextButtonIn:
        nextButton->setPosition(place(kNextAt));
        // The next step is one tap away: its pictures are decoded now.
        decodeAheadFor("meakup_Manicure");
        break;
    case kToolArrives:
        playSound("sound 1.mp3");
        break;
    default:
        break;
    }
}

void manicure_View::setAction_Particles(int kind)
{
    if (kind == kFinishBurst) finishParticles = addParticles("Background_Manucure.plist", vec(kFinishBurstAt), 5);
    playSound("Change_Sound.mp3");
}

void manicure_View::cheer()
{
    setAction_Particles(kFinishBurst);
    setRandom_Sound();
}

// --- touches --------------------------------------------------------------------

bool manicure_View::touchBegan(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    // Has to come first: hit() is given only a sprite and relies on the touch stored here.
    storeTouch(touch);
    hudTouchBegan();

    // Only a resting tool can be picked up, so one that has reached kFinished stays out of play
    // for good.
    if (soapStage == kResting && hit(soap)) {
        stopSlide(soap, soapSlide);
        heldTool.pick("bubble5.mp3", "shampoo.mp3");
        soapStage = kHeld;
    }
    if (showerStage == kResting && hit(shower.onTray)) {
        // The two points go in the opposite order to putBack().
        shower.take(kParkPoint, kTrayPoint);
        showerStage = kHeld;
    }
    if (towelStage == kResting && hit(towel.onTray)) {
        towel.take(kParkPoint, kTrayPoint);
        towelStage = kHeld;
    }
    if (hit(nextButton)) {
        playSound("button.mp3");
        nextButton->stopAllActions();
        eng::Stage::getInstance()->replaceScene(eng::TransitionMoveInR::create(1.0f, meakup_Manicure::createScene()));
    }
    return true;
}

void manicure_View::touchMoved(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);

    if (soapStage == kHeld) {
        soap->setPosition(touchPoint);
        foamHand(kLeftHand);
        foamHand(kRightHand);
        // The stage is read again because foamHand() may just have moved it from kHeld to
        // kFinished. From then on the outer test fails, so finishSoap() runs once.
        if (soapStage == kFinished) finishSoap();
    }
    if (showerStage == kHeld) {
        shower.move();
        washUnder();
        // finishShower() leaves kHeld, which keeps this from firing again on the next move.
        if (washedCount == kBubbleCount) finishShower();
    }
    if (towelStage == kHeld) {
        towel.move();
        dryUnder();
        if (driedCount == kDropCount) finishTowel();
    }
}

void manicure_View::touchEnded(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    const Vec2 tray = place(kTrayPoint);

    // A tool that finished during this touch is no longer kHeld, so lifting the finger leaves its
    // closing moves undisturbed.
    if (soapStage == kHeld) {
        soapStage = kResting;
        // The new slide replaces the stored one, ready to be stopped by the next pick.
        soapSlide = heldTool.letGo(soap, easedMoveTo(1.1f, tray));
    }
    if (showerStage == kHeld) {
        showerStage = kResting;
        // The return to the tray picture waits for the end of the 1.1 s slide.
        heldTool.letGo(shower.inHand,
                       seq({easedMoveTo(1.1f, tray), call([this] { setAction_Tools(kShowerBackOnTray); })}));
        shower.parkSpray(kSprayAway);
    }
    if (towelStage == kHeld) {
        towelStage = kResting;
        heldTool.letGo(towel.inHand, seq({moveTo(1.0f, tray), call([this] { setAction_Tools(kTowelBackOnTray); })}));
    }
}

// --- the three tools ------------------------------------------------------------

void manicure_View::foamHand(int hand)
{
    // Each hand owns a run of kBubblesPerHand bubbles: the left starts at 0, the right at
    // kBubblesPerHand. `ownDone` is a reference, so setting it below writes the member;
    // `otherDone` is only read.
    const bool left = hand == kLeftHand;
    const DesignPoint* points = left ? kLeftHandPoints : kRightHandPoints;
    const int pointCount = left ? int(std::size(kLeftHandPoints)) : int(std::size(kRightHandPoints));
    const int firstBubble = left ? 0 : kBubblesPerHand;
    int& ownDone = left ? leftFoamDone : rightFoamDone;
    const int otherDone = left ? rightFoamDone : leftFoamDone;

    const eng::Rect box = soap->getBoundingBox();
    bool covered = false;
    // One point inside the soap's box is enough, and the search stops there.
    for (int i = 0; i < pointCount && !covered; ++i) covered = box.containsPoint(place(points[i]));
    if (!covered) return;

    heldTool.works();
    // The whole hand's bubbles are passed, whichever point was covered.
    if (washing::foamBubbles(bubbles + firstBubble, kBubblesPerHand)) {
        ownDone = 1;
        // The second hand to be done ends the stage. If the left is done first, it finds
        // rightFoamDone at 0 and the soap stays held; when the right follows, it finds
        // leftFoamDone at 1.
        if (otherDone == 1) soapStage = kFinished;
    }
}

void manicure_View::finishSoap()
{
    heldTool.finish();
    const Vec2 tray = place(kTrayPoint);
    const Vec2 park = place(kParkPoint);
    soap->runAction(seq({
        moveTo(0.5f, tray),
        call([this] { cheer(); }),
    }));
    // The return to the tray ends (0.5 s) before the departure starts (0.8 s).
    soap->runAction(seq({wait(0.8f), easedMoveTo(1.0f, park)}));
    // The soap is gone after 0.8 + 1.0 = 1.8 s, so the tray is empty when the shower sets off at
    // 2.5 s; it arrives at 3.5 s.
    shower.onTray->runAction(seq({
        wait(2.5f),
        easedMoveTo(1.0f, tray),
        call([this] { setAction_Tools(kToolArrives); }),
    }));
}

// The water carries the dirt off both hands with each bubble it washes.
void manicure_View::washUnder()
{
    const int washed = shower.wash(bubbles, kBubbleCount, waterDrops, kDropCount);
    // With no bubble washed in this move nothing fades. Both fades aim at 0, so a single washed
    // bubble is already enough to clear the dirt.
    for (int i = 0; i < washed; ++i) {
        leftHandDirt->runAction(eng::FadeTo::create(0.7f, 0));
        rightHandDirt->runAction(eng::FadeTo::create(0.7f, 0));
    }
    washedCount += washed;
}

void manicure_View::finishShower()
{
    showerStage = kFinished;
    heldTool.finish();
    // touchEnded() parks the spray only for a held shower, so a finished one has to do it here.
    shower.parkSpray(kSprayAway);
    const Vec2 tray = place(kTrayPoint);
    const Vec2 park = place(kParkPoint);
    // The shower reaches the tray at 0.9 s and is put back before the cheer. The tray picture must
    // be in place by 1.5 s, when it leaves for the park point; it is away at 2.5 s, just as the
    // towel starts in.
    shower.inHand->runAction(seq({
        moveTo(0.9f, tray),
        call([this] { setAction_Tools(kShowerBackOnTray); }),
        call([this] { cheer(); }),
    }));
    shower.onTray->runAction(seq({wait(1.5f), moveTo(1.0f, park)}));
    towel.onTray->runAction(seq({
        wait(2.5f),
        moveTo(1.0f, tray),
        call([this] { setAction_Tools(kToolArrives); }),
    }));
}

// The count runs on across touches, so a towel that is let go and picked up again carries on where
// it stopped.
void manicure_View::dryUnder() { driedCount += towel.dry(waterDrops, kDropCount, kFresh, kDealtWith); }

void manicure_View::finishTowel()
{
    // The drying's end stops every effect, not only the towel's loop: a pick
    // or arrival sound still ringing is cut too, and the cheer comes into
    // silence.
    heldTool.finishInSilence();
    towelStage = kFinished;
    const Vec2 tray = place(kTrayPoint);
    const Vec2 park = place(kParkPoint);
    // Two sequences run side by side on one sprite, kept apart by their waits: this one ends at
    // 0.5 + 0.9 = 1.4 s, and the next starts moving at 2.5 s.
    towel.inHand->runAction(seq({
        wait(0.5f),
        moveTo(0.9f, tray),
        call([this] { cheer(); }),
    }));
    // The towel in hand leaves by itself, without a return to the tray picture. It is away at 3.5
    // s and the next button comes in at 3.8 s.
    towel.inHand->runAction(seq({
        wait(2.5f),
        moveTo(1.0f, park),
        wait(0.3f),
        call([this] { setAction_Tools(kNextButtonIn); }),
    }));
}
