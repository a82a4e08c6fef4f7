#include "activities/bath/bath_View_next.h"

bool bath_View_next::init()
{
    if (!initFrame("bath_View_next", "bath_next_bg.png")) return false;
    addHud(eng::Vec2(51, 549), eng::Vec2(51, 425), 0);
    registerTouch(true);
    return true;
}

bool bath_View_next::touchBegan(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    hudTouchBegan();
    return true;
}
