// The spa's tool flow: picking a tool, working with it on the face, letting
// it go, and each tool's finish that sends it away and brings the next one.
//
// No step looks at the one before it: the order comes from where the tools
// are, since a tool out of sight cannot be touched.
#include "activities/spa/Spa_View.h"
#include "activities/spa/SpaActions.h"

#include "engine/action/Action.h"
#include "engine/audio/Audio.h"

using eng::Vec2;
using namespace spa_actions;

namespace {

// Rest places (design points) the tools arrive at and return to.
constexpr Point kTrayIn{162, 187}, kTrayOut{-162, 187};
constexpr Point kSoapHome{189, 212}, kSoapOut{-189, 212};
constexpr Point kShowerTrayHome{189, 212}, kShowerTrayOut{-189, 212};
constexpr Point kShowerHome{195, 244};
constexpr Point kTowelHome{173, 210}, kTowelOut{-173, 210};
constexpr Point kTableUp{513, 98};
constexpr Point kBowlHome{515, 106}, kBowlGone{-515, 106};
constexpr Point kJarHome{790, 148}, kJarLifted{790, 200}, kVesselGone{1200, 148};
constexpr Point kPourPlace{640, 279};
constexpr Point kMixBrushHome{730, 144}, kMixBrushGone{1200, 156};
constexpr Point kMaskBrushHome{744, 156}, kMaskBrushGone{1200, 156};
constexpr Point kLeftSliceHome{424, 102}, kRightSliceHome{589, 94};
constexpr Point kSpongeHome{150, 244}, kSpongeGone{-150, 244};
constexpr Point kSprayParked{306.13f, -175.55f};

// Points on the kitten's face: the soap foams while it covers one of them.
constexpr Point kFacePoints[] = {
    {383, 584}, {475, 322}, {617, 503}, {320, 410},
    {474, 327}, {469, 559}, {469, 372}, {470, 544},
};
// Points inside the bowl the mixing brush stirs at.
constexpr Point kBowlPoints[] = {
    {500, 118}, {501, 205}, {398, 146}, {505, 151}, {604, 152},
};

eng::Audio* audio() { return eng::Audio::get(); }

} // namespace

// --- picking ----------------------------------------------------------------------

void Spa_View::pickWithLoop(const char* pickSound, const char* loopFile)
{
    playSound(pickSound);
    loopSoundId = loopSound(loopFile);
    audio()->pauseEffect(loopSoundId);
}

// A tool caught while it still slides home (or in) stops sliding: moves add
// up, so the rest of that slide would land on top of the next return and
// carry the tool off the screen, where no finger can reach it again.
void Spa_View::catchTool(eng::Sprite* tool)
{
    tool->stopAllActions();
}

void Spa_View::takeShower()
{
    showerOnTray->setVisible(false);
    showerOnTray->setPosition(place(kShowerTrayOut));
    showerInUse->setPosition(place(kShowerHome));
    showerInUse->setVisible(true);
    const Vec2 at = showerInUse->getPosition();
    spray->setPosition(at.x - 60, at.y + 20);
    spray->runAction(seq({wait(0.3f), eng::Show::create()}));
}

void Spa_View::takeTowel()
{
    towelOnTray->setVisible(false);
    towelOnTray->setPosition(place(kTowelOut));
    towelInUse->setPosition(place(kTowelHome));
    towelInUse->setVisible(true);
}

// The spray shows 0.3 s after the pick; a shower let go sooner must not
// bring it up at its parked place afterwards.
void Spa_View::parkSpray()
{
    spray->stopAllActions();
    spray->setVisible(false);
    spray->setPosition(place(kSprayParked));
}

bool Spa_View::touchBegan(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    hudTouchBegan();

    if (soapStage == 0 && hit(soap)) {
        catchTool(soap);
        pickWithLoop("bubble5.mp3", "shampoo.mp3");
        soapStage = 1;
    }
    if (showerStage == 0 && hit(showerOnTray)) {
        pickWithLoop("showerhead_pick.mp3", "shower.mp3");
        takeShower();
        showerStage = 1;
    }
    if (towelStage == 0 && hit(towelOnTray)) {
        pickWithLoop("towel_pick.mp3", "towel_use.mp3");
        takeTowel();
        towelStage = 1;
    }
    if (powderStage == 0 && hit(powderJar)) {
        catchTool(powderJar);
        playSound("powder_pick.mp3");
        powderStage = 1;
        handPointer->setVisible(true);
    }
    if (liquidStage == 0 && hit(liquidBottle)) {
        catchTool(liquidBottle);
        playSound("eyeball_pick.mp3");
        liquidStage = 1;
        handPointer->setVisible(true);
    }
    if (mixStage == 0 && hit(mixBrush)) {
        catchTool(mixBrush);
        playSound("scrubcream_pick.mp3");
        mixStage = 1;
        handPointer->setVisible(true);
    }
    // The stirring loop is made once; later picks resume the same one.
    if (mixLoopStarted == 0 && hit(mixBrush)) {
        loopSoundId = loopSound("water_splash_window.mp3");
        audio()->pauseEffect(loopSoundId);
        mixLoopStarted = 1;
    }
    if (maskStage == 0 && hit(maskBrush)) {
        catchTool(maskBrush);
        pickWithLoop("scrubcream_pick.mp3", "ointment_use.mp3");
        maskStage = 1;
    }
    if (leftSliceStage == 0 && hit(leftSlice)) {
        catchTool(leftSlice);
        playSound("sticker_pick_sfx.mp3");
        leftSliceStage = 1;
    }
    if (rightSliceStage == 0 && hit(rightSlice)) {
        catchTool(rightSlice);
        playSound("sticker_pick_sfx.mp3");
        rightSliceStage = 1;
    }
    // The shower's second use washes the mask off, so it waits for a mask.
    // Without that, a touch on the shower while it sits on the tray after its
    // first use would use up the mask wash early and the spa could not end.
    if (maskWashStage == 0 && maskStage == 2 && hit(showerOnTray)) {
        maskWashStage = 1;
        pickWithLoop("showerhead_pick.mp3", "shower.mp3");
        takeShower();
    }
    // Likewise the towel's second drying waits for the mask to be washed off:
    // caught on its way out after the first drying and let go once the tray
    // has gone, the towel would be put back where the tray was, in the air.
    if (towelStage == 2 && maskWashStage == 2 && hit(towelOnTray)) {
        pickWithLoop("towel_pick.mp3", "towel_use.mp3");
        takeTowel();
        towelStage = 3;
    }
    if (spongeStage == 0 && hit(sponge)) {
        catchTool(sponge);
        pickWithLoop("mask_pick.mp3", "mask_use.mp3");
        spongeStage = 1;
    }
    return true;
}

// --- working ------------------------------------------------------------------------

bool Spa_View::soapCoversFace() const
{
    const eng::Rect box = soap->getBoundingBox();
    for (const Point& p : kFacePoints)
        if (box.containsPoint(place(p))) return true;
    return false;
}

bool Spa_View::mixBrushOverBowl() const
{
    const eng::Rect box = mixBrush->getBoundingBox();
    for (const Point& p : kBowlPoints)
        if (box.containsPoint(place(p))) return true;
    return false;
}

void Spa_View::moveShower()
{
    showerInUse->setPosition(touchPoint);
    const Vec2 at = showerInUse->getPosition();
    showerProbe->setPosition(at.x - 30, at.y + 30);
    spray->setPosition(at.x - 50, at.y);
    audio()->resumeEffect(loopSoundId);
}

// Dries the drops under the towel that are still wet for this drying: those
// at `wetRotation`; a dried drop is turned to `driedRotation` and shrinks away.
void Spa_View::dryDrops(int wetRotation, int driedRotation, int& counter)
{
    towelInUse->setPosition(touchPoint);
    towelProbe->setPosition(touchPoint);
    const eng::Rect probe = towelProbe->getBoundingBox();
    for (eng::Sprite* drop : drops) {
        if (!drop->getBoundingBox().intersectsRect(probe)) continue;
        audio()->resumeEffect(loopSoundId);
        if (drop->getScale() <= 1.0f && drop->getRotation() == (float)wetRotation) {
            drop->stopAllActions();
            drop->setRotation((float)driedRotation);
            drop->runAction(eng::ScaleTo::create(0.7f, 0));
            ++counter;
        }
    }
}

void Spa_View::placeSlice(eng::Sprite* slice, eng::Sprite* target, int& stage)
{
    slice->setPosition(touchPoint);
    if (!slice->getBoundingBox().intersectsRect(target->getBoundingBox())) return;
    playSound("Change_Sound.mp3");
    slice->runAction(eng::JumpTo::create(0.5f, target->getPosition(), 60, 1));
    stage = 2;
    ++slicesPlaced;
    if (slicesPlaced == 2) startCucumberTimer(slice);
}

void Spa_View::touchMoved(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);

    if (soapStage == 1) {
        soap->setPosition(touchPoint);
        if (soapCoversFace()) {
            audio()->resumeEffect(loopSoundId);
            for (eng::Sprite* bubble : bubbles) {
                const int op = bubble->getOpacity();
                if (op <= 244) {
                    bubble->setOpacity((int)(op + 2.55));
                } else {
                    bubble->setOpacity(255);
                    soapStage = 2;
                }
            }
        }
        if (soapStage == 2) finishSoap();
    }

    if (showerStage == 1) {
        moveShower();
        const eng::Rect probe = showerProbe->getBoundingBox();
        for (eng::Sprite* bubble : bubbles) {
            if (!bubble->getBoundingBox().intersectsRect(probe)) continue;
            // A swollen bubble slips away; it washes once it has shrunk back.
            if (bubble->getScale() <= 1.0f && bubble->getRotation() == 0) {
                bubble->stopAllActions();
                bubble->setRotation(1);
                bubble->runAction(eng::ScaleTo::create(0.7f, 0));
                for (eng::Sprite* drop : drops) drop->runAction(eng::FadeTo::create(0.7f, 255));
                ++washedCount;
            }
        }
        if (washedCount == 10) finishShower();
    }

    if (towelStage == 1) {
        dryDrops(0, 1, driedCount);
        if (driedCount == 15) finishFirstDrying();
    }

    if (powderStage == 1) {
        powderJar->setPosition(touchPoint);
        if (powderJar->getBoundingBox().intersectsRect(handPointer->getBoundingBox())) pourPowder();
    }

    if (liquidStage == 1) {
        liquidBottle->setPosition(touchPoint);
        if (liquidBottle->getBoundingBox().intersectsRect(handPointer->getBoundingBox())) pourLiquid();
    }

    if (mixStage == 1) {
        mixBrush->setPosition(touchPoint);
        if (mixBrushOverBowl()) {
            handPointer->setVisible(false);
            if (bowlPowder->getOpacity() < 5 || bowlLiquid->getOpacity() < 50) {
                finishMixing();
            } else {
                audio()->resumeEffect(loopSoundId);
                bowlPowder->setOpacity((int)(bowlPowder->getOpacity() - 2.55));
                bowlLiquid->setOpacity((int)(bowlLiquid->getOpacity() - 2.55));
                mixedPaste->setOpacity((int)(mixedPaste->getOpacity() + 2.55));
            }
        }
    }

    if (maskStage == 1) {
        maskBrush->setPosition(touchPoint);
        if (maskBrush->getBoundingBox().intersectsRect(faceMask->getBoundingBox())) {
            audio()->resumeEffect(loopSoundId);
            if (faceMask->getOpacity() < 251)
                faceMask->setOpacity(faceMask->getOpacity() + 2);
            else
                finishMask();
        }
    }

    if (leftSliceStage == 1) placeSlice(leftSlice, leftEyeTarget, leftSliceStage);
    if (rightSliceStage == 1) placeSlice(rightSlice, rightEyeTarget, rightSliceStage);

    if (maskWashStage == 1) {
        moveShower();
        if (showerProbe->getBoundingBox().intersectsRect(faceMask->getBoundingBox())) {
            if (faceMask->getOpacity() < 6) {
                finishMaskWash();
            } else {
                faceMask->setOpacity(faceMask->getOpacity() - 3);
                for (eng::Sprite* drop : drops) drop->setOpacity(drop->getOpacity() + 3);
            }
        }
    }

    if (towelStage == 3) {
        dryDrops(1, 0, redriedCount);
        if (redriedCount == 15) finishSecondDrying();
    }

    if (spongeStage == 1) {
        sponge->setPosition(touchPoint);
        if (sponge->getBoundingBox().intersectsRect(faceMask->getBoundingBox())) {
            audio()->resumeEffect(loopSoundId);
            ++spongeRubs;
            if (spongeRubs == 255) finishSponge();
        }
    }
}

// --- letting go: the tool goes home, the progress stays -------------------------

void Spa_View::touchEnded(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);

    if (soapStage == 1) {
        audio()->pauseEffect(loopSoundId);
        soap->runAction(moveTo(0.5f, place(kSoapHome)));
        soapStage = 0;
    }
    if (showerStage == 1) {
        showerStage = 0;
        audio()->pauseEffect(loopSoundId);
        parkSpray();
        showerInUse->runAction(seq({moveTo(0.9f, place(kShowerHome)), call([this] { setAction_tools(1); })}));
    }
    if (towelStage == 1) {
        audio()->pauseEffect(loopSoundId);
        towelStage = 0;
        towelInUse->runAction(seq({moveTo(0.9f, place(kTowelHome)), call([this] { setAction_tools(2); })}));
    }
    if (powderStage == 1) {
        powderJar->runAction(moveTo(1, place(kJarHome)));
        powderStage = 0;
    }
    if (liquidStage == 1) {
        liquidBottle->runAction(moveTo(1, place(kJarHome)));
        liquidStage = 0;
    }
    if (mixStage == 1) {
        mixStage = 0;
        audio()->pauseEffect(loopSoundId);
        mixBrush->runAction(moveTo(1, place(kMixBrushHome)));
    }
    if (maskStage == 1) {
        maskStage = 0;
        audio()->pauseEffect(loopSoundId);
        maskBrush->runAction(moveTo(0.5f, place(kMaskBrushHome)));
    }
    if (leftSliceStage == 1) {
        leftSliceStage = 0;
        leftSlice->runAction(moveTo(0.8f, place(kLeftSliceHome)));
    }
    if (rightSliceStage == 1) {
        rightSliceStage = 0;
        rightSlice->runAction(moveTo(0.8f, place(kRightSliceHome)));
    }
    if (towelStage == 3) {
        audio()->pauseEffect(loopSoundId);
        towelStage = 2;
        towelInUse->runAction(seq({moveTo(0.9f, place(kTowelHome)), call([this] { setAction_tools(2); })}));
    }
    if (spongeStage == 1) {
        audio()->pauseEffect(loopSoundId);
        spongeStage = 0;
        sponge->runAction(moveTo(1, place(kSpongeHome)));
    }
    if (maskWashStage == 1) {
        maskWashStage = 0;
        audio()->pauseEffect(loopSoundId);
        parkSpray();
        showerInUse->runAction(seq({moveTo(0.9f, place(kShowerHome)), call([this] { setAction_tools(1); })}));
    }
}

// --- pours ----------------------------------------------------------------------------

void Spa_View::startPour(eng::Sprite* vessel, const char* sound, const char* framePattern)
{
    handPointer->setVisible(false);
    vessel->setPosition(place(kPourPlace));
    playSound(sound);
    vessel->runAction(seq({wait(0.2f), eng::Animate::create(framePattern, 1, 3, 0.4f)}));
}

// The vessel rises off the bowl, then leaves to the right with the tray-hand sound.
eng::FiniteTimeAction* Spa_View::vesselLeaves()
{
    return seq({wait(0.3f),
                eng::Spawn::create({call([this] { set_Sound(1); }), moveTo(0.5f, place(kVesselGone))})});
}

void Spa_View::pourPowder()
{
    powderStage = 2;
    // assets: 1..3
    startPour(powderJar, "sugar.mp3", "facial_powder_animation_%d.png");
    bowlPowder->runAction(seq({wait(0.2f), eng::FadeTo::create(0.5f, 255)}));
    powderJar->runAction(seq({wait(1), moveTo(0.5f, place(kJarLifted)), call([this] { cheer(); }),
                              vesselLeaves()}));
    liquidBottle->runAction(seq({wait(2), moveTo(1, place(kJarHome))}));
}

void Spa_View::pourLiquid()
{
    liquidStage = 2;
    // assets: 1..3
    startPour(liquidBottle, "p1_vanil.mp3", "facial_liquide_animation_%d.png");
    bowlLiquid->runAction(seq({wait(0.2f), eng::FadeTo::create(0.5f, 255), call([this] { cheer(); })}));
    liquidBottle->runAction(seq({wait(1), moveTo(0.5f, place(kJarHome)), vesselLeaves()}));
    mixBrush->runAction(seq({wait(2), moveTo(1, place(kMixBrushHome))}));
}

// --- finishes ---------------------------------------------------------------------------

void Spa_View::cheer()
{
    setParticles(1);
    setRandom_Sound();
}

// The tray takes the shower away and comes back with the towel.
void Spa_View::sendTrayAndShowerAway()
{
    tray->runAction(seq({wait(1.5f), moveTo(1, place(kTrayOut))}));
    showerOnTray->runAction(seq({wait(1.5f), moveTo(1, place(kShowerTrayOut))}));
    tray->runAction(seq({wait(2.5f), moveTo(1, place(kTrayIn))}));
    towelOnTray->runAction(seq({wait(2.5f), moveTo(1, place(kTowelHome))}));
}

void Spa_View::finishSoap()
{
    audio()->stopEffect(loopSoundId);
    soap->runAction(seq({moveTo(0.5f, place(kSoapHome)), call([this] { cheer(); })}));
    tray->runAction(seq({wait(0.8f), moveTo(1, place(kTrayOut))}));
    soap->runAction(seq({wait(0.8f), moveTo(1, place(kSoapOut))}));
    showerOnTray->runAction(seq({wait(2.5f), moveTo(1, place(kShowerTrayHome))}));
    tray->runAction(seq({wait(2.5f), moveTo(1, place(kTrayIn))}));
    soapStage = 3;
}

void Spa_View::finishShower()
{
    showerStage = 6;
    audio()->stopEffect(loopSoundId);
    parkSpray();
    showerInUse->runAction(seq({moveTo(0.9f, place(kShowerHome)), call([this] { setAction_tools(1); }),
                                call([this] { cheer(); })}));
    sendTrayAndShowerAway();
}

void Spa_View::finishFirstDrying()
{
    audio()->stopEffect(loopSoundId);
    towelInUse->stopAllActions();
    tray->stopAllActions();
    towelStage = 2;
    towelInUse->runAction(seq({wait(0.5f), moveTo(0.9f, place(kTowelHome)), call([this] { setAction_tools(2); }),
                               call([this] { cheer(); })}));
    tray->runAction(seq({wait(2.5f), moveTo(1, place(kTrayOut))}));
    towelOnTray->runAction(seq({wait(2.5f), moveTo(1, place(kTowelOut))}));
    // The table rises with the bowl, and the powder jar comes first.
    table->runAction(seq({wait(3.1f), moveTo(1, place(kTableUp))}));
    bowl->runAction(seq({wait(4), moveTo(1, place(kBowlHome))}));
    powderJar->runAction(seq({wait(5.2f), moveTo(1, place(kJarHome))}));
}

void Spa_View::finishMixing()
{
    audio()->stopEffect(loopSoundId);
    mixStage = 2;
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
    maskStage = 2;
    audio()->stopEffect(loopSoundId);
    faceMask->setOpacity(255);
    maskBrush->runAction(seq({moveTo(0.5f, place(kMaskBrushHome)), call([this] { cheer(); }), wait(0.2f),
                              moveTo(1, place(kMaskBrushGone)), wait(0.8f),
                              call([this] { setAction_tools(3); })}));
}

// Both slices are on: the kitten rests with the clock ticking, then the
// slices come off and the shower returns to wash the mask away.
void Spa_View::startCucumberTimer(eng::Sprite* slice)
{
    playSound("ticktock.wav");
    slice->runAction(seq({wait(3.5f), call([this] { setAction_tools(4); }), call([this] { cheer(); }),
                          wait(0.6f), call([this] { setAction_tools(5); })}));
}

void Spa_View::finishMaskWash()
{
    maskWashStage = 2;
    audio()->stopEffect(loopSoundId);
    for (eng::Sprite* drop : drops) drop->setOpacity(255);
    parkSpray();
    faceMask->setOpacity(0);
    showerInUse->runAction(seq({moveTo(0.9f, place(kShowerHome)), call([this] { cheer(); }),
                                call([this] { setAction_tools(1); })}));
    sendTrayAndShowerAway();
}

void Spa_View::finishSecondDrying()
{
    audio()->stopEffect(loopSoundId);
    towelInUse->stopAllActions();
    tray->stopAllActions();
    towelStage = 4;
    towelInUse->runAction(seq({wait(0.5f), moveTo(0.9f, place(kTowelHome)), call([this] { cheer(); }),
                               call([this] { setAction_tools(2); })}));
    tray->runAction(seq({wait(2.5f), moveTo(1, place(kTrayOut))}));
    towelOnTray->runAction(seq({wait(2.5f), moveTo(1, place(kTowelOut))}));
    // The tray comes back once more, with the sponge.
    tray->runAction(seq({wait(3.9f), moveTo(1, place(kTrayIn))}));
    sponge->runAction(seq({wait(3.9f), moveTo(1, place(kSpongeHome))}));
}

// The last step: confetti and the closing cheer; the screen then stays as it is.
void Spa_View::finishSponge()
{
    spongeStage = 2;
    audio()->stopEffect(loopSoundId);
    sponge->runAction(seq({moveTo(1, place(kSpongeHome)), call([this] { setParticles(3); }),
                           call([this] { set_Sound(3); })}));
    tray->runAction(seq({wait(3), moveTo(1, place(kTrayOut))}));
    sponge->runAction(seq({wait(3), moveTo(1, place(kSpongeGone))}));
}
