// Picture density: how many pixels a picture has per design unit. Pictures
// come at density 1 (drawn for the 1024 x 768 design screen) and density 2
// (twice as many pixels each way, kept in a "2x" folder beside the others).
// Which set an output uses follows from its real pixel size alone, in one
// rule that every host calls: the desktop and script hosts through the stage,
// the browser host with its canvas size and the device pixel ratio.
// Depends on base/Types.
#pragma once

#include "engine/base/Types.h"

namespace eng {

constexpr float kDesignWidth = 1024, kDesignHeight = 768;

// 2 when the output is more than 1.5 times the design size in either
// direction, else 1. Sizes that are not positive or not finite give 1.
int pictureDensityFor(const Size& outputPixels, const Size& design = Size(kDesignWidth, kDesignHeight));

// The browser's form: a canvas of this CSS size on a device with this pixel
// ratio draws cssSize * ratio real pixels.
int pictureDensityForCanvas(const Size& cssSize, float devicePixelRatio,
                            const Size& design = Size(kDesignWidth, kDesignHeight));

} // namespace eng
