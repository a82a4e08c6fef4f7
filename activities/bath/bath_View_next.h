// Work in progress: the frame only (background, HUD, touch, back key).
#pragma once

#include "app/Screen.h"

class bath_View_next : public Screen {
public:
    SCREEN_FACTORIES(bath_View_next)
    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
};
