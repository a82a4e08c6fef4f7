// Where things are in the dress-up wardrobe, in design points (origin bottom
// left). The screen places its sprites by these, the tests aim at them and
// the asset generator sizes the pictures to fit them.
#pragma once

#include "frame/DesignPoint.h"

namespace dressup {

constexpr int kCategories = 5; // dress, hat, goggles, tail bow, shoes
constexpr int kPlaces = 5;     // thumbnails the panel shows at once

constexpr DesignPoint kKittyAt{569, 358};
constexpr DesignPoint kShadowAt{564, 366};
// What the kitten wears, by category: each picture is placed so the item sits
// where it belongs on the kitten.
constexpr DesignPoint kWornAt[kCategories] = {{572, 360}, {573, 368}, {568, 362}, {566, 355}, {568, 357}};

// The panel on the left, its category icons and its column of places; both
// pages of a category use the same places.
constexpr DesignPoint kPanelIn{160, 384}, kPanelOut{-500, 384};
constexpr DesignPoint kIconAt[kCategories] = {{134, 503}, {136, 416}, {134, 320}, {134, 232}, {132, 134}};
constexpr DesignPoint kPlacePoints[kPlaces] = {{49, 476}, {49, 395}, {46, 312}, {49, 232}, {49, 156}};
constexpr DesignPoint kNextIn{43, 69}, kNextOut{-43, 69};
constexpr DesignPoint kPrevIn{43, 553}, kPrevOut{-43, 553};

// Thumbnails wait at the screen's origin and badges over the kitten until the
// first page reset puts them at the left edge.
constexpr DesignPoint kThumbStart{0, 0};
constexpr DesignPoint kBadgeStart{566, 355};
constexpr DesignPoint kSparkleAt{489, 337};
constexpr DesignPoint kLevelButtonAt{941, 533}, kShareButtonAt{940, 421};

} // namespace dressup
