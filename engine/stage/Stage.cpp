/*
 * Owns the running scene and steps the game frame by frame. frame() updates sound, switches to a
 * waiting scene, advances a transition, runs actions and timers, and then completes a finished
 * transition; draw() paints the outcome. A replacement waits in pending_ until the next frame
 * starts, so the scene that asked for it isn't torn down inside its own callback. Nodes see the
 * running scene and window size only through the runtime, so changes to either are followed by
 * tellRuntime.
 */
#include "engine/stage/Stage.h"

#include "engine/assets/Density.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/stage/Transition.h"

namespace eng {

namespace {
Stage* g_stage = nullptr;

std::string sceneTraceName(Scene* s)
{
    if (auto* t = dynamic_cast<TransitionScene*>(s)) {
        Scene* in = t->getInScene();
        return (in ? in->screenName() : std::string()) + " " + t->traceName() + " " + fmtTenths(t->getDuration());
    }
    return s->screenName();
}
} // namespace

Stage* Stage::getInstance()
{
    if (!g_stage) g_stage = new Stage();
    return g_stage;
}

Stage* Stage::peekInstance() { return g_stage; }

void Stage::destroyInstance()
{
    if (!g_stage) {
        SceneRuntime::destroy(); // nodes may have made one before any stage
        return;
    }
    delete g_stage; // the runtime goes with it
    g_stage = nullptr;
}

Stage::Stage() : runtime_(SceneRuntime::get()) { tellRuntime(); }

Stage::~Stage()
{
    shuttingDown_ = true;
    // Scenes first, while the managers they unregister from still exist.
    if (pending_) {
        // A pending scene was never entered, so it is released without onExit.
        Scene* p = pending_;
        pending_ = nullptr;
        p->release();
    }
    if (running_) {
        Scene* r = running_;
        running_ = nullptr;
        // The runtime's pointer holds no reference, so it is cleared before the scene can be
        // destroyed.
        runtime_->setRunningScene(nullptr);
        r->onExit();
        r->release();
    }
    // Objects still waiting in the pool go while the managers exist; the second drain takes what
    // the clears put there.
    AutoreleasePool::drain();
    runtime_->actions().clear();
    runtime_->scheduler().clear();
    runtime_->events().clear();
    AutoreleasePool::drain();
    if (view_) view_->release();
    SceneRuntime::destroy();
    g_stage = nullptr;
}

void Stage::setView(View* view)
{
    // Retained before the old one is released, so setting the same view again can't destroy it.
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
    refreshPictureDensity();
    tellRuntime();
}

Scheduler& Stage::getScheduler() { return runtime_->scheduler(); }
ActionManager& Stage::getActionManager() { return runtime_->actions(); }
EventDispatcher& Stage::getEventDispatcher() { return runtime_->events(); }

void Stage::tellRuntime()
{
    runtime_->setRunningScene(running_);
    runtime_->setWinSize(getWinSize());
}

void Stage::refreshPictureDensity()
{
    if (!view_) return;
    tellRuntime(); // the window may have changed size
    const Size design = designSet_ ? designSize_ : Size(kDesignWidth, kDesignHeight);
    const Size out = view_->getFrameSize();
    const int density = pictureDensityFor(out, design);
    TextureCache* cache = TextureCache::getInstance();
    if (density == cache->getDensity()) return;
    logWrite(LogLevel::Info, "stage", "pictures at %dx for %d x %d output pixels", density, (int)out.width,
             (int)out.height);
    cache->setDensity(density);
}

void Stage::setDesignResolutionSize(float w, float h, ResolutionPolicy)
{
    designSize_ = Size(w, h);
    designSet_ = true;
    refreshPictureDensity();
    // refreshPictureDensity returns at once when there is no view, so the new size must be told
    // here too.
    tellRuntime();
}

Size Stage::getWinSize() const
{
    // A design size wins over the view's frame; with neither, the size matches the runtime's own
    // default.
    if (designSet_) return designSize_;
    if (view_) return view_->getFrameSize();
    return Size(1024, 768);
}

Vec2 Stage::convertToGL(const Vec2& viewPoint) const { return Vec2(viewPoint.x, getWinSize().height - viewPoint.y); }
Vec2 Stage::convertToUI(const Vec2& glPoint) const { return Vec2(glPoint.x, getWinSize().height - glPoint.y); }

bool Stage::isInTransition() const { return running_ && running_->isTransition(); }

void Stage::runWithScene(Scene* scene)
{
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    // The reference just taken passes to running_, as does the one replaceScene takes for
    // pending_.
    setRunning(scene);
}

void Stage::replaceScene(Scene* scene)
{
    if (!scene) return;
    scene->retain();
    // Two requests before the switch: the latest wins, the other is released
    // (with every screen it holds) without ever running.
    if (pending_) pending_->release();
    pending_ = scene;
}

void Stage::setRunning(Scene* s)
{
    if (auto* t = dynamic_cast<TransitionScene*>(s)) {
        // The old scene is neither exited nor released here, as it stays on stage until the
        // transition ends.
        t->begin(running_); // the transition takes over the old scene
        running_ = t;
        tellRuntime();
        trace("scene " + sceneTraceName(t));
        t->onEnter();
        return;
    }
    Scene* old = running_;
    running_ = s;
    tellRuntime();
    // running_ and the runtime already name the new scene when the old one exits, and the old one
    // is gone before the new one enters.
    if (old) releaseScene(old);
    trace("scene " + sceneTraceName(s));
    s->onEnter();
}

void Stage::releaseScene(Scene* s)
{
    s->onExit();
    s->release();
    // Drained first, since objects waiting in the pool may still hold textures and keep them from
    // counting as unused.
    AutoreleasePool::drain();
    TextureCache::getInstance()->removeUnused();
    if (sceneReleased_) sceneReleased_();
}

void Stage::applyPendingScene()
{
    // A request made during a transition keeps waiting and is applied in the frame after the one
    // that finishes it.
    if (!pending_ || isInTransition()) return;
    Scene* next = pending_;
    // Cleared before the switch, because the new scene's onEnter may call replaceScene and that
    // request must survive.
    pending_ = nullptr;
    setRunning(next);
}

void Stage::stopAnimation() { animating_ = false; }
void Stage::startAnimation() { animating_ = true; }

void Stage::end()
{
    if (ended_) return;
    ended_ = true;
    trace("quit");
}

bool Stage::waitingForPictures() const { return waitForPictures_ && picturesPending() > 0; }

bool Stage::frame(float dt)
{
    // While pictures are awaited, time_ and frames_ stand still and nothing is updated; false
    // tells the caller the frame did not count.
    if (waitingForPictures()) {
        AutoreleasePool::drain();
        return false;
    }
    time_ += dt;
    ++frames_;
    Audio::get()->update(dt);
    // Time, the frame count and sound go on even when animation is stopped or the game has ended.
    if (!animating_ || ended_) {
        AutoreleasePool::drain();
        return true;
    }
    applyPendingScene();
    // Looked up after the switch, so a transition that starts in this frame is advanced in it too.
    auto* transition = dynamic_cast<TransitionScene*>(running_);
    if (transition) transition->advance(dt);
    runtime_->actions().update(dt);
    runtime_->scheduler().update(dt);
    if (transition && transition == running_ && transition->isFinished()) {
        Scene* in = transition->takeInScene();
        // running_ moves to the incoming scene before the transition is let go, or it could be
        // left pointing at a destroyed object.
        running_ = in;
        tellRuntime();
        transition->onExit();
        transition->release(); // releases the old scene with it
        AutoreleasePool::drain();
        TextureCache::getInstance()->removeUnused();
        if (sceneReleased_) sceneReleased_();
    }
    AutoreleasePool::drain();
    return true;
}

void Stage::draw(Renderer& r)
{
    r.beginFrame(Color4B(0, 0, 0, 255));
    drawContents(r);
    // What was decoded for the next screen may go to the GPU before it comes.
    TextureCache::getInstance()->forEachAhead([&r](Texture* tex) { r.prepare(tex); });
    r.endFrame();
}

void Stage::drawContents(Renderer& r)
{
    // The overlay comes after the scene and so lies on top; it is drawn even when no scene runs.
    if (running_) running_->visit(r, Affine::identity(), 1.0f);
    if (overlay_) overlay_(r);
}

} // namespace eng
