/*
 * Fits the design into a window by the smaller of the two ratios and maps window points back.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

namespace eng {

Letterbox Letterbox::fit(float windowW, float windowH, const Size& design)
{
    Letterbox box;
    box.design = design;
    // Leaving scale at 1 keeps toDesign() from dividing by zero.
    if (windowW <= 0 || windowH <= 0 || design.width <= 0 || design.height <= 0) return box;
    box.scale = std::min(windowW / design.width, windowH / design.height);
    box.origin = Vec2((windowW - design.width * box.scale) / 2, (windowH - design.height * box.scale) / 2);
    return box;
}

Vec2 Letterbox::toDesign(float windowX, float windowY) const
{
    return Vec2((windowX - origin.x) / scale, design.height - (windowY - origin.y) / scale);
}

} // namespace eng
