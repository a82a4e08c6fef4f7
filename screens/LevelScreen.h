// The activity chooser: three pages side by side, paged with next and
// previous, each activity picture starting its activity after an
// interstitial request.
#pragma once

#include "frame/Screen.h"

class LevelScreen : public Screen {
public:
    SCREEN_FACTORIES(LevelScreen)
    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void onKeyReleased(int keyCode, eng::Event* event) override; // back to the title screen

    void setAction_Background(int n);
    void setActionOn_genralVar(float dt);

    int pageIndex = 0;  // the page shown: 0, 1 or 2
    int pagingLock = 0; // 1 while a page slide is still settling

private:
    void activityTap(int n, eng::Sprite* picture, const eng::Vec2& particlesAt);
    void nextPage();
    void previousPage();
    void pressButton(eng::Sprite* button);

    eng::Layer* pageLayers[3] = {nullptr, nullptr, nullptr};
    eng::Sprite* pageBackgrounds[3] = {nullptr, nullptr, nullptr};
    eng::Sprite* restaurantPicture = nullptr;
    eng::Sprite* spaPicture = nullptr;
    eng::Sprite* dressupPicture = nullptr;
    eng::Sprite* manicurePicture = nullptr;
    eng::Sprite* pipePicture = nullptr;
    eng::Sprite* bathPicture = nullptr;
    eng::Sprite* nextButton = nullptr;
    eng::Sprite* previousButton = nullptr;
    eng::Sprite* homeButton = nullptr;
    eng::Sprite* pipeTitle = nullptr;
    eng::ParticleSystem* ambient = nullptr;
    eng::ParticleSystem* tapParticles = nullptr;
};
