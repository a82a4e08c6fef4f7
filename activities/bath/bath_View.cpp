#include "activities/bath/bath_View.h"

#include "activities/bath/bath_View_next.h"
#include "activities/bath/bath_actions.h"
#include "engine/stage/Stage.h"
#include "engine/stage/Transition.h"

using namespace bath;

namespace {

// --- layout (design points) ----------------------------------------------------

constexpr Point kWaterAt{664, 178};              // both water layers grow from the tub floor
constexpr Point kTrayOut{-165, 103};
constexpr Point kBottleOut{-130, 169};
constexpr Point kSoapOut{-136, 134};
constexpr Point kShowerOut{-152, 126};
constexpr Point kTowelOut{-146, 132};
constexpr Point kToyAt{287, 365};

struct DropPulse {
    float up, upTime, hold, down, downTime;
};
constexpr DropPulse kDropPulses[5] = {
    {0.7f, 0.5f, 0.3f, 0.9f, 0.5f},
    {0.9f, 0.4f, 0.25f, 0.8f, 0.5f},
    {0.85f, 0.7f, 0.5f, 0.9f, 0.5f},
    {0.7f, 0.5f, 0.3f, 0.85f, 0.5f},
    {0.7f, 0.5f, 0.3f, 0.9f, 0.5f},
};

constexpr int kWashedToFinish = 10;
constexpr int kDriedToFinish = 12;

} // namespace

eng::FiniteTimeAction* bath_View::moveTo(float seconds, float x, float y) const
{
    return eng::MoveTo::create(seconds, scaled(eng::Vec2(x, y)));
}

// --- creation --------------------------------------------------------------------

void bath_View::addWaterLayer(const char* file, eng::GridNode*& grid, eng::Sprite*& water)
{
    // The water is drawn through a grid so it can ripple; it starts flat at
    // scale 0 and grows when the tap runs.
    grid = eng::GridNode::create();
    addChild(grid, 0);
    water = addSprite(file, vec(kWaterAt), 0, grid);
    water->setAnchorPoint(eng::Vec2(0.7f, 0.0f));
    water->setScale(0.0f);
    grid->runAction(forever(eng::Waves3D::create(20.0f, eng::Size(15, 10), 10, 20.0f)));
}

bool bath_View::init()
{
    if (!initFrame("bath_View", "bubble_bath_view_bg.png")) return false;

    tubBack = addSprite("bathtub_back.png", eng::Vec2(520, 246));
    addWaterLayer("bath_view_bathtub_water_3.png", backWaterGrid, backWater);
    kitten = addSprite("spa_kitty_1.png", eng::Vec2(563, 415));
    kitten->setScale(0.9f);
    kitten->runAction(forever(eng::Animate::create("spa_kitty_%d.png", 1, 2, 0.65f)));
    addWaterLayer("bath_view_bathtub_water_2.png", frontWaterGrid, frontWater);
    addSprite("bubble_shampu_1.png", vec(kWaterAt));
    tapWater = addSprite("bathtub_nal_water_animaton_1.png", eng::Vec2(696, 295));
    tapWater->setVisible(false);
    tubTop = addSprite("bath_view_bathtub_top.png", eng::Vec2(520, 255));
    tap = addSprite("bathtub_nal.png", vec(kTapAt));
    splash = addSprite("Water-Splash.png", eng::Vec2(557, 381), 1);
    splash->setScale(0.0f);
    handPointer = addSprite("hand.png", eng::Vec2(755, 412));
    handPointer->setRotation(-70.0f);
    tray = addSprite("tool_tray.png", vec(kTrayOut));
    shampooBottle = addSprite("bubble_shampu_1.png", vec(kBottleOut));

    // The splash drops away and leaves its opacity at 254: that value is what
    // tells the tap it may be used.
    splash->runAction(seq({
        eng::EaseBackInOut::create(eng::ScaleTo::create(0.5f, 1.1f)),
        wait(0.4f),
        eng::ScaleTo::create(0.5f, 1.0f),
        wait(0.1f),
        moveTo(0.9f, 557, -500),
        wait(0.5f),
        call([this] { setAction_onTools(1); }),
        eng::FadeTo::create(0.1f, 254),
    }));

    for (eng::Sprite*& d : drops) {
        d = addSprite("waterDrop.png", eng::Vec2(200, 244));
        d->setFlippedY(true);
        d->setScale(0.8f);
        d->setOpacity(0);
    }
    setAction_bubblePosition(2);
    for (eng::Sprite*& b : bubbles) {
        b = addSprite("bubble.png", vec(kBottleOut));
        b->setOpacity(0);
    }
    setAction_bubblePosition(1);

    toy = addSprite("toy.png", vec(kToyAt));
    toy->setVisible(false);
    soap = addSprite("bath_saop.png", vec(kSoapOut));
    showerOnTray = addSprite("shower_on_tray.png", vec(kShowerOut));
    showerInUse = addSprite("shower_use.png", vec(kShowerOut));
    showerProbe = addSprite("bubble.png", eng::Vec2(100, 244), 2);
    showerProbe->setOpacity(0);
    showerProbe->setScale(0.5f);
    towelOnTray = addSprite("towel_use.png", vec(kTowelOut));
    towelOnTray->setScale(0.5f);
    towelInUse = addSprite("towel_use.png", vec(kTowelOut));
    towelProbe = addSprite("bubble.png", eng::Vec2(100, 244), 2);
    towelProbe->setOpacity(0);
    towelProbe->setScale(0.5f);
    addParticles("Background_Manucure.plist", eng::Vec2(395, 316), 0);
    spray = addParticles("Shawer_Particles.plist", eng::Vec2(-1500, 410.17f), 5);
    spray->setVisible(false);
    nextButton = addSprite("next_button.png", eng::Vec2(1200, 556));
    addHud(eng::Vec2(51, 549), eng::Vec2(51, 425), 0);

    nextButton->runAction(forever(pulse(1.1f, 0.3f, 0.2f, 0.9f, 0.3f)));
    toy->runAction(forever(eng::JumpTo::create(1.4f, scaled(vec(kToyAt)), 10.0f, 1)));

    playSound("spit.mp3");
    registerTouch(true);
    return true;
}

void bath_View::setAction_bubblePosition(int which)
{
    if (which == 1) {
        for (int k = 0; k < kBubbles; ++k) bubbles[k]->setPosition(scaled(vec(kBubbleAt[k])));
    } else if (which == 2) {
        for (int i = 0; i < kDrops; ++i) {
            const DropPulse& p = kDropPulses[i % 5];
            drops[i]->setPosition(scaled(vec(kDropAt[i])));
            drops[i]->runAction(forever(pulse(p.up, p.upTime, p.hold, p.down, p.downTime)));
        }
    }
}

// --- call-backs ------------------------------------------------------------------

void bath_View::setAction_onTools(int step)
{
    switch (step) {
    case 1:
        handPointer->runAction(forever(seq({
            eng::Show::create(),
            eng::ScaleTo::create(0.3f, 0.9f),
            wait(0.2f),
            eng::ScaleTo::create(0.3f, 1.0f),
        })));
        break;
    case 2:
        tray->runAction(moveTo(0.9f, -160, 103));
        shampooBottle->runAction(moveTo(0.9f, kBottleOut.x, kBottleOut.y));
        break;
    case 3:
        tray->runAction(moveTo(0.9f, 130, 103));
        soap->runAction(moveTo(0.9f, kSoapRest.x, kSoapRest.y));
        break;
    case 4:
        showerInUse->setVisible(false);
        showerOnTray->setPosition(scaled(vec(kShowerRest)));
        showerInUse->setPosition(scaled(vec(kShowerOut)));
        showerOnTray->setVisible(true);
        break;
    case 5:
        if (tubFoam) tubFoam->setPosition(scaled(eng::Vec2(2000, 305)));
        break;
    case 6:
        towelInUse->setVisible(false);
        towelInUse->setPosition(scaled(vec(kTowelOut)));
        towelOnTray->setPosition(scaled(vec(kTowelRest)));
        towelOnTray->setVisible(true);
        break;
    case 7:
        nextButton->setPosition(scaled(vec(kNextAt)));
        break;
    case 8:
        toy->setVisible(true);
        break;
    default:
        break;
    }
}

void bath_View::setActopm_onParticles(int kind)
{
    switch (kind) {
    case 1:
        pourDrops = addParticles("dropsBlue.plist", eng::Vec2(493, 369), 5);
        playSound("p1_vanil.mp3");
        break;
    case 2:
        tubFoam = addParticles("Shampoo_Bubbles.plist", eng::Vec2(499, 305), 0);
        break;
    case 3:
        faceFoam = addParticles("face_Bubbles.plist", eng::Vec2(472, 499), 0);
        break;
    case 4:
        if (faceFoam) faceFoam->setVisible(false);
        break;
    default:
        break;
    }
}

void bath_View::setAction_Particles(int kind)
{
    if (kind == 1) {
        sparkles = addParticles("Background_Manucure.plist", eng::Vec2(395, 316), 0);
    } else if (kind == 2) {
        finalEffect = addParticles("Last.plist", eng::Vec2(523, 755), 0);
        playSound("cheer_Jubilo_Tarragon.mp3");
    }
    playSound("Change_Sound.mp3");
}

// --- the tap and the shampoo ----------------------------------------------------

void bath_View::fillTub()
{
    tapWater->setVisible(true);
    handPointer->setVisible(false);
    handPointer->setPosition(scaled(eng::Vec2(1200, 412)));
    for (eng::Sprite* water : {backWater, frontWater})
        water->runAction(seq({wait(1.1f), eng::ScaleTo::create(1.5f, 1.0f)}));
    tray->runAction(seq({wait(3.5f), moveTo(0.9f, 125, 103)}));
    shampooBottle->runAction(seq({wait(3.5f), moveTo(0.9f, kBottleRest.x, kBottleRest.y)}));
    tapWater->runAction(seq({
        eng::Animate::create("bathtub_nal_water_animaton_%d.png", 1, 5, 0.5f),
        wait(0.9f),
        eng::Hide::create(),
        wait(0.4f),
        call([this] { setAction_onTools(8); }),
    }));
}

void bath_View::runShampooSequence()
{
    // The bottle is tapped, not dragged: it walks over the tub, pours and
    // goes home by itself, and the soap comes in after it.
    shampooBottle->runAction(seq({
        moveTo(1.0f, 566, 352),
        wait(0.2f),
        eng::RotateTo::create(0.5f, -80.0f),
        call([this] { setActopm_onParticles(1); }),
        wait(2.0f),
        eng::RotateTo::create(0.5f, 0.0f),
        wait(0.9f),
        call([this] {
            setActopm_onParticles(2);
            setAction_Particles(1);
            setRandom_Sound();
        }),
        moveTo(0.7f, kBottleRest.x, kBottleRest.y),
        wait(0.2f),
        call([this] { setAction_onTools(2); }),
        wait(1.2f),
        call([this] { setAction_onTools(3); }),
        wait(4.0f),
        call([this] { setAction_onTools(5); }),
    }));
}

// --- touches ---------------------------------------------------------------------

bool bath_View::touchBegan(eng::Touch* touch, eng::Event*)
{
    storeTouch(touch);
    hudTouchBegan();

    if (hit(nextButton)) {
        playSound("button.mp3");
        nextButton->stopAllActions();
        eng::Stage::getInstance()->replaceScene(
            eng::TransitionMoveInR::create(1.0f, bath_View_next::createScene()));
    }
    if (shampooStage == 0 && hit(shampooBottle)) {
        shampooStage = 1;
        playSound("selected.mp3");
        runShampooSequence();
    }
    if (tapStage == 0 && hit(tap) && splash->getOpacity() == 254) {
        tapStage = 1;
        playSound("sticker_pick_sfx.mp3");
        playSound("pour_water.mp3");
        fillTub();
    }
    if (soapStage == 0 && hit(soap)) {
        playSound("button.mp3");
        loopSoundId = loopSound("shampoo.mp3");
        pauseLoop(loopSoundId);
        soapStage = 1;
    }
    if (showerStage == 0 && hit(showerOnTray)) {
        playSound("showerhead_pick.mp3");
        loopSoundId = loopSound("shower.mp3");
        pauseLoop(loopSoundId);
        showerStage = 1;
        showerOnTray->setVisible(false);
        showerOnTray->setPosition(scaled(vec(kShowerOut)));
        showerInUse->setPosition(scaled(vec(kShowerRest)));
        showerInUse->setVisible(true);
        const eng::Vec2 at = showerInUse->getPosition();
        spray->setPosition(eng::Vec2(at.x - 60, at.y + 20));
        spray->runAction(seq({wait(0.3f), eng::Show::create()}));
    }
    if (towelStage == 0 && hit(towelOnTray)) {
        playSound("towel_pick.mp3");
        loopSoundId = loopSound("towel_use.mp3");
        pauseLoop(loopSoundId);
        towelOnTray->setVisible(false);
        towelOnTray->setPosition(scaled(vec(kTowelOut)));
        towelInUse->setPosition(scaled(vec(kTowelRest)));
        towelInUse->setVisible(true);
        towelStage = 1;
    }
    return true;
}

void bath_View::touchMoved(eng::Touch* touch, eng::Event*)
{
    storeTouch(touch);
    if (soapStage == 1) soapMoved();
    if (showerStage == 1) showerMoved();
    if (towelStage == 1) towelMoved();
}

void bath_View::touchEnded(eng::Touch* touch, eng::Event*)
{
    storeTouch(touch);
    // A tool let go goes back to its tray place; what it did stays done.
    if (soapStage == 1) {
        pauseLoop(loopSoundId);
        soap->runAction(moveTo(0.5f, kSoapRest.x, kSoapRest.y));
        soapStage = 0;
    }
    if (showerStage == 1) {
        showerStage = 0;
        pauseLoop(loopSoundId);
        spray->stopAllActions();   // the delayed show of a quick pick must not follow
        spray->setVisible(false);
        spray->setPosition(scaled(eng::Vec2(-1200, 175.55f)));
        showerInUse->runAction(seq({
            moveTo(0.9f, kShowerRest.x, kShowerRest.y),
            call([this] { setAction_onTools(4); }),
        }));
    }
    if (towelStage == 1) {
        pauseLoop(loopSoundId);
        towelStage = 0;
        towelInUse->runAction(seq({
            moveTo(0.9f, kTowelRest.x, kTowelRest.y),
            call([this] { setAction_onTools(6); }),
        }));
    }
}

// --- the soap ----------------------------------------------------------------------

void bath_View::soapMoved()
{
    soap->setPosition(touchPoint);
    const eng::Rect box = soap->getBoundingBox();
    bool onKitten = false;
    for (const Point& p : kSoapTargets) onKitten = onKitten || box.containsPoint(scaled(vec(p)));
    if (!onKitten) return;

    for (eng::Sprite* b : bubbles) {
        resumeLoop(loopSoundId);
        int op = b->getOpacity();
        if (op <= 244) {
            b->setOpacity((int)(op + 2.55f));
        } else {
            b->setOpacity(255);
            soapStage = 2;
        }
    }
    if (soapStage == 2) finishSoap();
}

void bath_View::finishSoap()
{
    setActopm_onParticles(3);
    stopLoop(loopSoundId);
    soap->runAction(seq({
        moveTo(0.5f, kSoapRest.x, kSoapRest.y),
        wait(0.2f),
        call([this] {
            setAction_Particles(1);
            setRandom_Sound();
        }),
    }));
    tray->runAction(seq({wait(1.0f), moveTo(1.0f, -162, 187)}));
    soap->runAction(seq({wait(1.0f), moveTo(1.0f, kSoapOut.x, kSoapOut.y)}));
    showerOnTray->runAction(seq({wait(2.7f), moveTo(1.0f, kShowerRest.x, kShowerRest.y)}));
    tray->runAction(seq({wait(2.8f), moveTo(0.9f, 130, 103)}));
    soapStage = 3;
}

// --- the shower --------------------------------------------------------------------

void bath_View::showerMoved()
{
    showerInUse->setPosition(touchPoint);
    const eng::Vec2 at = showerInUse->getPosition();
    showerProbe->setPosition(eng::Vec2(at.x + kShowerProbeOffset.x, at.y + kShowerProbeOffset.y));
    spray->setPosition(eng::Vec2(at.x - 50, at.y));
    resumeLoop(loopSoundId);

    const eng::Rect probe = showerProbe->getBoundingBox();
    for (eng::Sprite* b : bubbles) {
        if (!probe.intersectsRect(b->getBoundingBox())) continue;
        if (b->getScale() > 1.0f || b->getRotation() != 0.0f) continue;
        b->stopAllActions();
        b->setRotation(1.0f);               // marks the bubble as washed
        b->runAction(eng::ScaleTo::create(0.7f, 0.0f));
        for (eng::Sprite* d : drops) d->runAction(eng::FadeTo::create(0.7f, 255));
        ++washedCount;
    }
    if (washedCount == kWashedToFinish) finishShower();
}

void bath_View::finishShower()
{
    showerStage = 6;
    if (faceFoam) faceFoam->setPosition(scaled(eng::Vec2(1200, 500)));
    stopLoop(loopSoundId);
    spray->stopAllActions();   // the delayed show of a quick pick must not follow
    spray->setVisible(false);
    spray->setPosition(scaled(eng::Vec2(306.13f, -175.55f)));
    showerInUse->runAction(seq({
        moveTo(0.9f, kShowerRest.x, kShowerRest.y),
        call([this] { setAction_onTools(4); }),
        wait(0.2f),
        call([this] {
            setAction_Particles(1);
            setRandom_Sound();
        }),
    }));
    showerOnTray->runAction(seq({wait(2.7f), moveTo(1.0f, kShowerOut.x, kShowerOut.y)}));
    // The tray goes out and comes back with the towel; the return starts
    // after the departure has ended.
    tray->runAction(seq({wait(2.7f), moveTo(0.9f, -160, 103)}));
    tray->runAction(seq({wait(3.7f), moveTo(1.0f, 125, 103)}));
    towelOnTray->runAction(seq({wait(3.7f), moveTo(1.0f, kTowelRest.x, kTowelRest.y)}));
}

// --- the towel -----------------------------------------------------------------------

void bath_View::towelMoved()
{
    towelInUse->setPosition(touchPoint);
    towelProbe->setPosition(touchPoint);

    const eng::Rect probe = towelProbe->getBoundingBox();
    for (eng::Sprite* d : drops) {
        if (!probe.intersectsRect(d->getBoundingBox())) continue;
        resumeLoop(loopSoundId);
        if (d->getScale() > 1.0f || d->getRotation() != 0.0f) continue;
        d->stopAllActions();
        d->setRotation(1.0f);               // marks the drop as dried
        d->runAction(eng::ScaleTo::create(0.7f, 0.0f));
        ++driedCount;
    }
    if (driedCount == kDriedToFinish) finishTowel();
}

void bath_View::finishTowel()
{
    stopLoop(loopSoundId);
    towelStage = 2;
    towelInUse->runAction(seq({
        wait(0.5f),
        moveTo(0.9f, kTowelRest.x, kTowelRest.y),
        call([this] { setAction_onTools(6); }),
        wait(0.2f),
        call([this] {
            setAction_Particles(1);
            setRandom_Sound();
        }),
    }));
    tray->runAction(seq({wait(2.5f), moveTo(1.0f, -160, 103)}));
    towelOnTray->runAction(seq({
        wait(2.5f),
        moveTo(1.0f, kTowelOut.x, kTowelOut.y),
        wait(0.5f),
        call([this] {
            setAction_Particles(2);
            setAction_onTools(7);
        }),
    }));
}
