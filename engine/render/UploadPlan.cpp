#include "engine/render/UploadPlan.h"

#include <algorithm>

namespace eng {

std::vector<Band> planBands(const std::vector<WaitingPicture>& waiting, size_t budget)
{
    std::vector<Band> bands;
    size_t left = budget;
    for (size_t i = 0; i < waiting.size(); ++i) {
        const WaitingPicture& w = waiting[i];
        const int rowsLeft = w.rows - w.done;
        if (rowsLeft <= 0) continue;
        if (budget == 0) {
            bands.push_back(Band{i, w.done, w.rows});
            continue;
        }
        const size_t rowBytes = std::max<size_t>(1, w.rowBytes);
        const size_t whole = (size_t)rowsLeft * rowBytes;
        int rows = 0;
        if (whole <= left) {
            rows = rowsLeft;
        } else if (whole > budget || bands.empty()) {
            // Larger than a frame's budget (or nothing else is planned): as
            // many rows as the budget leaves, at least one the first time.
            rows = (int)std::min<size_t>((size_t)rowsLeft, left / rowBytes);
            if (rows == 0 && bands.empty()) rows = 1;
        }
        if (rows <= 0) break; // the rest waits for the next frame, in order
        bands.push_back(Band{i, w.done, w.done + rows});
        left -= std::min(left, (size_t)rows * rowBytes);
        if (rows < rowsLeft || left == 0) break;
    }
    return bands;
}

} // namespace eng
