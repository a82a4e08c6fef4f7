// The frame every screen is built on.
//
// A screen is a layer in a scene of its own. The frame holds what every screen
// shares: the window size and the design-unit scale factors, the background
// picture at z-order 0, the two HUD buttons of the activity screens, the touch
// listener, the back-key rule, `touchPoint`, the cheer sound and the tool a
// finger holds. Every position a screen passes in is a design point, placed at
// (x * scaleX, y * scaleY).
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Trace.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "frame/DesignPoint.h"
#include "frame/NumberedAssets.h"

#include <new>
#include <string>
#include <vector>

// 1 while an exit popup is open, else 0. Lives for the whole process: the
// popup raises and lowers it, every activity's back key and level button
// read it.
extern int open_check;

class Screen : public eng::Layer {
public:
    // The exit popup is a screen, and the frame stands below every screen: the
    // composition root hands in how one is made (app/ScreenList.h). Until it
    // does, the back key and the level button open nothing.
    using PopupFactory = eng::Layer* (*)();
    static void setExitPopupFactory(PopupFactory factory);

    // --- frame members -----------------------------------------------------
    float W = 0; // window size read at creation
    float H = 0;
    float scaleX = 1;     // W / 1024
    float scaleY = 1;     // H / 768
    eng::Vec2 touchPoint; // last touch, scene coordinates
    eng::Sprite* background = nullptr;
    eng::Sprite* levelButton = nullptr; // activity screens only
    eng::Sprite* shareButton = nullptr;

    // The touch handlers the listener calls; screens override what they handle.
    // The base versions store `touchPoint`; began also claims the touch.
    virtual bool touchBegan(eng::Touch* touch, eng::Event* event);
    virtual void touchMoved(eng::Touch* touch, eng::Event* event);
    virtual void touchEnded(eng::Touch* touch, eng::Event* event);

    // Activity back key: the exit popup, unless one is open already.
    void onKeyReleased(int keyCode, eng::Event* event) override;

    // One of the cheer sounds, picked by the next random draw.
    void setRandom_Sound();

    // Leaving the stage while a tool's loop still sounds (the tool held by one
    // finger while another taps the popup's yes) stops that loop: otherwise it
    // would play on over every screen after this one.
    void onExit() override;

protected:
    struct FrameOptions {
        bool hideBox = true; // take the box ad down as the screen opens
        bool backKey = true; // the back key opens the exit popup
    };

    // Sets the layer up: its class name for the trace and dump, the box ad
    // taken down, the back key, the window size and scale factors, and the
    // background picture (none when backgroundFile is empty).
    bool initFrame(const char* screenClass, const char* backgroundFile, FrameOptions opts);
    bool initFrame(const char* screenClass, const char* backgroundFile)
    {
        return initFrame(screenClass, backgroundFile, FrameOptions());
    }
    // Reads the window size into W, H, scaleX, scaleY.
    void readWindowSize();
    // The level and share buttons of an activity screen.
    void addHud(const eng::Vec2& levelPos, const eng::Vec2& sharePos, int z);
    // A one-by-one listener bound to the three handlers; screens register it
    // last, once everything it may touch exists.
    void registerTouch(bool swallow);

    // A sprite placed at a design point, scaled by (scaleX, scaleY), added to
    // `parent` (this screen when null) at z-order z.
    eng::Sprite* addSprite(const std::string& file, const eng::Vec2& designPos, int z = 0, eng::Node* parent = nullptr);
    // The closing burst from the top of the screen, with the crowd's cheer.
    eng::ParticleSystem* addFinalEffect(int z);
    // The reward of a step, with the change sound: sparkles at `sparklesAt`,
    // or the closing burst. The newest of each kind is kept in the pointers.
    static constexpr int kRewardSparkles = 1, kRewardFinal = 2;
    void addReward(int kind, const DesignPoint& sparklesAt, eng::ParticleSystem*& sparkles,
                   eng::ParticleSystem*& finalEffect);
    // A particle system placed at a design point, not scaled.
    eng::ParticleSystem* addParticles(const std::string& file, const eng::Vec2& designPos, int z,
                                      eng::Node* parent = nullptr);
    eng::Vec2 scaled(const eng::Vec2& designPos) const { return {designPos.x * scaleX, designPos.y * scaleY}; }
    eng::Vec2 place(const DesignPoint& p) const { return {p.x * scaleX, p.y * scaleY}; }
    static eng::Vec2 vec(const DesignPoint& p) { return {p.x, p.y}; }

    // The invisible sprite that is a shower's, towel's or dryer's working area.
    eng::Sprite* addProbe(const eng::Vec2& designPos);
    // Water drops on a face or on hands: unseen until the shower wets them.
    void addWaterDrops(eng::Sprite** drops, int count, const DesignPoint& start);
    // Puts each drop at its place and lets it breathe, in four rhythms dealt
    // out along the drops.
    void startDropPulses(eng::Sprite* const* drops, const DesignPoint* places, int count);

    // Bounding box (in its parent's coordinates) contains touchPoint.
    bool hit(const eng::Node* node) const;
    void storeTouch(eng::Touch* touch);

    // The HUD tests of an activity's touch-began: level button, then share
    // button. They never end the handler; the screen's own tests follow.
    void hudTouchBegan();
    void openExitPopup();

    // Plays an effect once with pitch 1, pan 0, gain 1; returns its id.
    static int playSound(const char* file);
    int loopSound(const char* file); // remembered, for onExit

    // --- the held tool -------------------------------------------------------
    // Every tool-dragging screen handles its tools alike: the pick sound, the
    // tool's loop started but paused until the tool does some work, the loop
    // paused again when the finger lets go and the tool slides home, and
    // stopped when the tool's work is done. One loop serves all the tools of
    // a screen, so a new pick takes it over.
    // A tool's stage starts at kResting (waiting where the finger finds it) and
    // is kHeld while a finger drags it; the stages after that are each screen's.
    static constexpr int kResting = 0;
    static constexpr int kHeld = 1;
    int loopSoundId = 0; // the held tool's loop
    void pickTool(const char* pickSound, const char* loopFile);
    void startToolLoop(const char* loopFile); // the loop alone, paused
    void toolWorks();                         // a move that does work: the loop sounds
    // The finger let go: the loop pauses and the tool runs `slideHome`, which
    // is returned for screens that stop it when the tool is caught again.
    eng::Action* letGoTool(eng::Node* tool, eng::FiniteTimeAction* slideHome);
    void finishTool(); // the work is done: the loop stops
    // A tool caught on a slide it was sent on stays under the finger: moves
    // add up, so the rest of the slide would carry it off. `slide` is cleared.
    static void stopSlide(eng::Node* tool, eng::RefPtr<eng::Action>& slide);

    // Progress lives in the sprites themselves: a turn of kDealtWith degrees
    // marks a bubble washed, a drop dried or a nail tip cut; scale 0 one that
    // is gone.
    static constexpr float kFresh = 0, kDealtWith = 1;

    // A category of items that ask for a video until the first tap on one of
    // them unlocks the whole category, for as long as the game runs.
    static constexpr int kLocked = 0, kUnlocked = 2;

    // --- the washing tools of the spa, the bath and the hand washing -------------
    // The shower and the towel are picked up from the tray: the picture on the
    // tray gives way to the tool in the hand, at `handAt`. The shower's spray
    // shows a moment later, beside it.
    void takeShower(eng::Sprite* onTray, eng::Sprite* inHand, eng::ParticleSystem* spray, const DesignPoint& trayOut,
                    const DesignPoint& handAt);
    void takeTowel(eng::Sprite* onTray, eng::Sprite* inHand, const DesignPoint& trayOut, const DesignPoint& handAt);
    // Back home, the tool in the hand gives way to its picture on the tray at
    // `trayAt`; the one in the hand waits unseen at `awayAt`.
    void putBackOnTray(eng::Sprite* onTray, eng::Sprite* inHand, const DesignPoint& trayAt, const DesignPoint& awayAt);
    // The held shower follows the finger with its working area and its spray,
    // and sounds.
    void moveShower(eng::Sprite* inHand, eng::Sprite* probe, eng::ParticleSystem* spray);
    // The spray put away; a shower let go before its spray showed must not
    // bring the spray up afterwards.
    void parkSpray(eng::ParticleSystem* spray, const DesignPoint& at);
    // The soap thickens every bubble; true when one of them was full already.
    static bool foamBubbles(eng::Sprite* const* bubbles, int count);
    // Washes the fresh bubbles under the shower's working area: each shrinks
    // away and the drops it leaves show. A swollen bubble slips away from the
    // water until it has shrunk back. Returns how many were washed.
    static int washBubbles(const eng::Sprite* probe, eng::Sprite* const* bubbles, int count, eng::Sprite* const* drops,
                           int dropCount);
    // Dries the drops under the towel's working area that are turned by
    // `wetTurn`: each is turned to `driedTurn` and shrinks away. Every drop
    // under the towel keeps its loop sounding. Returns how many were dried.
    int dryDrops(const eng::Sprite* probe, eng::Sprite* const* drops, int count, float wetTurn, float driedTurn);

private:
    void handTool(eng::Sprite* onTray, eng::Sprite* inHand, const DesignPoint& trayOut, const DesignPoint& handAt);

    std::vector<int> loopIds_; // every loop this screen started
};

// The static factory and scene factory of a screen class T: allocate without
// throwing, run init(), hand the object to the autorelease pool, trace
// `screen T`; null (and the object deleted) when init fails.
template <class T>
T* createScreen(const char* className)
{
    T* s = new (std::nothrow) T();
    if (!s) return nullptr;
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    eng::trace(std::string("screen ") + className);
    return s;
}

template <class T>
eng::Scene* createScreenScene()
{
    eng::Scene* scene = eng::Scene::create();
    if (T* layer = T::create()) scene->addChild(layer);
    return scene;
}

// Declares T::create() and T::createScene() in a screen's class body.
#define SCREEN_FACTORIES(T)                                                                                            \
    static T* create() { return createScreen<T>(#T); }                                                                 \
    static eng::Scene* createScene() { return createScreenScene<T>(); }
