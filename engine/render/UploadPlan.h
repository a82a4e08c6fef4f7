// Pictures on their way to the GPU a frame's budget at a time, so a screen
// that brings many large pictures at once never stalls one frame with all of
// them: each frame takes bands of rows, from the first picture waiting on,
// until the budget is spent (a picture larger than the budget goes over
// several frames). Pure bookkeeping, no GPU calls. Depends on nothing.
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

struct WaitingPicture {
    int rows = 0;        // its height in texels
    size_t rowBytes = 0; // bytes a row
    int done = 0;        // rows already uploaded
};

// Rows row0 <= y < row1 of picture `picture` (an index into the list).
struct Band {
    size_t picture = 0;
    int row0 = 0, row1 = 0;
    bool operator==(const Band& o) const { return picture == o.picture && row0 == o.row0 && row1 == o.row1; }
};

// This frame's bands: at most `budget` bytes, but always at least one row
// while anything waits, so every picture arrives. A budget of 0 takes
// everything. A picture is never split when what is left of the budget holds
// it whole; a picture that is itself larger than the budget is split.
std::vector<Band> planBands(const std::vector<WaitingPicture>& waiting, size_t budget);

} // namespace eng
