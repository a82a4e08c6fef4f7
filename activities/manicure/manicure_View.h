// The hand-washing screen: two dirty kitten hands on a plate, cleaned with
// three tools strictly one after the other (soap raises foam, the shower
// washes the foam and dirt away and leaves drops, the towel dries the drops),
// then a pulsing next button leads on to the nail-art screen.
//
// Each tool waits at `parkPoint`, below the screen, until the step before it
// has finished, so the order needs no other gate. Progress lives in the
// sprites themselves: bubble opacity is the foam, rotation 1 marks a washed
// bubble or a dried drop.
#pragma once

#include "app/Screen.h"
#include "engine/action/Action.h"

class manicure_View : public Screen {
public:
    SCREEN_FACTORIES(manicure_View)

    static constexpr int kBubbleCount = 24;   // 1-12 on the left hand, 13-24 on the right
    static constexpr int kDropCount = 30;

    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void touchMoved(eng::Touch* touch, eng::Event* event) override;
    void touchEnded(eng::Touch* touch, eng::Event* event) override;

    void set_Bubbles();
    void set_waterBubble();
    // Bookkeeping at the end of tool movements: 1 shower back on the tray,
    // 2 towel back on the tray, 3 next button into view, 4 arrival sound.
    void setAction_Tools(int step);
    // Kind 1: the finishing burst; every kind plays the change sound.
    void setAction_Particles(int kind);

    // --- state ---------------------------------------------------------------
    int soapStage = 0;             // 0 resting, 1 held, 2 finished
    int showerStage = 0;
    int towelStage = 0;
    int leftFoamDone = 0;          // bubbles 1-12 fully foamed
    int rightFoamDone = 0;         // bubbles 13-24 fully foamed
    int washedCount = 0;           // the shower ends at 24
    int driedCount = 0;            // the towel ends at 30
    int loopSoundId = 0;           // looping sound of the tool being held

    // --- nodes (owned by the scene graph) --------------------------------------
    eng::Sprite* plate = nullptr;
    eng::Sprite* hands = nullptr;
    eng::Sprite* rightHandDirt = nullptr;        // on the screen's right
    eng::Sprite* leftHandDirt = nullptr;         // on the screen's left
    eng::Sprite* waterDrops[kDropCount] = {};
    eng::Sprite* bubbles[kBubbleCount] = {};
    eng::Sprite* soap = nullptr;
    eng::Sprite* showerOnTray = nullptr;
    eng::Sprite* showerInUse = nullptr;
    eng::Sprite* showerProbe = nullptr;          // invisible working area of the shower
    eng::ParticleSystem* spray = nullptr;
    eng::Sprite* towelOnTray = nullptr;
    eng::Sprite* towelInUse = nullptr;
    eng::Sprite* towelProbe = nullptr;           // invisible working area of the towel
    eng::Sprite* nextButton = nullptr;
    eng::ParticleSystem* finishParticles = nullptr;   // the newest burst only
    // The soap's slide to the tray, stopped when it is picked up on the way:
    // a second slide would add to the first and could carry it off the screen.
    eng::RefPtr<eng::Action> soapSlide = nullptr;

private:
    // Foams one hand's twelve bubbles when the soap covers one of its points
    // (0 the hand on the screen's left, 1 the one on its right).
    void foamHand(int hand);
    void finishSoap();
    void washUnder();
    void finishShower();
    void dryUnder();
    void finishTowel();
};
