/*
 * Turns design-unit rectangles into whole pixel boxes and keeps the stack of frames being drawn
 * into. beginScreen() lays down the bottom frame and stores the design size that push() needs
 * later, so it comes first for each picture. Each change of area, map or clip goes through cut(),
 * which recomputes the pixel boxes from them.
 */
#include "engine/render/Frames.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kEdge = 1e-3f; // pixels: closer than this to a border is on it

// The clamp comes before the cast because converting a float outside int's range is undefined; NaN
// and infinities become 0.
int pixel(float v) { return (int)std::max(-1e8f, std::min(1e8f, std::isfinite(v) ? v : 0.f)); }

float finiteOr0(float v) { return std::isfinite(v) ? v : 0.f; }

} // namespace

PixelBox PixelMap::cover(const Rect& r) const
{
    const float x0 = px(r.getMinX()), x1 = px(r.getMaxX());
    const float ya = py(r.getMinY()), yb = py(r.getMaxY());
    PixelBox b;
    // An edge at 9.9995 floors to 10, not 9, and one at 20.0005 ceils to 20, so noise adds no
    // pixel.
    b.x0 = pixel(std::floor(std::min(x0, x1) + kEdge));
    b.x1 = pixel(std::ceil(std::max(x0, x1) - kEdge));
    b.y0 = pixel(std::floor(std::min(ya, yb) + kEdge));
    b.y1 = pixel(std::ceil(std::max(ya, yb) - kEdge));
    return b;
}

TargetSize sizeTarget(const Rect& area, float screenScale, int maxSide)
{
    TargetSize t;
    const float w = std::max(0.f, finiteOr0(area.size.width)), h = std::max(0.f, finiteOr0(area.size.height));
    t.area = Rect(finiteOr0(area.origin.x), finiteOr0(area.origin.y), w, h);
    float scale = screenScale;
    if (w * scale > maxSide || h * scale > maxSide)
        scale = std::min(maxSide / std::max(1.f, w), maxSide / std::max(1.f, h));
    // With maxSide 2048, a 3000 x 1000 area at scale 1 drops to about 0.683 and gives 2048 x 683
    // pixels.
    t.scale = scale;
    t.w = std::clamp((int)std::ceil(w * scale - kEdge), 1, maxSide);
    t.h = std::clamp((int)std::ceil(h * scale - kEdge), 1, maxSide);
    return t;
}

void FrameStack::cut(Frame& f) const
{
    Rect shown = f.area;
    if (f.clipped) {
        const float x0 = std::max(shown.getMinX(), f.clip.getMinX());
        const float y0 = std::max(shown.getMinY(), f.clip.getMinY());
        const float x1 = std::min(shown.getMaxX(), f.clip.getMaxX());
        const float y1 = std::min(shown.getMaxY(), f.clip.getMaxY());
        // A clip that misses the area gives zero size here, not a negative one.
        shown = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    }
    f.shown = shown;
    auto within = [&f](const Rect& r) {
        PixelBox b = f.map.cover(r);
        b.x0 = std::max(b.x0, 0);
        b.y0 = std::max(b.y0, 0);
        b.x1 = std::min(b.x1, f.width);
        b.y1 = std::min(b.y1, f.height);
        // The rect is tested too: one of no width at pixel 10.5 would still round out to pixel 10.
        return b.empty() || r.isEmpty() ? PixelBox{} : b;
    };
    f.areaBox = within(f.area);
    f.box = within(shown);
}

FrameStack::Frame& FrameStack::beginScreen(int w, int h, const Size& design)
{
    design_ = design;
    // Drops any targets still pushed; the fresh Frame also starts without a clip.
    frames_.resize(1);
    Frame f;
    const Letterbox box = Letterbox::fit((float)w, (float)h, design);
    f.map.scale = box.scale;
    f.map.ox = box.origin.x;
    f.map.oy = box.origin.y; // the bars above and below are as tall
    f.map.height = design.height;
    f.map.rowsDown = rowsDown_;
    f.width = w;
    f.height = h;
    f.area = Rect(0, 0, design.width, design.height);
    cut(f);
    frames_[0] = f;
    return frames_[0];
}

FrameStack::Frame& FrameStack::push(void* target, const TargetSize& size)
{
    Frame f;
    f.target = target;
    f.map.scale = size.scale;
    f.map.height = design_.height;
    f.map.rowsDown = rowsDown_;
    f.map.ox = -size.area.origin.x * size.scale;
    // Puts the area's first row at pixel 0: with height 768, top 500 and scale 2, oy is -536 and
    // py(500) is 0.
    f.map.oy = rowsDown_ ? -(design_.height - size.area.getMaxY()) * size.scale : -size.area.origin.y * size.scale;
    f.width = size.w;
    f.height = size.h;
    f.area = size.area;
    cut(f);
    frames_.push_back(f);
    // The reference holds only until the next push, which may move the vector.
    return frames_.back();
}

bool FrameStack::pop()
{
    if (frames_.size() <= 1) return false;
    frames_.pop_back();
    return true;
}

bool FrameStack::setClip(const Rect* designRect)
{
    Frame& f = frames_.back();
    const bool same = f.clipped == (designRect != nullptr) &&
                      (!designRect || (designRect->origin == f.clip.origin && designRect->size == f.clip.size));
    if (same) return false;
    f.clipped = designRect != nullptr;
    if (designRect) f.clip = *designRect;
    cut(f);
    return true;
}

} // namespace eng
