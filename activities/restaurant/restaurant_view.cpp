// The restaurant: the room, the menu book, the choice of a dish, the bursts
// and the touch handlers that hand on to the three dish panels.
#include "activities/restaurant/restaurant_view.h"

#include <cstdio>
#include <iterator>

using namespace eng;

namespace {

// Where the panels wait, off screen to the left, until they are wanted.
constexpr float kMenuParkX = -5000;
constexpr float kPanelParkX = -3000;

struct Burst {
    const char* file;
    float x, y;
    const char* extraSound;              // null: only the common change sound
};

// setParticle(kind), kinds 1 to 5.
constexpr Burst kBursts[] = {
    {"Background_Manucure.plist", 465, 451, nullptr},                // an item is applied
    {"Last.plist", 523, 755, "cheer_Jubilo_Tarragon.mp3"},           // a dish is finished
    {"Menu_effect.plist", 343, 460, nullptr},                        // pizza chosen
    {"Menu_effect.plist", 337, 280, nullptr},                        // cup cake chosen
    {"Menu_effect.plist", 702, 360, nullptr},                        // juice chosen
};

struct Placed {
    const char* file;
    float x, y;
};

// The open menu, in the order it is laid on the panel.
constexpr Placed kMenu[] = {
    {"menu_book.png", 513, 385},
    {"menu_book_cup_cake.png", 338, 272},
    {"menu_book_cup_cake_text.png", 281, 372},
    {"menu_book_juice.png", 695, 367},
    {"menu_book_juice_text.png", 699, 531},
    {"menu_book_pizza.png", 347, 458},
    {"menu_book_pizza_text.png", 254, 546},
};

} // namespace

bool restaurant_view::init()
{
    if (!initFrame("restaurant_view", "restaurant_view_bg.png")) return false;

    add("gray_kitty_chair.png", 616, 288, this);
    Sprite* grey = add("gray_kitty_res_1.png", 625, 445, this);
    // assets: 1,2
    grey->runAction(RepeatForever::create(Animate::create("gray_kitty_res_%d.png", 1, 2, 0.65f)));
    add("orange_kitty_chair.png", 362, 298, this);
    Sprite* orange = add("orange_kitty_res_1.png", 368, 395, this);
    // assets: 1,2
    orange->runAction(RepeatForever::create(Animate::create("orange_kitty_res_%d.png", 1, 2, 0.65f)));
    add("restaurant_view_table.png", 530, 187, this);
    book1 = add("table_on_menu_book_1.png", 621, 357, this);
    book2 = add("table_on_menu_book_2.png", 399, 354, this);

    buildMenu();
    buildPizza();
    buildCupCake();
    buildJuice();

    setRandom_pipes();
    addHud(Vec2(61, 526), Vec2(61, 410), 0);
    registerTouch(true);
    return true;
}

Layer* restaurant_view::addPanel(float x)
{
    Layer* panel = Layer::create();
    panel->setPosition(at(x, 0));
    panel->setScale(0);
    addChild(panel, 0);
    return panel;
}

Layer* restaurant_view::addDishPanel(float x)
{
    Layer* panel = addPanel(x);
    add("popop.png", 512, 384, panel);
    return panel;
}

void restaurant_view::buildMenu()
{
    menuPanel = addPanel(kMenuParkX);
    Sprite* placed[std::size(kMenu)] = {};
    for (size_t i = 0; i < std::size(kMenu); ++i)
        placed[i] = add(kMenu[i].file, kMenu[i].x, kMenu[i].y, menuPanel);
    cupCakeItem = placed[1];
    juiceItem = placed[3];
    pizzaItem = placed[5];
}

void restaurant_view::setRandom_pipes()
{
    book2->runAction(RepeatForever::create(Sequence::create({
        JumpTo::create(0.5f, at(399, 354), 50, 1),
        DelayTime::create(0.3f),
    })));
}

void restaurant_view::setParticle(int kind)
{
    if (kind < 1 || kind > (int)std::size(kBursts)) return;
    const Burst& b = kBursts[kind - 1];
    addParticles(b.file, Vec2(b.x, b.y), 10);
    if (b.extraSound) playSound(b.extraSound);
    playSound("Change_Sound.mp3");
}

void restaurant_view::setAction_Obj(int step)
{
    if (step >= 1 && step <= 5) {
        applyTopping(step);
    } else if (step == 6) {
        fruitLanded();
    } else if (step == 7) {
        switchArmed(254);
    } else if (step == 8) {
        // The hand comes back to tap the switch once more, unless it was
        // already brought back.
        if (hand->getOpacity() == 255) {
            hand->setOpacity(254);
            hand->setVisible(true);
        }
        switchArmed(253);
    } else if (step == 9) {
        playSound("mixer.mp3");
    }
}

FiniteTimeAction* restaurant_view::squash()
{
    return Sequence::create({
        ScaleTo::create(0.2f, 0.9f, 1.1f),
        ScaleTo::create(0.2f, 1.1f, 0.9f),
        ScaleTo::create(0.2f, 1.0f, 1.0f),
    });
}

std::string restaurant_view::numbered(const char* pattern, int i)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, i);
    return name;
}

bool restaurant_view::anyDimmed(Sprite* const* sprites, int n)
{
    for (int i = 0; i < n; ++i)
        if (sprites[i]->getOpacity() == 150) return true;
    return false;
}

bool restaurant_view::chooseDish(int taken, Sprite* item, Layer* panel, int burstKind, float fadeTime)
{
    // Taken flags go up together, so one dish per visit. The book carries 254
    // from 0.4 s after it was tapped: the menu has to be open first.
    if (taken != 0 || !hit(item)) return false;
    if (book1->getOpacity() != 254 && book2->getOpacity() != 254) return false;

    playSound("button.mp3");
    setParticle(burstKind);
    item->runAction(Sequence::create({squash(), FadeTo::create(fadeTime, 254)}));
    panel->setPosition(at(0, 0));
    menuPanel->runAction(Sequence::create({
        DelayTime::create(0.8f),
        ScaleTo::create(0.5f, 0),
        MoveTo::create(0.1f, at(kPanelParkX, 0)),
    }));
    panel->runAction(Sequence::create({DelayTime::create(1.5f), ScaleTo::create(0.5f, 1)}));
    pizzaTaken = cupCakeTaken = juiceTaken = 1;
    return true;
}

void restaurant_view::finishDish(Layer* panel, Sprite* doneButton)
{
    playSound("sound 1.mp3");
    panel->runAction(Sequence::create({ScaleTo::create(0.5f, 0), MoveTo::create(0.1f, at(kMenuParkX, 0))}));
    doneButton->runAction(Sequence::create({
        DelayTime::create(0.9f),
        CallFunc::create([this] { setParticle(2); }),
    }));
}

bool restaurant_view::touchBegan(Touch* touch, Event* event)
{
    (void)event;
    storeTouch(touch);
    hudTouchBegan();

    if (menuOpened == 0 && hit(book2)) {
        playSound("bubble3.mp3");
        book2->stopAllActions();            // the bounce ends wherever the book is
        menuPanel->setPosition(at(0, 0));
        menuPanel->runAction(ScaleTo::create(0.5f, 1));
        book2->runAction(Sequence::create({DelayTime::create(0.3f), FadeTo::create(0.1f, 254)}));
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
