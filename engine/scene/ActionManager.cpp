/*
 * Runs actions on nodes, holding a reference to both for as long as their entry is listed. Removal
 * has two stages: the entry is marked dead and its action stopped, then update() sweeps dead
 * entries out and releases them once stepping is over. So a step may add or remove actions while
 * the list is being walked.
 */
#include "engine/scene/ActionManager.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

// --- the base ------------------------------------------------------------------

Action::~Action() = default;
void Action::startWithTarget(Node* target) { target_ = target; }
void Action::stop() {}

// --- the manager ---------------------------------------------------------------

ActionManager::~ActionManager() { clear(); }

void ActionManager::add(Action* action, Node* target)
{
    if (!action || !target) return;
    // Only a live entry blocks a repeat: an action stopped earlier in this update can be added
    // again before its dead entry is swept.
    for (const Entry& e : entries_)
        if (e.action == action && !e.dead) return; // already running
    action->retain();
    target->retain();
    entries_.push_back({action, target, updating_, false});
    action->startWithTarget(target);
}

void ActionManager::removeAll(Node* target)
{
    for (Entry& e : entries_)
        if (e.target == target && !e.dead) {
            e.dead = true;
            e.action->stop();
        }
    if (!updating_) update(0); // compacts at once
}

void ActionManager::remove(Action* action)
{
    for (Entry& e : entries_)
        if (e.action == action && !e.dead) {
            e.dead = true;
            e.action->stop();
        }
    if (!updating_) update(0);
}

size_t ActionManager::count(Node* target) const
{
    size_t n = 0;
    for (const Entry& e : entries_)
        if (e.target == target && !e.dead) ++n;
    return n;
}

void ActionManager::update(float dt)
{
    if (updating_) return;
    updating_ = true;
    if (dt > 0) {
        // Actions added while stepping start next frame: only walk what was here.
        size_t n = entries_.size();
        // If the first of three steps adds a fourth, it lands at index 3 while n stays 3. Indexing
        // also survives the reallocation that push may cause.
        for (size_t i = 0; i < n; ++i) {
            if (entries_[i].dead) continue;
            Action* a = entries_[i].action;
            a->step(dt);
            // A step may remove its own action, which has then been stopped already.
            if (!entries_[i].dead && a->isDone()) {
                entries_[i].dead = true;
                a->stop();
            }
        }
    }
    updating_ = false;
    // Releasing can run destructors that touch the manager; detach first.
    std::vector<Entry> deadOnes;
    // Stable, so the survivors keep their stepping order.
    auto live = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; });
    deadOnes.assign(live, entries_.end());
    entries_.erase(live, entries_.end());
    for (Entry& e : deadOnes) {
        e.action->release();
        e.target->release();
    }
    for (Entry& e : entries_) e.fresh = false;
}

void ActionManager::clear()
{
    // Emptied first, so a destructor calling back finds no entries.
    std::vector<Entry> all;
    all.swap(entries_);
    for (Entry& e : all) {
        e.action->release();
        e.target->release();
    }
}

} // namespace eng
