#include "engine/scene/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

namespace {
// Frame times are sums of 1/60 s; a call is due when its time is within this.
constexpr double kDueEpsilon = 1e-6;
} // namespace

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                         bool repeat)
{
    if (!target) return;
    for (Timer& t : timers_) {
        if (t.dead || t.target != target || t.key != key) continue;
        if (t.repeat && repeat) { // already repeating: only the interval changes
            t.interval = std::max(0.0f, interval);
            return;
        }
        if (!t.repeat && !repeat) return; // already pending: it keeps its time
        t.dead = true;                    // a different kind of call replaces it
    }
    timers_.push_back(Timer{target, key, std::move(fn), std::max(0.0f, interval), 0.0, repeat, false, updating_});
}

void Scheduler::unschedule(Node* target, const std::string& key)
{
    for (Timer& t : timers_)
        if (t.target == target && t.key == key) t.dead = true;
}

void Scheduler::unscheduleAll(Node* target)
{
    for (Timer& t : timers_)
        if (t.target == target) t.dead = true;
    unscheduleUpdate(target);
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const
{
    for (const Timer& t : timers_)
        if (!t.dead && t.target == target && t.key == key) return true;
    return false;
}

void Scheduler::scheduleUpdate(Node* target)
{
    if (std::find(updates_.begin(), updates_.end(), target) == updates_.end()) updates_.push_back(target);
    pendingUpdateRemovals_.erase(std::remove(pendingUpdateRemovals_.begin(), pendingUpdateRemovals_.end(), target),
                                 pendingUpdateRemovals_.end());
}

void Scheduler::unscheduleUpdate(Node* target)
{
    if (updating_) {
        if (std::find(updates_.begin(), updates_.end(), target) != updates_.end())
            pendingUpdateRemovals_.push_back(target);
        return;
    }
    updates_.erase(std::remove(updates_.begin(), updates_.end(), target), updates_.end());
}

void Scheduler::update(float dt)
{
    updating_ = true;

    // Per-frame updates (particle systems). Nodes removed meanwhile are skipped.
    size_t n = updates_.size();
    for (size_t i = 0; i < n && i < updates_.size(); ++i) {
        Node* node = updates_[i];
        if (std::find(pendingUpdateRemovals_.begin(), pendingUpdateRemovals_.end(), node) !=
            pendingUpdateRemovals_.end())
            continue;
        node->update(dt);
    }

    // Member calls. Calls scheduled during this walk count from the next frame.
    n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        if (timers_[i].dead) continue;
        if (timers_[i].fresh) continue;
        // The calls of a scene being transitioned out never fire again.
        if (timers_[i].target->hasLeftStage()) {
            timers_[i].dead = true;
            continue;
        }
        timers_[i].elapsed += dt;
        if (timers_[i].elapsed + kDueEpsilon < timers_[i].interval) continue;
        // Copy what the call needs: it may schedule more and move the vector.
        std::function<void(float)> fn = timers_[i].fn;
        float passed = (float)timers_[i].elapsed;
        if (timers_[i].repeat) {
            timers_[i].elapsed = timers_[i].interval > 0 ? timers_[i].elapsed - timers_[i].interval : 0;
            if (timers_[i].elapsed < 0) timers_[i].elapsed = 0;
        } else {
            timers_[i].dead = true;
        }
        Node* target = timers_[i].target;
        target->retain();
        if (fn) fn(passed);
        target->release();
    }

    updating_ = false;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }), timers_.end());
    for (Timer& t : timers_) t.fresh = false;
    for (Node* node : pendingUpdateRemovals_)
        updates_.erase(std::remove(updates_.begin(), updates_.end(), node), updates_.end());
    pendingUpdateRemovals_.clear();
}

void Scheduler::clear()
{
    timers_.clear();
    updates_.clear();
    pendingUpdateRemovals_.clear();
}

} // namespace eng
