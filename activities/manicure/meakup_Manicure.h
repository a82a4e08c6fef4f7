// The nail-art screen: the kitten's hand with overgrown nails. The cutter
// snips the tips off, the file tool is rubbed over the nails until they shine,
// then an item panel slides in from which colours, patterns, decorations and
// clip-art are put on all the nails at once, one overlay per category, worn
// on top of each other.
//
// Half of the items of a category (the odd ones) are locked until the player
// touches one of them, which asks for a video and unlocks the whole category
// for the rest of the process's life.
#pragma once

#include "activities/kit/HeldTool.h"
#include "activities/manicure/layout.h"
#include "frame/Screen.h"

// Category unlocks, shared by every visit: unlocks::kLocked or kUnlocked
// (activities/kit/Unlocks.h). Never saved.
extern int makeup_color;
extern int makeup_pattern;
extern int makeup_decoration;
extern int makeup_clipart;

class meakup_Manicure : public Screen {
public:
    SCREEN_FACTORIES(meakup_Manicure)

    static constexpr int kNailCount = manicure::kNailCount;
    static constexpr int kCategoryCount = manicure::kCategoryCount;
    static constexpr int kItemCount = 10;
    static constexpr int kBadgesPerCategory = 5;
    static constexpr int kBadgeCount = kCategoryCount * kBadgesPerCategory;

    // Category numbers, as setAction_setTexture takes them.
    enum Category { Colour = 1, Pattern = 2, Decoration = 3, Clipart = 4 };

    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void touchMoved(eng::Touch* touch, eng::Event* event) override;
    void touchEnded(eng::Touch* touch, eng::Event* event) override;

    // Places the category icons on the panel; any other kind does nothing.
    void setAction_nailObj(int kind);
    static constexpr int kPlaceIcons = 1;
    // Asks the platform for a video; the unlock does not wait for it.
    void Add_show();
    // Every 0.1 s: hides the badges of every unlocked category.
    void genric_var_Action(float dt);
    // One step of building the panel's page: a page of a category, a page
    // button shown, or the panel cleared.
    void setAction_objectsComesIN(int step);
    static constexpr int kClipartPage1 = 1, kClipartPage2 = 2;
    static constexpr int kShowNextButton = 3, kShowPrevButton = 4;
    static constexpr int kColourPage1 = 5, kColourPage2 = 6;
    static constexpr int kPatternPage1 = 7, kPatternPage2 = 8;
    static constexpr int kClearPanel = 9;
    static constexpr int kDecorationPage1 = 10, kDecorationPage2 = 11;
    // Puts `selectedItem` of the category on the nails.
    void setAction_setTexture(int category);
    // The finishing burst, or only the change sound that every kind plays.
    void setAction_Particles(int kind);
    static constexpr int kFinishBurst = 1;

    // --- state ---------------------------------------------------------------
    static constexpr int kResting = HeldTool::kResting, kHeld = HeldTool::kHeld;
    static constexpr int kFinished = 2;
    int cutterStage = kResting;
    int cutCount = 0; // cutting ends when every tip is off
    int fileStage = kResting;
    int colourOpen = 0; // 1 for the category the panel shows
    int patternOpen = 0;
    int decorationOpen = 0;
    int clipartOpen = 0;
    int selectedItem = 0; // the item chosen last, in any category

    HeldTool heldTool{*this}; // the file tool's loop (the cutter has none)

    // --- nodes (owned by the scene graph) --------------------------------------
    eng::Sprite* hand = nullptr;
    eng::Sprite* longNails[kNailCount] = {};
    eng::Sprite* nailMeshes[kNailCount] = {};
    eng::Sprite* cutter = nullptr;
    eng::Sprite* cutterProbe = nullptr; // invisible working area of the cutter
    eng::Sprite* fileTool = nullptr;
    eng::Sprite* fileProbe = nullptr; // invisible working area of the file tool
    eng::Sprite* panel = nullptr;
    eng::Sprite* panelNextButton = nullptr;
    eng::Sprite* panelPrevButton = nullptr;
    eng::Sprite* icons[kCategoryCount] = {};                  // by category number - 1
    eng::Sprite* thumbnails[kCategoryCount][kItemCount] = {}; // by category, in item order
    eng::Sprite* badges[kBadgeCount] = {};                    // clip-art's, then colour's, pattern's and decoration's
    eng::Sprite* overlays[kCategoryCount] = {};               // colour, pattern, decoration, clip-art
    eng::ParticleSystem* finishParticles = nullptr;           // the newest burst only
    // The slide each tool is on (arriving or going back to rest), stopped when
    // the tool is picked up: a second slide would add to the first.
    eng::RefPtr<eng::Action> cutterSlide = nullptr;
    eng::RefPtr<eng::Action> fileSlide = nullptr;

private:
    void cheer();             // the finishing burst and a cheer sound
    int openCategory() const; // 0 when none is open
    void setOpenCategory(int category);
    void showPage(int category, int page);
    void clearPanel();
    // Icons, thumbnails and page buttons; a locked item ends the touch there.
    void touchPanel();
    void turnPage(eng::Sprite* button, int page, int showOtherButton, const DesignPoint& away);
    void cutUnder();
    void finishCutting();
    void fileUnder();
    void finishFiling();
};
