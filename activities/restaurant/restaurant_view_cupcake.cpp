// The cup-cake panel: a plain cup cake and five decoration thumbnails. A
// thumbnail's use is read from its opacity alone (kUntouched or kUsed).
#include "activities/restaurant/restaurant_view.h"

#include "frame/Actions.h"

using namespace eng;
using namespace act;
using namespace restaurant;

namespace {

constexpr NumberedAssets kDecoPictures{"cup_cake_deco_%d.png", 1, 5};
constexpr NumberedAssets kThumbPictures{"cup_cake_deco_thumb_%d.png", 1, 5};

} // namespace

void restaurant_view::buildCupCake()
{
    cupCakePanel = addDishPanel(kPanelParked);
    cupCake = add("cup_cake.png", kCupCakeAt, cupCakePanel);
    for (int i = 0; i < 5; ++i) {
        cupCakeDeco[i] = add(kDecoPictures.name(i + 1), kDecorationAt[i], cupCakePanel);
        cupCakeDeco[i]->setScale(0);
        cupCakeThumb[i] = add(kThumbPictures.name(i + 1), kDecorationThumbAt[i], cupCakePanel);
    }
    cupCakeDone = add("popop_done_button.png", kDoneAt, cupCakePanel);
    cupCakeDone->setScale(0);
}

void restaurant_view::cupCakeTouch()
{
    chooseDish(cupCakeTaken, cupCakeItem, cupCakePanel, kCupCakeChosen, 0.1f);

    const bool menuWasOpened = book1->getOpacity() == kMarked || book2->getOpacity() == kMarked;
    for (int i = 0; i < 5; ++i) {
        // Gated on the thumbnail's own opacity only: a second tap before it
        // starts to dim repeats the whole effect, which children enjoy.
        if (!hit(cupCakeThumb[i]) || !menuWasOpened || cupCakeThumb[i]->getOpacity() != kUntouched ||
            cupCakeItem->getOpacity() != kMarked)
            continue;
        playSound("button1.mp3");
        cupCakeThumb[i]->runAction(seq({
            squash(),
            call([this] { setParticle(kAppliedBurst); }),
            call([this] { setRandom_Sound(); }),
            FadeTo::create(0.3f, kUsed),
        }));
        cupCakeDeco[i]->runAction(seq({
            wait(1.0f),
            ScaleTo::create(0.4f, 1.1f),
            wait(0.2f),
            ScaleTo::create(0.4f, 1),
        }));
        cupCakeDone->runAction(seq({wait(1.2f), ScaleTo::create(0.5f, 1)}));
    }

    if (hit(cupCakeDone) && anyDimmed(cupCakeThumb, 5)) finishDish(cupCakePanel, cupCakeDone);
}
