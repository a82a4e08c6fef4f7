#include "activities/manicure/meakup_Manicure.h"

bool meakup_Manicure::init()
{
    if (!initFrame("meakup_Manicure", "meakup_bg.png")) return false;
    addHud(eng::Vec2(53, 530), eng::Vec2(53, 417), 1);
    registerTouch(true);
    return true;
}

bool meakup_Manicure::touchBegan(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    hudTouchBegan();
    return true;
}
