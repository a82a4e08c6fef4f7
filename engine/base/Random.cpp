#include "engine/base/Random.h"

#include <cstdlib>
#include <deque>
#if defined(__EMSCRIPTEN__)
#include <unistd.h> // getentropy: the browser's crypto.getRandomValues
#endif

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
#if defined(__EMSCRIPTEN__)
    // The browser's libc has no arc4random; its entropy source is the same kind.
    uint32_t v = 0;
    if (getentropy(&v, sizeof v) != 0) v = (uint32_t)std::rand();
    return v;
#else
    return arc4random();
#endif
}

void randomPush(uint32_t value) { queue().push_back(value); }
void randomClear() { queue().clear(); }
size_t randomQueued() { return queue().size(); }

} // namespace eng
