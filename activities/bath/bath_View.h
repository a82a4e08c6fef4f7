// The bubble bath: the kitten sits in its tub. A splash opens the screen, the
// tap fills the tub, one tap on the shampoo bottle pours it, the soap foams the
// kitten, the shower washes the foam off and leaves drops, the towel dries
// them; then the next button leads on to the hair drying.
#pragma once

#include "activities/bath/layout.h"
#include "activities/kit/HeldTool.h"
#include "activities/kit/Washing.h"
#include "engine/scene/GridNode.h"
#include "frame/Screen.h"

class bath_View : public Screen {
public:
    SCREEN_FACTORIES(bath_View)
    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void touchMoved(eng::Touch* touch, eng::Event* event) override;
    void touchEnded(eng::Touch* touch, eng::Event* event) override;

    // Places the foam bubbles, or places the drops and starts their pulses.
    void setAction_bubblePosition(int which);
    static constexpr int kPlaceBubbles = 1;
    static constexpr int kPlaceDrops = 2;

    // Tool bookkeeping run as call-backs at the end of movements.
    void setAction_onTools(int step);
    static constexpr int kHandPointerTaps = 1; // the splash has gone: the hand shows the tap
    static constexpr int kTrayTakesBottle = 2;
    static constexpr int kTrayBringsSoap = 3;
    static constexpr int kShowerBackOnTray = 4;
    static constexpr int kTubFoamAway = 5;
    static constexpr int kTowelBackOnTray = 6;
    static constexpr int kNextButtonIn = 7;
    static constexpr int kToyShows = 8;

    // The bath's particle systems: what the shampoo pours, the foam it makes in
    // the tub and on the kitten, and the face foam hidden again.
    void setActopm_onParticles(int kind);
    static constexpr int kPourDrops = 1;
    static constexpr int kTubFoam = 2;
    static constexpr int kFaceFoam = 3;
    static constexpr int kHideFaceFoam = 4;

    // Sparkles, or the final effect with its cheer; both play the change sound.
    void setAction_Particles(int kind);
    static constexpr int kSparkles = kRewardSparkles;
    static constexpr int kFinalEffect = kRewardFinal;

private:
    void cheer(); // sparkles and a cheer sound, at the end of a step
    void addWaterLayer(const char* file, eng::GridNode*& grid, eng::Sprite*& water);
    void fillTub();
    void runShampooSequence();
    void soapMoved();
    void showerMoved();
    void towelMoved();
    void finishSoap();
    void finishShower();
    void finishTowel();

    // --- state ---------------------------------------------------------------
    static constexpr int kResting = HeldTool::kResting, kHeld = HeldTool::kHeld;
    static constexpr int kUsed = 1; // the tap and the shampoo are used once
    static constexpr int kSoapFoamed = 2, kSoapDone = 3;
    static constexpr int kShowerDone = 6;
    static constexpr int kTowelDone = 2;
    int tapStage = kResting; // kUsed: the tub is filled
    int shampooStage = kResting;
    int soapStage = kResting;
    int showerStage = kResting;
    int washedCount = 0; // bubbles washed away
    int towelStage = kResting;
    int driedCount = 0; // drops dried

    // --- the parts it composes -------------------------------------------------
    HeldTool heldTool{*this}; // the soap, the shower and the towel share its loop
    Shower shower{*this, heldTool};
    Towel towel{*this, heldTool};

    // --- objects (owned by the scene graph) -------------------------------------
    eng::Sprite* tubBack = nullptr;
    eng::GridNode* backWaterGrid = nullptr;
    eng::Sprite* backWater = nullptr;
    eng::Sprite* kitten = nullptr;
    eng::GridNode* frontWaterGrid = nullptr;
    eng::Sprite* frontWater = nullptr;
    eng::Sprite* tapWater = nullptr;
    eng::Sprite* tubTop = nullptr;
    eng::Sprite* tap = nullptr;
    eng::Sprite* splash = nullptr;
    eng::Sprite* handPointer = nullptr;
    eng::Sprite* tray = nullptr;
    eng::Sprite* shampooBottle = nullptr;
    eng::Sprite* drops[bath::kDrops] = {};
    eng::Sprite* bubbles[bath::kBubbles] = {};
    eng::Sprite* toy = nullptr;
    eng::Sprite* soap = nullptr;
    eng::Sprite* nextButton = nullptr;

    // The newest particle system of each kind made after creation.
    eng::ParticleSystem* pourDrops = nullptr;
    eng::ParticleSystem* tubFoam = nullptr;
    eng::ParticleSystem* faceFoam = nullptr;
    eng::ParticleSystem* sparkles = nullptr;
    eng::ParticleSystem* finalEffect = nullptr;
};
