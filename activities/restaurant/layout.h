// Where things are in the restaurant, in design points (origin bottom left).
// The dish panels are layers the size of the screen, so their items are given
// in the same design points. The screen places its sprites by these, the
// tests aim at them and the asset generator sizes the pictures to fit them.
#pragma once

#include "frame/DesignPoint.h"

namespace restaurant {

// --- the room -----------------------------------------------------------------------
constexpr DesignPoint kGreyChairAt{616, 288}, kGreyKittyAt{625, 445};
constexpr DesignPoint kOrangeChairAt{362, 298}, kOrangeKittyAt{368, 395};
constexpr DesignPoint kTableAt{530, 187};
constexpr DesignPoint kBook1At{621, 357}; // decoration only
constexpr DesignPoint kBook2At{399, 354}; // the menu book that bounces
constexpr DesignPoint kLevelButtonAt{61, 526}, kShareButtonAt{61, 410};

// --- the open menu --------------------------------------------------------------------
constexpr DesignPoint kMenuBookAt{513, 385};
constexpr DesignPoint kMenuCupCakeAt{338, 272}, kMenuCupCakeTextAt{281, 372};
constexpr DesignPoint kMenuJuiceAt{695, 367}, kMenuJuiceTextAt{699, 531};
constexpr DesignPoint kMenuPizzaAt{347, 458}, kMenuPizzaTextAt{254, 546};

// --- the panels ------------------------------------------------------------------------
// Shown at the screen's origin; until they are wanted the menu waits far off
// to the left and the dish panels a little nearer.
constexpr DesignPoint kPanelShown{0, 0};
constexpr DesignPoint kMenuParked{-5000, 0}, kPanelParked{-3000, 0};
constexpr DesignPoint kPopupAt{512, 384};
constexpr DesignPoint kDoneAt{778, 600};

// --- the pizza ----------------------------------------------------------------------------
constexpr DesignPoint kFlourAt{493, 433}; // the dough's centre
constexpr DesignPoint kKetchupAt{490, 438};
constexpr DesignPoint kMeatAt{488, 445};
constexpr DesignPoint kToppingAt[5] = {{493, 436}, {488, 439}, {484, 416}, {468, 422}, {477, 429}};
constexpr DesignPoint kToppingThumbAt[5] = {{494, 132}, {246, 137}, {632, 126}, {371, 135}, {760, 123}};

// --- the cup cake ---------------------------------------------------------------------------
constexpr DesignPoint kCupCakeAt{505, 427};
constexpr DesignPoint kDecorationAt[5] = {{502, 490}, {503, 488}, {501, 511}, {515, 548}, {499, 566}};
constexpr DesignPoint kDecorationThumbAt[5] = {{255, 146}, {399, 154}, {529, 154}, {661, 158}, {767, 158}};

// --- the juice ---------------------------------------------------------------------------------
constexpr DesignPoint kBasketBackAt{622, 342}, kBasketFrontAt{623, 342};
constexpr DesignPoint kBasketBackGone{622, -342}, kBasketFrontGone{623, -342};
constexpr DesignPoint kFruitHome[3] = {{565, 371}, {623, 368}, {678, 365}};
constexpr DesignPoint kJugBackAt{325, 417}, kJugFrontAt{325, 420};
constexpr DesignPoint kJugJuiceAt{336, 456};
constexpr DesignPoint kMotorBaseAt{325, 413};
constexpr DesignPoint kLidOnJug{322, 536};
constexpr DesignPoint kLidOnTable{472, 268}; // where the lid rests while the jug is open
constexpr DesignPoint kSwitchAt{324, 337};
// A fruit let go over the jug drops in here.
constexpr DesignPoint kIntoJug{314, 435};
// The pouring jug stands where the standing one did, and pours over the glass.
constexpr DesignPoint kPouringJugAt{325, 420}, kPouringAt{744, 549};
// Where the pouring jug must reach: over the jug at first, over the glass once lifted.
constexpr DesignPoint kPourTargetAt{323, 557}, kPourTargetAtGlass{595, 537};
constexpr DesignPoint kGlassStart{1200, 378}, kGlassAt{640, 378}, kGlassServed{507, 430};
constexpr DesignPoint kGlassDecoAt[3] = {{537, 526}, {540, 527}, {534, 564}};
constexpr DesignPoint kButtonParked[3] = {{289, -145}, {486, -136}, {694, -141}};
constexpr DesignPoint kButtonRisen[3] = {{289, 145}, {486, 136}, {694, 141}};
// Where everything of the juice goes once it has been poured, and the panel
// once the juice is done.
constexpr DesignPoint kJugGone{3000, 744}, kMixerGone{-3000, 744};
constexpr DesignPoint kJuicePanelGone{-5000, 500};

// The pointing hand, a child of the screen, not of the panel.
constexpr DesignPoint kHandStart{448, 576};
constexpr DesignPoint kHandAtBasket{666, 463};
constexpr DesignPoint kHandAtJug{392, 569};
constexpr DesignPoint kHandAtSwitchUp{374.67f, 405.75f}, kHandAtSwitchDown{372.33f, 380.63f};
constexpr DesignPoint kHandAtLiftedJug{345, 571};
constexpr DesignPoint kHandAtGlass{738, 533};

// --- the bursts -------------------------------------------------------------------------------
constexpr DesignPoint kAppliedBurstAt{465, 451};
constexpr DesignPoint kPizzaChosenAt{343, 460}, kCupCakeChosenAt{337, 280}, kJuiceChosenAt{702, 360};

} // namespace restaurant
