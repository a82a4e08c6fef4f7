#include "activities/restaurant/restaurant_view.h"

bool restaurant_view::init()
{
    if (!initFrame("restaurant_view", "restaurant_bg.png")) return false;
    addHud(eng::Vec2(61, 526), eng::Vec2(61, 410), 0);
    registerTouch(true);
    return true;
}

bool restaurant_view::touchBegan(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    hudTouchBegan();
    return true;
}
