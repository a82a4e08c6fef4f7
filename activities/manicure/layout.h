// Where things are on the hand-washing and nail-art screens, in design points
// (origin bottom left). The screens place their sprites by these, the tests
// aim at them and the asset generator sizes the pictures to fit them.
#pragma once

#include "frame/DesignPoint.h"

namespace manicure {

// --- the hand washing ------------------------------------------------------------

constexpr int kBubbleCount = 24; // the first half on the left hand, the rest on the right
constexpr int kBubblesPerHand = kBubbleCount / 2;
constexpr int kDropCount = 30;

constexpr DesignPoint kPlateAt{538, 379};
constexpr DesignPoint kHandsAt{523, 499};
// The dirt pictures are named for the kittens' hands, not for the screen's sides.
constexpr DesignPoint kRightHandDirtAt{753, 433}, kLeftHandDirtAt{300, 409};

// Where the tool whose turn it is rests, and where tools wait out of sight.
constexpr DesignPoint kTrayPoint{927, 171};
constexpr DesignPoint kParkPoint{927, -171};

constexpr DesignPoint kBubbleAt[kBubbleCount] = {
    // the hand on the screen's left
    {269, 296},
    {236, 371},
    {209, 455},
    {345, 314},
    {311, 388},
    {279, 475},
    {412, 366},
    {442, 430},
    {367, 447},
    {376, 499},
    {328, 521},
    {361, 377},
    // the hand on the screen's right
    {601, 436},
    {639, 490},
    {717, 544},
    {634, 383},
    {708, 440},
    {704, 332},
    {777, 303},
    {807, 370},
    {760, 411},
    {843, 473},
    {787, 502},
    {704, 404},
};
constexpr DesignPoint kDropAt[kDropCount] = {
    {225, 321}, {251, 372}, {202, 400}, {247, 431}, {256, 282}, {401, 349}, {366, 409}, {316, 488},
    {304, 421}, {324, 329}, {350, 522}, {454, 463}, {420, 404}, {385, 479}, {270, 475}, {693, 541},
    {653, 483}, {593, 470}, {627, 402}, {682, 433}, {744, 508}, {736, 441}, {649, 348}, {703, 337},
    {752, 371}, {781, 302}, {790, 406}, {808, 473}, {824, 349}, {845, 418},
};
constexpr DesignPoint kBubbleStart{189, 212};
constexpr DesignPoint kDropStart{200, 244};

// A hand counts as soaped when the soap covers one of its points.
constexpr DesignPoint kLeftHandPoints[] = {
    {169, 489}, {439, 350}, {262, 252}, {359, 538}, {213, 347}, {432, 487}, {193, 414},
};
constexpr DesignPoint kRightHandPoints[] = {
    {714, 570}, {782, 266}, {879, 483}, {551, 432}, {640, 517}, {831, 390}, {785, 513}, {700, 382},
};

// The invisible working areas of the shower and the towel start here.
constexpr DesignPoint kProbeStart{100, 244};
// The spray waits off the screen while the shower is not in use.
constexpr DesignPoint kSprayStart{1200, 410.17f};
constexpr DesignPoint kSprayAway{306.13f, -175.55f};

constexpr DesignPoint kNextAt{965, 556}, kNextStart{1200, 556};
constexpr DesignPoint kHandWashingLevelAt{51, 549}, kHandWashingShareAt{51, 425};
constexpr DesignPoint kFinishBurstAt{473, 393}; // on both screens

// --- the nail art -------------------------------------------------------------------

constexpr int kNailCount = 4;
constexpr int kCategoryCount = 4;
constexpr int kPlaces = 5; // items on a panel page

constexpr DesignPoint kNailHandAt{240, 476};
// Tips of the overgrown nails, top finger first, and the filed nails under
// them. The meshes are listed in their own order: mesh 2 lies under tip 3 and
// mesh 3 under tip 2.
constexpr DesignPoint kLongNails[kNailCount] = {{536, 339}, {486, 259}, {396, 188}, {291, 162}};
constexpr DesignPoint kMeshes[kNailCount] = {{529, 352}, {374, 211}, {466, 282}, {280, 178}};
constexpr DesignPoint kSparkles[kNailCount] = {{528, 351}, {373, 213}, {463, 281}, {279, 178}};

constexpr DesignPoint kCutterRest{694, 234};
constexpr DesignPoint kCutterAway{1200, 234};
constexpr DesignPoint kFileArrival{712, 212};
constexpr DesignPoint kFileAway{1200, 212};
// The tools' working areas, from the tool's centre, in scene units.
constexpr DesignPoint kCutterProbeOffset{-60, 25};
constexpr DesignPoint kFileProbeOffset{-90, 40};

constexpr DesignPoint kPanelIn{888, 384}, kPanelStart{1200, 384};
constexpr DesignPoint kNextShown{884, 67}, kNextAway{1200, 67};
constexpr DesignPoint kPrevShown{883, 562}, kPrevAway{1200, 562};
constexpr DesignPoint kParking{1200, 479}; // items and badges not on the page
constexpr DesignPoint kItemStart{1200, 234};
constexpr DesignPoint kNailArtLevelAt{53, 530}, kNailArtShareAt{53, 417};

// The category's own places, by category number - 1: colour, pattern,
// decoration, clip-art.
constexpr DesignPoint kOverlayAt[kCategoryCount] = {{404, 264}, {404, 264}, {239, 478}, {404, 264}};
constexpr DesignPoint kIconAt[kCategoryCount] = {{973, 499}, {970, 378}, {959, 273}, {969, 133}};
// Where the items of a page stand, page 1 then page 2.
constexpr DesignPoint kItemPlaces[kCategoryCount][2][kPlaces] = {
    {{{885, 498}, {884, 408}, {884, 316}, {887, 225}, {887, 132}},
     {{885, 498}, {884, 408}, {884, 316}, {887, 225}, {887, 132}}},
    {{{884, 490}, {881, 409}, {882, 323}, {883, 234}, {883, 144}},
     {{884, 490}, {881, 409}, {882, 323}, {883, 234}, {883, 144}}},
    {{{878, 503}, {887, 402}, {879, 328}, {883, 229}, {889, 130}},
     {{878, 503}, {879, 411}, {887, 320}, {883, 229}, {889, 130}}},
    {{{886, 497}, {885, 415}, {882, 322}, {883, 227}, {885, 138}},
     {{886, 499}, {887, 415}, {888, 320}, {883, 227}, {885, 138}}},
};
// The video badges, the same places in every category.
constexpr DesignPoint kBadgePlaces[5] = {
    {886, 497}, {882, 322}, {885, 138}, {887, 415}, {883, 227},
};

} // namespace manicure
