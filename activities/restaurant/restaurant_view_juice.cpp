// The juice panel, a chain led by the pointing hand: lid off, three fruits
// into the jug, switch on, blend, switch off, lift the jug and pour into the
// glass, decorate the glass, done.
//
// Each step is gated by the one before: the lid's 254 once it has landed, a
// held fruit's 254 and a landed fruit's 253 (with rotation 1 or more), the
// switch's 254 / 253 while it invites on / off, the hand's 253 while it invites
// lifting the jug, the glass's 252 once it is ready, a used button's 150.
#include "activities/restaurant/restaurant_view.h"

using namespace eng;

namespace {

constexpr restaurant_view::Point kFruitHome[3] = {{565, 371}, {623, 368}, {678, 365}};
constexpr restaurant_view::Point kGlassDeco[3] = {{537, 526}, {540, 527}, {534, 564}};
constexpr restaurant_view::Point kButtonParked[3] = {{289, -145}, {486, -136}, {694, -141}};
constexpr restaurant_view::Point kButtonRisen[3] = {{289, 145}, {486, 136}, {694, 141}};
constexpr float kButtonExtraWait[3] = {0, 0.5f, 1.0f};
constexpr float kButtonRiseTime[3] = {1.1f, 1.7f, 2.5f};

// assets: 1..3
constexpr const char* kFruitPicture = "fruite_%d.png";
// assets: 1..3
constexpr const char* kGlassDecoPicture = "glass_thumb_%d.png";
// assets: 1..3
constexpr const char* kGlassButtonPicture = "glass_default_%d.png";

// Where the lid rests on the table while the jug is open.
constexpr restaurant_view::Point kLidOnTable = {472, 268};
constexpr restaurant_view::Point kLidOnJug = {322, 536};
constexpr restaurant_view::Point kHandAtBasket = {666, 463};
constexpr restaurant_view::Point kHandAtGlass = {738, 533};
constexpr restaurant_view::Point kPourTargetAtGlass = {595, 537};

} // namespace

void restaurant_view::buildJuice()
{
    juicePanel = addDishPanel(-3000);
    juiceDone = add("popop_done_button.png", 778, 600, juicePanel);
    basketBack = add("basket_back.png", 622, 342, juicePanel);
    jugBack = add("mixer_jug_back.png", 325, 417, juicePanel);
    for (int i = 0; i < 3; ++i)
        fruit[i] = add(numbered(kFruitPicture, i + 1), kFruitHome[i].x, kFruitHome[i].y, juicePanel, 2);
    basketFront = add("basket_front.png", 623, 342, juicePanel, 2);
    jugFront = add("mixer_jug_front.png", 325, 420, juicePanel, 2);
    jugJuice = add("juice_glass_juice_3.png", 336, 456, juicePanel);
    jugJuice->setOpacity(0);
    motorBase = add("mixer_down.png", 325, 413, juicePanel);
    lid = add("mixer_top.png", kLidOnJug.x, kLidOnJug.y, juicePanel, 3);

    hand = add("hand.png", 448, 576, this, 10);
    hand->setRotation(-50);
    hand->setVisible(false);

    pourTarget = add("fruite_3.png", 323, 557, juicePanel);
    pourTarget->setScale(0.5f);
    pourTarget->setOpacity(0);
    juiceSwitch = add("off.png", 324, 337, juicePanel);
    switchArea = add("off.png", 324, 337, juicePanel);
    switchArea->setScale(1.2f * scaleX, 1.2f * scaleY);
    switchArea->setVisible(false);
    pouringJug = add("jug_ani_1.png", 325, 420, juicePanel, 2);
    pouringJug->setVisible(false);
    glass = add("juice_glass_1.png", 1200, 378, juicePanel);
    glass->setVisible(false);
    for (int j = 0; j < 3; ++j) {
        glassDeco[j] = add(numbered(kGlassDecoPicture, j + 1), kGlassDeco[j].x, kGlassDeco[j].y, juicePanel);
        glassDeco[j]->setVisible(false);
        glassDeco[j]->setScale(0);
        glassButton[j] = add(numbered(kGlassButtonPicture, j + 1), kButtonParked[j].x, kButtonParked[j].y, juicePanel);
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
    return Spawn::create({MoveTo::create(0.9f, to), RotateTo::create(0.9f, 720)});
}

bool restaurant_view::juiceTouch()
{
    if (chooseDish(juiceTaken, juiceItem, juicePanel, 5, 0)) {
        hand->runAction(Sequence::create({
            MoveTo::create(0.1f, at(448, 576)),
            DelayTime::create(2.5f),
            Show::create(),
        }));
    }

    // Lid: it flies onto the table and only once it has landed (254) can the
    // fruits be taken.
    if (lidOpened == 0 && hit(lid) && juiceItem->getOpacity() == 254) {
        playSound("sound 8.mp3");
        lidOpened = 1;
        lid->runAction(lidFlight(at(kLidOnTable)));
        lid->runAction(Sequence::create({DelayTime::create(1.6f), FadeTo::create(0.1f, 254)}));
        hand->setVisible(false);
        hand->runAction(Sequence::create({
            MoveTo::create(0.4f, at(kHandAtBasket)),
            DelayTime::create(0.4f),
            Show::create(),
        }));
    }

    // Fruits still in the basket (rotation 0), one at a time.
    for (int i = 0; i < 3; ++i) {
        if (fruitState != 0 || !hit(fruit[i]) || lid->getOpacity() != 254 || fruit[i]->getRotation() != 0)
            continue;
        fruitIndex = i + 1;
        fruitState = 1;
        fruit[i]->setOpacity(254);
        playSound("button1.mp3");
        pointHand(hand, at(392, 569));
        return true;
    }

    // Switch on: armed 2 s after the third fruit landed.
    if (switchState == 0 && hit(switchArea) && juiceSwitch->getOpacity() == 254) {
        hand->setVisible(false);            // its tapping keeps running, unseen
        juiceSwitch->stopAllActions();
        juiceSwitch->setTexture("on.png");
        playSound("oven_off.mp3");
        juiceSwitch->runAction(Sequence::create({
            DelayTime::create(0.3f),
            CallFunc::create([this] { setAction_Obj(9); }),
        }));
        // Four seconds of shaking: the jug sways sideways, the base hums upwards.
        auto blend = [](float sx, float sy) {
            return Repeat::create(Sequence::create({
                ScaleTo::create(0.3f, sx, sy),
                DelayTime::create(0.2f),
                ScaleTo::create(0.3f, 1),
            }), 5);
        };
        lid->runAction(blend(1.05f, 1));
        jugBack->runAction(blend(1.05f, 1));
        jugFront->runAction(blend(1.05f, 1));
        motorBase->runAction(blend(1, 1.02f));
        jugJuice->runAction(FadeTo::create(3.5f, 255));
        for (Sprite* f : fruit) f->runAction(FadeTo::create(3.5f, 0));
        juiceSwitch->runAction(Sequence::create({
            DelayTime::create(3.5f),
            CallFunc::create([this] { setAction_Obj(8); }),
        }));
        switchState = 1;
    }

    // Switch off, from 3.5 s after it went on: the basket leaves, the lid goes
    // back to the table, the glass slides in and the hand shows the jug.
    if (switchState == 1 && hit(switchArea) && juiceSwitch->getOpacity() == 253) {
        playSound("sfx_hall_flower_1.mp3");
        hand->stopAllActions();
        hand->setVisible(false);
        switchState = 2;
        juiceSwitch->stopAllActions();
        juiceSwitch->setTexture("off.png");
        basketBack->runAction(MoveTo::create(0.7f, at(622, -342)));
        basketFront->runAction(MoveTo::create(0.7f, at(623, -342)));
        lid->runAction(Sequence::create({DelayTime::create(1.0f), lidFlight(at(kLidOnTable))}));
        glass->runAction(Sequence::create({
            DelayTime::create(2.0f),
            Show::create(),
            MoveTo::create(0.7f, at(640, 378)),
        }));
        hand->runAction(Sequence::create({
            DelayTime::create(2.3f),
            MoveTo::create(0.5f, at(345, 571)),
            Show::create(),
            FadeTo::create(0.1f, 253),
        }));
    }

    // Lift the jug: the standing jug gives way to the pouring one.
    if (jugState == 0 && hit(jugFront) && hand->getOpacity() == 253) {
        playSound("change_2.mp3");
        jugFront->setVisible(false);
        jugJuice->setVisible(false);
        jugBack->setVisible(false);
        pouringJug->setVisible(true);
        hand->setPosition(at(kHandAtGlass));
        pourTarget->setPosition(at(kPourTargetAtGlass));
        jugState = 1;
    }

    // Glass decorations, once the filled glass stands ready (252).
    for (int j = 0; j < 3; ++j) {
        if (!hit(glassButton[j]) || glass->getOpacity() != 252 || glassButton[j]->getOpacity() != 255) continue;
        playSound("button1.mp3");
        glassButton[j]->runAction(Sequence::create({
            squash(),
            CallFunc::create([this] { setParticle(1); }),
            CallFunc::create([this] { setRandom_Sound(); }),
            FadeTo::create(0.3f, 150),
        }));
        glassDeco[j]->runAction(Sequence::create({
            DelayTime::create(1.0f),
            Show::create(),
            ScaleTo::create(0.4f, 1.1f),
            DelayTime::create(0.2f),
            ScaleTo::create(0.4f, 1),
        }));
    }

    if (hit(juiceDone) && anyDimmed(glassButton, 3)) {
        playSound("sound 1.mp3");
        juicePanel->runAction(Sequence::create({
            ScaleTo::create(0.9f, 0),
            MoveTo::create(0.01f, at(-5000, 500)),
            CallFunc::create([this] { setParticle(2); }),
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
    if (fruitState == 1) {
        Sprite* f = fruit[fruitIndex - 1];
        f->setPosition(touchPoint);
        if (f->getBoundingBox().intersectsRect(jugFront->getBoundingBox()) && f->getRotation() == 0) {
            fruitState = 2;
            playSound("button.mp3");
            f->setOpacity(253);
            f->setRotation(1);
            f->stopAllActions();
            f->runAction(Sequence::create({
                Spawn::create({
                    ScaleTo::create(0.3f, 0.7f),
                    JumpTo::create(0.8f, at(314, 435), 80, 1),
                    RotateTo::create(0.5f, 720),
                }),
                CallFunc::create([this] { setAction_Obj(6); }),
            }));
        }
    }

    // The lifted jug pours as soon as it reaches the glass.
    if (jugState == 1) {
        pouringJug->setPosition(touchPoint);
        hand->setVisible(false);
        if (pouringJug->getBoundingBox().intersectsRect(pourTarget->getBoundingBox())) {
            playSound("brush1.mp3");
            pouringJug->setPosition(at(744, 549));
            // assets: 1..5
            pouringJug->runAction(Animate::create("jug_ani_%d.png", 1, 5, 0.3f));
            // assets: 1..4
            glass->runAction(Sequence::create({Show::create(), Animate::create("juice_glass_%d.png", 1, 4, 0.4f)}));
            auto leave = [](float time, const Vec2& to) {
                return Sequence::create({DelayTime::create(1.8f), MoveTo::create(time, to)});
            };
            pouringJug->runAction(leave(2.5f, at(3000, 744)));
            lid->runAction(leave(2.5f, at(-3000, 744)));
            motorBase->runAction(leave(0.9f, at(-3000, 744)));
            juiceSwitch->runAction(leave(2.5f, at(-3000, 744)));
            glass->runAction(Sequence::create({
                DelayTime::create(3.0f),
                MoveTo::create(0.8f, at(507, 430)),
                FadeTo::create(0.1f, 252),
            }));
            for (int j = 0; j < 3; ++j) {
                glassButton[j]->runAction(Sequence::create({
                    DelayTime::create(3.2f),
                    Show::create(),
                    DelayTime::create(kButtonExtraWait[j]),
                    EaseBackInOut::create(MoveTo::create(kButtonRiseTime[j],
                                                         at(kButtonRisen[j]))),
                }));
            }
            jugState = 2;
        }
    }
}

void restaurant_view::juiceEnded()
{
    // The jug let go before it reached the glass: it stands again and can be
    // lifted once more (the hand keeps its 253).
    if (jugState == 1) {
        jugState = 0;
        jugFront->setVisible(true);
        jugJuice->setVisible(true);
        jugBack->setVisible(true);
        pouringJug->setVisible(false);
        pointHand(hand, at(kHandAtGlass));
        pourTarget->setPosition(at(kPourTargetAtGlass));
    }

    // A fruit let go outside the jug springs home.
    if (fruitState == 1) {
        for (int i = 0; i < 3; ++i) {
            if (fruit[i]->getOpacity() != 254) continue;
            playSound("return_tool.mp3");
            fruit[i]->setOpacity(255);
            fruit[i]->runAction(EaseBackInOut::create(MoveTo::create(0.3f, at(kFruitHome[i]))));
        }
        pointHand(hand, at(kHandAtBasket));
        fruitState = 0;
    }
}

void restaurant_view::fruitLanded()
{
    const int before = fruitCount++;
    if (before != 2) {
        fruitState = 0;                     // the next fruit may be taken
        return;
    }
    // All three in: the lid goes back on, the hand taps towards the switch,
    // and the switch is armed 2 s later. fruitState stays 2.
    lid->runAction(lidFlight(at(kLidOnJug)));
    hand->setVisible(true);
    hand->setPosition(at(374.67f, 405.75f));
    hand->runAction(RepeatForever::create(Sequence::create({
        MoveTo::create(0.5f, at(372.33f, 380.63f)),
        MoveTo::create(0.5f, at(374.67f, 405.75f)),
    })));
    juiceSwitch->runAction(Sequence::create({
        DelayTime::create(2.0f),
        CallFunc::create([this] { setAction_Obj(7); }),
    }));
}

void restaurant_view::switchArmed(int mark)
{
    juiceSwitch->runAction(RepeatForever::create(Sequence::create({
        ScaleTo::create(0.4f, 1.1f),
        DelayTime::create(0.2f),
        ScaleTo::create(0.4f, 1),
    })));
    juiceSwitch->setOpacity(mark);
}
