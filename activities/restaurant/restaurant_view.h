// Work in progress: the frame only (background, HUD, touch, back key).
#pragma once

#include "app/Screen.h"

class restaurant_view : public Screen {
public:
    SCREEN_FACTORIES(restaurant_view)
    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
};
