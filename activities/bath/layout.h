// Where things are on the bath and hair-drying screens, in design points
// (origin bottom left). The screens place their sprites by these, the tests
// aim at them and the asset generator sizes the pictures to fit them.
#pragma once

#include "frame/DesignPoint.h"

namespace bath {

constexpr int kBubbles = 10;
constexpr int kDrops = 12;

// --- the tub and the kitten in it ------------------------------------------------
constexpr DesignPoint kTubBackAt{520, 246};
constexpr DesignPoint kTubTopAt{520, 255};
constexpr DesignPoint kKittenAt{563, 415};
// Both water layers grow from the tub floor; the shampoo's foam sits there too.
constexpr DesignPoint kWaterAt{664, 178};
constexpr DesignPoint kTapAt{723, 309};
constexpr DesignPoint kTapWaterAt{696, 295};
constexpr DesignPoint kSplashAt{557, 381}, kSplashGone{557, -500};
constexpr DesignPoint kHandPointerAt{755, 412}, kHandPointerGone{1200, 412};
constexpr DesignPoint kToyAt{287, 365};

// The foam on the kitten's head; the bubbles never pulse.
constexpr DesignPoint kBubbleAt[kBubbles] = {
    {436, 407}, {353, 427}, {332, 517}, {400, 575}, {470, 575},
    {482, 480}, {538, 405}, {625, 455}, {600, 553}, {523, 590},
};

// The drops the shower leaves, each with the pulse picked by its place in the list.
constexpr DesignPoint kDropAt[kDrops] = {
    {381, 586}, {435, 593}, {479, 568}, {493, 512}, {530, 587}, {353, 510},
    {393, 435}, {432, 415}, {464, 478}, {538, 428}, {592, 451}, {609, 514},
};
constexpr DesignPoint kDropStart{200, 244};

// The soap counts as on the kitten while its box covers one of these.
constexpr DesignPoint kSoapTargets[8] = {
    {395, 607}, {565, 401}, {602, 558}, {361, 438}, {365, 547}, {381, 438}, {474, 565}, {491, 459},
};

// --- the tray and its tools, on the left --------------------------------------------
// The tray stops a little further in or out for some of the tools it brings
// or takes away: it brings the bottle and the towel to kTrayIn, the soap and
// the shower to kTrayInForSoap.
constexpr DesignPoint kTrayOut{-165, 103};
constexpr DesignPoint kTrayIn{125, 103}, kTrayInForSoap{130, 103};
constexpr DesignPoint kTrayBackOut{-160, 103}, kTrayHigherOut{-162, 187};
constexpr DesignPoint kBottleRest{130, 169}, kBottleOut{-130, 169};
constexpr DesignPoint kBottleOverTub{566, 352};
constexpr DesignPoint kSoapRest{136, 134}, kSoapOut{-136, 134};
constexpr DesignPoint kShowerRest{152, 126}, kShowerOut{-152, 126};
constexpr DesignPoint kTowelRest{146, 132}, kTowelOut{-146, 132};
// The invisible working areas of the shower and the towel start here.
constexpr DesignPoint kProbeStart{100, 244};
// The spray waits off the screen while the shower is not in use.
constexpr DesignPoint kSprayStart{-1500, 410.17f}, kSprayLetGo{-1200, 175.55f};
constexpr DesignPoint kSprayParked{306.13f, -175.55f};

// --- the rewards and the buttons --------------------------------------------------------
constexpr DesignPoint kPourDropsAt{493, 369};
constexpr DesignPoint kTubFoamAt{499, 305}, kTubFoamGone{2000, 305};
constexpr DesignPoint kFaceFoamAt{472, 499}, kFaceFoamGone{1200, 500};
constexpr DesignPoint kSparklesAt{395, 316};
constexpr DesignPoint kNextAt{965, 556}, kNextStart{1200, 556};
constexpr DesignPoint kLevelButtonAt{51, 549}, kShareButtonAt{51, 425};

// --- the hair-drying screen ------------------------------------------------------------
constexpr DesignPoint kWalkStart{1200, 415};
// The kitten's walk from the right edge to its place in front of the mirror.
struct WalkStep {
    DesignPoint to;
    float seconds;
};
constexpr WalkStep kWalk[5] = {
    {{952, 281}, 0.9f}, {{738, 353}, 0.4f}, {{655, 306}, 0.5f}, {{550, 393}, 0.7f}, {{409, 312}, 0.9f},
};
constexpr DesignPoint kDryerRest{792, 233}, kDryerOut{792, -233};
constexpr DesignPoint kDryerAirStart{792, -1200};
constexpr DesignPoint kBrushStart{772, -224};
constexpr DesignPoint kBrushArrive{772, 224};
constexpr DesignPoint kBrushReturn{792, 233}; // a released brush goes where the dryer rested
constexpr DesignPoint kHairAt{421.31f, 285.86f};
constexpr DesignPoint kToolProbeOffset{-80, 80}; // the dryer's and the brush's working area
constexpr DesignPoint kProbeParked{500, -1200};
// Offset from the held dryer to its air (scene units).
constexpr DesignPoint kAirOffset{-135, 60};

} // namespace bath
