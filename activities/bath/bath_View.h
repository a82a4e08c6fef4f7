// Work in progress: the frame only (background, HUD, touch, back key).
#pragma once

#include "app/Screen.h"

class bath_View : public Screen {
public:
    SCREEN_FACTORIES(bath_View)
    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
};
