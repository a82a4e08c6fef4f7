// Picture density: how many pixels a picture has per design unit. Pictures
// come at density 1 (drawn for the 1024 x 768 design screen) and density 2
// (twice as many pixels each way, kept in a "2x" folder beside the others).
// Which set an output uses follows from the size, in real pixels, of the
// design picture shown whole in it (letterboxed, "show all"): a wide window
// or a phone in portrait shows a picture much smaller than the output. One
// rule, which every host calls: the desktop and script hosts through the
// stage, the browser's page through the program (host/web, before it
// chooses which pictures to download).
// Depends on base/Types.
#pragma once

#include "engine/base/Types.h"

namespace eng {

constexpr float kDesignWidth = 1024, kDesignHeight = 768;

// The letterboxed picture's pixels per design unit above which the 2x
// pictures are drawn. Measured (tests/web/measure.mjs, "density"): below it
// the 1x pictures, drawn larger, differ from the 2x ones drawn at the same
// size by little, and the 2x pack is twice the download and four times the
// memory.
constexpr float kTwiceAbove = 1.5f;

// 2 when the design picture letterboxed into the output has more than
// kTwiceAbove real pixels per design unit, else 1. Sizes that are not
// positive or not finite give 1.
int pictureDensityFor(const Size& outputPixels, const Size& design = Size(kDesignWidth, kDesignHeight));

// The browser's form: a canvas of this CSS size on a device with this pixel
// ratio draws cssSize * ratio real pixels.
int pictureDensityForCanvas(const Size& cssSize, float devicePixelRatio,
                            const Size& design = Size(kDesignWidth, kDesignHeight));

} // namespace eng
