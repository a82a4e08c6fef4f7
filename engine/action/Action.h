// Timed actions run on nodes by the scene runtime's action manager.
//
// Timing: an action run during frame N takes its first step in frame N+1 and
// advances by exactly the frame's dt. Interval actions see progress t in 0..1.
// Moves and jumps apply only their own increment each frame, so several running
// on one node add up. A sequence runs an instant step in the frame its turn
// comes, with the time left over passed on. A 0 s action completes at once.
// Depends on base/, assets/ (frame animation) and scene/ (nodes, the Action
// base and its manager).
#pragma once

#include "engine/base/Types.h"
#include "engine/scene/ActionManager.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace eng {

class GridNode;

// An action with a duration; update(t) receives the progress 0..1.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    virtual void update(float t) = 0;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // For containers: the time this action did not use in its last step.
    float getElapsed() const { return elapsed_; }

protected:
    float duration_ = 0;
    float elapsed_ = 0;
    bool firstStep_ = true;
    bool finished_ = false;
};

// --- instants --------------------------------------------------------------

class Show : public FiniteTimeAction {
public:
    static Show* create();
    void update(float t) override;
    Action* clone() const override { return create(); }
};

class Hide : public FiniteTimeAction {
public:
    static Hide* create();
    void update(float t) override;
    Action* clone() const override { return create(); }
};

class CallFunc : public FiniteTimeAction {
public:
    static CallFunc* create(std::function<void()> fn);
    void update(float t) override;
    Action* clone() const override { return create(fn_); }

protected:
    std::function<void()> fn_;
    bool called_ = false;
    void startWithTarget(Node* target) override;
};

class Place : public FiniteTimeAction {
public:
    static Place* create(const Vec2& p);
    void update(float t) override;
    Action* clone() const override { return create(p_); }

protected:
    Vec2 p_;
};

// --- intervals -------------------------------------------------------------

class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float d);
    void update(float t) override { (void)t; }
    Action* clone() const override { return create(duration_); }
};

class MoveBy : public FiniteTimeAction {
public:
    static MoveBy* create(float d, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override { return create(duration_, delta_); }

protected:
    Vec2 delta_;
    float lastT_ = 0;
    Vec2 start_;
    Vec2 own_; // where this move alone has put the node so far
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float d, const Vec2& to);
    void startWithTarget(Node* target) override;
    Action* clone() const override { return create(duration_, to_); }

protected:
    Vec2 to_;
};

class JumpBy : public FiniteTimeAction {
public:
    static JumpBy* create(float d, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override { return create(duration_, delta_, height_, jumps_); }

protected:
    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 1;
    Vec2 start_;
    Vec2 own_; // where this jump alone has put the node so far
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float d, const Vec2& to, float height, int jumps);
    void startWithTarget(Node* target) override;
    Action* clone() const override { return create(duration_, to_, height_, jumps_); }

protected:
    Vec2 to_;
};

class ScaleTo : public FiniteTimeAction {
public:
    static ScaleTo* create(float d, float s);
    static ScaleTo* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override { return create(duration_, endX_, endY_); }

protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float d, float s);
    static ScaleBy* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    Action* clone() const override { return create(duration_, byX_, byY_); }

protected:
    float byX_ = 1, byY_ = 1;
};

// Straight from the current angle to the target: 720 from 0 is two turns.
class RotateTo : public FiniteTimeAction {
public:
    static RotateTo* create(float d, float degrees);
    static RotateTo* create(float d, const Vec3& degrees3D); // about the screen's x, y and z axes
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    bool is3D_ = false;
    Vec3 start_, end_;
};

class RotateBy : public FiniteTimeAction {
public:
    static RotateBy* create(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override { return create(duration_, by_); }

protected:
    float by_ = 0, start_ = 0;
};

class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(float d, int opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override { return create(duration_, to_); }

protected:
    int from_ = 255, to_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float d);
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float d);
};

class TintTo : public FiniteTimeAction {
public:
    static TintTo* create(float d, const Color3B& c);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override { return create(duration_, to_); }

protected:
    Color3B from_, to_;
};

// Picture frames shown one after the other, each for `delay` seconds. The
// last frame stays. Missing names show the placeholder.
class Animate : public FiniteTimeAction {
public:
    static Animate* create(const std::vector<std::string>& frames, float delay);
    // frames pattern % first..last, e.g. ("tap_%d.png", 1, 5)
    static Animate* create(const std::string& pattern, int first, int last, float delay);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override { return create(frames_, delay_); }

protected:
    std::vector<std::string> frames_;
    float delay_ = 0;
    int shown_ = -1;
};

// --- containers ------------------------------------------------------------

class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* clone() const override;

protected:
    std::vector<FiniteTimeAction*> actions_; // retained
    std::vector<float> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* clone() const override;

protected:
    std::vector<FiniteTimeAction*> actions_; // retained
    std::vector<bool> done_;
};

class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* clone() const override;

protected:
    FiniteTimeAction* inner_ = nullptr; // retained
    unsigned times_ = 1;
    unsigned total_ = 0; // completed rounds
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    Action* clone() const override;

protected:
    FiniteTimeAction* inner_ = nullptr; // retained
};

// --- easing ----------------------------------------------------------------

class EaseAction : public FiniteTimeAction {
public:
    ~EaseAction() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    virtual float ease(float t) const = 0;

protected:
    void setInner(FiniteTimeAction* a);
    FiniteTimeAction* inner_ = nullptr; // retained
};

// Overshoots past the end and settles (constant 1.70158).
class EaseBackOut : public EaseAction {
public:
    static EaseBackOut* create(FiniteTimeAction* a);
    float ease(float t) const override;
    Action* clone() const override;
};

// Pulls back, overshoots, settles (constant 1.70158 * 1.525).
class EaseBackInOut : public EaseAction {
public:
    static EaseBackInOut* create(FiniteTimeAction* a);
    float ease(float t) const override;
    Action* clone() const override;
};

class EaseBackIn : public EaseAction {
public:
    static EaseBackIn* create(FiniteTimeAction* a);
    float ease(float t) const override;
    Action* clone() const override;
};

class EaseSineInOut : public EaseAction {
public:
    static EaseSineInOut* create(FiniteTimeAction* a);
    float ease(float t) const override;
    Action* clone() const override;
};

// --- grid effects (run on a GridNode) --------------------------------------

// Ripples the grid node's picture: `waves` waves over the duration, displacing
// vertices by up to `amplitude` design units.
class Waves3D : public FiniteTimeAction {
public:
    static Waves3D* create(float d, const Size& gridSize, unsigned waves, float amplitude);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override { return create(duration_, grid_, waves_, amplitude_); }

protected:
    Size grid_;
    unsigned waves_ = 0;
    float amplitude_ = 0;
};

} // namespace eng
