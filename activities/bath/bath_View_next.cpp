#include "activities/bath/bath_View_next.h"

#include "activities/bath/bath_actions.h"

#include <vector>

using namespace bath;

namespace {

// --- layout (design points) ----------------------------------------------------

// The kitten's walk from the right edge to its place in front of the mirror.
struct WalkStep {
    DesignPoint to;
    float seconds;
};
constexpr WalkStep kWalk[5] = {
    {{952, 281}, 0.9f}, {{738, 353}, 0.4f}, {{655, 306}, 0.5f}, {{550, 393}, 0.7f}, {{409, 312}, 0.9f},
};

constexpr DesignPoint kDryerOut{792, -233};
constexpr DesignPoint kProbeParked{500, -1200};

// Offset from the held dryer to its air (scene units).
constexpr DesignPoint kAirOffset{-135, 60};

constexpr int kDryerDone = 250;           // the dryer finishes once the hair is above this
constexpr int kBrushDone = 4;             // the brush finishes once the hair is at or below this
constexpr int kStepPerMove = 2;

eng::Vec2 offset(const eng::Vec2& at, const DesignPoint& by) { return eng::Vec2(at.x + by.x, at.y + by.y); }

} // namespace

eng::FiniteTimeAction* bath_View_next::moveTo(float seconds, float x, float y) const
{
    return eng::MoveTo::create(seconds, scaled(eng::Vec2(x, y)));
}

// --- creation --------------------------------------------------------------------

bool bath_View_next::init()
{
    if (!initFrame("bath_View_next", "bubble_bath_view_bg_2.png")) return false;

    kitten = addSprite("bathtub_kitty_1.png", eng::Vec2(1200, 415));
    kitten->runAction(forever(eng::Animate::create("spa_kitty_%d.png", 1, 2, 0.65f)));
    std::vector<eng::FiniteTimeAction*> walk;
    for (const WalkStep& s : kWalk) walk.push_back(moveTo(s.seconds, s.to.x, s.to.y));
    kitten->runAction(eng::Sequence::create(walk));

    hair = addSprite("hair.png", vec(kHairAt));
    hair->setScale(1.1f);
    hair->setOpacity(0);
    dryer = addSprite("dryer.png", vec(kDryerOut));
    dryerProbe = addSprite("bubble.png", eng::Vec2(100, 244), 2);
    dryerProbe->setOpacity(0);
    dryerProbe->setScale(0.5f);
    hairBrush = addSprite("hair_brush.png", eng::Vec2(772, -224));
    dryerAir = addParticles("hairDryer.plist", eng::Vec2(792, -1200), 5);
    dryerAir->setVisible(false);

    // The dryer rises once the kitten has settled.
    dryer->runAction(seq({wait(4.0f), eng::EaseBackInOut::create(moveTo(1.1f, kDryerRest.x, kDryerRest.y))}));

    addHud(eng::Vec2(51, 549), eng::Vec2(51, 425), 0);
    registerTouch(true);
    return true;
}

void bath_View_next::setAction_Particles(int kind)
{
    if (kind == 1) {
        sparkles = addParticles("Background_Manucure.plist", eng::Vec2(395, 316), 0);
    } else if (kind == 2) {
        finalEffect = addParticles("Last.plist", eng::Vec2(523, 755), 0);
        playSound("cheer_Jubilo_Tarragon.mp3");
    }
    playSound("Change_Sound.mp3");
}

// --- touches ---------------------------------------------------------------------

bool bath_View_next::touchBegan(eng::Touch* touch, eng::Event*)
{
    storeTouch(touch);
    hudTouchBegan();

    if (dryerStage == 0 && hit(dryer)) {
        playSound("bubble5.mp3");
        loopSoundId = loopSound("hairdry_use_loop.mp3");
        pauseLoop(loopSoundId);
        dryerStage = 1;
    }
    if (brushStage == 0 && hit(hairBrush)) {
        playSound("button.mp3");
        loopSoundId = loopSound("blusher_use.mp3");
        pauseLoop(loopSoundId);
        brushStage = 1;
    }
    return true;
}

void bath_View_next::touchMoved(eng::Touch* touch, eng::Event*)
{
    storeTouch(touch);
    if (dryerStage == 1) dryerMoved();
    if (brushStage == 1) brushMoved();
}

void bath_View_next::touchEnded(eng::Touch* touch, eng::Event*)
{
    storeTouch(touch);
    // A tool let go goes back; the hair keeps the fluff it has.
    if (dryerStage == 1) {
        pauseLoop(loopSoundId);
        dryerAir->setVisible(false);
        dryerAir->setPosition(offset(dryer->getPosition(), kAirOffset));
        dryer->runAction(moveTo(0.8f, kDryerRest.x, kDryerRest.y));
        dryerStage = 0;
    }
    if (brushStage == 1) {
        pauseLoop(loopSoundId);
        brushStage = 0;
        hairBrush->runAction(moveTo(0.8f, kBrushReturn.x, kBrushReturn.y));
    }
}

// --- the dryer ---------------------------------------------------------------------

void bath_View_next::dryerMoved()
{
    dryer->setPosition(touchPoint);
    const eng::Vec2 at = dryer->getPosition();
    dryerAir->setVisible(true);
    dryerAir->setPosition(offset(at, kAirOffset));
    dryerProbe->setPosition(offset(at, kToolProbeOffset));
    if (!dryerProbe->getBoundingBox().intersectsRect(hair->getBoundingBox())) return;

    resumeLoop(loopSoundId);
    if (hair->getOpacity() > kDryerDone) finishDryer();
    else hair->setOpacity(hair->getOpacity() + kStepPerMove);
}

void bath_View_next::finishDryer()
{
    dryerStage = 2;
    stopLoop(loopSoundId);
    dryerAir->setVisible(false);
    dryerProbe->setPosition(scaled(vec(kProbeParked)));
    dryerAir->setPosition(scaled(vec(kProbeParked)));
    hair->setOpacity(255);
    dryer->runAction(seq({
        moveTo(0.8f, kDryerRest.x, kDryerRest.y),
        call([this] {
            setAction_Particles(1);
            setRandom_Sound();
        }),
        wait(0.2f),
        moveTo(0.8f, kDryerOut.x, kDryerOut.y),
    }));
    hairBrush->runAction(seq({wait(2.5f), moveTo(1.1f, kBrushArrive.x, kBrushArrive.y)}));
}

// --- the brush -----------------------------------------------------------------------

void bath_View_next::brushMoved()
{
    hairBrush->setPosition(touchPoint);
    dryerProbe->setPosition(offset(hairBrush->getPosition(), kToolProbeOffset));
    if (!dryerProbe->getBoundingBox().intersectsRect(hair->getBoundingBox())) return;

    resumeLoop(loopSoundId);
    if (hair->getOpacity() > kBrushDone) hair->setOpacity(hair->getOpacity() - kStepPerMove);
    else finishBrush();
}

void bath_View_next::finishBrush()
{
    brushStage = 2;
    stopLoop(loopSoundId);
    dryerProbe->setPosition(scaled(vec(kProbeParked)));
    hair->setOpacity(0);
    hairBrush->runAction(seq({
        moveTo(0.8f, kBrushReturn.x, kBrushReturn.y),
        call([this] {
            setAction_Particles(1);
            setRandom_Sound();
        }),
        wait(0.2f),
        moveTo(0.8f, kDryerOut.x, kDryerOut.y),
        wait(0.5f),
        call([this] { setAction_Particles(2); }),
    }));
}
