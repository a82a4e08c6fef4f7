#include "activities/dressup/Dressup.h"

bool Dressup::init()
{
    if (!initFrame("Dressup", "dress_up_view_bg.png")) return false;
    addHud(eng::Vec2(941, 533), eng::Vec2(940, 421), 0);
    registerTouch(true);
    return true;
}

bool Dressup::touchBegan(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    hudTouchBegan();
    return true;
}
