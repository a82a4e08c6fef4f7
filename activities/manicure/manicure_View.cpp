#include "activities/manicure/manicure_View.h"

bool manicure_View::init()
{
    if (!initFrame("manicure_View", "manicure_bg.png")) return false;
    addHud(eng::Vec2(51, 549), eng::Vec2(51, 425), 0);
    registerTouch(true);
    return true;
}

bool manicure_View::touchBegan(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    hudTouchBegan();
    return true;
}
