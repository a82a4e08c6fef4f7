#include "engine/base/Random.h"

#include <deque>
#include <random>

namespace eng {

namespace {
std::deque<uint32_t>& queue()
{
    static std::deque<uint32_t> q;
    return q;
}
} // namespace

uint32_t random32()
{
    if (!queue().empty()) {
        uint32_t v = queue().front();
        queue().pop_front();
        return v;
    }
    // The standard library reaches each platform's entropy source (getrandom
    // here, crypto.getRandomValues in the browser), so the core needs no
    // branch of its own for either.
    static std::random_device device;
    return (uint32_t)device();
}

void randomPush(uint32_t value) { queue().push_back(value); }
void randomClear() { queue().clear(); }
size_t randomQueued() { return queue().size(); }

} // namespace eng
