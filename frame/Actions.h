// Short names for the actions screens string together, so a choreography
// reads as the list of moves and waits it is:
//
//   soap->runAction(seq({moveTo(0.5f, place(kSoapRest)), wait(0.2f), call([this] { cheer(); })}));
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace act {

inline eng::FiniteTimeAction* wait(float seconds) { return eng::DelayTime::create(seconds); }

inline eng::FiniteTimeAction* call(std::function<void()> fn) { return eng::CallFunc::create(std::move(fn)); }

inline eng::FiniteTimeAction* seq(std::initializer_list<eng::FiniteTimeAction*> steps)
{
    return eng::Sequence::create(steps);
}

inline eng::Action* forever(eng::FiniteTimeAction* a) { return eng::RepeatForever::create(a); }

inline eng::FiniteTimeAction* moveTo(float seconds, const eng::Vec2& to) { return eng::MoveTo::create(seconds, to); }

// A move that overshoots a little at both ends, the way tools and panels arrive.
inline eng::FiniteTimeAction* easedMoveTo(float seconds, const eng::Vec2& to)
{
    return eng::EaseBackInOut::create(eng::MoveTo::create(seconds, to));
}

// Scale to `up`, hold, scale to `down`: the breathing of bubbles, drops and
// buttons, usually repeated forever.
inline eng::FiniteTimeAction* pulse(float up, float upTime, float hold, float down, float downTime)
{
    return seq({eng::ScaleTo::create(upTime, up), wait(hold), eng::ScaleTo::create(downTime, down)});
}

// A tap's squash: narrower and taller, then wider and lower, then back to its
// size, 0.2 s each; `then` follows in the same sequence (the buttons and
// pictures a tap chooses).
inline eng::FiniteTimeAction* squash(std::initializer_list<eng::FiniteTimeAction*> then = {})
{
    std::vector<eng::FiniteTimeAction*> steps{eng::ScaleTo::create(0.2f, 0.9f, 1.1f),
                                              eng::ScaleTo::create(0.2f, 1.1f, 0.9f),
                                              eng::ScaleTo::create(0.2f, 1.0f, 1.0f)};
    steps.insert(steps.end(), then.begin(), then.end());
    return eng::Sequence::create(steps);
}

// A node caught on a slide it was sent on stays where it is caught: moves add
// up, so the rest of the slide would carry it off. `slide` is cleared.
inline void stopSlide(eng::Node* node, eng::RefPtr<eng::Action>& slide)
{
    if (slide) node->stopAction(slide.get());
    slide = nullptr;
}

} // namespace act
