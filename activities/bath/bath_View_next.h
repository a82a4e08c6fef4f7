// After the bath: the kitten walks in, the hair dryer fluffs its hair up and
// the brush smooths it down again. A final effect and a cheer end the visit.
#pragma once

#include "activities/kit/HeldTool.h"
#include "frame/Screen.h"

class bath_View_next : public Screen {
public:
    SCREEN_FACTORIES(bath_View_next)
    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void touchMoved(eng::Touch* touch, eng::Event* event) override;
    void touchEnded(eng::Touch* touch, eng::Event* event) override;

    // Sparkles, or the final effect with its cheer; both play the change sound.
    void setAction_Particles(int kind);
    static constexpr int kSparkles = kRewardSparkles;
    static constexpr int kFinalEffect = kRewardFinal;

private:
    void cheer(); // sparkles and a cheer sound, at the end of a step
    void dryerMoved();
    void brushMoved();
    void finishDryer();
    void finishBrush();

    // --- state ---------------------------------------------------------------
    static constexpr int kResting = HeldTool::kResting, kHeld = HeldTool::kHeld;
    static constexpr int kFinished = 2;
    int dryerStage = kResting;
    int brushStage = kResting;

    HeldTool heldTool{*this}; // the dryer and the brush share its loop

    // --- objects (owned by the scene graph) -------------------------------------
    eng::Sprite* kitten = nullptr;
    eng::Sprite* hair = nullptr; // its opacity is the progress
    eng::Sprite* dryer = nullptr;
    eng::Sprite* dryerProbe = nullptr; // the working area of the dryer, then the brush
    eng::Sprite* hairBrush = nullptr;
    eng::ParticleSystem* dryerAir = nullptr;

    // The newest particle system of each kind.
    eng::ParticleSystem* sparkles = nullptr;
    eng::ParticleSystem* finalEffect = nullptr;
};
