// The cup-cake panel: a plain cup cake and five decoration thumbnails. A
// thumbnail's use is read from its opacity alone (255 fresh, 150 used).
#include "activities/restaurant/restaurant_view.h"

using namespace eng;

namespace {

struct Decoration {
    float x, y;                          // on the cup cake
    float thumbX, thumbY;                // below it
};

constexpr Decoration kDecorations[5] = {
    {502, 490, 255, 146},
    {503, 488, 399, 154},
    {501, 511, 529, 154},
    {515, 548, 661, 158},
    {499, 566, 767, 158},
};

// assets: 1..5
constexpr const char* kDecoPicture = "cup_cake_deco_%d.png";
// assets: 1..5
constexpr const char* kThumbPicture = "cup_cake_deco_thumb_%d.png";

} // namespace

void restaurant_view::buildCupCake()
{
    cupCakePanel = addDishPanel(-3000);
    cupCake = add("cup_cake.png", 505, 427, cupCakePanel);
    for (int i = 0; i < 5; ++i) {
        const Decoration& d = kDecorations[i];
        cupCakeDeco[i] = add(numbered(kDecoPicture, i + 1), d.x, d.y, cupCakePanel);
        cupCakeDeco[i]->setScale(0);
        cupCakeThumb[i] = add(numbered(kThumbPicture, i + 1), d.thumbX, d.thumbY, cupCakePanel);
    }
    cupCakeDone = add("popop_done_button.png", 778, 600, cupCakePanel);
    cupCakeDone->setScale(0);
}

void restaurant_view::cupCakeTouch()
{
    chooseDish(cupCakeTaken, cupCakeItem, cupCakePanel, 4, 0.1f);

    const bool menuWasOpened = book1->getOpacity() == 254 || book2->getOpacity() == 254;
    for (int i = 0; i < 5; ++i) {
        // Gated on the thumbnail's own opacity only: a second tap before it
        // starts to dim repeats the whole effect, which children enjoy.
        if (!hit(cupCakeThumb[i]) || !menuWasOpened || cupCakeThumb[i]->getOpacity() != 255 ||
            cupCakeItem->getOpacity() != 254)
            continue;
        playSound("button1.mp3");
        cupCakeThumb[i]->runAction(Sequence::create({
            squash(),
            CallFunc::create([this] { setParticle(1); }),
            CallFunc::create([this] { setRandom_Sound(); }),
            FadeTo::create(0.3f, 150),
        }));
        cupCakeDeco[i]->runAction(Sequence::create({
            DelayTime::create(1.0f),
            ScaleTo::create(0.4f, 1.1f),
            DelayTime::create(0.2f),
            ScaleTo::create(0.4f, 1),
        }));
        cupCakeDone->runAction(Sequence::create({DelayTime::create(1.2f), ScaleTo::create(0.5f, 1)}));
    }

    if (hit(cupCakeDone) && anyDimmed(cupCakeThumb, 5)) finishDish(cupCakePanel, cupCakeDone);
}
