// The facial spa: the kitten sits facing the player and the tools come in
// one after the other (soap, shower, towel, powder jar, liquid bottle, mixing
// brush, mask brush, two cucumber slices, the shower again, the towel again,
// the sponge). Each is dragged onto the face; its finish sends it away and
// brings the next one in.
//
// Progress lives in the sprites themselves: opacities that climb or fall,
// a turn of kDealtWith degrees on a bubble or drop that has been dealt with,
// scale 0 on one that is gone. The stages below say which tool is resting,
// held or done.
//
// Spa_View.cpp builds the scene, the bubbles and drops and the rewards;
// Spa_View_tools.cpp holds the touch handlers, the pours and the finishes.
#pragma once

#include "activities/kit/HeldTool.h"
#include "activities/kit/Washing.h"
#include "activities/spa/layout.h"
#include "frame/Screen.h"

class Spa_View : public Screen {
public:
    SCREEN_FACTORIES(Spa_View)
    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void touchMoved(eng::Touch* touch, eng::Event* event) override;
    void touchEnded(eng::Touch* touch, eng::Event* event) override;

    // What a tool's movement ends with; one of the steps below.
    void setAction_tools(int step);
    static constexpr int kShowerBackOnTray = 1;
    static constexpr int kTowelBackOnTray = 2;
    static constexpr int kSlicesOntoTable = 3;
    static constexpr int kSlicesOff = 4;
    static constexpr int kShowerBackForTheMask = 5; // the table goes, the drops wait unseen

    // A reward burst with its chime: flowers on the face, or confetti from the top.
    void setParticles(int kind);
    static constexpr int kFlowers = 1;
    static constexpr int kConfetti = 3;

    void set_Sound(int n);
    static constexpr int kTrayHandSound = 1; // the jar and the bottle leave
    static constexpr int kClosingCheer = 3;

    // Place the foam bubbles and the drops on the face and start their pulses.
    void setAction_bubble();
    void setAction_waterDrop();

    static constexpr int kBubbles = spa::kBubbles;
    static constexpr int kDrops = spa::kDrops;

private:
    // --- the parts it composes -------------------------------------------------
    HeldTool heldTool{*this}; // every tool with a loop shares it
    Shower shower{*this, heldTool};
    Towel towel{*this, heldTool};

    // --- the scene's objects (owned by the scene graph) ---------------------
    eng::Sprite* kitty = nullptr;
    eng::Sprite* tray = nullptr;
    eng::Sprite* drops[kDrops] = {};
    eng::Sprite* bubbles[kBubbles] = {};
    eng::Sprite* soap = nullptr;
    eng::Sprite* table = nullptr;
    eng::Sprite* bowl = nullptr;
    eng::Sprite* bowlPowder = nullptr;
    eng::Sprite* bowlLiquid = nullptr;
    eng::Sprite* bowlFront = nullptr;
    eng::Sprite* handPointer = nullptr; // where the jar and the bottle pour
    eng::Sprite* powderJar = nullptr;
    eng::Sprite* liquidBottle = nullptr;
    eng::Sprite* mixBrush = nullptr;
    eng::Sprite* mixedPaste = nullptr;
    eng::Sprite* faceMask = nullptr;
    eng::Sprite* maskBrush = nullptr;
    eng::Sprite* leftEyeTarget = nullptr;
    eng::Sprite* rightEyeTarget = nullptr;
    eng::Sprite* leftSlice = nullptr;
    eng::Sprite* rightSlice = nullptr;
    eng::Sprite* sponge = nullptr;
    eng::ParticleSystem* flowerBurst = nullptr; // newest reward of each kind
    eng::ParticleSystem* confettiBurst = nullptr;

    // --- stages and counters ---------------------------------------------------
    // Every tool rests at kResting and is held at kHeld; past that, kDone
    // unless its own stages are named here.
    static constexpr int kResting = HeldTool::kResting, kHeld = HeldTool::kHeld;
    static constexpr int kDone = 2;
    static constexpr int kSoapFoamed = 2, kSoapDone = 3;
    static constexpr int kShowerDone = 6;
    static constexpr int kTowelFirstDryingDone = 2, kTowelHeldAgain = 3, kTowelDone = 4;
    int soapStage = kResting; // kSoapFoamed for the move that completes the foam
    int showerStage = kResting;
    int washedCount = 0;
    int towelStage = kResting;
    int driedCount = 0;
    int redriedCount = 0;
    int powderStage = kResting; // kDone: poured
    int liquidStage = kResting;
    int mixStage = kResting;
    int mixLoopStarted = 0; // 1 once the stirring loop exists
    int maskStage = kResting;
    int leftSliceStage = kResting; // kDone: on its eye
    int rightSliceStage = kResting;
    int slicesPlaced = 0;
    int maskWashStage = kResting; // the shower's second use
    int spongeStage = kResting;
    int spongeRubs = 0;

    // --- building the scene (Spa_View.cpp) -----------------------------------------
    void addTools();
    void startBlink();

    // --- tool flow (Spa_View_tools.cpp) ----------------------------------------
    void catchTool(eng::Sprite* tool);
    bool soapCoversFace() const;
    bool mixBrushOverBowl() const;
    void towelDries(float wetTurn, float driedTurn, int& counter); // the second drying turns them back
    void placeSlice(eng::Sprite* slice, eng::Sprite* target, int& stage);
    void startPour(eng::Sprite* vessel, const char* sound, const NumberedAssets& frames);
    eng::FiniteTimeAction* vesselLeaves();
    void pourPowder();
    void pourLiquid();
    void cheer();                 // flowers and a cheer sound, at the end of a step
    void sendTrayAndShowerAway(); // after either use of the shower

    void finishSoap();
    void finishShower();
    void finishFirstDrying();
    void finishMixing();
    void finishMask();
    void startCucumberTimer(eng::Sprite* slice);
    void finishMaskWash();
    void finishSecondDrying();
    void finishSponge();
};
