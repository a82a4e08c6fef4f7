// Reference counting for everything the scene graph owns.
//
// A Ref starts with one reference. autorelease() hands that reference to the
// pool, which the stage drains once per frame, so a freshly created node lives
// until the end of the frame unless something (a parent, an action) retains it.
// Depends on nothing.
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    void release();     // deletes the object when the count reaches zero
    Ref* autorelease(); // the pool releases it once at the next drain
    int getReferenceCount() const { return refCount_; }

private:
    int refCount_ = 1;
};

// The pool of pending releases. One global pool: the engine is single-threaded.
class AutoreleasePool {
public:
    static void add(Ref* ref);
    static void drain(); // releases every pooled reference, also ones added while draining
    static size_t size();
};

// Retaining pointer for the engine's own containers.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p)
    {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : p_(o.p_)
    {
        if (p_) p_->retain();
    }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr()
    {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o)
    {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

} // namespace eng
