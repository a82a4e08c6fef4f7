// A push button with a normal, a pressed and an optional disabled picture.
// It claims and swallows every touch that lands on it (while visible and
// enabled) and reports began, moved, ended and cancelled to its callback.
#pragma once

#include "engine/scene/Sprite.h"

#include <functional>

namespace eng {

class TouchListener;

class Button : public Sprite {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using Callback = std::function<void(Ref* sender, TouchEventType type)>;

    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "");
    ~Button() override;

    void addTouchEventListener(Callback cb) { callback_ = std::move(cb); }
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return pressedNow_; }

    void onEnter() override;
    void onExit() override;
    const char* dumpKind() const override { return "Button"; }

protected:
    Button() = default;
    void showState();
    bool hit(const Vec2& worldPoint) const;

    std::string normal_, pressed_, disabled_;
    bool enabled_ = true;
    bool pressedNow_ = false;
    Callback callback_;
    TouchListener* listener_ = nullptr;
};

} // namespace eng
