// The nail-art screen: the kitten's hand with four overgrown nails. The cutter
// snips the tips off, the file tool is rubbed over the nails until they shine,
// then an item panel slides in from which colours, patterns, decorations and
// clip-art are put on all four nails at once, one overlay per category, worn
// on top of each other.
//
// Half of the items of a category (the odd ones) are locked until the player
// touches one of them, which asks for a video and unlocks the whole category
// for the rest of the process's life.
#pragma once

#include "app/Screen.h"
#include "engine/action/Action.h"

// Category unlocks, shared by every visit: 0 locked, 2 unlocked. Never saved.
extern int makeup_color;
extern int makeup_pattern;
extern int makeup_decoration;
extern int makeup_clipart;

class meakup_Manicure : public Screen {
public:
    SCREEN_FACTORIES(meakup_Manicure)

    static constexpr int kNailCount = 4;
    static constexpr int kCategoryCount = 4;
    static constexpr int kItemCount = 10;
    static constexpr int kBadgesPerCategory = 5;
    static constexpr int kBadgeCount = kCategoryCount * kBadgesPerCategory;

    // Category numbers, as setAction_setTexture takes them.
    enum Category { Colour = 1, Pattern = 2, Decoration = 3, Clipart = 4 };

    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void touchMoved(eng::Touch* touch, eng::Event* event) override;
    void touchEnded(eng::Touch* touch, eng::Event* event) override;

    // Kind 1 places the four category icons on the panel.
    void setAction_nailObj(int kind);
    // Asks the platform for a video; the unlock does not wait for it.
    void Add_show();
    // Every 0.1 s: hides the badges of every unlocked category.
    void genric_var_Action(float dt);
    // One step of building the panel's page (clip-art, colour, pattern and
    // decoration pages, the page buttons, and clearing the panel).
    void setAction_objectsComesIN(int step);
    // Puts `selectedItem` of the category on the nails.
    void setAction_setTexture(int category);
    // Kind 1: the finishing burst; every kind plays the change sound.
    void setAction_Particles(int kind);

    // --- state ---------------------------------------------------------------
    int cutterStage = 0;           // 0 resting, 1 held, 2 finished
    int cutCount = 0;              // cutting ends at 4
    int fileStage = 0;             // 0 resting, 1 held, 2 finished
    int colourOpen = 0;            // 1 for the category the panel shows
    int patternOpen = 0;
    int decorationOpen = 0;
    int clipartOpen = 0;
    int selectedItem = 0;          // the item chosen last, in any category
    int loopSoundId = 0;           // the file tool's looping sound

    // --- nodes (owned by the scene graph) --------------------------------------
    eng::Sprite* hand = nullptr;
    eng::Sprite* longNails[kNailCount] = {};
    eng::Sprite* nailMeshes[kNailCount] = {};
    eng::Sprite* cutter = nullptr;
    eng::Sprite* cutterProbe = nullptr;          // invisible working area of the cutter
    eng::Sprite* fileTool = nullptr;
    eng::Sprite* fileProbe = nullptr;            // invisible working area of the file tool
    eng::Sprite* panel = nullptr;
    eng::Sprite* panelNextButton = nullptr;
    eng::Sprite* panelPrevButton = nullptr;
    eng::Sprite* icons[kCategoryCount] = {};     // by category number - 1
    eng::Sprite* thumbnails[kCategoryCount][kItemCount] = {};   // by category, in item order
    eng::Sprite* badges[kBadgeCount] = {};       // clip-art 1-5, colour 1-5, pattern 1-5, decoration 1-5
    eng::Sprite* overlays[kCategoryCount] = {};  // colour, pattern, decoration, clip-art
    eng::ParticleSystem* finishParticles = nullptr;   // the newest burst only
    // The slide each tool is on (arriving or going back to rest), stopped when
    // the tool is picked up: a second slide would add to the first.
    eng::RefPtr<eng::Action> cutterSlide = nullptr;
    eng::RefPtr<eng::Action> fileSlide = nullptr;

private:
    int openCategory() const;                    // 0 when none is open
    void setOpenCategory(int category);
    void showPage(int category, int page);
    void clearPanel();
    // Icons, thumbnails and page buttons; a locked item ends the touch there.
    void touchPanel();
    void cutUnder();
    void finishCutting();
    void fileUnder();
    void finishFiling();
};
