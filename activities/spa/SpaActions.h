// Short names for the actions the spa strings together, so a tool's
// choreography reads as the list of moves and waits it is.
#pragma once

#include "engine/action/Action.h"

#include <functional>
#include <initializer_list>

namespace spa_actions {

// A design point that can live in a constant table.
struct Point {
    float x = 0;
    float y = 0;
};

inline eng::FiniteTimeAction* moveTo(float seconds, const eng::Vec2& to)
{
    return eng::MoveTo::create(seconds, to);
}

inline eng::FiniteTimeAction* wait(float seconds)
{
    return eng::DelayTime::create(seconds);
}

inline eng::FiniteTimeAction* call(std::function<void()> fn)
{
    return eng::CallFunc::create(std::move(fn));
}

inline eng::FiniteTimeAction* seq(std::initializer_list<eng::FiniteTimeAction*> steps)
{
    return eng::Sequence::create(steps);
}

} // namespace spa_actions
