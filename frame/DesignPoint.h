// A point in design units: the 1024 x 768 screen, origin bottom left, y up.
//
// Plain data with no engine types, so a layout table of them can be constexpr
// and the asset generator reads the very tables the screens place things by.
#pragma once

struct DesignPoint {
    float x = 0;
    float y = 0;
};
