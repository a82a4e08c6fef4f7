// Scene transitions. Both scenes draw and animate while it runs; input is off.
// The scene going out has been left from the start: its call-backs and
// scheduled calls never fire again, so nothing it still had pending can act
// (say, start another scene) behind the one coming in.
#pragma once

#include "engine/scene/Scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;
    bool isTransition() const override { return true; }
    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getDuration() const { return duration_; }
    float getProgress() const; // 0..1
    bool isFinished() const { return elapsed_ >= duration_; }
    virtual const char* traceName() const = 0; // "movein-right", "progress-inout"

    // Called by the stage.
    void begin(Scene* out); // out may be null
    void advance(float dt);
    void visit(Renderer& r, const Affine& parentToWorld, float parentOpacity) override;
    void onEnter() override;
    void onExit() override;
    Scene* takeInScene(); // hands the in-scene to the stage at the end

protected:
    TransitionScene() = default;
    bool initWith(float t, Scene* in);
    virtual void drawScenes(Renderer& r, float progress) = 0;
    Scene* in_ = nullptr;  // retained
    Scene* out_ = nullptr; // retained
    float duration_ = 0;
    float elapsed_ = 0;
};

// The new scene slides in from the right over the old one.
class TransitionMoveInR : public TransitionScene {
public:
    static TransitionMoveInR* create(float t, Scene* scene);
    const char* traceName() const override { return "movein-right"; }

protected:
    void drawScenes(Renderer& r, float progress) override;
};

// Radial wipe: the old scene is wiped away around the centre like a clock hand,
// revealing the new one.
class TransitionProgressInOut : public TransitionScene {
public:
    static TransitionProgressInOut* create(float t, Scene* scene);
    const char* traceName() const override { return "progress-inout"; }

protected:
    void drawScenes(Renderer& r, float progress) override;
};

} // namespace eng
