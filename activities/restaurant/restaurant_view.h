// The restaurant: two kittens at a table order from a menu book, and the
// chosen dish (pizza, cup cake or juice) is made in a popup panel.
//
// One screen class. The menu and the shared rules live in restaurant_view.cpp;
// each dish panel is built and played in a file of its own
// (restaurant_view_pizza.cpp, _cupcake.cpp, _juice.cpp), all sharing the touch
// handlers and the numbered step callbacks below.
//
// Progress is kept in the sprites themselves: exact opacities 254 (chosen,
// opened, armed), 253 and 252 (later juice stages) and 150 (used, visibly
// dimmed) gate each step. Hit tests use each panel's own coordinates, so a
// hidden or shrunk panel's items are hittable where they will stand; those
// marks are what keep them inert until their step comes.
#pragma once

#include "app/Screen.h"

#include "engine/action/Action.h"

class restaurant_view : public Screen {
public:
    SCREEN_FACTORIES(restaurant_view)
    // A design point for the layout tables (constexpr, unlike eng::Vec2).
    struct Point {
        float x, y;
    };

    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void touchMoved(eng::Touch* touch, eng::Event* event) override;
    void touchEnded(eng::Touch* touch, eng::Event* event) override;

    // The bounce of the menu book, forever.
    void setRandom_pipes();
    // A particle burst of one of five kinds (applied item, finish, three dish choices).
    void setParticle(int kind);
    // Numbered step callbacks: 1-5 put a topping on the pizza, 6-9 are juice steps.
    void setAction_Obj(int step);

    // --- the table and the menu ------------------------------------------------
    eng::Sprite* book1 = nullptr;            // decoration only
    eng::Sprite* book2 = nullptr;            // the menu book that bounces
    eng::Layer* menuPanel = nullptr;
    eng::Layer* pizzaPanel = nullptr;
    eng::Layer* cupCakePanel = nullptr;
    eng::Layer* juicePanel = nullptr;
    eng::Sprite* pizzaItem = nullptr;        // the three dishes in the open menu
    eng::Sprite* cupCakeItem = nullptr;
    eng::Sprite* juiceItem = nullptr;
    eng::Sprite* hand = nullptr;             // pointing hint of the juice, child of the screen
    int menuOpened = 0;                      // 1 once book2 was tapped
    int pizzaTaken = 0;                      // all three become 1 with the first choice
    int cupCakeTaken = 0;
    int juiceTaken = 0;

    // --- pizza ----------------------------------------------------------------
    eng::Sprite* pizzaDone = nullptr;
    eng::Sprite* topping[5] = {};            // grow from scale 0 onto the pizza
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
    eng::Sprite* jugJuice = nullptr;         // the juice inside the standing jug
    eng::Sprite* motorBase = nullptr;
    eng::Sprite* lid = nullptr;
    eng::Sprite* fruit[3] = {};
    eng::Sprite* pourTarget = nullptr;       // invisible: where the pouring jug must reach
    eng::Sprite* juiceSwitch = nullptr;
    eng::Sprite* switchArea = nullptr;       // invisible, a little larger than the switch
    eng::Sprite* pouringJug = nullptr;
    eng::Sprite* glass = nullptr;
    eng::Sprite* glassDeco[3] = {};
    eng::Sprite* glassButton[3] = {};
    int lidOpened = 0;
    int fruitState = 0;                      // 0 none held, 1 held, 2 flying in or all in
    int fruitIndex = 0;                      // 1..3, the held fruit
    int fruitCount = 0;                      // fruits landed in the jug
    int switchState = 0;                     // 0 unused, 1 on, 2 off again
    int jugState = 0;                        // 0 standing, 1 held, 2 poured

private:
    // Design point to screen point.
    eng::Vec2 at(float x, float y) const { return scaled(eng::Vec2(x, y)); }
    eng::Vec2 at(const Point& p) const { return at(p.x, p.y); }
    eng::Sprite* add(const std::string& file, float x, float y, eng::Node* parent, int z = 0) {
        return addSprite(file, eng::Vec2(x, y), z, parent);
    }
    eng::Layer* addPanel(float x);
    // A dish panel: the popup card as its first child.
    eng::Layer* addDishPanel(float x);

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
    static std::string numbered(const char* pattern, int i);
    static bool anyDimmed(eng::Sprite* const* sprites, int n);
    // The squash a tapped item makes before it does its work: 0.6 s.
    static eng::FiniteTimeAction* squash();
};
