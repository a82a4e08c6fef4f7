/*
 * Routes fingers and keys from a host to the running scene. touchBegan offers a finger to the
 * listeners in reverse drawing order and notes those that claim it; touchMoved and finish then
 * serve only that noted list, with finish handling both ended and cancelled touches. Handlers may
 * remove listeners or end touches while they are being called, so the loops walk copies and hold
 * references until they are done.
 */
#include "engine/scene/Touch.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace eng {

// With a window height of 768, y = 700 becomes 68.
Vec2 Touch::getLocationInView() const { return Vec2(location_.x, SceneRuntime::get()->winSize().height - location_.y); }

TouchListener* TouchListener::create()
{
    auto* l = new TouchListener();
    l->autorelease();
    return l;
}

EventDispatcher::~EventDispatcher() { clear(); }

void EventDispatcher::addListenerWithSceneGraphPriority(TouchListener* l, Node* node)
{
    if (!l || !node) return;
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) return;
    l->retain();
    l->node = node;
    listeners_.push_back(l);
}

void EventDispatcher::removeListener(TouchListener* l)
{
    auto it = std::find(listeners_.begin(), listeners_.end(), l);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    // Loops that hold this listener in a copied list test node and enabled, so clearing both makes
    // them skip it.
    l->node = nullptr;
    l->enabled = false;
    // Each claim holds a reference of its own besides the one listeners_ held, so a listener that
    // claimed two fingers is released three times in all.
    for (auto& kv : touches_) {
        auto& c = kv.second.claimed;
        auto ci = std::find(c.begin(), c.end(), l);
        if (ci != c.end()) {
            c.erase(ci);
            l->release();
        }
    }
    l->release();
}

void EventDispatcher::removeListenersForNode(Node* node)
{
    // Collected first, because removeListener erases from listeners_ and would upset a walk over
    // it.
    std::vector<TouchListener*> gone;
    for (TouchListener* l : listeners_)
        if (l->node == node) gone.push_back(l);
    for (TouchListener* l : gone) removeListener(l);
}

void EventDispatcher::addKeyLayer(Layer* layer)
{
    if (std::find(keyLayers_.begin(), keyLayers_.end(), layer) == keyLayers_.end()) keyLayers_.push_back(layer);
}

void EventDispatcher::removeKeyLayer(Layer* layer)
{
    keyLayers_.erase(std::remove(keyLayers_.begin(), keyLayers_.end(), layer), keyLayers_.end());
}

namespace {
// Nodes of the running scene in drawing order, global z-order sorted above
// local order like the renderer does.
void collectDrawOrder(Node* n, std::vector<Node*>& out)
{
    const auto& kids = n->sortedChildren();
    size_t i = 0;
    // Children below zero come before their parent and the rest after it: local orders -1, 0 and 2
    // give -1, the node, 0, 2.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectDrawOrder(kids[i], out);
    out.push_back(n);
    for (; i < kids.size(); ++i) collectDrawOrder(kids[i], out);
}
} // namespace

std::vector<TouchListener*> EventDispatcher::orderedListeners()
{
    std::vector<TouchListener*> out;
    Scene* scene = SceneRuntime::get()->runningScene();
    if (!scene) return out;
    std::vector<Node*> order;
    collectDrawOrder(scene, order);
    // The sort must be stable, so that nodes of equal global order keep the tree order collected
    // above.
    std::stable_sort(order.begin(), order.end(),
                     [](const Node* a, const Node* b) { return a->getGlobalZOrder() < b->getGlobalZOrder(); });
    // The last drawn is offered the touch first; among one node's listeners
    // the latest registered goes first.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        for (auto li = listeners_.rbegin(); li != listeners_.rend(); ++li)
            if ((*li)->node == *it) out.push_back(*li);
    return out;
}

void EventDispatcher::touchBegan(int id, const Vec2& p)
{
    // An id that begins again while still down cancels the earlier touch at its last place, so its
    // claims and its Touch are released before the entry is overwritten.
    if (touches_.count(id)) finish(id, touches_[id].touch->location_, true);
    if (!enabled_ || SceneRuntime::get()->isInTransition()) return;

    auto* touch = new Touch();
    touch->id_ = id;
    touch->location_ = touch->previous_ = touch->start_ = p;
    // The new Touch's first reference passes to this entry; finish or clear gives it back.
    touches_[id] = Active{touch, {}};

    std::vector<TouchListener*> order = orderedListeners();
    for (auto* l : order) l->retain();
    Event ev;
    for (TouchListener* l : order) {
        if (!l->enabled || !l->node || !l->node->isRunning() || !l->onTouchBegan) continue;
        if (!touches_.count(id)) break; // a handler lifted every finger
        bool claimed = l->onTouchBegan(touch, &ev);
        // The handler may have removed its own listener or ended this touch. Without the count
        // test, touches_[id] would then create an entry with no Touch in it.
        if (claimed && l->node && touches_.count(id)) {
            l->retain();
            touches_[id].claimed.push_back(l);
            if (l->swallow) break;
        }
        // A stopped event ends the offer even if the listener that stopped it did not claim the
        // touch.
        if (ev.isStopped()) break;
    }
    for (auto* l : order) l->release();
}

void EventDispatcher::touchMoved(int id, const Vec2& p)
{
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Touch* touch = it->second.touch;
    // Positions advance even while input is off, so the next delivered move measures from the
    // latest point, not from an old one.
    touch->previous_ = touch->location_;
    touch->location_ = p;
    if (!enabled_ || SceneRuntime::get()->isInTransition()) return;
    // A handler may end this very touch, which erases the map entry and drops its references; the
    // copy and the retains keep the walk valid.
    std::vector<TouchListener*> claimed = it->second.claimed;
    for (auto* l : claimed) l->retain();
    touch->retain();
    Event ev;
    for (TouchListener* l : claimed)
        if (l->enabled && l->node && l->node->isRunning() && l->onTouchMoved) l->onTouchMoved(touch, &ev);
    touch->release();
    for (auto* l : claimed) l->release();
}

void EventDispatcher::touchEnded(int id, const Vec2& p) { finish(id, p, false); }
void EventDispatcher::touchCancelled(int id, const Vec2& p) { finish(id, p, true); }

void EventDispatcher::finish(int id, const Vec2& p, bool cancelled)
{
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // The entry leaves the map before any handler runs, so a handler that cancels all touches
    // can't finish this one twice. The references move to the local copy.
    Active active = it->second;
    touches_.erase(it);
    Touch* touch = active.touch;
    touch->previous_ = touch->location_;
    touch->location_ = p;
    // With input off nobody is told, but the references are still released below.
    bool deliver = enabled_ && !SceneRuntime::get()->isInTransition();
    Event ev;
    for (TouchListener* l : active.claimed) {
        if (deliver && l->enabled && l->node && l->node->isRunning()) {
            // A cancelled touch goes to onTouchEnded when the listener has no cancel handler.
            if (cancelled && l->onTouchCancelled) l->onTouchCancelled(touch, &ev);
            else if (l->onTouchEnded) l->onTouchEnded(touch, &ev);
        }
        l->release();
    }
    touch->release();
}

void EventDispatcher::cancelAllTouches()
{
    // Starts from begin() each round, since finish erases the entry and its handlers may change
    // the map.
    while (!touches_.empty()) {
        auto it = touches_.begin();
        finish(it->first, it->second.touch->location_, true);
    }
}

void EventDispatcher::keyReleased(int keyCode)
{
    if (!enabled_ || SceneRuntime::get()->isInTransition()) return;
    // keyLayers_ may change under a handler and holds no references, so a retained copy is walked.
    std::vector<Layer*> layers = keyLayers_;
    for (Layer* l : layers) l->retain();
    Event ev;
    for (Layer* l : layers) {
        // A layer released by an earlier handler is gone from the list.
        if (std::find(keyLayers_.begin(), keyLayers_.end(), l) == keyLayers_.end()) continue;
        if (l->isRunning() && l->isKeyboardEnabled()) l->onKeyReleased(keyCode, &ev);
    }
    for (Layer* l : layers) l->release();
}

void EventDispatcher::clear()
{
    // Drops references without calling any handler, unlike cancelAllTouches.
    for (auto& kv : touches_) {
        for (auto* l : kv.second.claimed) l->release();
        kv.second.touch->release();
    }
    touches_.clear();
    std::vector<TouchListener*> all;
    // Swapped out first, so whatever a release sets off finds listeners_ already empty.
    all.swap(listeners_);
    for (auto* l : all) {
        l->node = nullptr;
        l->release();
    }
    keyLayers_.clear();
}

} // namespace eng
