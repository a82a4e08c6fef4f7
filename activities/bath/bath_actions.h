// Small shorthands for the timed steps of the bath and hair-drying screens.
//
// Both screens are long chains of "wait, move, call back" on many sprites; these
// keep each chain on one readable line. Points are design points (x, y) kept in
// constexpr tables; the screens turn them into scene points with their scale.
#pragma once

#include "activities/bath/bath_layout.h"
#include "engine/action/Action.h"
#include "engine/audio/Audio.h"
#include "engine/base/Types.h"

#include <functional>
#include <initializer_list>

namespace bath {

inline eng::FiniteTimeAction* wait(float seconds) { return eng::DelayTime::create(seconds); }

inline eng::FiniteTimeAction* call(std::function<void()> fn) { return eng::CallFunc::create(std::move(fn)); }

inline eng::FiniteTimeAction* seq(std::initializer_list<eng::FiniteTimeAction*> steps)
{
    return eng::Sequence::create(steps);
}

inline eng::Action* forever(eng::FiniteTimeAction* a) { return eng::RepeatForever::create(a); }

// Scale up, hold, scale down: the pulse shared by the next button, the hand
// pointer and the water drops.
inline eng::FiniteTimeAction* pulse(float up, float upTime, float hold, float down, float downTime)
{
    return seq({eng::ScaleTo::create(upTime, up), wait(hold), eng::ScaleTo::create(downTime, down)});
}

// The held tool's looping sound: started paused at the pick, resumed by the
// moves that work, paused on release, stopped at the finish.
inline void pauseLoop(int id) { eng::Audio::get()->pauseEffect(id); }
inline void resumeLoop(int id) { eng::Audio::get()->resumeEffect(id); }
inline void stopLoop(int id) { eng::Audio::get()->stopEffect(id); }

} // namespace bath
