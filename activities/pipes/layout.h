// The pipe puzzle's layout: the pipe sets, with their pictures, where the
// shadow stands, and where each piece rests (its home) and belongs (its
// target), in design points; and the screen's own places.
//
// Plain data with no engine types, so the asset generator reads the same table
// when it draws the pieces and the shadows to fit these places.
#pragma once

#include "frame/DesignPoint.h"
#include "frame/NumberedAssets.h"

namespace pipes {

struct Board {
    NumberedAssets pieces; // the piece pictures, numbered from 1: one per piece
    const char* shadowFile = "";
    DesignPoint shadowPos;
    DesignPoint homes[6];
    DesignPoint targets[6];
};

inline constexpr int kBoardCount = 5;

// Each set's rows line up with the pieces they place.
// clang-format off
inline constexpr Board kBoards[kBoardCount] = {
    {{"pipe_%d.png", 1, 2}, "pipe_1_shadow.png", {520, 333},
     {{856, 156}, {860, 516}},
     {{406, 334}, {637, 333}}},
    {{"pipe_2_pipe_%d.png", 1, 3}, "pipe_2_shadow.png", {520, 333},
     {{867, 385}, {136, 113}, {161, 524}},
     {{373, 271}, {419, 396}, {604, 421}}},
    {{"pipe_3_pipe_%d.png", 1, 4}, "pipe_3_shadow.png", {519, 361},
     {{165, 170}, {142, 615}, {893, 145}, {862, 605}},
     {{665, 273}, {545, 298}, {498, 420}, {374, 448}}},
    // Sets 4 and 5 share their homes and their shadow's place.
    {{"pipe_4_pipe_%d.png", 1, 6}, "pipe_4_shadow.png", {491, 379},
     {{127, 567}, {139, 81}, {126, 346}, {893, 381}, {873, 593}, {848, 88}},
     {{344, 377}, {634, 212}, {511, 236}, {465, 378}, {512, 521}, {634, 545}}},
    {{"pipe_5_pipe_%d.png", 1, 6}, "pipe_5_shadow.png", {491, 379},
     {{127, 567}, {139, 81}, {126, 346}, {893, 381}, {873, 593}, {848, 88}},
     {{687, 446}, {641, 319}, {515, 317}, {464, 440}, {340, 438}, {297, 313}}},
};
// clang-format on

// The placed mark: a piece in its place is turned by exactly this much.
inline constexpr float kPlacedRotation = 1.0f;

inline constexpr DesignPoint kLevelButtonAt{429, 78}, kShareButtonAt{604, 82};
inline constexpr DesignPoint kPlacementBurstAt{577, 384};

} // namespace pipes
