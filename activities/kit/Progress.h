// Progress lives in the sprites themselves: a turn of kDealtWith degrees marks
// a bubble washed, a drop dried, a nail tip cut or a fruit in the jug; scale 0
// one that is gone.
#pragma once

namespace progress {

constexpr float kFresh = 0, kDealtWith = 1;

} // namespace progress
