// The pizza panel: the base is ready (flour, ketchup, meat); five topping
// thumbnails below put their topping on, and the done button grows in with
// the first one.
#include "activities/restaurant/restaurant_view.h"

using namespace eng;

namespace {

struct Topping {
    const char* picture;                 // on the pizza
    float x, y;
    const char* thumb;                   // below it
    float thumbX, thumbY;
};

constexpr Topping kToppings[5] = {
    {"pizza_green_shimla_mirch.png", 493, 436, "green_shimla_mirch_thumb.png", 494, 132},
    {"pizza_mashroom.png", 488, 439, "mashroom_thumb.png", 246, 137},
    {"pizza_onion.png", 484, 416, "onion_thumb.png", 632, 126},
    {"pizza_tomato.png", 468, 422, "tomato_thumb.png", 371, 135},
    {"pizza_yellow_shimla_mirch.png", 477, 429, "yellow_shimla_mirch_thumb.png", 760, 123},
};

} // namespace

void restaurant_view::buildPizza()
{
    pizzaPanel = addDishPanel(-5000);
    pizzaDone = add("popop_done_button.png", 778, 600, pizzaPanel);
    pizzaDone->setScale(0);
    add("pizza_flour.png", 493, 433, pizzaPanel);
    add("pizza_catchap.png", 490, 438, pizzaPanel);
    // The meat lies between the second and the third topping, so onion,
    // tomato and yellow capsicum come out on top of it.
    for (int k = 0; k < 5; ++k) {
        if (k == 2) add("pizza_meat.png", 488, 445, pizzaPanel);
        topping[k] = add(kToppings[k].picture, kToppings[k].x, kToppings[k].y, pizzaPanel);
        topping[k]->setScale(0);
    }
    for (int k = 0; k < 5; ++k)
        toppingThumb[k] = add(kToppings[k].thumb, kToppings[k].thumbX, kToppings[k].thumbY, pizzaPanel);
}

void restaurant_view::pizzaTouch()
{
    chooseDish(pizzaTaken, pizzaItem, pizzaPanel, 3, 0.1f);

    for (int k = 0; k < 5; ++k) {
        if (toppingUsed[k] != 0 || !hit(toppingThumb[k]) || pizzaItem->getOpacity() != 254) continue;
        toppingUsed[k] = 1;
        playSound("button1.mp3");
        const int step = k + 1;
        toppingThumb[k]->runAction(Sequence::create({
            squash(),
            CallFunc::create([this, step] { setAction_Obj(step); }),
            CallFunc::create([this] { setParticle(1); }),
            CallFunc::create([this] { setRandom_Sound(); }),
            FadeTo::create(0.3f, 150),
        }));
    }

    // The button has scale 0, so no box, until the first topping grew it.
    if (hit(pizzaDone) && anyDimmed(toppingThumb, 5)) finishDish(pizzaPanel, pizzaDone);
}

void restaurant_view::applyTopping(int k)
{
    topping[k - 1]->runAction(Sequence::create({
        ScaleTo::create(0.3f, 1.1f),
        DelayTime::create(0.2f),
        ScaleTo::create(0.3f, 1),
    }));
    pizzaDone->runAction(ScaleTo::create(0.4f, 1));
}
