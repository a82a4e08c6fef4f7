// The facial spa: the kitten sits facing the player and eleven tools come in
// one after the other (soap, shower, towel, powder jar, liquid bottle, mixing
// brush, mask brush, two cucumber slices, the shower again, the towel again,
// the sponge). Each is dragged onto the face; its finish sends it away and
// brings the next one in.
//
// Progress lives in the sprites themselves: opacities that climb or fall,
// rotation 1 degree on a bubble or drop that has been dealt with, scale 0 on
// one that is gone. The stages below say which tool is resting, held or done.
//
// Spa_View.cpp builds the scene, the bubbles and drops and the rewards;
// Spa_View_tools.cpp holds the touch handlers, the pours and the finishes.
#pragma once

#include "app/Screen.h"
#include "activities/spa/SpaActions.h"

namespace eng { class FiniteTimeAction; }

class Spa_View : public Screen {
public:
    SCREEN_FACTORIES(Spa_View)
    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void touchMoved(eng::Touch* touch, eng::Event* event) override;
    void touchEnded(eng::Touch* touch, eng::Event* event) override;

    // Call-backs at the end of tool movements, numbered 1-5.
    void setAction_tools(int step);
    // Reward burst: 1 flowers on the face, 3 confetti from the top; both chime.
    void setParticles(int kind);
    // 1 the tray-hand sound of the jar and bottle leaving, 3 the closing cheer.
    void set_Sound(int n);
    void setAction_bubble();
    void setAction_waterDrop();

    static constexpr int kBubbles = 10;
    static constexpr int kDrops = 15;

private:
    // --- the scene's objects (owned by the scene graph) ---------------------
    eng::Sprite* kitty = nullptr;
    eng::Sprite* tray = nullptr;
    eng::Sprite* drops[kDrops] = {};
    eng::Sprite* bubbles[kBubbles] = {};
    eng::Sprite* soap = nullptr;
    eng::Sprite* showerOnTray = nullptr;
    eng::Sprite* showerInUse = nullptr;
    eng::Sprite* showerProbe = nullptr;      // invisible: the shower's working area
    eng::Sprite* towelOnTray = nullptr;
    eng::Sprite* towelInUse = nullptr;
    eng::Sprite* towelProbe = nullptr;       // invisible: the towel's working area
    eng::Sprite* table = nullptr;
    eng::Sprite* bowl = nullptr;
    eng::Sprite* bowlPowder = nullptr;
    eng::Sprite* bowlLiquid = nullptr;
    eng::Sprite* bowlFront = nullptr;
    eng::Sprite* handPointer = nullptr;      // where the jar and the bottle pour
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
    eng::ParticleSystem* spray = nullptr;
    eng::ParticleSystem* flowerBurst = nullptr;     // newest reward of each kind
    eng::ParticleSystem* confettiBurst = nullptr;

    // --- stages and counters ---------------------------------------------------
    int loopSoundId = 0;            // the held tool's loop; one id for every tool
    int soapStage = 0;              // 0 rest, 1 held, 2 foam complete, 3 done
    int showerStage = 0;            // 0 rest, 1 held, 6 done
    int washedCount = 0;
    int towelStage = 0;             // 0 rest, 1 held, 2 first drying done, 3 held again, 4 done
    int driedCount = 0;
    int redriedCount = 0;
    int powderStage = 0;            // 0 rest, 1 held, 2 poured
    int liquidStage = 0;
    int mixStage = 0;
    int mixLoopStarted = 0;
    int maskStage = 0;
    int leftSliceStage = 0;
    int rightSliceStage = 0;
    int slicesPlaced = 0;
    int maskWashStage = 0;          // the shower's second use
    int spongeStage = 0;
    int spongeRubs = 0;

    eng::Vec2 place(const spa_actions::Point& p) const { return scaled(eng::Vec2(p.x, p.y)); }

    // --- building the scene (Spa_View.cpp) -----------------------------------------
    void addTools();
    void startBlink();

    // --- tool flow (Spa_View_tools.cpp) ----------------------------------------
    void pickWithLoop(const char* pickSound, const char* loopFile);
    void catchTool(eng::Sprite* tool);
    void takeShower();
    void takeTowel();
    void parkSpray();
    void moveShower();
    bool soapCoversFace() const;
    bool mixBrushOverBowl() const;
    void dryDrops(int wetRotation, int driedRotation, int& counter);
    void placeSlice(eng::Sprite* slice, eng::Sprite* target, int& stage);
    void startPour(eng::Sprite* vessel, const char* sound, const char* framePattern);
    eng::FiniteTimeAction* vesselLeaves();
    void pourPowder();
    void pourLiquid();
    void cheer();                   // flowers and a cheer sound, at the end of a step
    void sendTrayAndShowerAway();   // after either use of the shower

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
