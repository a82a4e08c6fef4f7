#include "engine/base/Ref.h"

#include <cassert>

namespace eng {

namespace {
std::vector<Ref*>& pool()
{
    static std::vector<Ref*> p;
    return p;
}
} // namespace

void Ref::release()
{
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* ref) { pool().push_back(ref); }

void AutoreleasePool::drain()
{
    // Releasing can free objects whose destructors autorelease others; keep
    // draining until nothing is left, taking the list each round.
    while (!pool().empty()) {
        std::vector<Ref*> batch;
        batch.swap(pool());
        for (Ref* r : batch) r->release();
    }
}

size_t AutoreleasePool::size() { return pool().size(); }

} // namespace eng
