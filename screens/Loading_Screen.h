// The title card shown first: two title pictures flip in, a character walks
// across pulling the Play button, and the more-games button slides in.
// Nothing is loaded: the walk is a fixed run of 41 ticks.
#pragma once

#include "frame/Screen.h"

class Loading_Screen : public Screen {
public:
    SCREEN_FACTORIES(Loading_Screen)
    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void touchMoved(eng::Touch*, eng::Event*) override {}
    void touchEnded(eng::Touch*, eng::Event*) override {}
    void onKeyReleased(int, eng::Event*) override {}

    void progressbar_fill_start();
    void progress_done(float dt);
    void more_come(float dt);

    int loadCounter = 40; // walk ticks, in steps of 2 up to 120

private:
    eng::Sprite* titleFree = nullptr;
    eng::Sprite* titleFast = nullptr;
    eng::Sprite* mascot = nullptr;
    eng::Sprite* playBackdrop = nullptr;
    eng::Sprite* playButton = nullptr;
    eng::Sprite* moreBackdrop = nullptr;
    eng::Sprite* moreButton = nullptr;
    eng::Sprite* walker = nullptr;
};
