/*
 * Turns frame time into changes on a node: step adds up the time, works out progress and passes it
 * to update, which sets the position, scale, rotation, opacity, colour or picture. Sequence,
 * Spawn, Repeat and the eases do not step their inner actions; they start them, feed them progress
 * through update and stop them. RepeatForever steps its inner action instead, so that leftover
 * time can carry over. An action has to be started before it is stepped or updated, because
 * starting records the state it works from. Wrappers retain their inner actions and release them
 * when destroyed.
 */
#include "engine/action/Action.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Frame times are sums of 1/60 s in float; an action whose elapsed time is
// within this of its duration has finished (far below one frame).
constexpr float kTimeEpsilon = 1e-4f;

// Leaves a new action to the autorelease pool, so whoever wants to keep it must retain it, as the
// containers below do.
template <class T>
T* autoreleased(T* a)
{
    a->autorelease();
    return a;
}
} // namespace

// --- timed ---------------------------------------------------------------------

void FiniteTimeAction::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstStep_ = true;
    finished_ = false;
}

// Progress is elapsed time over duration: 0.25 s into a 0.5 s action gives 0.5. A duration of zero
// skips the division and finishes on the first step. Once finished, further steps do nothing until
// the action is started again.
void FiniteTimeAction::step(float dt)
{
    if (finished_) return;
    firstStep_ = false;
    elapsed_ += dt;
    float t = 1.0f;
    if (duration_ > 0 && elapsed_ < duration_ - kTimeEpsilon) t = std::max(0.0f, elapsed_ / duration_);
    update(t);
    if (t >= 1.0f) finished_ = true;
}

bool FiniteTimeAction::isDone() const { return finished_; }

// --- instants ------------------------------------------------------------------

Show* Show::create() { return autoreleased(new Show()); }
void Show::update(float)
{
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::update(float)
{
    if (target_) target_->setVisible(false);
}

CallFunc* CallFunc::create(std::function<void()> fn)
{
    auto* a = new CallFunc();
    a->fn_ = std::move(fn);
    return autoreleased(a);
}

// Clearing the flag at each start lets the function run once per round inside a Repeat or
// RepeatForever.
void CallFunc::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    called_ = false;
}

void CallFunc::update(float)
{
    if (called_) return;
    // Set before the function runs, so an update that arrives during the call cannot run it a
    // second time.
    called_ = true;
    // A screen that has been left must not act any more: its call-back could
    // start a scene after the one it was left for.
    if (target_ && target_->hasLeftStage()) return;
    if (fn_) fn_();
}

Place* Place::create(const Vec2& p)
{
    auto* a = new Place();
    a->p_ = p;
    return autoreleased(a);
}
void Place::update(float)
{
    if (target_) target_->setPosition(p_);
}

// --- intervals -----------------------------------------------------------------

DelayTime* DelayTime::create(float d)
{
    auto* a = new DelayTime();
    a->duration_ = std::max(0.0f, d);
    return autoreleased(a);
}

MoveBy* MoveBy::create(float d, const Vec2& delta)
{
    auto* a = new MoveBy();
    a->duration_ = std::max(0.0f, d);
    a->delta_ = delta;
    return autoreleased(a);
}

namespace {
// Applies one step of a path. Only the path's own increment is added, so
// moves running together add up; a node that nothing else moved lands on the
// path's points exactly (no accumulated rounding at the end).
void stepAlongPath(Node* target, Vec2& own, const Vec2& next)
{
    // If this path goes from (10, 0) to (12, 0) while another action has lifted the node to (10,
    // 5), the node goes to (12, 5): only the step of (2, 0) is added.
    Vec2 cur = target->getPosition();
    target->setPosition(cur == own ? next : cur + (next - own));
    own = next;
}
} // namespace

void MoveBy::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    lastT_ = 0;
    start_ = own_ = target->getPosition();
}

void MoveBy::update(float t)
{
    if (!target_) return;
    // The end point is used only at exactly 1, not from 1 upwards, because an ease can pass values
    // above 1 partway and the node must then travel beyond the end.
    stepAlongPath(target_, own_, t == 1.0f ? start_ + delta_ : start_ + delta_ * t);
    lastT_ = t;
}

MoveTo* MoveTo::create(float d, const Vec2& to)
{
    auto* a = new MoveTo();
    a->duration_ = std::max(0.0f, d);
    a->to_ = to;
    return autoreleased(a);
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    // The distance is measured when the move starts, not when it is created, so a move later in a
    // Sequence sets out from where the earlier steps left the node. The base class has recorded
    // the start point by now.
    delta_ = to_ - target->getPosition();
}

JumpBy* JumpBy::create(float d, const Vec2& delta, float height, int jumps)
{
    auto* a = new JumpBy();
    a->duration_ = std::max(0.0f, d);
    a->delta_ = delta;
    a->height_ = height;
    a->jumps_ = std::max(1, jumps);
    return autoreleased(a);
}

void JumpBy::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    start_ = own_ = target->getPosition();
}

void JumpBy::update(float t)
{
    if (!target_) return;
    if (t == 1.0f) {
        stepAlongPath(target_, own_, start_ + delta_);
        return;
    }
    // The fraction of the current jump gives a parabola that is zero at both ends and reaches
    // height_ in the middle. With two jumps, t = 0.25 gives 0.5 and the full height, and t = 0.5
    // gives 0, back on the straight line.
    float frac = std::fmod(t * jumps_, 1.0f);
    Vec2 offset(delta_.x * t, delta_.y * t + height_ * 4 * frac * (1 - frac));
    stepAlongPath(target_, own_, start_ + offset);
}

JumpTo* JumpTo::create(float d, const Vec2& to, float height, int jumps)
{
    auto* a = new JumpTo();
    a->duration_ = std::max(0.0f, d);
    a->to_ = to;
    a->height_ = height;
    a->jumps_ = std::max(1, jumps);
    return autoreleased(a);
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // Replaces the delta with the way from the present position to the goal, so each start aims at
    // the same point.
    delta_ = to_ - target->getPosition();
}

ScaleTo* ScaleTo::create(float d, float s) { return create(d, s, s); }
ScaleTo* ScaleTo::create(float d, float sx, float sy)
{
    auto* a = new ScaleTo();
    a->duration_ = std::max(0.0f, d);
    a->endX_ = sx;
    a->endY_ = sy;
    return autoreleased(a);
}

void ScaleTo::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (!target_) return;
    if (t == 1.0f) target_->setScale(endX_, endY_); // eased progress may overshoot past 1
    else target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float d, float s) { return create(d, s, s); }
ScaleBy* ScaleBy::create(float d, float sx, float sy)
{
    auto* a = new ScaleBy();
    a->duration_ = std::max(0.0f, d);
    a->byX_ = sx;
    a->byY_ = sy;
    return autoreleased(a);
}

// The base class reads the present scale first, as the end is a multiple of it: a node at 2 scaled
// by 1.5 ends at 3. Starting again multiplies the scale reached by then.
void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RotateTo* RotateTo::create(float d, float degrees)
{
    auto* a = new RotateTo();
    a->duration_ = std::max(0.0f, d);
    a->end_ = Vec3(0, 0, degrees);
    return autoreleased(a);
}

RotateTo* RotateTo::create(float d, const Vec3& degrees3D)
{
    auto* a = new RotateTo();
    a->duration_ = std::max(0.0f, d);
    a->is3D_ = true;
    a->end_ = degrees3D;
    return autoreleased(a);
}

// Keeps the kind of rotation: the flat form sets a single angle, while the 3D form sets all three
// axes.
Action* RotateTo::clone() const { return is3D_ ? create(duration_, end_) : create(duration_, end_.z); }

void RotateTo::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation3D();
}

void RotateTo::update(float t)
{
    if (!target_) return;
    auto mix = [t](float a, float b) { return t == 1.0f ? b : a + (b - a) * t; };
    if (is3D_) target_->setRotation3D(Vec3(mix(start_.x, end_.x), mix(start_.y, end_.y), mix(start_.z, end_.z)));
    else target_->setRotation(mix(start_.z, end_.z));
}

RotateBy* RotateBy::create(float d, float degrees)
{
    auto* a = new RotateBy();
    a->duration_ = std::max(0.0f, d);
    a->by_ = degrees;
    return autoreleased(a);
}

void RotateBy::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t)
{
    if (target_) target_->setRotation(start_ + by_ * t);
}

FadeTo* FadeTo::create(float d, int opacity)
{
    auto* a = new FadeTo();
    a->duration_ = std::max(0.0f, d);
    a->to_ = std::clamp(opacity, 0, 255);
    return autoreleased(a);
}

void FadeTo::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (!target_) return;
    // A fade passes a whole step only once it has fully covered it, so a fade
    // by one (a 255 -> 254 mark) lands when the fade ends, not halfway.
    if (t >= 1.0f) target_->setOpacity(to_);
    else target_->setOpacity(from_ + (int)((to_ - from_) * t));
}

FadeIn* FadeIn::create(float d)
{
    auto* a = new FadeIn();
    a->duration_ = std::max(0.0f, d);
    a->to_ = 255;
    return autoreleased(a);
}

FadeOut* FadeOut::create(float d)
{
    auto* a = new FadeOut();
    a->duration_ = std::max(0.0f, d);
    a->to_ = 0;
    return autoreleased(a);
}

TintTo* TintTo::create(float d, const Color3B& c)
{
    auto* a = new TintTo();
    a->duration_ = std::max(0.0f, d);
    a->to_ = c;
    return autoreleased(a);
}

void TintTo::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t)
{
    if (!target_) return;
    // Progress is capped at 1 so an overshooting ease does not carry a channel past its target.
    // Rounding goes to the nearest value: from 0 to 255 at 0.5 gives 128.
    auto mix = [t](uint8_t a, uint8_t b) { return (uint8_t)std::lround(a + (b - a) * std::min(t, 1.0f)); };
    target_->setColor(Color3B(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

Animate* Animate::create(const std::vector<std::string>& frames, float delay)
{
    auto* a = new Animate();
    a->frames_ = frames;
    a->delay_ = std::max(0.0f, delay);
    // Each picture gets one full delay, the last one too: three frames at 0.1 s take 0.3 s.
    a->duration_ = a->delay_ * frames.size();
    return autoreleased(a);
}

Animate* Animate::create(const std::string& pattern, int first, int last, float delay)
{
    std::vector<std::string> frames;
    // Both ends are included, so 1 to 3 gives three names; a last number below the first gives no
    // frames and a zero duration.
    for (int i = first; i <= last; ++i) frames.push_back(format(pattern.c_str(), i));
    return create(frames, delay);
}

void Animate::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    shown_ = -1;
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || frames_.empty()) return;
    int n = (int)frames_.size();
    // Splits progress into equal shares, one per frame. With three frames, 0.5 gives index 1,
    // while 1.0 gives 3 and is held at 2, the last frame.
    int idx = std::min(n - 1, std::max(0, (int)(t * n)));
    // The texture is set only when the frame changes; shown_ starts at -1, so the first update
    // sets one.
    if (idx != shown_) {
        shown_ = idx;
        sprite->setTexture(frames_[idx]);
    }
}

// --- containers ----------------------------------------------------------------

namespace {
// Takes one reference on each action and leaves null entries out, so the containers' loops need no
// null checks. releaseAll gives the references back.
std::vector<FiniteTimeAction*> retainAll(const std::vector<FiniteTimeAction*>& v)
{
    std::vector<FiniteTimeAction*> out;
    for (auto* a : v)
        if (a) {
            a->retain();
            out.push_back(a);
        }
    return out;
}
void releaseAll(std::vector<FiniteTimeAction*>& v)
{
    for (auto* a : v) a->release();
    v.clear();
}
// The container's create retains the copies, so none of them is shared with the original, whose
// progress stays its own.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& v)
{
    std::vector<FiniteTimeAction*> out;
    for (auto* a : v) out.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return out;
}
} // namespace

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* s = new Sequence();
    s->actions_ = retainAll(actions);
    float t = 0;
    for (auto* a : s->actions_) {
        // Records when each step begins, counted from the start of the sequence: durations 1, 0
        // and 2 give starts 0, 1 and 1, and 3 in total.
        s->starts_.push_back(t);
        t += a->getDuration();
    }
    s->duration_ = t;
    return autoreleased(s);
}

Sequence::~Sequence() { releaseAll(actions_); }

Action* Sequence::clone() const { return create(cloneAll(actions_)); }

void Sequence::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop()
{
    // Only the step in progress needs stopping; update has stopped the finished ones, and later
    // ones have not started.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
}

// Each step is started only when its turn comes, so it reads the node as the previous step left
// it. With steps of 0.2, 0 and 0.3 s, t = 0.5 is 0.25 s: the first two finish in this call and the
// third gets 0.05 / 0.3, about 0.17.
void Sequence::update(float t)
{
    float now = t >= 1.0f ? duration_ : t * duration_;
    // Finish every step whose end has come (instants included, in this same
    // frame), then advance the one in progress.
    while (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_];
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        float end = starts_[current_] + a->getDuration();
        // At full progress the remaining steps all run to their end in order, whatever rounding
        // has done to the summed times.
        if (t >= 1.0f || now >= end - kTimeEpsilon) {
            a->update(1.0f);
            a->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        float local = a->getDuration() > 0 ? (now - starts_[current_]) / a->getDuration() : 1.0f;
        a->update(std::max(0.0f, local));
        break;
    }
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* s = new Spawn();
    s->actions_ = retainAll(actions);
    // Lasts as long as its longest action.
    for (auto* a : s->actions_) s->duration_ = std::max(s->duration_, a->getDuration());
    return autoreleased(s);
}

Spawn::~Spawn() { releaseAll(actions_); }

Action* Spawn::clone() const { return create(cloneAll(actions_)); }

void Spawn::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_.assign(actions_.size(), false);
    // All are started before any is updated, so they read the same initial state of the node.
    for (auto* a : actions_) a->startWithTarget(target);
}

void Spawn::stop()
{
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!done_[i]) actions_[i]->stop();
}

// Each action gets progress by its own duration. With actions of 1 s and 0.5 s, t = 0.25 gives
// them 0.25 and 0.5; the shorter ends at t = 0.5 and is then left alone, so it no longer writes to
// the node.
void Spawn::update(float t)
{
    float now = t >= 1.0f ? duration_ : t * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (done_[i]) continue;
        FiniteTimeAction* a = actions_[i];
        float d = a->getDuration();
        if (t >= 1.0f || now >= d - kTimeEpsilon) {
            a->update(1.0f);
            a->stop();
            done_[i] = true;
        } else {
            a->update(now / d);
        }
    }
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    auto* r = new Repeat();
    r->inner_ = action;
    if (action) action->retain();
    // A count of zero is raised to one.
    r->times_ = std::max(1u, times);
    r->duration_ = action ? action->getDuration() * r->times_ : 0;
    return autoreleased(r);
}

Repeat::~Repeat()
{
    if (inner_) inner_->release();
}

Action* Repeat::clone() const
{
    return create(inner_ ? static_cast<FiniteTimeAction*>(inner_->clone()) : nullptr, times_);
}

void Repeat::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    total_ = 0;
    if (inner_) inner_->startWithTarget(target);
}

void Repeat::stop()
{
    if (inner_ && total_ < times_) inner_->stop();
}

// Progress is counted in rounds: with three rounds, t = 0.5 gives 1.5, so one round is completed
// and the second stands at 0.5. An inner action without duration runs all its rounds in a single
// update.
void Repeat::update(float t)
{
    if (!inner_) return;
    float rounds = t >= 1.0f ? (float)times_ : t * times_;
    while (total_ < times_ && (rounds >= total_ + 1 - kTimeEpsilon || inner_->getDuration() <= 0)) {
        inner_->update(1.0f);
        inner_->stop();
        ++total_;
        // Starting afresh makes relative actions continue from where the last round ended; after
        // the last round nothing is started, which is why stop compares total_ with times_.
        if (total_ < times_) inner_->startWithTarget(target_);
    }
    if (total_ < times_) inner_->update(std::max(0.0f, rounds - total_));
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    auto* r = new RepeatForever();
    r->inner_ = action;
    if (action) action->retain();
    return autoreleased(r);
}

RepeatForever::~RepeatForever()
{
    if (inner_) inner_->release();
}

Action* RepeatForever::clone() const
{
    return create(inner_ ? static_cast<FiniteTimeAction*>(inner_->clone()) : nullptr);
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (inner_) inner_->stop();
}

// The inner action keeps its own clock here. If a 0.5 s round reaches 0.53 s, the next round
// starts with a step of 0.03 s, which keeps a loop from drifting. At most 64 restarts happen in
// one call, so a very long frame cannot hold up the loop.
void RepeatForever::step(float dt)
{
    if (!inner_) return;
    inner_->step(dt);
    // A round that ended mid-frame hands its leftover time to the next round.
    for (int guard = 0; inner_->isDone() && guard < 64; ++guard) {
        // Must be read before the restart, which sets the elapsed time back to zero.
        float over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= 0) break; // an instant-only round runs once a frame
        inner_->step(std::max(0.0f, over));
    }
}

// --- easing --------------------------------------------------------------------

EaseAction::~EaseAction()
{
    if (inner_) inner_->release();
}

// Takes a reference and the inner duration, so the ease lasts exactly as long as what it wraps.
void EaseAction::setInner(FiniteTimeAction* a)
{
    inner_ = a;
    if (a) a->retain();
    duration_ = a ? a->getDuration() : 0;
}

void EaseAction::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void EaseAction::stop()
{
    if (inner_) inner_->stop();
}

// Only the progress value is bent; the inner action's own clock is not used. The end bypasses the
// curve and passes exactly 1, so the inner action lands on its end value without rounding error.
void EaseAction::update(float t)
{
    if (inner_) inner_->update(t >= 1.0f ? 1.0f : ease(t));
}

namespace {
constexpr float kBack = 1.70158f;
}

EaseBackOut* EaseBackOut::create(FiniteTimeAction* a)
{
    auto* e = new EaseBackOut();
    e->setInner(a);
    return autoreleased(e);
}
float EaseBackOut::ease(float t) const
{
    t -= 1;
    // Runs past the end and settles back: t = 0.5 gives about 1.09, and t = 1 gives 1.
    return t * t * ((kBack + 1) * t + kBack) + 1;
}
Action* EaseBackOut::clone() const { return create(static_cast<FiniteTimeAction*>(inner_->clone())); }

EaseBackIn* EaseBackIn::create(FiniteTimeAction* a)
{
    auto* e = new EaseBackIn();
    e->setInner(a);
    return autoreleased(e);
}
// Draws back before moving on: t = 0.5 gives about -0.09, so the inner action must accept progress
// below zero.
float EaseBackIn::ease(float t) const { return t * t * ((kBack + 1) * t - kBack); }
Action* EaseBackIn::clone() const { return create(static_cast<FiniteTimeAction*>(inner_->clone())); }

EaseBackInOut* EaseBackInOut::create(FiniteTimeAction* a)
{
    auto* e = new EaseBackInOut();
    e->setInner(a);
    return autoreleased(e);
}
// Each half of the time runs its own curve, and the two meet at 0.5. It draws back early and
// overshoots late: t = 0.25 gives about -0.1 and t = 0.75 about 1.1.
float EaseBackInOut::ease(float t) const
{
    const float s = kBack * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s)) / 2 + 1;
}
Action* EaseBackInOut::clone() const { return create(static_cast<FiniteTimeAction*>(inner_->clone())); }

EaseSineInOut* EaseSineInOut::create(FiniteTimeAction* a)
{
    auto* e = new EaseSineInOut();
    e->setInner(a);
    return autoreleased(e);
}
// Half a cosine wave, slow at both ends and never outside 0 to 1 for progress in that range: t =
// 0.25 gives about 0.15.
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(3.14159265f * t) - 1); }
Action* EaseSineInOut::clone() const { return create(static_cast<FiniteTimeAction*>(inner_->clone())); }

} // namespace eng
