#include "activities/bath/bath_View.h"

bool bath_View::init()
{
    if (!initFrame("bath_View", "bath_bg.png")) return false;
    addHud(eng::Vec2(51, 549), eng::Vec2(51, 425), 0);
    registerTouch(true);
    return true;
}

bool bath_View::touchBegan(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    hudTouchBegan();
    return true;
}
