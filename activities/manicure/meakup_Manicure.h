// Work in progress: the frame only (background, HUD, touch, back key).
#pragma once

#include "app/Screen.h"

class meakup_Manicure : public Screen {
public:
    SCREEN_FACTORIES(meakup_Manicure)
    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
};
