// Where things are on the facial spa, in design points (origin bottom left).
// The screen places its sprites by these, the tests aim at them and the asset
// generator sizes the pictures to fit them.
#pragma once

#include "frame/DesignPoint.h"
#include "frame/NumberedAssets.h"

namespace spa {

constexpr int kBubbles = 10;
constexpr int kDrops = 15;

// --- the kitten ----------------------------------------------------------------
constexpr DesignPoint kKittyAt{569, 358};
constexpr DesignPoint kMaskAt{567, 358};
// The middle of the kitten's head, halfway between the two eyes.
constexpr DesignPoint kHeadAt{495, 421};
constexpr DesignPoint kLeftEyeAt{409, 438}, kRightEyeAt{581, 438};

// The foam the soap raises on the face.
constexpr DesignPoint kBubbleAt[kBubbles] = {
    {389, 535}, {487, 529}, {571, 524}, {475, 452}, {484, 365},
    {391, 358}, {328, 437}, {570, 369}, {627, 440}, {333, 504},
};
// The water drops the shower leaves on the face.
constexpr DesignPoint kDropAt[kDrops] = {
    {328, 481}, {354, 382}, {400, 366}, {444, 343}, {514, 339}, {348, 529}, {384, 570}, {439, 561},
    {481, 551}, {474, 466}, {542, 557}, {612, 506}, {611, 405}, {554, 356}, {502, 491},
};
// The soap foams while its box covers one of these points of the face.
constexpr DesignPoint kFacePoints[] = {
    {383, 584}, {475, 322}, {617, 503}, {320, 410}, {474, 327}, {469, 559}, {469, 372}, {470, 544},
};
// Where bubbles and drops wait, unseen, before they are put on the face.
constexpr DesignPoint kBubbleStart{189, 212};
constexpr DesignPoint kDropStart{200, 244};

// --- the tray and its tools, on the left -----------------------------------------
constexpr DesignPoint kTrayIn{162, 187}, kTrayOut{-162, 187};
constexpr DesignPoint kSoapHome{189, 212}, kSoapOut{-189, 212};
constexpr DesignPoint kShowerTrayHome{189, 212}, kShowerTrayOut{-189, 212};
// The shower in the hand starts here; off the screen it waits at kShowerAway.
constexpr DesignPoint kShowerHome{195, 244}, kShowerAway{-195, 244};
constexpr DesignPoint kTowelHome{173, 210}, kTowelOut{-173, 210};
constexpr DesignPoint kTowelInUseStart{-189, 212};
constexpr DesignPoint kSpongeHome{150, 244}, kSpongeGone{-150, 244}, kSpongeStart{-195, 244};
// The invisible working areas of the shower and the towel start here.
constexpr DesignPoint kProbeStart{100, 244};
// The spray waits off the screen while the shower is not in use.
constexpr DesignPoint kSprayStart{1200, 410.17f};
constexpr DesignPoint kSprayParked{306.13f, -175.55f};

// --- the table and what comes onto it, from the right -------------------------------
constexpr DesignPoint kTableUp{513, 98}, kTableDown{513, -98};
constexpr DesignPoint kBowlHome{515, 106}, kBowlGone{-515, 106}, kBowlStart{1200, 148};
// In the bowl's own picture: what is poured in, and its front rim.
constexpr DesignPoint kBowlPowderAt{507, 105}, kBowlLiquidAt{504, 104};
constexpr DesignPoint kBowlFrontInBowl{150, 112}, kPasteInBowl{148, 113};
// Points inside the bowl the mixing brush stirs at.
constexpr DesignPoint kBowlPoints[] = {
    {500, 118}, {501, 205}, {398, 146}, {505, 151}, {604, 152},
};
// The hand pointing at where the jar and the bottle pour.
constexpr DesignPoint kHandPointerAt{509, 300};
constexpr DesignPoint kPourPlace{640, 279};
constexpr DesignPoint kJarHome{790, 148}, kJarLifted{790, 200}, kVesselGone{1200, 148};
constexpr DesignPoint kJarStart{1200, 148}, kBottleStart{1200, 99};
constexpr DesignPoint kMixBrushHome{730, 144}, kMixBrushGone{1200, 156}, kMixBrushStart{1200, 99};
constexpr DesignPoint kMaskBrushHome{744, 156}, kMaskBrushGone{1200, 156}, kMaskBrushStart{1200, 106};
constexpr DesignPoint kLeftSliceHome{424, 102}, kRightSliceHome{589, 94};
constexpr DesignPoint kLeftSliceStart{1200, 102}, kRightSliceStart{1200, 94};

// --- the buttons and the rewards --------------------------------------------------------
constexpr DesignPoint kLevelButtonAt{955, 530}, kShareButtonAt{958, 417};
constexpr DesignPoint kFlowersAt{469, 444};
constexpr DesignPoint kConfettiAt{484, 759};

// --- the pours: the frames the powder jar and the liquid bottle play over the bowl
constexpr NumberedAssets kPowderPourFrames{"facial_powder_animation_%d.png", 1, 3};
constexpr NumberedAssets kLiquidPourFrames{"facial_liquide_animation_%d.png", 1, 3};

} // namespace spa
