#include "activities/pipes/pipeFixing.h"

bool pipeFixing::init()
{
    if (!initFrame("pipeFixing", "pipe_fixing_view_bg.png")) return false;
    addHud(eng::Vec2(429, 78), eng::Vec2(604, 82), 0);
    registerTouch(true);
    return true;
}

bool pipeFixing::touchBegan(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    hudTouchBegan();
    return true;
}
