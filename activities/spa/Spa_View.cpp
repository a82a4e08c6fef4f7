#include "activities/spa/Spa_View.h"

bool Spa_View::init()
{
    if (!initFrame("Spa_View", "spa_bg.png")) return false;
    addHud(eng::Vec2(955, 530), eng::Vec2(958, 417), 1);
    registerTouch(true);
    return true;
}

bool Spa_View::touchBegan(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    hudTouchBegan();
    return true;
}
