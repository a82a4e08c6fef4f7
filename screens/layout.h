// Where things are on the shell screens (the loading card, the title, the
// activity chooser and the exit popup), in design points (origin bottom
// left). The screens place their sprites by these and the tests aim at them.
#pragma once

#include "frame/DesignPoint.h"

namespace shell {

// --- the loading card -------------------------------------------------------------
namespace loading {
constexpr DesignPoint kTitleFreeAt{526.98f, 626.60f}, kTitleFastAt{535.96f, 514.79f};
constexpr DesignPoint kMascotStart{-500, 177.34f}, kMascotAt{492.03f, 177.34f};
constexpr DesignPoint kPlayBackdropAt{526.98f, 76.51f};
constexpr DesignPoint kPlayStart{-150, 74.51f}, kPlayAt{513, 74.51f};
constexpr DesignPoint kMoreBackdropStart{1300, 187.32f}, kMoreBackdropAt{910.35f, 187.32f};
constexpr DesignPoint kMoreStart{1300, 186.33f}, kMoreAt{915.34f, 186.33f};
constexpr DesignPoint kWalkerStart{463.08f, 280.17f}, kWalkerAt{166.57f, 81.50f}, kWalkerGone{1300, 148.39f};
constexpr DesignPoint kWalkerStep{30, 0}; // the walker and the Play button it pulls, each step
} // namespace loading

// --- the title screen -------------------------------------------------------------
namespace title {
constexpr DesignPoint kGrayChairAt{720, 322.10f}, kGrayKittyAt{680, 443};
constexpr DesignPoint kOrangeChairAt{336, 340}, kOrangeKittyAt{365, 446};
constexpr DesignPoint kTableAt{512, 247};
constexpr DesignPoint kTitleAt{518, 262};
constexpr DesignPoint kPlayStart{522, -125}, kPlayAt{522, 125};
constexpr DesignPoint kShareAt{301.89f, 357.33f};
constexpr DesignPoint kAmbientAt{515, 385}, kPlayBurstAt{522, 138};
} // namespace title

// --- the activity chooser: three pages side by side ------------------------------
namespace level {
constexpr DesignPoint kPageShown{0, 0}, kPageLeft{-1024, 0}, kPageRight{1024, 0};
constexpr DesignPoint kPageBackgroundAt{512, 384};
// Each activity's picture on its page, and where its tap burst shows.
constexpr DesignPoint kRestaurantAt{192, 318}, kRestaurantBurstAt{185, 343}; // page 1
constexpr DesignPoint kSpaAt{583, 449}, kSpaBurstAt{575, 453};               // page 1
constexpr DesignPoint kDressupAt{583, 449}, kDressupBurstAt{546, 399};       // page 2
constexpr DesignPoint kManicureAt{190, 325}, kManicureBurstAt{180, 338};     // page 3
constexpr DesignPoint kPipesAt{826, 297}, kPipesBurstAt{822, 297};           // page 3
constexpr DesignPoint kBathAt{533, 441}, kBathBurstAt{521, 455};             // page 3
constexpr DesignPoint kPipeTitleAt{856, 383};                                // page 3
// The page buttons: shown, and parked off the screen on the first and last page.
constexpr DesignPoint kNextAt{932, 57}, kNextParked{1200, 57};
constexpr DesignPoint kPreviousAt{101, 57}, kPreviousStart{-100, 57}, kPreviousParked{-101, 57};
constexpr DesignPoint kHomeAt{45, 599}, kShareAt{160, 599};
constexpr DesignPoint kAmbientAt{606, 39};
} // namespace level

// --- the exit popup ----------------------------------------------------------------
namespace popup {
constexpr DesignPoint kBackgroundAt{512, 384}, kMessageAt{512, 100};
constexpr DesignPoint kYesAt{800, 600}, kNoAt{800, 450}, kMoreAt{800, 300};
// Where a dismissed popup's pieces go: the layer stays, empty to the eye.
constexpr DesignPoint kAway{10000, 10000};
} // namespace popup

} // namespace shell
