// The spa's scene: what is on screen when it opens, the foam bubbles and water
// drops with their pulses, the rewards and the tool call-backs.
#include "activities/spa/Spa_View.h"
#include "activities/spa/SpaActions.h"

#include "engine/action/Action.h"
#include "engine/audio/Audio.h"

using eng::Vec2;
using namespace spa_actions;

namespace {

// Foam bubbles over the kitten's face: each swells and settles forever.
struct BubblePulse {
    Point pos;
    float up, wait, down;
};
static constexpr BubblePulse kBubbleTable[Spa_View::kBubbles] = {
    {{389, 535}, 1.2f, 0.7f, 0.97f},  {{487, 529}, 1.1f, 0.5f, 0.95f},
    {{571, 524}, 1.05f, 0.9f, 0.98f}, {{475, 452}, 1.1f, 0.5f, 0.96f},
    {{484, 365}, 0.98f, 0.5f, 1.0f},  {{391, 358}, 1.2f, 0.7f, 0.97f},
    {{328, 437}, 1.05f, 0.5f, 0.95f}, {{570, 369}, 1.2f, 0.9f, 0.98f},
    {{627, 440}, 1.05f, 0.5f, 0.95f}, {{333, 504}, 0.96f, 0.5f, 1.0f},
};

// Water drops left on the face by the shower.
static constexpr Point kDropTable[Spa_View::kDrops] = {
    {328, 481}, {354, 382}, {400, 366}, {444, 343}, {514, 339},
    {348, 529}, {384, 570}, {439, 561}, {481, 551}, {474, 466},
    {542, 557}, {612, 506}, {611, 405}, {554, 356}, {502, 491},
};

// The four drop pulses; drop i takes pulse (i - 1) mod 5 of A, B, C, D, A.
struct DropPulse {
    float first, firstTime, wait, second, secondTime;
};
static constexpr DropPulse kDropPulses[5] = {
    {0.7f, 0.5f, 0.3f, 0.9f, 0.5f},    // A
    {0.9f, 0.4f, 0.25f, 0.8f, 0.5f},   // B
    {0.85f, 0.7f, 0.5f, 0.9f, 0.5f},   // C
    {0.7f, 0.5f, 0.3f, 0.85f, 0.5f},   // D
    {0.7f, 0.5f, 0.3f, 0.9f, 0.5f},    // A again
};

} // namespace

bool Spa_View::init()
{
    if (!initFrame("Spa_View", "spa_bg.png")) return false;

    kitty = addSprite("spa_kitty_1.png", Vec2(569, 358));
    tray = addSprite("tool_tray.png", Vec2(-162, 187));

    for (eng::Sprite*& drop : drops) {
        drop = addSprite("waterDrop.png", Vec2(200, 244));
        drop->setFlippedY(true);
        drop->setScale(0.8f);
        drop->setOpacity(0);
    }
    setAction_waterDrop();

    for (eng::Sprite*& bubble : bubbles) {
        bubble = addSprite("bubble.png", Vec2(189, 212));
        bubble->setOpacity(0);
    }
    setAction_bubble();

    // The tray and the soap slide in together as the screen opens.
    soap = addSprite("shop.png", Vec2(-189, 212));
    tray->runAction(moveTo(0.5f, scaled(Vec2(162, 187))));
    soap->runAction(moveTo(0.5f, scaled(Vec2(189, 212))));

    addTools();
    startBlink();
    registerTouch(true);
    return true;
}

void Spa_View::addTools()
{
    showerOnTray = addSprite("shower_on_tray.png", Vec2(-189, 212));
    showerOnTray->setFlippedX(true);
    showerInUse = addSprite("shower_use.png", Vec2(-195, 244), 2);
    showerProbe = addSprite("bubble.png", Vec2(100, 244), 2);
    showerProbe->setOpacity(0);
    showerProbe->setScale(0.5f);

    towelOnTray = addSprite("towel_use.png", Vec2(-173, 210));
    towelOnTray->setScale(0.5f);
    towelInUse = addSprite("towel_use.png", Vec2(-189, 212));
    towelProbe = addSprite("bubble.png", Vec2(100, 244), 2);
    towelProbe->setOpacity(0);
    towelProbe->setScale(0.5f);

    table = addSprite("spa_bg_table.png", Vec2(513, -98));
    bowl = addSprite("bowl_back.png", Vec2(1200, 148));
    bowlPowder = addSprite("bowl_in_powder.png", Vec2(507, 105), 1);
    bowlPowder->setOpacity(0);
    bowlLiquid = addSprite("bowl_in_liquide.png", Vec2(504, 104), 1);
    bowlLiquid->setOpacity(0);
    // The bowl's front rim covers what is poured into the bowl, wherever it goes.
    bowlFront = addSprite("bowl_front.png", Vec2(150, 112), 0, bowl);
    bowlFront->setGlobalZOrder(bowl->getGlobalZOrder() + 1);

    handPointer = addSprite("hand.png", Vec2(509, 300));
    handPointer->setRotation(-90);
    handPointer->setVisible(false);

    powderJar = addSprite("facial_powder_on_table.png", Vec2(1200, 148), 1);
    liquidBottle = addSprite("facial_liquide_bottel_on_table.png", Vec2(1200, 99), 1);
    mixBrush = addSprite("bowl_brush.png", Vec2(1200, 99), 1);
    mixedPaste = addSprite("bowl_in_powder_mix.png", Vec2(148, 113), 1, bowl);
    mixedPaste->setOpacity(0);

    faceMask = addSprite("kitty_face_mask.png", Vec2(567, 358), 1);
    faceMask->setOpacity(0);
    maskBrush = addSprite("use_brush.png", Vec2(1200, 106), 1);

    leftEyeTarget = addSprite("kitty_face_cucumber.png", Vec2(409, 438), 1);
    leftEyeTarget->setOpacity(0);
    rightEyeTarget = addSprite("kitty_face_cucumber.png", Vec2(581, 438), 1);
    rightEyeTarget->setOpacity(0);
    rightEyeTarget->setScale(1.05f);
    leftSlice = addSprite("kitty_face_cucumber.png", Vec2(1200, 102), 1);
    rightSlice = addSprite("kitty_face_cucumber.png", Vec2(1200, 94), 1);

    sponge = addSprite("sponge_use.png", Vec2(-195, 244), 1);
    addHud(Vec2(955, 530), Vec2(958, 417), 1);

    spray = addParticles("Shawer_Particles.plist", Vec2(1200, 410.17f), 5);
    spray->setVisible(false);
}

void Spa_View::startBlink()
{
    // Eyes shut for half a second, open for half a second, after a short pause.
    auto* blink = eng::Animate::create(std::vector<std::string>{"spa_kitty_2.png", "spa_kitty_1.png"}, 0.5f);
    kitty->runAction(eng::RepeatForever::create(seq({wait(0.3f), blink})));
}

void Spa_View::setAction_bubble()
{
    for (int k = 0; k < kBubbles; ++k) {
        const BubblePulse& p = kBubbleTable[k];
        bubbles[k]->runAction(eng::RepeatForever::create(seq({
            eng::ScaleTo::create(0.9f, p.up), wait(p.wait), eng::ScaleTo::create(0.9f, p.down)})));
        bubbles[k]->setPosition(place(p.pos));
    }
}

void Spa_View::setAction_waterDrop()
{
    for (int i = 0; i < kDrops; ++i) {
        const DropPulse& p = kDropPulses[i % 5];
        drops[i]->setPosition(place(kDropTable[i]));
        drops[i]->runAction(eng::RepeatForever::create(seq({
            eng::ScaleTo::create(p.firstTime, p.first), wait(p.wait),
            eng::ScaleTo::create(p.secondTime, p.second)})));
    }
}

void Spa_View::setParticles(int kind)
{
    if (kind == 1)
        flowerBurst = addParticles("flower_right.plist", Vec2(469, 444), 10);
    else if (kind == 3)
        confettiBurst = addParticles("confetti_1.plist", Vec2(484, 759), 10);
    playSound("Change_Sound.mp3");
}

void Spa_View::set_Sound(int n)
{
    if (n == 1)
        playSound("tray_hand_out.mp3");
    else if (n == 3)
        playSound("kids_arrive.mp3");
}

void Spa_View::setAction_tools(int step)
{
    switch (step) {
    case 1:   // the shower is put back on the tray
        showerInUse->setVisible(false);
        showerOnTray->setPosition(scaled(Vec2(189, 212)));
        showerInUse->setPosition(scaled(Vec2(-195, 244)));
        showerOnTray->setVisible(true);
        break;
    case 2:   // the towel is folded back onto the tray
        towelInUse->setVisible(false);
        towelInUse->setPosition(scaled(Vec2(-173, 210)));
        towelOnTray->setPosition(scaled(Vec2(173, 210)));
        towelOnTray->setVisible(true);
        break;
    case 3:   // the cucumber slices come onto the table
        leftSlice->runAction(moveTo(0.8f, scaled(Vec2(424, 102))));
        rightSlice->runAction(moveTo(0.8f, scaled(Vec2(589, 94))));
        break;
    case 4:
        leftSlice->setVisible(false);
        rightSlice->setVisible(false);
        break;
    case 5:   // the table goes, the shower comes back for the mask, the drops wait unseen
        table->runAction(moveTo(0.8f, scaled(Vec2(513, -98))));
        showerOnTray->runAction(seq({wait(1.2f), moveTo(1, scaled(Vec2(189, 212)))}));
        tray->runAction(seq({wait(1.2f), moveTo(1, scaled(Vec2(162, 187)))}));
        for (eng::Sprite* drop : drops) {
            drop->setScale(1.0f);
            drop->setOpacity(0);
        }
        break;
    default:
        break;
    }
}
