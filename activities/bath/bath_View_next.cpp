/*
 * Runs the hair drying with two tools that share one measure of progress, the opacity of the hair
 * picture. The dryer raises it from 0 to 255, then finishDryer brings in the brush, which lowers
 * it to 0 again. Both tools also share one probe sprite as their working area, which works because
 * the brush stays below the screen until the dryer is finished.
 */
#include "activities/bath/bath_View_next.h"

#include "activities/bath/layout.h"
#include "frame/Actions.h"

#include <vector>

using namespace act;
using namespace bath;

namespace {

constexpr int kDryerDone = 250; // the dryer finishes once the hair is above this
constexpr int kBrushDone = 4;   // the brush finishes once the hair is at or below this
// Added or taken once per touch move over the hair, so a finger held still makes no progress.
constexpr int kStepPerMove = 2;

// The offset is added as it stands, without place, so it counts in scene units and does not follow
// the screen's scale.
eng::Vec2 offset(const eng::Vec2& at, const DesignPoint& by) { return eng::Vec2(at.x + by.x, at.y + by.y); }

} // namespace

// --- creation --------------------------------------------------------------------

bool bath_View_next::init()
{
    if (!initFrame("bath_View_next", "bubble_bath_view_bg_2.png")) return false;

    kitten = addSprite("bathtub_kitty_1.png", vec(kWalkStart));
    kitten->runAction(forever(eng::Animate::create("spa_kitty_%d.png", 1, 2, 0.65f)));
    std::vector<eng::FiniteTimeAction*> walk;
    for (const WalkStep& s : kWalk) walk.push_back(moveTo(s.seconds, place(s.to)));
    // The five steps last 3.4 s together (0.9 + 0.4 + 0.5 + 0.7 + 0.9), which is why the dryer
    // below waits 4.0 s. A longer walk needs a longer wait there.
    kitten->runAction(eng::Sequence::create(walk));

    hair = addSprite("hair.png", vec(kHairAt));
    hair->setScale(1.1f);
    hair->setOpacity(0);
    dryer = addSprite("dryer.png", vec(kDryerOut));
    dryerProbe = addToolProbe(*this, kProbeStart);
    hairBrush = addSprite("hair_brush.png", vec(kBrushStart));
    dryerAir = addParticles("hairDryer.plist", vec(kDryerAirStart), 5);
    dryerAir->setVisible(false);

    // The dryer rises once the kitten has settled.
    dryer->runAction(seq({wait(4.0f), easedMoveTo(1.1f, place(kDryerRest))}));

    addHud(vec(kLevelButtonAt), vec(kShareButtonAt), 0);
    registerTouch(true);
    return true;
}

void bath_View_next::setAction_Particles(int kind) { addReward(kind, kSparklesAt, sparkles, finalEffect); }

void bath_View_next::cheer()
{
    setAction_Particles(kSparkles);
    setRandom_Sound();
}

// --- touches ---------------------------------------------------------------------

bool bath_View_next::touchBegan(eng::Touch* touch, eng::Event*)
{
    storeTouch(touch);
    hudTouchBegan();

    if (dryerStage == kResting && hit(dryer)) {
        heldTool.pick("bubble5.mp3", "hairdry_use_loop.mp3");
        dryerStage = kHeld;
    }
    if (brushStage == kResting && hit(hairBrush)) {
        heldTool.pick("button.mp3", "blusher_use.mp3");
        brushStage = kHeld;
    }
    return true;
}

void bath_View_next::touchMoved(eng::Touch* touch, eng::Event*)
{
    storeTouch(touch);
    if (dryerStage == kHeld) dryerMoved();
    if (brushStage == kHeld) brushMoved();
}

void bath_View_next::touchEnded(eng::Touch* touch, eng::Event*)
{
    storeTouch(touch);
    // A tool let go goes back; the hair keeps the fluff it has.
    if (dryerStage == kHeld) {
        dryerAir->setVisible(false);
        dryerAir->setPosition(offset(dryer->getPosition(), kAirOffset));
        heldTool.letGo(dryer, moveTo(0.8f, place(kDryerRest)));
        dryerStage = kResting;
    }
    if (brushStage == kHeld) {
        brushStage = kResting;
        heldTool.letGo(hairBrush, moveTo(0.8f, place(kBrushReturn)));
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
    // The air shows wherever the dryer is held, but the hair changes only while the probe, up and
    // to the left of the dryer, overlaps it.
    if (!dryerProbe->getBoundingBox().intersectsRect(hair->getBoundingBox())) return;

    heldTool.works();
    // From 0 the opacity climbs in twos to 252 after 126 working moves, and the next one finishes.
    // The limit leaves room for a whole step, so the value cannot run past 255.
    if (hair->getOpacity() > kDryerDone) finishDryer();
    else hair->setOpacity(hair->getOpacity() + kStepPerMove);
}

void bath_View_next::finishDryer()
{
    dryerStage = kFinished;
    heldTool.finish();
    dryerAir->setVisible(false);
    // Parked far below the screen, the probe no longer overlaps the hair; brushMoved fetches it
    // back.
    dryerProbe->setPosition(place(kProbeParked));
    dryerAir->setPosition(place(kProbeParked));
    // Closes the gap from 252 to full, so the brush starts from 255.
    hair->setOpacity(255);
    dryer->runAction(seq({
        moveTo(0.8f, place(kDryerRest)),
        call([this] { cheer(); }),
        wait(0.2f),
        moveTo(0.8f, place(kDryerOut)),
    }));
    // The dryer is gone at 1.8 s (0.8 + 0.2 + 0.8), so the brush sets off at 2.5 s with the place
    // free.
    hairBrush->runAction(seq({wait(2.5f), moveTo(1.1f, place(kBrushArrive))}));
}

// --- the brush -----------------------------------------------------------------------

void bath_View_next::brushMoved()
{
    hairBrush->setPosition(touchPoint);
    dryerProbe->setPosition(offset(hairBrush->getPosition(), kToolProbeOffset));
    if (!dryerProbe->getBoundingBox().intersectsRect(hair->getBoundingBox())) return;

    heldTool.works();
    // From 255 the opacity falls through odd values to 3 after 126 working moves, and the next one
    // finishes, so the subtraction never goes below 0.
    if (hair->getOpacity() > kBrushDone) hair->setOpacity(hair->getOpacity() - kStepPerMove);
    else finishBrush();
}

void bath_View_next::finishBrush()
{
    brushStage = kFinished;
    heldTool.finish();
    dryerProbe->setPosition(place(kProbeParked));
    hair->setOpacity(0);
    // The brush leaves through the dryer's exit, straight down from kBrushReturn. The final effect
    // follows at 2.3 s (0.8 + 0.2 + 0.8 + 0.5).
    hairBrush->runAction(seq({
        moveTo(0.8f, place(kBrushReturn)),
        call([this] { cheer(); }),
        wait(0.2f),
        moveTo(0.8f, place(kDryerOut)),
        wait(0.5f),
        call([this] { setAction_Particles(kFinalEffect); }),
    }));
}
