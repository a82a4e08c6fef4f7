#include "activities/manicure/manicure_View.h"

#include "activities/manicure/meakup_Manicure.h"
#include "engine/action/Action.h"
#include "engine/audio/Audio.h"
#include "engine/stage/Stage.h"
#include "engine/stage/Transition.h"

#include <iterator>

using eng::Vec2;

// --- layout -------------------------------------------------------------------

namespace {

struct Point {
    float x;
    float y;
};

Vec2 vec(const Point& p) { return Vec2(p.x, p.y); }

// Where the tool whose turn it is rests, and where tools wait out of sight.
constexpr Point kTrayPoint = {927, 171};
constexpr Point kParkPoint = {927, -171};
// Where the spray waits while the shower is not in use.
constexpr Point kSprayAway = {306.13f, -175.55f};

struct BubblePulse {
    Point pos;
    float up;       // swollen scale
    float wait;     // seconds at the swollen scale
    float down;
};

constexpr BubblePulse kBubbles[manicure_View::kBubbleCount] = {
    // the hand on the screen's left
    {{269, 296}, 1.2f, 0.7f, 0.97f}, {{236, 371}, 1.1f, 0.5f, 0.95f},
    {{209, 455}, 1.05f, 0.9f, 0.98f}, {{345, 314}, 1.1f, 0.5f, 0.96f},
    {{311, 388}, 1.2f, 0.7f, 0.97f}, {{279, 475}, 1.05f, 0.5f, 0.95f},
    {{412, 366}, 1.2f, 0.9f, 0.98f}, {{442, 430}, 1.05f, 0.5f, 0.95f},
    {{367, 447}, 0.96f, 0.5f, 1.0f}, {{376, 499}, 1.2f, 0.7f, 0.97f},
    {{328, 521}, 1.1f, 0.5f, 0.95f}, {{361, 377}, 1.05f, 0.9f, 0.98f},
    // the hand on the screen's right
    {{601, 436}, 1.2f, 0.7f, 0.97f}, {{639, 490}, 1.1f, 0.5f, 0.95f},
    {{717, 544}, 1.05f, 0.9f, 0.98f}, {{634, 383}, 1.1f, 0.5f, 0.96f},
    {{708, 440}, 0.98f, 0.5f, 1.0f}, {{704, 332}, 1.2f, 0.7f, 0.97f},
    {{777, 303}, 1.05f, 0.5f, 0.95f}, {{807, 370}, 1.2f, 0.9f, 0.98f},
    {{760, 411}, 1.05f, 0.5f, 0.95f}, {{843, 473}, 0.96f, 0.5f, 1.0f},
    {{787, 502}, 1.2f, 0.7f, 0.97f}, {{704, 404}, 1.1f, 0.5f, 0.95f},
};

constexpr Point kDrops[manicure_View::kDropCount] = {
    {225, 321}, {251, 372}, {202, 400}, {247, 431}, {256, 282},
    {401, 349}, {366, 409}, {316, 488}, {304, 421}, {324, 329},
    {350, 522}, {454, 463}, {420, 404}, {385, 479}, {270, 475},
    {693, 541}, {653, 483}, {593, 470}, {627, 402}, {682, 433},
    {744, 508}, {736, 441}, {649, 348}, {703, 337}, {752, 371},
    {781, 302}, {790, 406}, {808, 473}, {824, 349}, {845, 418},
};

// The drops breathe in four rhythms, dealt out A, B, C, D, A along the table.
struct DropPulse {
    float shrinkTo, shrinkTime, wait, growTo, growTime;
};
constexpr DropPulse kDropPulses[4] = {
    {0.7f, 0.5f, 0.3f, 0.9f, 0.5f},     // A
    {0.9f, 0.4f, 0.25f, 0.8f, 0.5f},    // B
    {0.85f, 0.7f, 0.5f, 0.9f, 0.5f},    // C
    {0.7f, 0.5f, 0.3f, 0.85f, 0.5f},    // D
};
constexpr int kDropPulseOfFive[5] = {0, 1, 2, 3, 0};

// A hand counts as soaped when the soap covers one of its points.
constexpr Point kLeftHandPoints[] = {
    {169, 489}, {439, 350}, {262, 252}, {359, 538}, {213, 347}, {432, 487}, {193, 414},
};
constexpr Point kRightHandPoints[] = {
    {714, 570}, {782, 266}, {879, 483}, {551, 432}, {640, 517}, {831, 390}, {785, 513}, {700, 382},
};
constexpr int kBubblesPerHand = 12;

eng::FiniteTimeAction* moveTo(float seconds, const Vec2& to) { return eng::MoveTo::create(seconds, to); }
eng::FiniteTimeAction* easedMoveTo(float seconds, const Vec2& to) {
    return eng::EaseBackInOut::create(eng::MoveTo::create(seconds, to));
}

}  // namespace

// --- creation -----------------------------------------------------------------

bool manicure_View::init()
{
    if (!initFrame("manicure_View", "manicure_view_bg.png")) return false;
    const Vec2 tray = scaled(vec(kTrayPoint));
    const Vec2 park = vec(kParkPoint);

    plate = addSprite("bg_plat.png", Vec2(538, 379));
    hands = addSprite("bg_plat_up_hand.png", Vec2(523, 499));
    rightHandDirt = addSprite("bg_plat_up_hand_left_hand_dirt.png", Vec2(753, 433));
    rightHandDirt->setOpacity(255);
    leftHandDirt = addSprite("bg_plat_up_hand_right_hand_dirt.png", Vec2(300, 409));
    leftHandDirt->setOpacity(255);

    for (eng::Sprite*& drop : waterDrops) {
        drop = addSprite("waterDrop.png", Vec2(200, 244));
        drop->setFlippedY(true);
        drop->setScale(0.8f);
        drop->setOpacity(0);
    }
    set_waterBubble();

    for (eng::Sprite*& bubble : bubbles) {
        bubble = addSprite("bubble.png", Vec2(189, 212));
        bubble->setOpacity(0);
    }
    set_Bubbles();

    soap = addSprite("shop.png", park);
    soapSlide = soap->runAction(easedMoveTo(1.1f, tray));
    soap->runAction(eng::Sequence::create({
        eng::DelayTime::create(1.1f),
        eng::CallFunc::create([this] { setAction_Tools(4); }),
    }));

    showerOnTray = addSprite("shower_on_tray.png", park);
    showerInUse = addSprite("shower_use.png", park);
    showerProbe = addSprite("bubble.png", Vec2(100, 244), 2);
    showerProbe->setOpacity(0);
    showerProbe->setScale(0.5f);
    spray = addParticles("Shawer_Particles.plist", Vec2(1200, 410.17f), 5);
    spray->setVisible(false);

    towelOnTray = addSprite("towel_use.png", park);
    towelOnTray->setScale(0.5f);
    towelInUse = addSprite("towel_use.png", park);
    towelProbe = addSprite("bubble.png", Vec2(100, 244), 2);
    towelProbe->setOpacity(0);
    towelProbe->setScale(0.5f);

    addHud(Vec2(51, 549), Vec2(51, 425), 0);

    nextButton = addSprite("next_button.png", Vec2(1200, 556));
    nextButton->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::ScaleTo::create(0.3f, 1.1f),
        eng::DelayTime::create(0.2f),
        eng::ScaleTo::create(0.3f, 0.9f),
    })));

    registerTouch(true);
    return true;
}

void manicure_View::set_Bubbles()
{
    for (int k = 0; k < kBubbleCount; ++k) {
        const BubblePulse& b = kBubbles[k];
        bubbles[k]->setPosition(scaled(vec(b.pos)));
        bubbles[k]->runAction(eng::RepeatForever::create(eng::Sequence::create({
            eng::ScaleTo::create(0.9f, b.up),
            eng::DelayTime::create(b.wait),
            eng::ScaleTo::create(0.9f, b.down),
        })));
    }
}

void manicure_View::set_waterBubble()
{
    for (int i = 0; i < kDropCount; ++i) {
        const DropPulse& p = kDropPulses[kDropPulseOfFive[i % 5]];
        waterDrops[i]->setPosition(scaled(vec(kDrops[i])));
        waterDrops[i]->runAction(eng::RepeatForever::create(eng::Sequence::create({
            eng::ScaleTo::create(p.shrinkTime, p.shrinkTo),
            eng::DelayTime::create(p.wait),
            eng::ScaleTo::create(p.growTime, p.growTo),
        })));
    }
}

// --- numbered steps -------------------------------------------------------------

void manicure_View::setAction_Tools(int step)
{
    const Vec2 tray = scaled(vec(kTrayPoint));
    const Vec2 park = scaled(vec(kParkPoint));
    switch (step) {
    case 1:
        showerInUse->setVisible(false);
        showerOnTray->setPosition(tray);
        showerInUse->setPosition(park);
        showerOnTray->setVisible(true);
        break;
    case 2:
        towelInUse->setVisible(false);
        towelInUse->setPosition(park);
        towelOnTray->setPosition(tray);
        towelOnTray->setVisible(true);
        break;
    case 3:
        nextButton->setPosition(scaled(Vec2(965, 556)));
        break;
    case 4:
        playSound("sound 1.mp3");
        break;
    default:
        break;
    }
}

void manicure_View::setAction_Particles(int kind)
{
    if (kind == 1) finishParticles = addParticles("Background_Manucure.plist", Vec2(473, 393), 5);
    playSound("Change_Sound.mp3");
}

// --- touches --------------------------------------------------------------------

bool manicure_View::touchBegan(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    hudTouchBegan();
    eng::Audio* audio = eng::Audio::get();
    const Vec2 tray = scaled(vec(kTrayPoint));
    const Vec2 park = scaled(vec(kParkPoint));

    if (soapStage == 0 && hit(soap)) {
        if (soapSlide) soap->stopAction(soapSlide.get());
        soapSlide = nullptr;
        playSound("bubble5.mp3");
        loopSoundId = loopSound("shampoo.mp3");
        audio->pauseEffect(loopSoundId);
        soapStage = 1;
    }
    if (showerStage == 0 && hit(showerOnTray)) {
        playSound("showerhead_pick.mp3");
        loopSoundId = loopSound("shower.mp3");
        audio->pauseEffect(loopSoundId);
        showerOnTray->setVisible(false);
        showerOnTray->setPosition(park);
        showerInUse->setPosition(tray);
        showerInUse->setVisible(true);
        spray->setPosition(showerInUse->getPositionX() - 60, showerInUse->getPositionY() + 20);
        spray->runAction(eng::Sequence::create({eng::DelayTime::create(0.3f), eng::Show::create()}));
        showerStage = 1;
    }
    if (towelStage == 0 && hit(towelOnTray)) {
        playSound("towel_pick.mp3");
        loopSoundId = loopSound("towel_use.mp3");
        audio->pauseEffect(loopSoundId);
        towelOnTray->setVisible(false);
        towelOnTray->setPosition(park);
        towelInUse->setPosition(tray);
        towelInUse->setVisible(true);
        towelStage = 1;
    }
    if (hit(nextButton)) {
        playSound("button.mp3");
        nextButton->stopAllActions();
        eng::Stage::getInstance()->replaceScene(
            eng::TransitionMoveInR::create(1.0f, meakup_Manicure::createScene()));
    }
    return true;
}

void manicure_View::touchMoved(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);

    if (soapStage == 1) {
        soap->setPosition(touchPoint);
        foamHand(0);
        foamHand(1);
        if (soapStage == 2) finishSoap();
    }
    if (showerStage == 1) {
        const Vec2 at = touchPoint;
        showerInUse->setPosition(at);
        showerProbe->setPosition(at.x - 30, at.y + 30);
        spray->setPosition(at.x - 50, at.y);
        eng::Audio::get()->resumeEffect(loopSoundId);
        washUnder();
        if (washedCount == kBubbleCount) finishShower();
    }
    if (towelStage == 1) {
        towelInUse->setPosition(touchPoint);
        towelProbe->setPosition(touchPoint);
        dryUnder();
        if (driedCount == kDropCount) finishTowel();
    }
}

void manicure_View::touchEnded(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    eng::Audio* audio = eng::Audio::get();
    const Vec2 tray = scaled(vec(kTrayPoint));

    if (soapStage == 1) {
        soapStage = 0;
        audio->pauseEffect(loopSoundId);
        soapSlide = soap->runAction(easedMoveTo(1.1f, tray));
    }
    if (showerStage == 1) {
        audio->pauseEffect(loopSoundId);
        spray->stopAllActions();   // the delayed show of a quick pick must not follow
        spray->setVisible(false);
        spray->setPosition(scaled(vec(kSprayAway)));
        showerStage = 0;
        showerInUse->runAction(eng::Sequence::create({
            easedMoveTo(1.1f, tray),
            eng::CallFunc::create([this] { setAction_Tools(1); }),
        }));
    }
    if (towelStage == 1) {
        audio->pauseEffect(loopSoundId);
        towelStage = 0;
        towelInUse->runAction(eng::Sequence::create({
            moveTo(1.0f, tray),
            eng::CallFunc::create([this] { setAction_Tools(2); }),
        }));
    }
}

// --- the three tools ------------------------------------------------------------

void manicure_View::foamHand(int hand)
{
    const bool left = hand == 0;
    const Point* points = left ? kLeftHandPoints : kRightHandPoints;
    const int pointCount = left ? int(std::size(kLeftHandPoints)) : int(std::size(kRightHandPoints));
    const int firstBubble = left ? 0 : kBubblesPerHand;
    int& ownDone = left ? leftFoamDone : rightFoamDone;
    const int otherDone = left ? rightFoamDone : leftFoamDone;

    const eng::Rect box = soap->getBoundingBox();
    bool covered = false;
    for (int i = 0; i < pointCount && !covered; ++i) covered = box.containsPoint(scaled(vec(points[i])));
    if (!covered) return;

    eng::Audio::get()->resumeEffect(loopSoundId);
    for (int k = firstBubble; k < firstBubble + kBubblesPerHand; ++k) {
        eng::Sprite* bubble = bubbles[k];
        // The foam thickens by the integer part of 2.55 a move: 0, 2, ... 246, then full.
        if (bubble->getOpacity() <= 244) {
            bubble->setOpacity(int(bubble->getOpacity() + 2.55f));
        } else {
            bubble->setOpacity(255);
            ownDone = 1;
            if (otherDone == 1) soapStage = 2;
        }
    }
}

void manicure_View::finishSoap()
{
    eng::Audio::get()->stopEffect(loopSoundId);
    const Vec2 tray = scaled(vec(kTrayPoint));
    const Vec2 park = scaled(vec(kParkPoint));
    soap->runAction(eng::Sequence::create({
        moveTo(0.5f, tray),
        eng::CallFunc::create([this] { setAction_Particles(1); }),
        eng::CallFunc::create([this] { setRandom_Sound(); }),
    }));
    // The return to the tray ends (0.5 s) before the departure starts (0.8 s).
    soap->runAction(eng::Sequence::create({eng::DelayTime::create(0.8f), easedMoveTo(1.0f, park)}));
    showerOnTray->runAction(eng::Sequence::create({
        eng::DelayTime::create(2.5f),
        easedMoveTo(1.0f, tray),
        eng::CallFunc::create([this] { setAction_Tools(4); }),
    }));
}

void manicure_View::washUnder()
{
    const eng::Rect probe = showerProbe->getBoundingBox();
    for (eng::Sprite* bubble : bubbles) {
        if (!bubble->getBoundingBox().intersectsRect(probe)) continue;
        // A swollen bubble slips away from the water; rotation 1 marks a washed one.
        if (bubble->getScale() > 1.0f || bubble->getRotation() != 0) continue;
        bubble->stopAllActions();
        bubble->setRotation(1);
        bubble->runAction(eng::ScaleTo::create(0.7f, 0));
        for (eng::Sprite* drop : waterDrops) drop->runAction(eng::FadeTo::create(0.7f, 255));
        leftHandDirt->runAction(eng::FadeTo::create(0.7f, 0));
        rightHandDirt->runAction(eng::FadeTo::create(0.7f, 0));
        ++washedCount;
    }
}

void manicure_View::finishShower()
{
    showerStage = 2;
    eng::Audio::get()->stopEffect(loopSoundId);
    spray->stopAllActions();   // the delayed show of a quick pick must not follow
    spray->setVisible(false);
    spray->setPosition(scaled(vec(kSprayAway)));
    const Vec2 tray = scaled(vec(kTrayPoint));
    const Vec2 park = scaled(vec(kParkPoint));
    showerInUse->runAction(eng::Sequence::create({
        moveTo(0.9f, tray),
        eng::CallFunc::create([this] { setAction_Tools(1); }),
        eng::CallFunc::create([this] { setAction_Particles(1); }),
        eng::CallFunc::create([this] { setRandom_Sound(); }),
    }));
    showerOnTray->runAction(eng::Sequence::create({eng::DelayTime::create(1.5f), moveTo(1.0f, park)}));
    towelOnTray->runAction(eng::Sequence::create({
        eng::DelayTime::create(2.5f),
        moveTo(1.0f, tray),
        eng::CallFunc::create([this] { setAction_Tools(4); }),
    }));
}

void manicure_View::dryUnder()
{
    const eng::Rect probe = towelProbe->getBoundingBox();
    for (eng::Sprite* drop : waterDrops) {
        if (!drop->getBoundingBox().intersectsRect(probe)) continue;
        eng::Audio::get()->resumeEffect(loopSoundId);
        if (drop->getScale() > 1.0f || drop->getRotation() != 0) continue;
        drop->stopAllActions();
        drop->setRotation(1);
        drop->runAction(eng::ScaleTo::create(0.7f, 0));
        ++driedCount;
    }
}

void manicure_View::finishTowel()
{
    eng::Audio* audio = eng::Audio::get();
    audio->stopAllEffects();
    audio->stopEffect(loopSoundId);
    towelStage = 2;
    const Vec2 tray = scaled(vec(kTrayPoint));
    const Vec2 park = scaled(vec(kParkPoint));
    towelInUse->runAction(eng::Sequence::create({
        eng::DelayTime::create(0.5f),
        moveTo(0.9f, tray),
        eng::CallFunc::create([this] { setAction_Particles(1); }),
        eng::CallFunc::create([this] { setRandom_Sound(); }),
    }));
    towelInUse->runAction(eng::Sequence::create({
        eng::DelayTime::create(2.5f),
        moveTo(1.0f, park),
        eng::DelayTime::create(0.3f),
        eng::CallFunc::create([this] { setAction_Tools(3); }),
    }));
}
