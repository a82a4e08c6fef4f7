// Scheduled member calls: every n seconds, or once after n seconds.
//
// Calls are keyed by (target, name). Scheduling a repeating call that already
// repeats only sets its interval; scheduling a once-call that is already
// pending keeps its pending time. Calls of a node that leaves the stage are
// cancelled, and so are those of a scene a transition takes out. Owned by the
// scene runtime (scene/Runtime.h). Depends on scene/Node.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    // repeat: true for every `interval` seconds, false for once after `interval`.
    void schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval, bool repeat);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void scheduleUpdate(Node* target); // target->update(dt) every frame
    void unscheduleUpdate(Node* target);
    void update(float dt);
    void clear();
    size_t size() const { return timers_.size() + updates_.size(); }

private:
    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> fn;
        double interval;
        double elapsed;
        bool repeat;
        bool dead;
        bool fresh; // scheduled this frame: counts from next frame
    };
    std::vector<Timer> timers_;
    std::vector<Node*> updates_; // not retained: removed on exit
    std::vector<Node*> pendingUpdateRemovals_;
    bool updating_ = false;
};

} // namespace eng
