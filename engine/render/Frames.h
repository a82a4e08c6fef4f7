// What every backend shares about where it draws, written once: the stack of
// frames (the screen at the bottom, one render target above it for each
// pushTarget), the letterboxed mapping of design units to a frame's pixels,
// how a target is sized for an area, which pixels a frame may touch (its
// area cut by the clip, rounded one way for all), and the pool targets are
// reused from. A backend reads the frame on top and only puts pixels down.
//
// Rows run down (SDL, the software renderer: the first row is the top) or up
// (GL: the first row is the bottom); a backend says which once, and the frame
// stack's mappings and pixel boxes are in its own row order.
// Depends on base/ and render/Letterbox.
#pragma once

#include "engine/base/Types.h"
#include "engine/render/Letterbox.h"

#include <vector>

namespace eng {

// Pixels x0 <= x < x1, y0 <= y < y1 of a frame.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return empty() ? 0 : x1 - x0; }
    int height() const { return empty() ? 0 : y1 - y0; }
};

// Where design units (y up) land on a frame's pixels.
struct PixelMap {
    float scale = 1;      // pixels per design unit
    float ox = 0, oy = 0; // rows down: pixel = (ox + x*s, oy + (height - y)*s); rows up: (ox + x*s, oy + y*s)
    float height = 768;   // the design's height
    bool rowsDown = true;

    float px(float x) const { return ox + x * scale; }
    float py(float y) const { return rowsDown ? oy + (height - y) * scale : oy + y * scale; }
    // The pixels a design rectangle covers: every pixel it reaches into by
    // more than a thousandth of a pixel (so float noise on a border adds no
    // row), held to +-1e8 so that any rectangle gives a box.
    PixelBox cover(const Rect& r) const;
};

// A render target's pixels for a design area.
struct TargetSize {
    Rect area;       // the area, finite and not negative
    float scale = 1; // pixels per design unit
    int w = 1, h = 1;
};
// The area at the screen's scale, fewer pixels per unit where a side would
// pass maxSide; each side rounded up (a thousandth of a pixel over counts
// as none) and at least one pixel. A non-finite area is taken as empty at
// the origin.
TargetSize sizeTarget(const Rect& area, float screenScale, int maxSide);

class FrameStack {
public:
    struct Frame {
        void* target = nullptr; // the backend's target; null: the screen
        PixelMap map;
        int width = 0, height = 0; // the frame's pixels
        Rect area;                 // design units it may draw into
        bool clipped = false;
        Rect clip;        // design units, when clipped
        Rect shown;       // the area cut by the clip, design units
        PixelBox areaBox; // the pixels of the area, within the frame
        PixelBox box;     // the pixels of `shown`, within the frame: all it may touch
    };

    explicit FrameStack(bool rowsDown) : rowsDown_(rowsDown) { frames_.resize(1); }

    // A new picture: the screen of w x h pixels alone, the design letterboxed
    // into it and drawn only inside the design area.
    Frame& beginScreen(int w, int h, const Size& design);
    // A target over size.area, its top-left (rows down) or bottom-left (rows
    // up) corner the target's first pixel.
    Frame& push(void* target, const TargetSize& size);
    bool pop(); // false at the screen
    // Null: no clip. True when the frame's pixels changed.
    bool setClip(const Rect* designRect);

    Frame& top() { return frames_.back(); }
    const Frame& top() const { return frames_.back(); }
    const Frame& screen() const { return frames_[0]; }
    size_t depth() const { return frames_.size(); }

private:
    void cut(Frame& f) const;
    bool rowsDown_;
    Size design_{1024, 768};
    std::vector<Frame> frames_; // [0] is the screen
};

// Targets made once and reused by size: what a pushTarget takes and a
// releaseTarget gives back. T is the backend's target; the pool does not
// own them (the backend frees all() when it goes).
template <class T>
class TargetPool {
public:
    T* reuse(int w, int h) // a released target of that size, or null
    {
        for (size_t i = 0; i < free_.size(); ++i) {
            if (free_[i].w == w && free_[i].h == h) {
                T* t = free_[i].target;
                free_.erase(free_.begin() + (long)i);
                return t;
            }
        }
        return nullptr;
    }
    void add(T* t, int w, int h) { all_.push_back(Slot{t, w, h}); }
    // Back to the pool, once; a target the pool never made is ignored.
    void release(T* t)
    {
        if (!owns(t)) return;
        for (const Slot& s : free_)
            if (s.target == t) return;
        for (const Slot& s : all_)
            if (s.target == t) free_.push_back(s);
    }
    bool owns(const T* t) const
    {
        for (const Slot& s : all_)
            if (s.target == t) return true;
        return false;
    }
    template <class Free>
    void freeAll(Free free) // every target, then the pool is empty
    {
        for (const Slot& s : all_) free(s.target);
        all_.clear();
        free_.clear();
    }

private:
    struct Slot {
        T* target;
        int w, h;
    };
    std::vector<Slot> all_, free_;
};

} // namespace eng
