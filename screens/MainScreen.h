// The title screen: two blinking kittens, a spinning, bouncing title and a
// pulsing Play button that leads to the activity chooser.
#pragma once

#include "frame/Screen.h"

class MainScreen : public Screen {
public:
    SCREEN_FACTORIES(MainScreen)
    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void onKeyReleased(int keyCode, eng::Event* event) override; // ends the app
    void setAction_onScene(int n);

private:
    eng::Sprite* grayChair = nullptr;
    eng::Sprite* grayKitty = nullptr;
    eng::Sprite* orangeChair = nullptr;
    eng::Sprite* orangeKitty = nullptr;
    eng::Sprite* table = nullptr;
    eng::Sprite* title = nullptr;
    eng::Sprite* playButton = nullptr;
    eng::ParticleSystem* ambient = nullptr;
    eng::ParticleSystem* tapParticles = nullptr; // the most recent tap burst
};
