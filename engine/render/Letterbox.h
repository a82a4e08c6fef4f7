// The design picture fitted into a window: one scale factor, centred, with
// black bars on two sides when the output is not the design's shape. Every
// backend maps design units to pixels by it and the hosts map touches back by
// it, so the picture and the touches agree by construction.
// Depends on base/.
#pragma once

#include "engine/base/Types.h"

namespace eng {

struct Letterbox {
    Size design = Size(1024, 768);
    float scale = 1; // window pixels per design unit
    Vec2 origin;     // the picture's top-left corner in the window, pixels

    // The design fitted whole into a window of w x h pixels, centred; scale 1
    // at the window's corner for an empty window or design.
    static Letterbox fit(float windowW, float windowH, const Size& design = Size(1024, 768));
    // A window point (pixels, y down) in design units (y up). In a bar it
    // lies outside 0..width x 0..height.
    Vec2 toDesign(float windowX, float windowY) const;
};

} // namespace eng
