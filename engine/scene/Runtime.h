// What running nodes run on: the scheduler of member calls, the action
// manager and the touch and key dispatcher, and the little they need to know
// of the stage that runs them (the running scene and the window's size in
// design units), which the stage tells the runtime as it changes. Nodes,
// actions and listeners reach only this, never the stage above them.
// Depends on base/ and the scene module's own Scheduler, ActionManager and
// Touch.
#pragma once

#include "engine/base/Types.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"

namespace eng {

class Scene;

class SceneRuntime {
public:
    static SceneRuntime* get();  // made on first use
    static SceneRuntime* peek(); // null when none exists (destructors use it)
    static void destroy();       // after the scenes were released

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    EventDispatcher& events() { return events_; }

    // --- what the stage tells ---
    void setRunningScene(Scene* s) { running_ = s; } // not retained: the stage holds it
    Scene* runningScene() const { return running_; }
    bool isInTransition() const; // the running scene is a transition: input is off
    void setWinSize(const Size& s) { winSize_ = s; }
    const Size& winSize() const { return winSize_; }

private:
    SceneRuntime() = default;
    ~SceneRuntime();
    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    Scene* running_ = nullptr;
    Size winSize_{1024, 768};
};

} // namespace eng
