// The root of what the stage runs. Its name is the class of the screen it holds.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    const char* dumpKind() const override { return "Scene"; }
    // The screen class of the first child that has one ("" if none).
    std::string screenName() const;
    virtual bool isTransition() const { return false; }
    // Set by a transition that takes this scene out (see Node::hasLeftStage).
    void markLeaving() { leaving_ = true; }
    bool isLeaving() const { return leaving_; }

protected:
    Scene();

private:
    bool leaving_ = false;
};

} // namespace eng
