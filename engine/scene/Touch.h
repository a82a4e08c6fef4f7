// Touches, listeners and the dispatcher of touch and key events.
//
// One-by-one listeners are offered a touch in reverse drawing order of the
// nodes they belong to (the last drawn first). A listener claims a touch by
// returning true from began; only claiming listeners receive its moves and its
// end. A swallowing listener that claims stops the touch there. Every finger is
// its own touch. While a transition runs, input is off.
// Owned by the scene runtime (scene/Runtime.h). Depends on base/ and the
// scene's nodes.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <functional>
#include <map>
#include <vector>

namespace eng {

class Node;
class Layer;

class Touch : public Ref {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; } // scene coordinates, y up
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getLocationInView() const; // view coordinates, y down

    int id_ = 0;
    Vec2 location_, previous_, start_;
};

class Event {
public:
    bool isStopped() const { return stopped_; }
    void stopPropagation() { stopped_ = true; }
    bool stopped_ = false;
};

class TouchListener : public Ref {
public:
    static TouchListener* create();
    void setSwallowTouches(bool s) { swallow = s; }
    bool isSwallowTouches() const { return swallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    bool swallow = false;
    bool enabled = true;
    Node* node = nullptr; // not retained; the listener is removed when the node goes
};

class EventDispatcher {
public:
    ~EventDispatcher();
    void addListenerWithSceneGraphPriority(TouchListener* l, Node* node); // retains l
    void removeListener(TouchListener* l);
    void removeListenersForNode(Node* node);
    void addKeyLayer(Layer* layer);
    void removeKeyLayer(Layer* layer);

    // Raw input from a host, in design coordinates (y up).
    void touchBegan(int id, const Vec2& p);
    void touchMoved(int id, const Vec2& p);
    void touchEnded(int id, const Vec2& p);
    void touchCancelled(int id, const Vec2& p);
    void cancelAllTouches(); // every finger lifted (going to the background)
    void keyReleased(int keyCode);

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    size_t listenerCount() const { return listeners_.size(); }
    size_t activeTouches() const { return touches_.size(); }
    void clear();

private:
    struct Active {
        Touch* touch;                        // retained
        std::vector<TouchListener*> claimed; // retained
    };
    std::vector<TouchListener*> orderedListeners();
    void finish(int id, const Vec2& p, bool cancelled);
    std::vector<TouchListener*> listeners_; // retained
    std::vector<Layer*> keyLayers_;         // not retained
    std::map<int, Active> touches_;
    bool enabled_ = true;
};

} // namespace eng
