// Where things are on the bath screen: design points (origin bottom left),
// kept apart from the screen so the game tests can aim at the same places.
#pragma once

#include "app/DesignPoint.h"

namespace bath {

constexpr int kBubbles = 10;
constexpr int kDrops = 12;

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

// The soap counts as on the kitten while its box covers one of these.
constexpr DesignPoint kSoapTargets[8] = {
    {395, 607}, {565, 401}, {602, 558}, {361, 438}, {365, 547}, {381, 438}, {474, 565}, {491, 459},
};

// Tools and where they rest.
constexpr DesignPoint kTapAt{723, 309};
constexpr DesignPoint kBottleRest{130, 169};
constexpr DesignPoint kSoapRest{136, 134};
constexpr DesignPoint kShowerRest{152, 126};
constexpr DesignPoint kTowelRest{146, 132};
constexpr DesignPoint kNextAt{965, 556};

// The shower's working area sits up and to the left of the held shower.
constexpr DesignPoint kShowerProbeOffset{-30, 30};

// The hair-drying screen.
constexpr DesignPoint kDryerRest{792, 233};
constexpr DesignPoint kBrushArrive{772, 224};
constexpr DesignPoint kBrushReturn{792, 233};     // a released brush goes where the dryer rested
constexpr DesignPoint kHairAt{421.31f, 285.86f};
constexpr DesignPoint kToolProbeOffset{-80, 80};  // the dryer's and the brush's working area

} // namespace bath
