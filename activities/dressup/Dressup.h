// The dress-up wardrobe: a kitten stands in the middle of the room and a panel
// on the left offers five categories (dress, hat, goggles, tail bow, shoes) of
// ten items each, five at a time. Tapping an item squashes its thumbnail and
// then puts it on the kitten with a sparkle and a cheer. The odd items of a
// category carry a video badge until the player taps one of them: that tap asks
// the Java side for a video and unlocks the whole category for the rest of the
// process's life.
#pragma once

#include "app/Screen.h"
#include "engine/action/Action.h"
#include "engine/base/Ref.h"

// Category unlocks, shared by every visit to the wardrobe: 0 locked, 2
// unlocked. They start at 0 with the process and are never saved.
extern int genric_dress;
extern int genric_hat;
extern int genric_goggles;
extern int genric_bow;
extern int genric_shooes;

class Dressup : public Screen {
public:
    SCREEN_FACTORIES(Dressup)

    static constexpr int kCategories = 5;     // 1 dress, 2 hat, 3 goggles, 4 tail bow, 5 shoes
    static constexpr int kItems = 10;         // per category
    static constexpr int kBadges = 5;         // badge j sits on item 2j - 1
    static constexpr int kPlaces = 5;         // thumbnails the panel shows at once

    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;

    // Panel page step: 3 resets every thumbnail and badge to the left edge;
    // 1/2, 4/5, 6/7, 8/9, 10/11 slide in page 1/2 of dress, hat, goggles, tail
    // bow and shoes. Anything else does nothing.
    void setActionOn_dressComes(int n);
    // Hides the badges of every unlocked category (runs every 0.1 s).
    void genric_var_Action(float dt);
    // Asks the Java side to show a video.
    void Add_show();
    // Puts item `selectedItem` of category c (1..5) on the kitten.
    void setTexture(int c);
    // 1: a sparkle burst over the kitten; every n: the change sound.
    void setParticle(int n);
    // Lets icons and page buttons react again.
    void genralVariable(float dt);

    // --- objects (the scene graph owns them) ---------------------------------
    eng::Sprite* kitty = nullptr;
    eng::Sprite* kittyShadow = nullptr;
    eng::Sprite* panel = nullptr;
    eng::Sprite* categoryIcons[kCategories] = {};
    eng::Sprite* thumbnails[kCategories][kItems] = {};
    eng::Sprite* wornItems[kCategories] = {};
    eng::Sprite* panelPrevButton = nullptr;
    eng::Sprite* panelNextButton = nullptr;
    eng::Sprite* badges[kCategories][kBadges] = {};

    // --- interaction state ---------------------------------------------------
    int dressOpen = 0;                        // 1 for the open category
    int hatOpen = 0;
    int gogglesOpen = 0;
    int bowOpen = 0;
    int shoesOpen = 0;
    int selectedItem = 0;                     // the item tapped last, 1..10
    int panelTaps = 0;                        // page-button taps not yet acted on
    int panelLock = 0;                        // 1 for a second after an icon or page tap

private:
    int& openFlag(int c);
    void openCategory(int c);
    void nextPage();
    void previousPage();
    void chooseItem(int c, int i);
    void lockPanel();
    // Slides a thumbnail or badge to a panel place, remembering the move so
    // the next reset can stop it.
    void slideTo(eng::Sprite* s, eng::RefPtr<eng::Action>& slide, int place);

    // The page slide still running on each thumbnail and badge, if any. A
    // reset stops these, so a page cut short never drifts back over the next.
    eng::RefPtr<eng::Action> thumbnailSlides[kCategories][kItems];
    eng::RefPtr<eng::Action> badgeSlides[kCategories][kBadges];
};
