/*
 * Turns touches on a sprite into button events and swaps its picture to match. The listener's
 * handlers update the pressed flag, let showState() choose the picture, and call the callback
 * last, so it sees the settled state. A touch is followed only if it began on the enabled, visible
 * button.
 */
#include "engine/scene/Button.h"

#include "engine/scene/Runtime.h"

namespace eng {

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    Button* b = new Button();
    b->normal_ = normal;
    b->pressed_ = pressed;
    b->disabled_ = disabled;
    b->Sprite::setTexture(normal);

    TouchListener* l = TouchListener::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [b](Touch* t, Event*) {
        if (!b->enabled_ || !b->hit(t->getLocation())) return false;
        b->pressedNow_ = true;
        b->showState();
        if (b->callback_) b->callback_(b, TouchEventType::BEGAN);
        return true;
    };
    l->onTouchMoved = [b](Touch* t, Event*) {
        bool inside = b->hit(t->getLocation());
        // The pressed look follows the finger off the button and back; the picture is reconsidered
        // only on a crossing.
        if (inside != b->pressedNow_) {
            b->pressedNow_ = inside;
            b->showState();
        }
        if (b->callback_) b->callback_(b, TouchEventType::MOVED);
    };
    l->onTouchEnded = [b](Touch* t, Event*) {
        bool inside = b->hit(t->getLocation());
        b->pressedNow_ = false;
        b->showState();
        // Lifting the finger outside reports CANCELED, so ENDED means a completed click.
        if (b->callback_) b->callback_(b, inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
    };
    l->onTouchCancelled = [b](Touch*, Event*) {
        b->pressedNow_ = false;
        b->showState();
        if (b->callback_) b->callback_(b, TouchEventType::CANCELED);
    };
    SceneRuntime::get()->events().addListenerWithSceneGraphPriority(l, b);
    b->listener_ = l;
    b->autorelease();
    return b;
}

Button::~Button() = default;

void Button::setEnabled(bool on)
{
    enabled_ = on;
    showState();
}

void Button::showState()
{
    const std::string* want = &normal_;
    // A state without its own picture falls through: disabled to pressed if held, otherwise to
    // normal.
    if (!enabled_ && !disabled_.empty()) want = &disabled_;
    else if (pressedNow_ && !pressed_.empty()) want = &pressed_;
    if (*want != getTextureName()) Sprite::setTexture(*want);
}

bool Button::hit(const Vec2& worldPoint) const
{
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    // A zero scale flattens the button, leaving no inverse to map the point through.
    if (scaleX_ == 0 || scaleY_ == 0) return false;
    // Testing in local units accounts for scale: at scaleX 2, a point 150 along a 100-wide button
    // maps to 75, inside.
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p);
}

void Button::onEnter() { Sprite::onEnter(); }
void Button::onExit()
{
    pressedNow_ = false;
    Sprite::onExit();
}

} // namespace eng
