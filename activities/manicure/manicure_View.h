// The hand-washing screen: two dirty kitten hands on a plate, cleaned with
// three tools strictly one after the other (soap raises foam, the shower
// washes the foam and dirt away and leaves drops, the towel dries the drops),
// then a pulsing next button leads on to the nail-art screen.
//
// Each tool waits at the park point, below the screen, until the step before
// it has finished, so the order needs no other gate. Progress lives in the
// sprites themselves: bubble opacity is the foam, a turn of kDealtWith marks a
// washed bubble or a dried drop.
#pragma once

#include "activities/kit/HeldTool.h"
#include "activities/kit/Washing.h"
#include "activities/manicure/layout.h"
#include "frame/Screen.h"

class manicure_View : public Screen {
public:
    SCREEN_FACTORIES(manicure_View)

    static constexpr int kBubbleCount = manicure::kBubbleCount; // the left hand's first
    static constexpr int kDropCount = manicure::kDropCount;

    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void touchMoved(eng::Touch* touch, eng::Event* event) override;
    void touchEnded(eng::Touch* touch, eng::Event* event) override;

    // Place the foam bubbles and, despite the name, the water drops, each with
    // its pulse.
    void set_Bubbles();
    void set_waterBubble();
    // Bookkeeping at the end of tool movements.
    void setAction_Tools(int step);
    static constexpr int kShowerBackOnTray = 1;
    static constexpr int kTowelBackOnTray = 2;
    static constexpr int kNextButtonIn = 3;
    static constexpr int kToolArrives = 4; // its arrival sound

    // The finishing burst, or only the change sound that every kind plays.
    void setAction_Particles(int kind);
    static constexpr int kFinishBurst = 1;

    // --- state ---------------------------------------------------------------
    static constexpr int kResting = HeldTool::kResting, kHeld = HeldTool::kHeld;
    static constexpr int kFinished = 2;
    int soapStage = kResting;
    int showerStage = kResting;
    int towelStage = kResting;
    int leftFoamDone = 0; // 1 once the left hand's bubbles are fully foamed
    int rightFoamDone = 0;
    int washedCount = 0; // the shower ends when every bubble is washed
    int driedCount = 0;  // the towel ends when every drop is dried

    // --- the parts it composes -------------------------------------------------
    HeldTool heldTool{*this}; // the soap, the shower and the towel share its loop
    Shower shower{*this, heldTool};
    Towel towel{*this, heldTool};

    // --- nodes (owned by the scene graph) --------------------------------------
    eng::Sprite* plate = nullptr;
    eng::Sprite* hands = nullptr;
    eng::Sprite* rightHandDirt = nullptr; // on the screen's right
    eng::Sprite* leftHandDirt = nullptr;  // on the screen's left
    eng::Sprite* waterDrops[kDropCount] = {};
    eng::Sprite* bubbles[kBubbleCount] = {};
    eng::Sprite* soap = nullptr;
    eng::Sprite* nextButton = nullptr;
    eng::ParticleSystem* finishParticles = nullptr; // the newest burst only
    // The soap's slide to the tray, stopped when it is picked up on the way:
    // a second slide would add to the first and could carry it off the screen.
    eng::RefPtr<eng::Action> soapSlide = nullptr;

private:
    void cheer(); // the finishing burst and a cheer sound
    // Foams one hand's bubbles when the soap covers one of its points.
    void foamHand(int hand);
    static constexpr int kLeftHand = 0, kRightHand = 1; // as the screen shows them
    void finishSoap();
    void washUnder();
    void finishShower();
    void dryUnder();
    void finishTowel();
};
