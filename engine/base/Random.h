// The random source the game draws from: the C++ library's random device (the
// system's entropy on the desktop, the browser's crypto source in the page),
// unless values were queued (tests and scripts queue them to pick outcomes).
// Depends on nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace eng {

uint32_t random32();             // the next queued value, or a fresh random one
void randomPush(uint32_t value); // queue a value for the next draw
void randomClear();              // drop every queued value
size_t randomQueued();

} // namespace eng
