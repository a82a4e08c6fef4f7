// The dress-up wardrobe: a kitten stands in the middle of the room and a panel
// on the left offers the categories (dress, hat, goggles, tail bow, shoes) of
// items, a page at a time. Tapping an item squashes its thumbnail and
// then puts it on the kitten with a sparkle and a cheer. The odd items of a
// category carry a video badge until the player taps one of them: that tap asks
// the Java side for a video and unlocks the whole category for the rest of the
// process's life.
#pragma once

#include "activities/dressup/layout.h"
#include "engine/base/Ref.h"
#include "frame/Screen.h"

// Category unlocks, shared by every visit to the wardrobe: unlocks::kLocked or
// kUnlocked (activities/kit/Unlocks.h). They start locked with the process and are never saved.
extern int genric_dress;
extern int genric_hat;
extern int genric_goggles;
extern int genric_bow;
extern int genric_shooes;

class Dressup : public Screen {
public:
    SCREEN_FACTORIES(Dressup)

    // Categories count from 1 in the handlers (dress, hat, goggles, tail bow,
    // shoes), as items and badges do; the arrays below count from 0.
    static constexpr int kCategories = dressup::kCategories;
    static constexpr int kItems = 10; // per category
    static constexpr int kBadges = 5; // badge j sits on item 2j - 1
    static constexpr int kPlaces = dressup::kPlaces;

    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;

    // A panel page step: every thumbnail and badge back to the left edge, or
    // one page of a category sliding in. Anything else does nothing.
    void setActionOn_dressComes(int n);
    static constexpr int kResetPages = 3;
    static constexpr int kDressPage1 = 1, kDressPage2 = 2;
    static constexpr int kHatPage1 = 4, kHatPage2 = 5;
    static constexpr int kGogglesPage1 = 6, kGogglesPage2 = 7;
    static constexpr int kBowPage1 = 8, kBowPage2 = 9;
    static constexpr int kShoesPage1 = 10, kShoesPage2 = 11;
    // Hides the badges of every unlocked category (runs every 0.1 s).
    void genric_var_Action(float dt);
    // Asks the Java side to show a video.
    void Add_show();
    // Puts item `selectedItem` of category c on the kitten.
    void setTexture(int c);
    // A sparkle burst over the kitten, or only the change sound every n plays.
    void setParticle(int n);
    static constexpr int kSparkles = 1;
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
    int dressOpen = 0; // 1 for the open category
    int hatOpen = 0;
    int gogglesOpen = 0;
    int bowOpen = 0;
    int shoesOpen = 0;
    int selectedItem = 0; // the item tapped last
    int panelTaps = 0;    // page-button taps not yet acted on
    int panelLock = 0;    // 1 for a second after an icon or page tap

private:
    int& openFlag(int c);
    void openCategory(int c);
    void nextPage();
    void previousPage();
    void chooseItem(int c, int i);
    void lockPanel();
    // Slides a thumbnail or badge to a panel place, remembering the move so
    // the next reset can stop it.
    void slideTo(eng::Sprite* s, eng::RefPtr<eng::Action>& slide, int at);

    // The page slide still running on each thumbnail and badge, if any. A
    // reset stops these, so a page cut short never drifts back over the next.
    eng::RefPtr<eng::Action> thumbnailSlides[kCategories][kItems];
    eng::RefPtr<eng::Action> badgeSlides[kCategories][kBadges];
};
