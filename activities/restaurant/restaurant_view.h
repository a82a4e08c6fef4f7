// The restaurant: two kittens at a table order from a menu book, and the
// chosen dish (pizza, cup cake or juice) is made in a popup panel.
//
// One screen class. The menu and the shared rules live in restaurant_view.cpp;
// each dish panel is built and played in a file of its own
// (restaurant_view_pizza.cpp, _cupcake.cpp, _juice.cpp), all sharing the touch
// handlers and the numbered step callbacks below.
//
// Progress is kept in the sprites themselves: exact opacities (the marks
// below) gate each step. Hit tests use each panel's own coordinates, so a
// hidden or shrunk panel's items are hittable where they will stand; those
// marks are what keep them inert until their step comes.
#pragma once

#include "activities/restaurant/layout.h"
#include "frame/Screen.h"

class restaurant_view : public Screen {
public:
    SCREEN_FACTORIES(restaurant_view)

    // The marks, in exact opacities.
    static constexpr int kUntouched = 255;
    static constexpr int kMarked = 254;      // chosen, opened, landed, held, or armed
    static constexpr int kMarkedAgain = 253; // the juice's later steps: a fruit in, the switch to turn off,
                                             // the jug to lift
    static constexpr int kGlassReady = 252;
    static constexpr int kUsed = 150; // visibly dimmed

    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void touchMoved(eng::Touch* touch, eng::Event* event) override;
    void touchEnded(eng::Touch* touch, eng::Event* event) override;

    // Despite its name, starts the menu book's bounce, forever.
    void setRandom_pipes();

    // A particle burst with the change sound, and the crowd's cheer at a finish.
    void setParticle(int kind);
    static constexpr int kAppliedBurst = 1;
    static constexpr int kFinishBurst = 2;
    static constexpr int kPizzaChosen = 3, kCupCakeChosen = 4, kJuiceChosen = 5;

    // Step call-backs: a topping onto the pizza (kFirstTopping for the first,
    // and on), or a step of the juice.
    void setAction_Obj(int step);
    static constexpr int kFirstTopping = 1;
    static constexpr int kFruitLanded = 6;
    static constexpr int kSwitchArmed = 7;
    static constexpr int kSwitchToTurnOff = 8;
    static constexpr int kMixerSound = 9;

    // --- the table and the menu ------------------------------------------------
    eng::Sprite* book1 = nullptr; // decoration only
    eng::Sprite* book2 = nullptr; // the menu book that bounces
    eng::Layer* menuPanel = nullptr;
    eng::Layer* pizzaPanel = nullptr;
    eng::Layer* cupCakePanel = nullptr;
    eng::Layer* juicePanel = nullptr;
    eng::Sprite* pizzaItem = nullptr; // the three dishes in the open menu
    eng::Sprite* cupCakeItem = nullptr;
    eng::Sprite* juiceItem = nullptr;
    eng::Sprite* hand = nullptr; // pointing hint of the juice, child of the screen
    int menuOpened = 0;          // 1 once book2 was tapped
    int pizzaTaken = 0;          // all three become 1 with the first choice
    int cupCakeTaken = 0;
    int juiceTaken = 0;

    // --- pizza ----------------------------------------------------------------
    eng::Sprite* pizzaDone = nullptr;
    eng::Sprite* topping[5] = {}; // grow from scale 0 onto the pizza
    eng::Sprite* toppingThumb[5] = {};
    int toppingUsed[5] = {};

    // --- cup cake ---------------------------------------------------------------
    eng::Sprite* cupCake = nullptr;
    eng::Sprite* cupCakeDone = nullptr;
    eng::Sprite* cupCakeDeco[5] = {};
    eng::Sprite* cupCakeThumb[5] = {};

    // --- juice ------------------------------------------------------------------
    eng::Sprite* juiceDone = nullptr;
    eng::Sprite* basketBack = nullptr;
    eng::Sprite* basketFront = nullptr;
    eng::Sprite* jugBack = nullptr;
    eng::Sprite* jugFront = nullptr;
    eng::Sprite* jugJuice = nullptr; // the juice inside the standing jug
    eng::Sprite* motorBase = nullptr;
    eng::Sprite* lid = nullptr;
    eng::Sprite* fruit[3] = {};
    eng::Sprite* pourTarget = nullptr; // invisible: where the pouring jug must reach
    eng::Sprite* juiceSwitch = nullptr;
    eng::Sprite* switchArea = nullptr; // invisible, a little larger than the switch
    eng::Sprite* pouringJug = nullptr;
    eng::Sprite* glass = nullptr;
    eng::Sprite* glassDeco[3] = {};
    eng::Sprite* glassButton[3] = {};
    static constexpr int kNoFruitHeld = 0, kFruitHeld = 1, kFruitFlying = 2; // kFruitFlying stays once all are in
    static constexpr int kSwitchUnused = 0, kSwitchOn = 1, kSwitchOffAgain = 2;
    static constexpr int kJugStanding = 0, kJugHeld = 1, kJugPoured = 2;
    int lidOpened = 0;
    int fruitState = kNoFruitHeld;
    int fruitIndex = 0; // the held fruit, counted from 1
    int fruitCount = 0; // fruits landed in the jug
    int switchState = kSwitchUnused;
    int jugState = kJugStanding;

private:
    eng::Sprite* add(const std::string& file, const DesignPoint& p, eng::Node* parent, int z = 0)
    {
        return addSprite(file, vec(p), z, parent);
    }
    eng::Layer* addPanel(const DesignPoint& parked);
    // A dish panel: the popup card as its first child.
    eng::Layer* addDishPanel(const DesignPoint& parked);

    void buildMenu();
    void buildPizza();
    void buildCupCake();
    void buildJuice();

    // The choice of a dish from the open menu; true when this tap chose it.
    bool chooseDish(int taken, eng::Sprite* item, eng::Layer* panel, int burstKind, float fadeTime);
    // Pizza and cup cake: the panel shrinks away, the finishing burst 0.9 s
    // after the tap (timed on the done button, which outlives the shrink).
    void finishDish(eng::Layer* panel, eng::Sprite* doneButton);

    void pizzaTouch();
    void cupCakeTouch();
    // True when a fruit was picked up: the handler ends there.
    bool juiceTouch();
    void juiceMoved();
    void juiceEnded();
    void applyTopping(int k);
    void fruitLanded();
    void switchArmed(int mark);

    // A picture name from a pattern with one %d.
    static bool anyDimmed(eng::Sprite* const* sprites, int n);
};
