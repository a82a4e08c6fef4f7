// The one rule every backend is installed by (the sound, the picture codec,
// the fonts): the engine owns the installed one; installing another hands
// the one before back to the caller, whose it is from then on. What is
// installed when the program ends stays to its very end: no static
// destructor frees it in an order the backends could not rely on.
// Depends on nothing.
#pragma once

#include <memory>
#include <utility>

namespace eng {

template <class T>
class Installed {
public:
    static T* get() { return slot().get(); }
    static std::unique_ptr<T> install(std::unique_ptr<T> backend)
    {
        std::unique_ptr<T> before = std::move(slot());
        slot() = std::move(backend);
        return before;
    }

private:
    static std::unique_ptr<T>& slot()
    {
        static auto* held = new std::unique_ptr<T>(); // never destroyed: see above
        return *held;
    }
};

} // namespace eng
