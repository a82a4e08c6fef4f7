// The bubble bath: the kitten sits in its tub. A splash opens the screen, the
// tap fills the tub, one tap on the shampoo bottle pours it, the soap foams the
// kitten, the shower washes the foam off and leaves drops, the towel dries
// them; then the next button leads on to the hair drying.
#pragma once

#include "app/Screen.h"
#include "engine/action/Action.h"
#include "activities/bath/bath_layout.h"
#include "engine/scene/GridNode.h"

class bath_View : public Screen {
public:
    SCREEN_FACTORIES(bath_View)
    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void touchMoved(eng::Touch* touch, eng::Event* event) override;
    void touchEnded(eng::Touch* touch, eng::Event* event) override;

    // 1 places the ten foam bubbles, 2 places the twelve drops and starts their pulses.
    void setAction_bubblePosition(int which);
    // Tool bookkeeping run as call-backs at the end of movements (1..8).
    void setAction_onTools(int step);
    // 1 pour drops, 2 tub foam, 3 face foam, 4 hides the face foam.
    void setActopm_onParticles(int kind);
    // 1 sparkles, 2 the final effect with its cheer; both play the change sound.
    void setAction_Particles(int kind);

private:
    void addWaterLayer(const char* file, eng::GridNode*& grid, eng::Sprite*& water);
    void fillTub();
    void runShampooSequence();
    void soapMoved();
    void showerMoved();
    void towelMoved();
    void finishSoap();
    void finishShower();
    void finishTowel();
    eng::FiniteTimeAction* moveTo(float seconds, float x, float y) const;

    // --- state ---------------------------------------------------------------
    int loopSoundId = 0;                         // the held tool's looping sound
    int tapStage = 0;                            // 0 unused, 1 tub filled
    int shampooStage = 0;                        // 0 unused, 1 used
    int soapStage = 0;                           // 0 resting, 1 held, 2 foam complete, 3 finished
    int showerStage = 0;                         // 0 resting, 1 held, 6 finished
    int washedCount = 0;                         // bubbles washed away (10 finishes)
    int towelStage = 0;                          // 0 resting, 1 held, 2 finished
    int driedCount = 0;                          // drops dried (12 finishes)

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
    eng::Sprite* showerOnTray = nullptr;
    eng::Sprite* showerInUse = nullptr;
    eng::Sprite* showerProbe = nullptr;
    eng::Sprite* towelOnTray = nullptr;
    eng::Sprite* towelInUse = nullptr;
    eng::Sprite* towelProbe = nullptr;
    eng::ParticleSystem* spray = nullptr;
    eng::Sprite* nextButton = nullptr;

    // The newest particle system of each kind made after creation.
    eng::ParticleSystem* pourDrops = nullptr;
    eng::ParticleSystem* tubFoam = nullptr;
    eng::ParticleSystem* faceFoam = nullptr;
    eng::ParticleSystem* sparkles = nullptr;
    eng::ParticleSystem* finalEffect = nullptr;
};
