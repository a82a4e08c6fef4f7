// The stage: runs one scene at a time and drives the frame.
//
// One frame: a pending scene replacement takes effect (the old scene is
// released with everything it owns), scheduled calls run, actions step,
// particle systems update, the autorelease pool drains, then the host may draw.
// Replacing the running scene takes effect at the start of the next frame,
// never in the middle of a handler. A replace asked for while a transition
// runs takes effect when it ends; the latest request wins.
// Owns the scene runtime (scene/Runtime.h) and tells it the running scene and
// the window size. Depends on base/, assets/, audio/, render/, scene/.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <functional>
#include <string>

namespace eng {

class Scene;
class Renderer;
class Scheduler;
class ActionManager;
class EventDispatcher;
class SceneRuntime;
class View;
class TransitionScene;

enum class ResolutionPolicy { SHOW_ALL };

class Stage {
public:
    static Stage* getInstance();
    static void destroyInstance(); // releases every scene; for tests and shutdown
    static Stage* peekInstance();  // null when none exists (destructors use it)
    // True while the stage itself goes (the game ends) and releases its scenes:
    // a screen leaving then is not leaving for another one.
    bool isShuttingDown() const { return shuttingDown_; }

    // --- view and design resolution ---
    // The view also sets the picture density (engine/assets/Density.h) from
    // its real pixels; hosts whose output changes size call
    // refreshPictureDensity() (a window resized or moved to another screen).
    void setView(View* view); // retained
    void refreshPictureDensity();
    View* getView() const { return view_; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    Size getWinSize() const; // design size once set, else the view's frame size
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return Vec2(0, 0); }
    Vec2 convertToGL(const Vec2& viewPoint) const; // view (y down) to scene (y up)
    Vec2 convertToUI(const Vec2& glPoint) const;

    // --- scenes ---
    void runWithScene(Scene* scene); // the first scene, at once
    void replaceScene(Scene* scene); // next frame; scene may be a transition
    Scene* getRunningScene() const { return running_; }
    bool isInTransition() const;

    // --- the loop ---
    void stopAnimation();  // background: frames stop
    void startAnimation(); // foreground: frames go on
    bool isAnimating() const { return animating_; }
    void end(); // end the main loop; the host quits
    bool hasEnded() const { return ended_; }
    // One frame of game time (not drawing). False when it waited instead:
    // while a picture is still being decoded (assets/ImageCodec.h: the
    // browser decodes in its own time) nothing runs, no time passes and no
    // frame is counted, and the host keeps showing the frame it drew last,
    // so the game plays the same frames, and writes the same trace, however
    // late its pictures come. Where pictures decode at once it never waits.
    bool frame(float dt);
    bool waitingForPictures() const;
    // A host that must run frames it cannot put off (the monkey's run of
    // random play) turns the waiting off meanwhile; it is on by default.
    void setWaitForPictures(bool wait) { waitForPictures_ = wait; }
    void draw(Renderer& r);                  // one whole frame: begun, drawContents, ended
    void drawContents(Renderer& r);          // the running scene (a transition's two), then the overlay
    double getTime() const { return time_; } // game time in seconds since start
    unsigned long getFrameCount() const { return frames_; }

    // The scene runtime's parts, which the stage steps each frame.
    Scheduler& getScheduler();
    ActionManager& getActionManager();
    EventDispatcher& getEventDispatcher();

    // --- the overlay ---
    // What the host draws over every frame, after the scene and under
    // nothing (the ad preview's placeholders). It is not a node: no dump
    // shows it, no touch reaches it, no frame steps it, and a host without
    // one draws exactly what it drew before. Empty: none.
    using Overlay = std::function<void(Renderer&)>;
    void setOverlay(Overlay overlay) { overlay_ = std::move(overlay); }
    bool hasOverlay() const { return bool(overlay_); }

    // Hook run right after a scene was released (the texture cache drops unused pictures).
    void setSceneReleasedHook(std::function<void()> hook) { sceneReleased_ = std::move(hook); }

private:
    Stage();
    ~Stage();
    void applyPendingScene();
    void setRunning(Scene* s);
    void releaseScene(Scene* s);
    void tellRuntime(); // the running scene and the window size, as they are now

    View* view_ = nullptr;
    Size designSize_;
    bool designSet_ = false;
    Scene* running_ = nullptr; // retained
    Scene* pending_ = nullptr; // retained
    bool animating_ = true;
    bool ended_ = false;
    bool shuttingDown_ = false;
    bool waitForPictures_ = true;
    double time_ = 0;
    unsigned long frames_ = 0;
    SceneRuntime* runtime_; // made with the stage, destroyed with it
    std::function<void()> sceneReleased_;
    Overlay overlay_;
};

} // namespace eng
