// The juice panel, a chain led by the pointing hand: lid off, three fruits
// into the jug, switch on, blend, switch off, lift the jug and pour into the
// glass, decorate the glass, done.
//
// Each step is gated by the one before: the lid is marked once it has landed,
// a held fruit marked and a landed one marked again (and turned), the switch
// marked while it invites on and marked again while it invites off, the hand
// marked again while it invites lifting the jug, the glass ready once it
// stands filled, a used button dimmed.
#include "activities/restaurant/restaurant_view.h"

#include "activities/kit/Progress.h"
#include "frame/Actions.h"

using namespace eng;
using namespace act;
using namespace restaurant;
using progress::kDealtWith;
using progress::kFresh;

namespace {

constexpr float kButtonExtraWait[3] = {0, 0.5f, 1.0f};
constexpr float kButtonRiseTime[3] = {1.1f, 1.7f, 2.5f};

constexpr NumberedAssets kFruitPictures{"fruite_%d.png", 1, 3};
constexpr NumberedAssets kGlassDecoPictures{"glass_thumb_%d.png", 1, 3};
constexpr NumberedAssets kGlassButtonPictures{"glass_default_%d.png", 1, 3};

} // namespace

void restaurant_view::buildJuice()
{
    juicePanel = addDishPanel(kPanelParked);
    juiceDone = add("popop_done_button.png", kDoneAt, juicePanel);
    basketBack = add("basket_back.png", kBasketBackAt, juicePanel);
    jugBack = add("mixer_jug_back.png", kJugBackAt, juicePanel);
    for (int i = 0; i < 3; ++i) fruit[i] = add(kFruitPictures.name(i + 1), kFruitHome[i], juicePanel, 2);
    basketFront = add("basket_front.png", kBasketFrontAt, juicePanel, 2);
    jugFront = add("mixer_jug_front.png", kJugFrontAt, juicePanel, 2);
    jugJuice = add("juice_glass_juice_3.png", kJugJuiceAt, juicePanel);
    jugJuice->setOpacity(0);
    motorBase = add("mixer_down.png", kMotorBaseAt, juicePanel);
    lid = add("mixer_top.png", kLidOnJug, juicePanel, 3);

    hand = add("hand.png", kHandStart, this, 10);
    hand->setRotation(-50);
    hand->setVisible(false);

    pourTarget = add("fruite_3.png", kPourTargetAt, juicePanel);
    pourTarget->setScale(0.5f);
    pourTarget->setOpacity(0);
    juiceSwitch = add("off.png", kSwitchAt, juicePanel);
    switchArea = add("off.png", kSwitchAt, juicePanel);
    switchArea->setScale(1.2f * scaleX, 1.2f * scaleY);
    switchArea->setVisible(false);
    pouringJug = add("jug_ani_1.png", kPouringJugAt, juicePanel, 2);
    pouringJug->setVisible(false);
    glass = add("juice_glass_1.png", kGlassStart, juicePanel);
    glass->setVisible(false);
    for (int j = 0; j < 3; ++j) {
        glassDeco[j] = add(kGlassDecoPictures.name(j + 1), kGlassDecoAt[j], juicePanel);
        glassDeco[j]->setVisible(false);
        glassDeco[j]->setScale(0);
        glassButton[j] = add(kGlassButtonPictures.name(j + 1), kButtonParked[j], juicePanel);
        glassButton[j]->setVisible(false);
    }
}

// The hand jumps to a new place and shows itself there.
static void pointHand(Sprite* hand, const Vec2& p)
{
    hand->setVisible(false);
    hand->setPosition(p);
    hand->setVisible(true);
}

// Lid off to the table, or back on the jug: a two-turn flight of 0.9 s.
static FiniteTimeAction* lidFlight(const Vec2& to)
{
    return Spawn::create({moveTo(0.9f, to), RotateTo::create(0.9f, 720)});
}

bool restaurant_view::juiceTouch()
{
    if (chooseDish(juiceTaken, juiceItem, juicePanel, kJuiceChosen, 0)) {
        hand->runAction(seq({
            moveTo(0.1f, place(kHandStart)),
            wait(2.5f),
            Show::create(),
        }));
    }

    // Lid: it flies onto the table and only once it has landed (marked) can
    // the fruits be taken.
    if (lidOpened == 0 && hit(lid) && juiceItem->getOpacity() == kMarked) {
        playSound("sound 8.mp3");
        lidOpened = 1;
        lid->runAction(lidFlight(place(kLidOnTable)));
        lid->runAction(seq({wait(1.6f), FadeTo::create(0.1f, kMarked)}));
        hand->setVisible(false);
        hand->runAction(seq({
            moveTo(0.4f, place(kHandAtBasket)),
            wait(0.4f),
            Show::create(),
        }));
    }

    // Fruits still in the basket (unturned), one at a time.
    for (int i = 0; i < 3; ++i) {
        if (fruitState != kNoFruitHeld || !hit(fruit[i]) || lid->getOpacity() != kMarked ||
            fruit[i]->getRotation() != kFresh)
            continue;
        fruitIndex = i + 1;
        fruitState = kFruitHeld;
        fruit[i]->setOpacity(kMarked);
        playSound("button1.mp3");
        pointHand(hand, place(kHandAtJug));
        return true;
    }

    // Switch on: armed 2 s after the third fruit landed.
    if (switchState == kSwitchUnused && hit(switchArea) && juiceSwitch->getOpacity() == kMarked) {
        hand->setVisible(false); // its tapping keeps running, unseen
        juiceSwitch->stopAllActions();
        juiceSwitch->setTexture("on.png");
        playSound("oven_off.mp3");
        juiceSwitch->runAction(seq({
            wait(0.3f),
            call([this] { setAction_Obj(kMixerSound); }),
        }));
        // Four seconds of shaking: the jug sways sideways, the base hums upwards.
        auto blend = [](float sx, float sy) {
            return Repeat::create(seq({
                                      ScaleTo::create(0.3f, sx, sy),
                                      wait(0.2f),
                                      ScaleTo::create(0.3f, 1),
                                  }),
                                  5);
        };
        lid->runAction(blend(1.05f, 1));
        jugBack->runAction(blend(1.05f, 1));
        jugFront->runAction(blend(1.05f, 1));
        motorBase->runAction(blend(1, 1.02f));
        jugJuice->runAction(FadeTo::create(3.5f, 255));
        for (Sprite* f : fruit) f->runAction(FadeTo::create(3.5f, 0));
        juiceSwitch->runAction(seq({
            wait(3.5f),
            call([this] { setAction_Obj(kSwitchToTurnOff); }),
        }));
        switchState = kSwitchOn;
    }

    // Switch off, from 3.5 s after it went on: the basket leaves, the lid goes
    // back to the table, the glass slides in and the hand shows the jug.
    if (switchState == kSwitchOn && hit(switchArea) && juiceSwitch->getOpacity() == kMarkedAgain) {
        playSound("sfx_hall_flower_1.mp3");
        hand->stopAllActions();
        hand->setVisible(false);
        switchState = kSwitchOffAgain;
        juiceSwitch->stopAllActions();
        juiceSwitch->setTexture("off.png");
        basketBack->runAction(moveTo(0.7f, place(kBasketBackGone)));
        basketFront->runAction(moveTo(0.7f, place(kBasketFrontGone)));
        lid->runAction(seq({wait(1.0f), lidFlight(place(kLidOnTable))}));
        glass->runAction(seq({
            wait(2.0f),
            Show::create(),
            moveTo(0.7f, place(kGlassAt)),
        }));
        hand->runAction(seq({
            wait(2.3f),
            moveTo(0.5f, place(kHandAtLiftedJug)),
            Show::create(),
            FadeTo::create(0.1f, kMarkedAgain),
        }));
    }

    // Lift the jug: the standing jug gives way to the pouring one.
    if (jugState == kJugStanding && hit(jugFront) && hand->getOpacity() == kMarkedAgain) {
        playSound("change_2.mp3");
        jugFront->setVisible(false);
        jugJuice->setVisible(false);
        jugBack->setVisible(false);
        pouringJug->setVisible(true);
        hand->setPosition(place(kHandAtGlass));
        pourTarget->setPosition(place(kPourTargetAtGlass));
        jugState = kJugHeld;
    }

    // Glass decorations, once the filled glass stands ready.
    for (int j = 0; j < 3; ++j) {
        if (!hit(glassButton[j]) || glass->getOpacity() != kGlassReady || glassButton[j]->getOpacity() != kUntouched)
            continue;
        playSound("button1.mp3");
        glassButton[j]->runAction(seq({
            squash(),
            call([this] { setParticle(kAppliedBurst); }),
            call([this] { setRandom_Sound(); }),
            FadeTo::create(0.3f, kUsed),
        }));
        glassDeco[j]->runAction(seq({
            wait(1.0f),
            Show::create(),
            ScaleTo::create(0.4f, 1.1f),
            wait(0.2f),
            ScaleTo::create(0.4f, 1),
        }));
    }

    if (hit(juiceDone) && anyDimmed(glassButton, 3)) {
        playSound("sound 1.mp3");
        juicePanel->runAction(seq({
            ScaleTo::create(0.9f, 0),
            moveTo(0.01f, place(kJuicePanelGone)),
            call([this] { setParticle(kFinishBurst); }),
        }));
        basketBack->setVisible(false);
        basketFront->setVisible(false);
        pouringJug->setVisible(false);
        jugJuice->setVisible(false);
    }
    return false;
}

void restaurant_view::juiceMoved()
{
    // A held fruit follows the finger and drops in as soon as it touches the
    // jug, while the finger is still down.
    if (fruitState == kFruitHeld) {
        Sprite* f = fruit[fruitIndex - 1];
        f->setPosition(touchPoint);
        if (f->getBoundingBox().intersectsRect(jugFront->getBoundingBox()) && f->getRotation() == kFresh) {
            fruitState = kFruitFlying;
            playSound("button.mp3");
            f->setOpacity(kMarkedAgain);
            f->setRotation(kDealtWith);
            f->stopAllActions();
            f->runAction(seq({
                Spawn::create({
                    ScaleTo::create(0.3f, 0.7f),
                    JumpTo::create(0.8f, place(kIntoJug), 80, 1),
                    RotateTo::create(0.5f, 720),
                }),
                call([this] { setAction_Obj(kFruitLanded); }),
            }));
        }
    }

    // The lifted jug pours as soon as it reaches the glass.
    if (jugState == kJugHeld) {
        pouringJug->setPosition(touchPoint);
        hand->setVisible(false);
        if (pouringJug->getBoundingBox().intersectsRect(pourTarget->getBoundingBox())) {
            playSound("brush1.mp3");
            pouringJug->setPosition(place(kPouringAt));
            pouringJug->runAction(Animate::create("jug_ani_%d.png", 1, 5, 0.3f));
            glass->runAction(seq({Show::create(), Animate::create("juice_glass_%d.png", 1, 4, 0.4f)}));
            auto leave = [](float time, const Vec2& to) { return seq({wait(1.8f), moveTo(time, to)}); };
            pouringJug->runAction(leave(2.5f, place(kJugGone)));
            lid->runAction(leave(2.5f, place(kMixerGone)));
            motorBase->runAction(leave(0.9f, place(kMixerGone)));
            juiceSwitch->runAction(leave(2.5f, place(kMixerGone)));
            glass->runAction(seq({
                wait(3.0f),
                moveTo(0.8f, place(kGlassServed)),
                FadeTo::create(0.1f, kGlassReady),
            }));
            for (int j = 0; j < 3; ++j) {
                glassButton[j]->runAction(seq({
                    wait(3.2f),
                    Show::create(),
                    wait(kButtonExtraWait[j]),
                    easedMoveTo(kButtonRiseTime[j], place(kButtonRisen[j])),
                }));
            }
            jugState = kJugPoured;
        }
    }
}

void restaurant_view::juiceEnded()
{
    // The jug let go before it reached the glass: it stands again and can be
    // lifted once more (the hand keeps its mark).
    if (jugState == kJugHeld) {
        jugState = kJugStanding;
        jugFront->setVisible(true);
        jugJuice->setVisible(true);
        jugBack->setVisible(true);
        pouringJug->setVisible(false);
        pointHand(hand, place(kHandAtGlass));
        pourTarget->setPosition(place(kPourTargetAtGlass));
    }

    // A fruit let go outside the jug springs home.
    if (fruitState == kFruitHeld) {
        for (int i = 0; i < 3; ++i) {
            if (fruit[i]->getOpacity() != kMarked) continue;
            playSound("return_tool.mp3");
            fruit[i]->setOpacity(kUntouched);
            fruit[i]->runAction(easedMoveTo(0.3f, place(kFruitHome[i])));
        }
        pointHand(hand, place(kHandAtBasket));
        fruitState = kNoFruitHeld;
    }
}

void restaurant_view::fruitLanded()
{
    const int before = fruitCount++;
    if (before != 2) {
        fruitState = kNoFruitHeld; // the next fruit may be taken
        return;
    }
    // All three in: the lid goes back on, the hand taps towards the switch,
    // and the switch is armed 2 s later. fruitState stays kFruitFlying.
    lid->runAction(lidFlight(place(kLidOnJug)));
    hand->setVisible(true);
    hand->setPosition(place(kHandAtSwitchUp));
    hand->runAction(forever(seq({
        moveTo(0.5f, place(kHandAtSwitchDown)),
        moveTo(0.5f, place(kHandAtSwitchUp)),
    })));
    juiceSwitch->runAction(seq({
        wait(2.0f),
        call([this] { setAction_Obj(kSwitchArmed); }),
    }));
}

void restaurant_view::switchArmed(int mark)
{
    juiceSwitch->runAction(forever(seq({
        ScaleTo::create(0.4f, 1.1f),
        wait(0.2f),
        ScaleTo::create(0.4f, 1),
    })));
    juiceSwitch->setOpacity(mark);
}
