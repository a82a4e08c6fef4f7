// The frame every screen is built on.
//
// A screen is a layer in a scene of its own. The frame holds what every screen
// shares: the window size and the design-unit scale factors, the background
// picture at z-order 0, the two HUD buttons of the activity screens, the touch
// listener, the back-key rule, `touchPoint`, the cheer sound and the rewards.
// The tools a finger works with are parts an activity composes
// (activities/kit/), not the frame's. Every position a screen passes in is a
// design point, placed at (x * scaleX, y * scaleY).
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

    // --- placing and sounding, for the screen and the parts it composes ------
    // A sprite placed at a design point, scaled by (scaleX, scaleY), added to
    // `parent` (this screen when null) at z-order z.
    eng::Sprite* addSprite(const std::string& file, const eng::Vec2& designPos, int z = 0, eng::Node* parent = nullptr);
    // A particle system placed at a design point, not scaled.
    eng::ParticleSystem* addParticles(const std::string& file, const eng::Vec2& designPos, int z,
                                      eng::Node* parent = nullptr);
    eng::Vec2 scaled(const eng::Vec2& designPos) const { return {designPos.x * scaleX, designPos.y * scaleY}; }
    eng::Vec2 place(const DesignPoint& p) const { return {p.x * scaleX, p.y * scaleY}; }
    static eng::Vec2 vec(const DesignPoint& p) { return {p.x, p.y}; }

    // Plays an effect once with pitch 1, pan 0, gain 1; returns its id.
    static int playSound(const char* file);
    // Loops an effect; every loop a screen starts stops when it leaves.
    int loopSound(const char* file);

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

    // The closing burst from the top of the screen, with the crowd's cheer.
    eng::ParticleSystem* addFinalEffect(int z);
    // The reward of a step, with the change sound: sparkles at `sparklesAt`,
    // or the closing burst. The newest of each kind is kept in the pointers.
    static constexpr int kRewardSparkles = 1, kRewardFinal = 2;
    void addReward(int kind, const DesignPoint& sparklesAt, eng::ParticleSystem*& sparkles,
                   eng::ParticleSystem*& finalEffect);

    // Bounding box (in its parent's coordinates) contains touchPoint.
    bool hit(const eng::Node* node) const;
    void storeTouch(eng::Touch* touch);

    // The HUD tests of an activity's touch-began: level button, then share
    // button. They never end the handler; the screen's own tests follow.
    void hudTouchBegan();
    void openExitPopup();

private:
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
