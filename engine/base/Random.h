// The random source the game draws from: arc4random() from the C library,
// unless values were queued (tests and scripts queue them to pick outcomes).
#pragma once

#include <cstddef>
#include <cstdint>

namespace eng {

uint32_t random32();             // the next queued value, or arc4random()
void randomPush(uint32_t value); // queue a value for the next draw
void randomClear();              // drop every queued value
size_t randomQueued();

} // namespace eng
