// Pictures uploaded a frame's budget at a time (render/UploadPlan.h).
#include "engine/render/UploadPlan.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// A picture of which the first `done` rows are already uploaded; left at 0, nothing has been sent
// yet.
WaitingPicture pic(int rows, size_t rowBytes, int done = 0)
{
    WaitingPicture w;
    w.rows = rows;
    w.rowBytes = rowBytes;
    w.done = done;
    return w;
}

} // namespace

TEST(UploadPlan, BandsOfOneFrame)
{
    // Each band is picture index, first row, and the row after its last; a budget of 0 means no
    // limit.
    struct Case {
        const char* what;
        std::vector<WaitingPicture> waiting;
        size_t budget;
        std::vector<Band> bands;
    };
    // With 2500 bytes, a first picture of 10 rows of 100 leaves 1500. A second of 2000 bytes would
    // fit a frame of its own, so it waits; one of 10000 never could, so its first 15 rows go now.
    const Case cases[] = {
        {"nothing waits", {}, 1000, {}},
        {"no budget takes all", {pic(10, 100), pic(300, 4000)}, 0, {{0, 0, 10}, {1, 0, 300}}},
        {"whole pictures while they fit", {pic(10, 100), pic(15, 100), pic(10, 100)}, 2500, {{0, 0, 10}, {1, 0, 15}}},
        {"a small one waits whole for the next frame", {pic(10, 100), pic(20, 100)}, 2500, {{0, 0, 10}}},
        {"one larger than the budget, in bands", {pic(100, 100)}, 2500, {{0, 0, 25}}},
        {"and on from where it stopped", {pic(100, 100, 75)}, 2500, {{0, 75, 100}}},
        {"a small one, then the start of a large one", {pic(10, 100), pic(100, 100)}, 2500, {{0, 0, 10}, {1, 0, 15}}},
        {"a row larger than the budget still goes", {pic(5, 1000)}, 300, {{0, 0, 1}}},
        {"uploaded ones are passed over", {pic(10, 100, 10), pic(10, 100)}, 5000, {{1, 0, 10}}},
    };
    for (const Case& c : cases) {
        const std::vector<Band> got = planBands(c.waiting, c.budget);
        EXPECT_EQ(got, c.bands) << c.what;
    }
}

// Planned frame after frame, every picture arrives whole, in order, each row
// once, and no frame takes more than the budget (or one row).
TEST(UploadPlan, EveryPictureArrivesWithinTheBudget)
{
    // 16626048 bytes in all: the first picture fills exactly three frames at 512 rows each, and
    // the other four fit together in a fourth.
    std::vector<WaitingPicture> waiting = {pic(1536, 8192), pic(12, 256), pic(700, 5600), pic(1, 64), pic(40, 3000)};
    const size_t budget = 4u << 20;
    size_t total = 0;
    for (const WaitingPicture& w : waiting) total += (size_t)w.rows * w.rowBytes;
    size_t sent = 0;
    int frames = 0;
    while (sent < total) {
        // Stops the loop if the plans stop making progress.
        ASSERT_LT(++frames, 100);
        const std::vector<Band> bands = planBands(waiting, budget);
        ASSERT_FALSE(bands.empty());
        size_t bytes = 0;
        for (const Band& b : bands) {
            // A reference, so that the rows marked done here shape the next frame's plan.
            WaitingPicture& w = waiting[b.picture];
            EXPECT_EQ(b.row0, w.done) << "rows in order, none twice";
            EXPECT_GT(b.row1, b.row0);
            EXPECT_LE(b.row1, w.rows);
            // Earlier bands of this same frame count too, as `done` moves on band by band.
            for (size_t i = 0; i < b.picture; ++i) EXPECT_EQ(waiting[i].done, waiting[i].rows) << "pictures in order";
            w.done = b.row1;
            bytes += (size_t)(b.row1 - b.row0) * w.rowBytes;
        }
        // Holds without the one-row exception, since the widest row is only 8192 bytes.
        EXPECT_LE(bytes, budget);
        sent += bytes;
    }
    EXPECT_EQ(sent, total);
    // Small pictures wait whole rather than split, which costs at most a frame here.
    EXPECT_LE(frames, (int)((total + budget - 1) / budget) + 1);
}
