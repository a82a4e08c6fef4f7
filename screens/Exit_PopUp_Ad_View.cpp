#include "screens/Exit_PopUp_Ad_View.h"

#include "bridge/AdBridge.h"
#include "engine/stage/Stage.h"
#include "frame/PicturesAhead.h"
#include "screens/LevelScreen.h"
#include "screens/layout.h"

using namespace eng;
using namespace shell::popup;

namespace {
constexpr float kPopupGlobalZ = 100;
} // namespace

Exit_PopUp_Ad_View::~Exit_PopUp_Ad_View()
{
    // Released while still open (its screen was replaced under it in the same
    // frame): nothing is open any more, or no activity could open one again.
    if (isOpen) open_check = 0;
}

// Going with its screen while still open (yes and the back key in one frame:
// the new popup lands on the screen being left) closes it as no would, or the
// next screen would keep the box ad and no banner until some later popup.
// When the game itself ends there is nothing to put back.
void Exit_PopUp_Ad_View::onExit()
{
    if (isOpen && !Stage::getInstance()->isShuttingDown()) closeAds();
    Screen::onExit();
}

bool Exit_PopUp_Ad_View::init()
{
    FrameOptions opts;
    opts.hideBox = false;
    if (!initFrame("Exit_PopUp_Ad_View", "", opts)) return false;
    setTouchEnabled(true);

    open_check = 1;
    isOpen = true;
    AdBridge::Hide_Banner();
    AdBridge::Show_BoxAD_Landscape_Right();

    using namespace std::placeholders;
    backgroundButton = Button::create("Exit_PopUp_trans-bg.png", "Exit_PopUp_trans-bg.png");
    backgroundButton->setPosition(place(kBackgroundAt));
    backgroundButton->addTouchEventListener(std::bind(&Exit_PopUp_Ad_View::touchEvent, this, _1, _2));
    addChild(backgroundButton, 0);

    message = Label::createWithSystemFont("All Changes will be lost. \n Are you Sure you want to exit?", "Arial", 50,
                                          Size(0, 0), TextHAlignment::CENTER, TextVAlignment::TOP);
    message->setPosition(place(kMessageAt));
    message->setScale(scaleX, scaleY);
    addChild(message, 0);

    yesButton = Button::create("Exit_PopUp_YES.png");
    yesButton->setPosition(place(kYesAt));
    yesButton->addTouchEventListener(std::bind(&Exit_PopUp_Ad_View::Yes_touchEvent, this, _1, _2));
    addChild(yesButton, 0);

    noButton = Button::create("Exit_PopUp_NO.png");
    noButton->setPosition(place(kNoAt));
    noButton->addTouchEventListener(std::bind(&Exit_PopUp_Ad_View::No_touchEvent, this, _1, _2));
    addChild(noButton, 0);

    moreButton = Button::create("Exit_PopUp_MORE.png");
    moreButton->setPosition(place(kMoreAt));
    moreButton->addTouchEventListener(std::bind(&Exit_PopUp_Ad_View::More_touchEvent, this, _1, _2));
    addChild(moreButton, 0);

    // Pictures an activity lifts above its siblings (the spa's bowl front)
    // must not cover the question: the popup's own nodes sort above them.
    for (Node* n : {static_cast<Node*>(backgroundButton), static_cast<Node*>(message), static_cast<Node*>(yesButton),
                    static_cast<Node*>(noButton), static_cast<Node*>(moreButton)})
        n->setGlobalZOrder(kPopupGlobalZ);

    // Touches outside the buttons are recorded and passed on to the activity.
    registerTouch(false);
    // Yes leads to the chooser: its pictures are decoded while the child
    // makes up their mind.
    decodeAheadFor("LevelScreen");
    return true;
}

void Exit_PopUp_Ad_View::touchEvent(Ref*, Button::TouchEventType) {}

void Exit_PopUp_Ad_View::closeAds()
{
    open_check = 0;
    isOpen = false;
    AdBridge::Show_Banner_Top();
    AdBridge::Hide_BoxAD();
}

void Exit_PopUp_Ad_View::Yes_touchEvent(Ref*, Button::TouchEventType type)
{
    if (type != Button::TouchEventType::BEGAN) return;
    closeAds();
    Stage::getInstance()->replaceScene(LevelScreen::createScene());
}

void Exit_PopUp_Ad_View::No_touchEvent(Ref*, Button::TouchEventType type)
{
    if (type != Button::TouchEventType::BEGAN) return;
    closeAds();
    // The layer stays on the activity, empty to the eye.
    const Vec2 away(kAway.x, kAway.y);
    backgroundButton->setPosition(away);
    yesButton->setPosition(away);
    noButton->setPosition(away);
    moreButton->setPosition(away);
    message->setPosition(away);
}

void Exit_PopUp_Ad_View::More_touchEvent(Ref*, Button::TouchEventType type)
{
    if (type != Button::TouchEventType::BEGAN) return;
    AdBridge::Show_MoreGames();
}
