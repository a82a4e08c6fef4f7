// The restaurant: the room, the menu book, the choice of a dish, the bursts
// and the touch handlers that hand on to the three dish panels.
#include "activities/restaurant/restaurant_view.h"

#include "frame/Actions.h"

#include <cstdio>
#include <iterator>

using namespace eng;
using namespace act;
using namespace restaurant;

namespace {

// The bursts of setParticle, a kind a row counted from 1; the finish is the
// kit's closing burst.
struct Burst {
    const char* file;
    DesignPoint at;
};
constexpr Burst kBursts[] = {
    {"Background_Manucure.plist", kAppliedBurstAt}, // an item is applied
    {nullptr, {}},                                  // a dish is finished
    {"Menu_effect.plist", kPizzaChosenAt},
    {"Menu_effect.plist", kCupCakeChosenAt},
    {"Menu_effect.plist", kJuiceChosenAt},
};

struct Placed {
    const char* file;
    DesignPoint at;
};

// The open menu, in the order it is laid on the panel.
constexpr Placed kMenu[] = {
    {"menu_book.png", kMenuBookAt},
    {"menu_book_cup_cake.png", kMenuCupCakeAt},
    {"menu_book_cup_cake_text.png", kMenuCupCakeTextAt},
    {"menu_book_juice.png", kMenuJuiceAt},
    {"menu_book_juice_text.png", kMenuJuiceTextAt},
    {"menu_book_pizza.png", kMenuPizzaAt},
    {"menu_book_pizza_text.png", kMenuPizzaTextAt},
};

} // namespace

bool restaurant_view::init()
{
    if (!initFrame("restaurant_view", "restaurant_view_bg.png")) return false;

    add("gray_kitty_chair.png", kGreyChairAt, this);
    Sprite* grey = add("gray_kitty_res_1.png", kGreyKittyAt, this);
    grey->runAction(forever(Animate::create("gray_kitty_res_%d.png", 1, 2, 0.65f)));
    add("orange_kitty_chair.png", kOrangeChairAt, this);
    Sprite* orange = add("orange_kitty_res_1.png", kOrangeKittyAt, this);
    orange->runAction(forever(Animate::create("orange_kitty_res_%d.png", 1, 2, 0.65f)));
    add("restaurant_view_table.png", kTableAt, this);
    book1 = add("table_on_menu_book_1.png", kBook1At, this);
    book2 = add("table_on_menu_book_2.png", kBook2At, this);

    buildMenu();
    buildPizza();
    buildCupCake();
    buildJuice();

    setRandom_pipes();
    addHud(vec(kLevelButtonAt), vec(kShareButtonAt), 0);
    registerTouch(true);
    return true;
}

Layer* restaurant_view::addPanel(const DesignPoint& parked)
{
    Layer* panel = Layer::create();
    panel->setPosition(place(parked));
    panel->setScale(0);
    addChild(panel, 0);
    return panel;
}

Layer* restaurant_view::addDishPanel(const DesignPoint& parked)
{
    Layer* panel = addPanel(parked);
    add("popop.png", kPopupAt, panel);
    return panel;
}

void restaurant_view::buildMenu()
{
    menuPanel = addPanel(kMenuParked);
    Sprite* placed[std::size(kMenu)] = {};
    for (size_t i = 0; i < std::size(kMenu); ++i) placed[i] = add(kMenu[i].file, kMenu[i].at, menuPanel);
    cupCakeItem = placed[1];
    juiceItem = placed[3];
    pizzaItem = placed[5];
}

void restaurant_view::setRandom_pipes()
{
    book2->runAction(forever(seq({
        JumpTo::create(0.5f, place(kBook2At), 50, 1),
        wait(0.3f),
    })));
}

void restaurant_view::setParticle(int kind)
{
    if (kind < 1 || kind > (int)std::size(kBursts)) return;
    const Burst& b = kBursts[kind - 1];
    if (kind == kFinishBurst) addFinalEffect(10);
    else addParticles(b.file, vec(b.at), 10);
    playSound("Change_Sound.mp3");
}

void restaurant_view::setAction_Obj(int step)
{
    if (step >= kFirstTopping && step < kFirstTopping + 5) {
        applyTopping(step);
    } else if (step == kFruitLanded) {
        fruitLanded();
    } else if (step == kSwitchArmed) {
        switchArmed(kMarked);
    } else if (step == kSwitchToTurnOff) {
        // The hand comes back to tap the switch once more, unless it was
        // already brought back.
        if (hand->getOpacity() == kUntouched) {
            hand->setOpacity(kMarked);
            hand->setVisible(true);
        }
        switchArmed(kMarkedAgain);
    } else if (step == kMixerSound) {
        playSound("mixer.mp3");
    }
}

bool restaurant_view::anyDimmed(Sprite* const* sprites, int n)
{
    for (int i = 0; i < n; ++i)
        if (sprites[i]->getOpacity() == kUsed) return true;
    return false;
}

bool restaurant_view::chooseDish(int taken, Sprite* item, Layer* panel, int burstKind, float fadeTime)
{
    // Taken flags go up together, so one dish per visit. The book is marked
    // from 0.4 s after it was tapped: the menu has to be open first.
    if (taken != 0 || !hit(item)) return false;
    if (book1->getOpacity() != kMarked && book2->getOpacity() != kMarked) return false;

    playSound("button.mp3");
    setParticle(burstKind);
    item->runAction(seq({squash(), FadeTo::create(fadeTime, kMarked)}));
    panel->setPosition(place(kPanelShown));
    menuPanel->runAction(seq({
        wait(0.8f),
        ScaleTo::create(0.5f, 0),
        moveTo(0.1f, place(kPanelParked)),
    }));
    panel->runAction(seq({wait(1.5f), ScaleTo::create(0.5f, 1)}));
    pizzaTaken = cupCakeTaken = juiceTaken = 1;
    return true;
}

void restaurant_view::finishDish(Layer* panel, Sprite* doneButton)
{
    playSound("sound 1.mp3");
    panel->runAction(seq({ScaleTo::create(0.5f, 0), moveTo(0.1f, place(kMenuParked))}));
    doneButton->runAction(seq({
        wait(0.9f),
        call([this] { setParticle(kFinishBurst); }),
    }));
}

bool restaurant_view::touchBegan(Touch* touch, Event* event)
{
    (void)event;
    storeTouch(touch);
    hudTouchBegan();

    if (menuOpened == 0 && hit(book2)) {
        playSound("bubble3.mp3");
        book2->stopAllActions(); // the bounce ends wherever the book is
        menuPanel->setPosition(place(kPanelShown));
        menuPanel->runAction(ScaleTo::create(0.5f, 1));
        book2->runAction(seq({wait(0.3f), FadeTo::create(0.1f, kMarked)}));
        menuOpened = 1;
    }

    pizzaTouch();
    cupCakeTouch();
    juiceTouch();
    return true;
}

void restaurant_view::touchMoved(Touch* touch, Event* event)
{
    (void)event;
    storeTouch(touch);
    juiceMoved();
}

void restaurant_view::touchEnded(Touch* touch, Event* event)
{
    (void)event;
    storeTouch(touch);
    juiceEnded();
}
