/*
 * Connects a node to the runtime's key and touch events. Both kinds are opt-in: the setters
 * register with the shared event dispatcher, and touches then arrive through a listener whose
 * lambdas forward to the layer's virtual handlers.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Runtime.h"

namespace eng {

Layer::Layer() { anchor_ = Vec2(0, 0); }

Layer::~Layer()
{
    // peek() may return null, so destroying a layer does not need a live runtime. Node's
    // destructor asks for its touch listeners to be removed.
    if (SceneRuntime* rt = SceneRuntime::peek()) rt->events().removeKeyLayer(this);
}

Layer* Layer::create()
{
    Layer* l = new Layer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layer::init()
{
    contentSize_ = SceneRuntime::get()->winSize();
    return true;
}

void Layer::setKeyboardEnabled(bool on)
{
    keyboardEnabled_ = on;
    auto& d = SceneRuntime::get()->events();
    if (on) d.addKeyLayer(this);
    else d.removeKeyLayer(this);
}

void Layer::setTouchEnabled(bool on)
{
    // Without this check, enabling twice would register a second listener and lose the pointer to
    // the first.
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    auto& d = SceneRuntime::get()->events();
    if (on) {
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(false);
        l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        d.addListenerWithSceneGraphPriority(l, this);
        ownListener_ = l;
    } else if (ownListener_) {
        d.removeListener(ownListener_);
        ownListener_ = nullptr;
    }
}

void Layer::onEnter() { Node::onEnter(); }
void Layer::onExit() { Node::onExit(); }

} // namespace eng
