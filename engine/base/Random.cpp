#include "engine/base/Random.h"

#include <cstdlib>
#include <deque>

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
    return arc4random();
}

void randomPush(uint32_t value) { queue().push_back(value); }
void randomClear() { queue().clear(); }
size_t randomQueued() { return queue().size(); }

} // namespace eng
