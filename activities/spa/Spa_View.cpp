// The spa's scene: what is on screen when it opens, the foam bubbles and water
// drops with their pulses, the rewards and the tool call-backs.
#include "activities/spa/Spa_View.h"

#include "frame/Actions.h"

using namespace act;
using namespace spa;

namespace {

// How each foam bubble swells and settles, forever, in the order of kBubbleAt.
struct BubblePulse {
    // The scales up and down are each given 0.9 s by setAction_bubble, with wait as the pause in
    // seconds. In a row such as {0.98, 0.5, 1.0} up is below down, so that bubble shrinks first.
    float up, wait, down;
};
constexpr BubblePulse kBubblePulses[kBubbles] = {
    {1.2f, 0.7f, 0.97f}, {1.1f, 0.5f, 0.95f},  {1.05f, 0.9f, 0.98f}, {1.1f, 0.5f, 0.96f},  {0.98f, 0.5f, 1.0f},
    {1.2f, 0.7f, 0.97f}, {1.05f, 0.5f, 0.95f}, {1.2f, 0.9f, 0.98f},  {1.05f, 0.5f, 0.95f}, {0.96f, 0.5f, 1.0f},
};

} // namespace

bool Spa_View::init()
{
    if (!initFrame("Spa_View", "spa_bg.png")) return false;

    kitty = addSprite("spa_kitty_1.png", vec(kKittyAt));
    tray = addSprite("tool_tray.png", vec(kTrayOut));

    washing::addWaterDrops(*this, drops, kDrops, kDropStart);
    setAction_waterDrop();

    // Taken by reference so that each new sprite is stored in the member array, which
    // setAction_bubble walks below.
    for (eng::Sprite*& bubble : bubbles) {
        bubble = addSprite("bubble.png", vec(kBubbleStart));
        bubble->setOpacity(0);
    }
    setAction_bubble();

    // The tray and the soap slide in together as the screen opens.
    soap = addSprite("shop.png", vec(kSoapOut));
    tray->runAction(moveTo(0.5f, place(kTrayIn)));
    soap->runAction(moveTo(0.5f, place(kSoapHome)));

    addTools();
    startBlink();
    // Comes after addTools because the touch handlers use the tool sprites directly.
    registerTouch(true);
    return true;
}

void Spa_View::addTools()
{
    shower.onTray = addSprite("shower_on_tray.png", vec(kShowerTrayOut));
    shower.onTray->setFlippedX(true);
    shower.inHand = addSprite("shower_use.png", vec(kShowerAway), 2);
    shower.probe = addToolProbe(*this, kProbeStart);

    towel.onTray = addSprite("towel_use.png", vec(kTowelOut));
    towel.onTray->setScale(0.5f);
    towel.inHand = addSprite("towel_use.png", vec(kTowelInUseStart));
    towel.probe = addToolProbe(*this, kProbeStart);

    table = addSprite("spa_bg_table.png", vec(kTableDown));
    bowl = addSprite("bowl_back.png", vec(kBowlStart));
    // Powder and liquid opacities double as the mixing progress. From 255, each move over the bowl
    // takes off 3, since 252.45 is cut to 252. After 69 moves the liquid is at 48, below 50, and
    // the next move calls finishMixing.
    bowlPowder = addSprite("bowl_in_powder.png", vec(kBowlPowderAt), 1);
    bowlPowder->setOpacity(0);
    bowlLiquid = addSprite("bowl_in_liquide.png", vec(kBowlLiquidAt), 1);
    bowlLiquid->setOpacity(0);
    // The bowl's front rim covers what is poured into the bowl, wherever it goes.
    bowlFront = addSprite("bowl_front.png", vec(kBowlFrontInBowl), 0, bowl);
    bowlFront->setGlobalZOrder(bowl->getGlobalZOrder() + 1);

    // Even while hidden, this sprite's box is the target that the jar and the bottle must touch to
    // pour.
    handPointer = addSprite("hand.png", vec(kHandPointerAt));
    handPointer->setRotation(-90);
    handPointer->setVisible(false);

    powderJar = addSprite("facial_powder_on_table.png", vec(kJarStart), 1);
    liquidBottle = addSprite("facial_liquide_bottel_on_table.png", vec(kBottleStart), 1);
    mixBrush = addSprite("bowl_brush.png", vec(kMixBrushStart), 1);
    // As a child of the bowl, the paste leaves with it in finishMixing; powder and liquid are not
    // children and are faded out there instead.
    mixedPaste = addSprite("bowl_in_powder_mix.png", vec(kPasteInBowl), 1, bowl);
    mixedPaste->setOpacity(0);

    // Opacity counts the brushing: 2 per move, so 126 moves reach 252 and the next one finishes.
    // Washed back to 0, the mask still lends its box to the sponge as the area to rub.
    faceMask = addSprite("kitty_face_mask.png", vec(kMaskAt), 1);
    faceMask->setOpacity(0);
    maskBrush = addSprite("use_brush.png", vec(kMaskBrushStart), 1);

    // The eye targets stay transparent; placeSlice needs only their boxes and positions.
    leftEyeTarget = addSprite("kitty_face_cucumber.png", vec(kLeftEyeAt), 1);
    leftEyeTarget->setOpacity(0);
    rightEyeTarget = addSprite("kitty_face_cucumber.png", vec(kRightEyeAt), 1);
    rightEyeTarget->setOpacity(0);
    rightEyeTarget->setScale(1.05f);
    leftSlice = addSprite("kitty_face_cucumber.png", vec(kLeftSliceStart), 1);
    rightSlice = addSprite("kitty_face_cucumber.png", vec(kRightSliceStart), 1);

    sponge = addSprite("sponge_use.png", vec(kSpongeStart), 1);
    addHud(vec(kLevelButtonAt), vec(kShareButtonAt), 1);

    shower.spray = addParticles("Shawer_Particles.plist", vec(kSprayStart), 5);
    shower.spray->setVisible(false);
}

void Spa_View::startBlink()
{
    // Eyes shut for half a second, open for half a second, after a short pause.
    auto* blink = eng::Animate::create(std::vector<std::string>{"spa_kitty_2.png", "spa_kitty_1.png"}, 0.5f);
    kitty->runAction(forever(seq({wait(0.3f), blink})));
}

// Needs the bubbles created first. A second call would add another endless pulse to each one.
void Spa_View::setAction_bubble()
{
    for (int k = 0; k < kBubbles; ++k) {
        const BubblePulse& p = kBubblePulses[k];
        bubbles[k]->runAction(forever(pulse(p.up, 0.9f, p.wait, p.down, 0.9f)));
        bubbles[k]->setPosition(place(kBubbleAt[k]));
    }
}

void Spa_View::setAction_waterDrop() { washing::startDropPulses(*this, drops, kDropAt, kDrops); }

void Spa_View::setParticles(int kind)
{
    if (kind == kFlowers) flowerBurst = addParticles("flower_right.plist", vec(kFlowersAt), 10);
    else if (kind == kConfetti) confettiBurst = addParticles("confetti_1.plist", vec(kConfettiAt), 10);
    // Played for any kind, even one that shows no burst.
    playSound("Change_Sound.mp3");
}

void Spa_View::set_Sound(int n)
{
    if (n == kTrayHandSound) playSound("tray_hand_out.mp3");
    else if (n == kClosingCheer) playSound("kids_arrive.mp3");
}

void Spa_View::setAction_tools(int step)
{
    switch (step) {
    case kShowerBackOnTray:
        shower.putBack(kShowerTrayHome, kShowerAway);
        break;
    case kTowelBackOnTray: // folded back onto the tray
        towel.putBack(kTowelHome, kTowelOut);
        break;
    case kSlicesOntoTable:
        leftSlice->runAction(moveTo(0.8f, place(kLeftSliceHome)));
        rightSlice->runAction(moveTo(0.8f, place(kRightSliceHome)));
        break;
    case kSlicesOff:
        // Hidden, not removed: the slice placed second still runs the rest of startCucumberTimer's
        // sequence, which ends in kShowerBackForTheMask.
        leftSlice->setVisible(false);
        rightSlice->setVisible(false);
        break;
    case kShowerBackForTheMask:
        table->runAction(moveTo(0.8f, place(kTableDown)));
        // Same delay and duration as the tray below, so both arrive together.
        shower.onTray->runAction(seq({wait(1.2f), moveTo(1, place(kShowerTrayHome))}));
        tray->runAction(seq({wait(1.2f), moveTo(1, place(kTrayIn))}));
        // The turn must stay at kDealtWith, which the second drying counts as wet. Opacity
        // restarts at 0 because the mask wash raises it by 3 per move while the mask loses 3.
        for (eng::Sprite* drop : drops) {
            drop->setScale(1.0f);
            drop->setOpacity(0);
        }
        break;
    default:
        break;
    }
}
