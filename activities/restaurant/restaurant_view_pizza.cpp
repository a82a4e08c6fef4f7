// The pizza panel: the base is ready (flour, ketchup, meat); five topping
// thumbnails below put their topping on, and the done button grows in with
// the first one.
#include "activities/restaurant/restaurant_view.h"

#include "frame/Actions.h"

using namespace eng;
using namespace act;
using namespace restaurant;

namespace {

// On the pizza at the layout's kToppingAt, and their thumbnails below it.
struct Topping {
    const char* picture;
    const char* thumb;
};
constexpr Topping kToppings[5] = {
    {"pizza_green_shimla_mirch.png", "green_shimla_mirch_thumb.png"},
    {"pizza_mashroom.png", "mashroom_thumb.png"},
    {"pizza_onion.png", "onion_thumb.png"},
    {"pizza_tomato.png", "tomato_thumb.png"},
    {"pizza_yellow_shimla_mirch.png", "yellow_shimla_mirch_thumb.png"},
};

} // namespace

void restaurant_view::buildPizza()
{
    pizzaPanel = addDishPanel(kMenuParked);
    pizzaDone = add("popop_done_button.png", kDoneAt, pizzaPanel);
    pizzaDone->setScale(0);
    add("pizza_flour.png", kFlourAt, pizzaPanel);
    add("pizza_catchap.png", kKetchupAt, pizzaPanel);
    // The meat lies between the second and the third topping, so onion,
    // tomato and yellow capsicum come out on top of it.
    for (int k = 0; k < 5; ++k) {
        if (k == 2) add("pizza_meat.png", kMeatAt, pizzaPanel);
        topping[k] = add(kToppings[k].picture, kToppingAt[k], pizzaPanel);
        topping[k]->setScale(0);
    }
    for (int k = 0; k < 5; ++k) toppingThumb[k] = add(kToppings[k].thumb, kToppingThumbAt[k], pizzaPanel);
}

void restaurant_view::pizzaTouch()
{
    chooseDish(pizzaTaken, pizzaItem, pizzaPanel, kPizzaChosen, 0.1f);

    for (int k = 0; k < 5; ++k) {
        if (toppingUsed[k] != 0 || !hit(toppingThumb[k]) || pizzaItem->getOpacity() != kMarked) continue;
        toppingUsed[k] = 1;
        playSound("button1.mp3");
        const int step = kFirstTopping + k;
        toppingThumb[k]->runAction(seq({
            squash(),
            call([this, step] { setAction_Obj(step); }),
            call([this] { setParticle(kAppliedBurst); }),
            call([this] { setRandom_Sound(); }),
            FadeTo::create(0.3f, kUsed),
        }));
    }

    // The button has scale 0, so no box, until the first topping grew it.
    if (hit(pizzaDone) && anyDimmed(toppingThumb, 5)) finishDish(pizzaPanel, pizzaDone);
}

void restaurant_view::applyTopping(int k)
{
    topping[k - kFirstTopping]->runAction(seq({
        ScaleTo::create(0.3f, 1.1f),
        wait(0.2f),
        ScaleTo::create(0.3f, 1),
    }));
    pizzaDone->runAction(ScaleTo::create(0.4f, 1));
}
