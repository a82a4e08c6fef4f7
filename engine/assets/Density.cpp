// The one rule that picks the picture density of an output.
#include "engine/assets/Density.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

bool usable(float v) { return std::isfinite(v) && v > 0; }

} // namespace

int pictureDensityFor(const Size& out, const Size& design)
{
    if (!usable(out.width) || !usable(out.height) || !usable(design.width) || !usable(design.height)) return 1;
    const float scale = std::min(out.width / design.width, out.height / design.height);
    return scale > kTwiceAbove ? 2 : 1;
}

int pictureDensityForCanvas(const Size& css, float ratio, const Size& design)
{
    if (!usable(ratio)) return 1;
    return pictureDensityFor(Size(css.width * ratio, css.height * ratio), design);
}

} // namespace eng
