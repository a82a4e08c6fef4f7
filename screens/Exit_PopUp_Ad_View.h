// The exit confirmation an activity puts over itself: yes leaves for the
// activity chooser, no closes it, more asks for the page of more games.
// While it is open the top banner gives way to a box ad.
#pragma once

#include "engine/scene/Button.h"
#include "engine/scene/Label.h"
#include "frame/Screen.h"

class Exit_PopUp_Ad_View : public Screen {
public:
    SCREEN_FACTORIES(Exit_PopUp_Ad_View)
    ~Exit_PopUp_Ad_View() override;
    bool init() override;
    void onKeyReleased(int, eng::Event*) override {} // the back key does nothing here
    void onExit() override;

    void touchEvent(eng::Ref* sender, eng::Button::TouchEventType type);
    void Yes_touchEvent(eng::Ref* sender, eng::Button::TouchEventType type);
    void No_touchEvent(eng::Ref* sender, eng::Button::TouchEventType type);
    void More_touchEvent(eng::Ref* sender, eng::Button::TouchEventType type);

private:
    void closeAds();

    eng::Button* backgroundButton = nullptr;
    eng::Label* message = nullptr;
    eng::Button* yesButton = nullptr;
    eng::Button* noButton = nullptr;
    eng::Button* moreButton = nullptr;
    bool isOpen = false; // this popup holds open_check at 1
};
