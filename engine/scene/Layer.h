// A layer: a full-screen node anchored at its origin. Screens derive from it.
// Enabling keys makes the layer receive every key release while it is on stage.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Touch;
class Event;

class Layer : public Node {
public:
    static Layer* create();
    ~Layer() override;
    virtual bool init(); // sets the content size to the window size

    void setKeyboardEnabled(bool on);
    bool isKeyboardEnabled() const { return keyboardEnabled_; }
    virtual void onKeyReleased(int keyCode, Event* event)
    {
        (void)keyCode;
        (void)event;
    }

    // The layer's own touch handling: a one-by-one listener, not swallowing,
    // calling the virtual handlers below (which claim nothing by default).
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual bool onTouchBegan(Touch* t, Event* e)
    {
        (void)t;
        (void)e;
        return false;
    }
    virtual void onTouchMoved(Touch* t, Event* e)
    {
        (void)t;
        (void)e;
    }
    virtual void onTouchEnded(Touch* t, Event* e)
    {
        (void)t;
        (void)e;
    }
    virtual void onTouchCancelled(Touch* t, Event* e) { onTouchEnded(t, e); }

    void onEnter() override;
    void onExit() override;
    const char* dumpKind() const override { return "Layer"; }

protected:
    Layer();
    bool keyboardEnabled_ = false;
    bool touchEnabled_ = false;
    class TouchListener* ownListener_ = nullptr;
};

} // namespace eng
