// The spa's tool flow: picking a tool, working with it on the face, letting
// it go, and each tool's finish that sends it away and brings the next one.
//
// No step looks at the one before it: the order comes from where the tools
// are, since a tool out of sight cannot be touched.
#include "activities/spa/Spa_View.h"

#include "frame/Actions.h"

using namespace act;
using progress::kDealtWith;
using progress::kFresh;
using namespace spa;

namespace {

constexpr int kSpongeRubsToFinish = 255;

} // namespace

// --- picking ----------------------------------------------------------------------

// A tool caught while it still slides home (or in) stops sliding: moves add
// up, so the rest of that slide would land on top of the next return and
// carry the tool off the screen, where no finger can reach it again.
void Spa_View::catchTool(eng::Sprite* tool) { tool->stopAllActions(); }

bool Spa_View::touchBegan(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    hudTouchBegan();

    if (soapStage == kResting && hit(soap)) {
        catchTool(soap);
        heldTool.pick("bubble5.mp3", "shampoo.mp3");
        soapStage = kHeld;
    }
    if (showerStage == kResting && hit(shower.onTray)) {
        shower.take(kShowerTrayOut, kShowerHome);
        showerStage = kHeld;
    }
    if (towelStage == kResting && hit(towel.onTray)) {
        towel.take(kTowelOut, kTowelHome);
        towelStage = kHeld;
    }
    if (powderStage == kResting && hit(powderJar)) {
        catchTool(powderJar);
        playSound("powder_pick.mp3");
        powderStage = kHeld;
        handPointer->setVisible(true);
    }
    if (liquidStage == kResting && hit(liquidBottle)) {
        catchTool(liquidBottle);
        playSound("eyeball_pick.mp3");
        liquidStage = kHeld;
        handPointer->setVisible(true);
    }
    if (mixStage == kResting && hit(mixBrush)) {
        catchTool(mixBrush);
        playSound("scrubcream_pick.mp3");
        mixStage = kHeld;
        handPointer->setVisible(true);
    }
    // The stirring loop is made once; later picks resume the same one.
    if (mixLoopStarted == 0 && hit(mixBrush)) {
        heldTool.startLoop("water_splash_window.mp3");
        mixLoopStarted = 1;
    }
    if (maskStage == kResting && hit(maskBrush)) {
        catchTool(maskBrush);
        heldTool.pick("scrubcream_pick.mp3", "ointment_use.mp3");
        maskStage = kHeld;
    }
    if (leftSliceStage == kResting && hit(leftSlice)) {
        catchTool(leftSlice);
        playSound("sticker_pick_sfx.mp3");
        leftSliceStage = kHeld;
    }
    if (rightSliceStage == kResting && hit(rightSlice)) {
        catchTool(rightSlice);
        playSound("sticker_pick_sfx.mp3");
        rightSliceStage = kHeld;
    }
    // The shower's second use washes the mask off, so it waits for a mask.
    // Without that, a touch on the shower while it sits on the tray after its
    // first use would use up the mask wash early and the spa could not end.
    if (maskWashStage == kResting && maskStage == kDone && hit(shower.onTray)) {
        maskWashStage = kHeld;
        shower.take(kShowerTrayOut, kShowerHome);
    }
    // Likewise the towel's second drying waits for the mask to be washed off:
    // caught on its way out after the first drying and let go once the tray
    // has gone, the towel would be put back where the tray was, in the air.
    if (towelStage == kTowelFirstDryingDone && maskWashStage == kDone && hit(towel.onTray)) {
        towel.take(kTowelOut, kTowelHome);
        towelStage = kTowelHeldAgain;
    }
    if (spongeStage == kResting && hit(sponge)) {
        catchTool(sponge);
        heldTool.pick("mask_pick.mp3", "mask_use.mp3");
        spongeStage = kHeld;
    }
    return true;
}

// --- working ------------------------------------------------------------------------

bool Spa_View::soapCoversFace() const
{
    const eng::Rect box = soap->getBoundingBox();
    for (const DesignPoint& p : kFacePoints)
        if (box.containsPoint(place(p))) return true;
    return false;
}

bool Spa_View::mixBrushOverBowl() const
{
    const eng::Rect box = mixBrush->getBoundingBox();
    for (const DesignPoint& p : kBowlPoints)
        if (box.containsPoint(place(p))) return true;
    return false;
}

// The towel follows the finger and dries the drops under it that are still
// wet for this drying.
void Spa_View::towelDries(float wetTurn, float driedTurn, int& counter)
{
    towel.move();
    counter += towel.dry(drops, kDrops, wetTurn, driedTurn);
}

void Spa_View::placeSlice(eng::Sprite* slice, eng::Sprite* target, int& stage)
{
    slice->setPosition(touchPoint);
    if (!slice->getBoundingBox().intersectsRect(target->getBoundingBox())) return;
    playSound("Change_Sound.mp3");
    slice->runAction(eng::JumpTo::create(0.5f, target->getPosition(), 60, 1));
    stage = kDone;
    ++slicesPlaced;
    if (slicesPlaced == 2) startCucumberTimer(slice);
}

void Spa_View::touchMoved(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);

    if (soapStage == kHeld) {
        soap->setPosition(touchPoint);
        if (soapCoversFace()) {
            heldTool.works();
            if (washing::foamBubbles(bubbles, kBubbles)) soapStage = kSoapFoamed;
        }
        if (soapStage == kSoapFoamed) finishSoap();
    }

    if (showerStage == kHeld) {
        shower.move();
        washedCount += shower.wash(bubbles, kBubbles, drops, kDrops);
        if (washedCount == kBubbles) finishShower();
    }

    if (towelStage == kHeld) {
        towelDries(kFresh, kDealtWith, driedCount);
        if (driedCount == kDrops) finishFirstDrying();
    }

    if (powderStage == kHeld) {
        powderJar->setPosition(touchPoint);
        if (powderJar->getBoundingBox().intersectsRect(handPointer->getBoundingBox())) pourPowder();
    }

    if (liquidStage == kHeld) {
        liquidBottle->setPosition(touchPoint);
        if (liquidBottle->getBoundingBox().intersectsRect(handPointer->getBoundingBox())) pourLiquid();
    }

    if (mixStage == kHeld) {
        mixBrush->setPosition(touchPoint);
        if (mixBrushOverBowl()) {
            handPointer->setVisible(false);
            if (bowlPowder->getOpacity() < 5 || bowlLiquid->getOpacity() < 50) {
                finishMixing();
            } else {
                heldTool.works();
                bowlPowder->setOpacity((int)(bowlPowder->getOpacity() - 2.55));
                bowlLiquid->setOpacity((int)(bowlLiquid->getOpacity() - 2.55));
                mixedPaste->setOpacity((int)(mixedPaste->getOpacity() + 2.55));
            }
        }
    }

    if (maskStage == kHeld) {
        maskBrush->setPosition(touchPoint);
        if (maskBrush->getBoundingBox().intersectsRect(faceMask->getBoundingBox())) {
            heldTool.works();
            if (faceMask->getOpacity() < 251) faceMask->setOpacity(faceMask->getOpacity() + 2);
            else finishMask();
        }
    }

    if (leftSliceStage == kHeld) placeSlice(leftSlice, leftEyeTarget, leftSliceStage);
    if (rightSliceStage == kHeld) placeSlice(rightSlice, rightEyeTarget, rightSliceStage);

    if (maskWashStage == kHeld) {
        shower.move();
        if (shower.probe->getBoundingBox().intersectsRect(faceMask->getBoundingBox())) {
            if (faceMask->getOpacity() < 6) {
                finishMaskWash();
            } else {
                faceMask->setOpacity(faceMask->getOpacity() - 3);
                for (eng::Sprite* drop : drops) drop->setOpacity(drop->getOpacity() + 3);
            }
        }
    }

    if (towelStage == kTowelHeldAgain) {
        towelDries(kDealtWith, kFresh, redriedCount);
        if (redriedCount == kDrops) finishSecondDrying();
    }

    if (spongeStage == kHeld) {
        sponge->setPosition(touchPoint);
        if (sponge->getBoundingBox().intersectsRect(faceMask->getBoundingBox())) {
            heldTool.works();
            ++spongeRubs;
            if (spongeRubs == kSpongeRubsToFinish) finishSponge();
        }
    }
}

// --- letting go: the tool goes home, the progress stays -------------------------

void Spa_View::touchEnded(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);

    if (soapStage == kHeld) {
        heldTool.letGo(soap, moveTo(0.5f, place(kSoapHome)));
        soapStage = kResting;
    }
    if (showerStage == kHeld) {
        showerStage = kResting;
        heldTool.letGo(shower.inHand,
                       seq({moveTo(0.9f, place(kShowerHome)), call([this] { setAction_tools(kShowerBackOnTray); })}));
        shower.parkSpray(kSprayParked);
    }
    if (towelStage == kHeld) {
        towelStage = kResting;
        heldTool.letGo(towel.inHand,
                       seq({moveTo(0.9f, place(kTowelHome)), call([this] { setAction_tools(kTowelBackOnTray); })}));
    }
    // The jar, the bottle and the slices have no loop: they only slide home.
    if (powderStage == kHeld) {
        powderJar->runAction(moveTo(1, place(kJarHome)));
        powderStage = kResting;
    }
    if (liquidStage == kHeld) {
        liquidBottle->runAction(moveTo(1, place(kJarHome)));
        liquidStage = kResting;
    }
    if (mixStage == kHeld) {
        mixStage = kResting;
        heldTool.letGo(mixBrush, moveTo(1, place(kMixBrushHome)));
    }
    if (maskStage == kHeld) {
        maskStage = kResting;
        heldTool.letGo(maskBrush, moveTo(0.5f, place(kMaskBrushHome)));
    }
    if (leftSliceStage == kHeld) {
        leftSliceStage = kResting;
        leftSlice->runAction(moveTo(0.8f, place(kLeftSliceHome)));
    }
    if (rightSliceStage == kHeld) {
        rightSliceStage = kResting;
        rightSlice->runAction(moveTo(0.8f, place(kRightSliceHome)));
    }
    if (towelStage == kTowelHeldAgain) {
        towelStage = kTowelFirstDryingDone;
        heldTool.letGo(towel.inHand,
                       seq({moveTo(0.9f, place(kTowelHome)), call([this] { setAction_tools(kTowelBackOnTray); })}));
    }
    if (spongeStage == kHeld) {
        spongeStage = kResting;
        heldTool.letGo(sponge, moveTo(1, place(kSpongeHome)));
    }
    if (maskWashStage == kHeld) {
        maskWashStage = kResting;
        heldTool.letGo(shower.inHand,
                       seq({moveTo(0.9f, place(kShowerHome)), call([this] { setAction_tools(kShowerBackOnTray); })}));
        shower.parkSpray(kSprayParked);
    }
}

// --- pours ----------------------------------------------------------------------------

void Spa_View::startPour(eng::Sprite* vessel, const char* sound, const NumberedAssets& frames)
{
    handPointer->setVisible(false);
    vessel->setPosition(place(kPourPlace));
    playSound(sound);
    vessel->runAction(seq({wait(0.2f), eng::Animate::create(frames.pattern, frames.first, frames.last, 0.4f)}));
}

// The vessel rises off the bowl, then leaves to the right with the tray-hand sound.
eng::FiniteTimeAction* Spa_View::vesselLeaves()
{
    return seq({wait(0.3f),
                eng::Spawn::create({call([this] { set_Sound(kTrayHandSound); }), moveTo(0.5f, place(kVesselGone))})});
}

void Spa_View::pourPowder()
{
    powderStage = kDone;
    startPour(powderJar, "sugar.mp3", kPowderPourFrames);
    bowlPowder->runAction(seq({wait(0.2f), eng::FadeTo::create(0.5f, 255)}));
    powderJar->runAction(seq({wait(1), moveTo(0.5f, place(kJarLifted)), call([this] { cheer(); }), vesselLeaves()}));
    liquidBottle->runAction(seq({wait(2), moveTo(1, place(kJarHome))}));
}

void Spa_View::pourLiquid()
{
    liquidStage = kDone;
    startPour(liquidBottle, "p1_vanil.mp3", kLiquidPourFrames);
    bowlLiquid->runAction(seq({wait(0.2f), eng::FadeTo::create(0.5f, 255), call([this] { cheer(); })}));
    liquidBottle->runAction(seq({wait(1), moveTo(0.5f, place(kJarHome)), vesselLeaves()}));
    mixBrush->runAction(seq({wait(2), moveTo(1, place(kMixBrushHome))}));
}

// --- finishes ---------------------------------------------------------------------------

void Spa_View::cheer()
{
    setParticles(kFlowers);
    setRandom_Sound();
}

// The tray takes the shower away and comes back with the towel.
void Spa_View::sendTrayAndShowerAway()
{
    tray->runAction(seq({wait(1.5f), moveTo(1, place(kTrayOut))}));
    shower.onTray->runAction(seq({wait(1.5f), moveTo(1, place(kShowerTrayOut))}));
    tray->runAction(seq({wait(2.5f), moveTo(1, place(kTrayIn))}));
    towel.onTray->runAction(seq({wait(2.5f), moveTo(1, place(kTowelHome))}));
}

void Spa_View::finishSoap()
{
    heldTool.finish();
    soap->runAction(seq({moveTo(0.5f, place(kSoapHome)), call([this] { cheer(); })}));
    tray->runAction(seq({wait(0.8f), moveTo(1, place(kTrayOut))}));
    soap->runAction(seq({wait(0.8f), moveTo(1, place(kSoapOut))}));
    shower.onTray->runAction(seq({wait(2.5f), moveTo(1, place(kShowerTrayHome))}));
    tray->runAction(seq({wait(2.5f), moveTo(1, place(kTrayIn))}));
    soapStage = kSoapDone;
}

void Spa_View::finishShower()
{
    showerStage = kShowerDone;
    heldTool.finish();
    shower.parkSpray(kSprayParked);
    shower.inHand->runAction(seq({moveTo(0.9f, place(kShowerHome)),
                                  call([this] { setAction_tools(kShowerBackOnTray); }), call([this] { cheer(); })}));
    sendTrayAndShowerAway();
}

void Spa_View::finishFirstDrying()
{
    heldTool.finish();
    towel.inHand->stopAllActions();
    tray->stopAllActions();
    towelStage = kTowelFirstDryingDone;
    towel.inHand->runAction(seq({wait(0.5f), moveTo(0.9f, place(kTowelHome)),
                                 call([this] { setAction_tools(kTowelBackOnTray); }), call([this] { cheer(); })}));
    tray->runAction(seq({wait(2.5f), moveTo(1, place(kTrayOut))}));
    towel.onTray->runAction(seq({wait(2.5f), moveTo(1, place(kTowelOut))}));
    // The table rises with the bowl, and the powder jar comes first.
    table->runAction(seq({wait(3.1f), moveTo(1, place(kTableUp))}));
    bowl->runAction(seq({wait(4), moveTo(1, place(kBowlHome))}));
    powderJar->runAction(seq({wait(5.2f), moveTo(1, place(kJarHome))}));
}

void Spa_View::finishMixing()
{
    heldTool.finish();
    mixStage = kDone;
    bowlPowder->setOpacity(0);
    bowlLiquid->setOpacity(0);
    mixedPaste->setOpacity(255);
    mixBrush->setPosition(place(kMixBrushGone));
    maskBrush->setPosition(place(kMaskBrushHome));
    // The bowl leaves to the left with its paste.
    bowl->runAction(seq({call([this] { cheer(); }), wait(0.3f), moveTo(0.5f, place(kBowlGone))}));
}

void Spa_View::finishMask()
{
    maskStage = kDone;
    heldTool.finish();
    faceMask->setOpacity(255);
    maskBrush->runAction(
        seq({moveTo(0.5f, place(kMaskBrushHome)), call([this] { cheer(); }), wait(0.2f),
             moveTo(1, place(kMaskBrushGone)), wait(0.8f), call([this] { setAction_tools(kSlicesOntoTable); })}));
}

// Both slices are on: the kitten rests with the clock ticking, then the
// slices come off and the shower returns to wash the mask away.
void Spa_View::startCucumberTimer(eng::Sprite* slice)
{
    playSound("ticktock.wav");
    slice->runAction(seq({wait(3.5f), call([this] { setAction_tools(kSlicesOff); }), call([this] { cheer(); }),
                          wait(0.6f), call([this] { setAction_tools(kShowerBackForTheMask); })}));
}

void Spa_View::finishMaskWash()
{
    maskWashStage = kDone;
    heldTool.finish();
    for (eng::Sprite* drop : drops) drop->setOpacity(255);
    shower.parkSpray(kSprayParked);
    faceMask->setOpacity(0);
    shower.inHand->runAction(seq({moveTo(0.9f, place(kShowerHome)), call([this] { cheer(); }),
                                  call([this] { setAction_tools(kShowerBackOnTray); })}));
    sendTrayAndShowerAway();
}

void Spa_View::finishSecondDrying()
{
    heldTool.finish();
    towel.inHand->stopAllActions();
    tray->stopAllActions();
    towelStage = kTowelDone;
    towel.inHand->runAction(seq({wait(0.5f), moveTo(0.9f, place(kTowelHome)), call([this] { cheer(); }),
                                 call([this] { setAction_tools(kTowelBackOnTray); })}));
    tray->runAction(seq({wait(2.5f), moveTo(1, place(kTrayOut))}));
    towel.onTray->runAction(seq({wait(2.5f), moveTo(1, place(kTowelOut))}));
    // The tray comes back once more, with the sponge.
    tray->runAction(seq({wait(3.9f), moveTo(1, place(kTrayIn))}));
    sponge->runAction(seq({wait(3.9f), moveTo(1, place(kSpongeHome))}));
}

// The last step: confetti and the closing cheer; the screen then stays as it is.
void Spa_View::finishSponge()
{
    spongeStage = kDone;
    heldTool.finish();
    sponge->runAction(seq({moveTo(1, place(kSpongeHome)), call([this] { setParticles(kConfetti); }),
                           call([this] { set_Sound(kClosingCheer); })}));
    tray->runAction(seq({wait(3), moveTo(1, place(kTrayOut))}));
    sponge->runAction(seq({wait(3), moveTo(1, place(kSpongeGone))}));
}
