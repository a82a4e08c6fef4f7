// The base every action derives from, and the manager that runs actions on
// nodes: the part of the actions a node needs to run them. The actions
// themselves (moves, fades, sequences) are the action module's.
//
// An action added during frame N takes its first step in frame N+1; one that
// is done, or whose node stops its actions, is stopped and released.
// Depends on base/Ref.
#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <vector>

namespace eng {

class Node;

class Action : public Ref {
public:
    ~Action() override;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0; // advance by dt seconds
    virtual bool isDone() const = 0;
    virtual Action* clone() const = 0; // a fresh copy (for repeats)
    Node* getTarget() const { return target_; }

protected:
    Action() = default;
    Node* target_ = nullptr; // not retained: the manager retains it
};

// Runs actions on nodes, one step a frame. Owned by the scene runtime.
class ActionManager {
public:
    ~ActionManager();
    void add(Action* action, Node* target); // retains both until done or removed
    void removeAll(Node* target);
    void remove(Action* action);
    size_t count(Node* target) const;
    void update(float dt); // one frame
    void clear();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Action* action;
        Node* target;
        bool fresh; // added this frame: first step next frame
        bool dead;
    };
    std::vector<Entry> entries_;
    bool updating_ = false;
};

} // namespace eng
