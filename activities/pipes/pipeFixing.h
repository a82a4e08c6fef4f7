// Work in progress: the frame only (background, HUD, touch, back key).
#pragma once

#include "app/Screen.h"

class pipeFixing : public Screen {
public:
    SCREEN_FACTORIES(pipeFixing)
    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
};
