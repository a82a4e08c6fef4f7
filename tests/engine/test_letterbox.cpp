// The letterbox of the window and browser hosts: where the design picture
// lies in a window, and which touches reach the game.
#include "engine/input/Letterbox.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace eng;

// Checks how the 1024 x 768 design is scaled evenly into a window and mapped back from pixels, and
// how a finger's events are passed on or dropped by where it began. The fit is checked at the
// picture's corners and then at points in the bars. The touch tests feed began, moved and ended by
// finger id into one tracker, so the order of events within a case is part of what is tested.
TEST(Letterbox, FitsTheDesignWholeAndCentredInAnyWindow)
{
    struct Case {
        float w, h;
        float scale, left, top; // the picture's top-left corner, pixels
    } cases[] = {
        {1024, 768, 1, 0, 0},
        {1920, 1080, 1.40625f, 240, 0}, // wider: bars left and right
        {800, 900, 0.78125f, 0, 150},   // taller: bars above and below
        {2048, 1536, 2, 0, 0},
    };
    // The scale is the smaller of w/1024 and h/768, and the spare space is halved. For 1920 x 1080
    // that is min(1.875, 1.40625), so the picture is 1440 wide and (1920 - 1440) / 2 = 240 is left
    // on either side.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Letterbox box = Letterbox::fit(c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_FLOAT_EQ(box.origin.x, c.left);
        EXPECT_FLOAT_EQ(box.origin.y, c.top);
        // The picture's corners are the design's, y turned up.
        Vec2 topLeft = box.toDesign(c.left, c.top);
        Vec2 bottomRight = box.toDesign(c.w - c.left, c.h - c.top);
        // An absolute tolerance, because rounding can leave a tiny remainder where 0 is expected,
        // which a relative float comparison would reject.
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, 768, 1e-3);
        EXPECT_NEAR(bottomRight.x, 1024, 1e-3);
        EXPECT_NEAR(bottomRight.y, 0, 1e-3);
    }
    // A point in a bar lies outside the design.
    Vec2 inLeftBar = Letterbox::fit(1920, 1080).toDesign(100, 540);
    // (100 - 240) / 1.40625 is about -99.6: toDesign does not clamp, so a point in a bar can be
    // told from one on the picture.
    EXPECT_LT(inLeftBar.x, 0);
    Vec2 inTopBar = Letterbox::fit(800, 900).toDesign(400, 100);
    // Pixel row 100 is 50 above the picture's top at 150, and 50 / 0.78125 = 64, so y is 832.
    EXPECT_GT(inTopBar.y, 768);
}

TEST(Letterbox, ATouchIsTheGamesOnlyWhenItBeginsOnThePicture)
{
    enum Kind { Began, Moved, Ended };
    struct Event {
        Kind kind;
        int id;
        Vec2 at;                    // design units, possibly in a bar
        std::optional<Vec2> handed; // what the game gets; nothing when dropped
    };
    struct Case {
        const char* name;
        std::vector<Event> events;
    };
    const std::optional<Vec2> dropped;
    const Case cases[] = {
        {"begins in a bar: dropped to its end, even over the picture",
         {{Began, 0, Vec2(-43, 69), dropped},
          {Moved, 0, Vec2(100, 300), dropped},
          {Ended, 0, Vec2(100, 300), dropped}}},
        {"begins on the picture: kept to its end, held to the edge outside",
         {{Began, 0, Vec2(100, 300), Vec2(100, 300)},
          {Moved, 0, Vec2(-50, 300), Vec2(0, 300)},
          {Moved, 0, Vec2(1100, 900), Vec2(1024, 768)},
          {Moved, 0, Vec2(500, 400), Vec2(500, 400)},
          {Ended, 0, Vec2(-10, -20), Vec2(0, 0)}}},
        {"the picture's edges are on it",
         {{Began, 1, Vec2(0, 0), Vec2(0, 0)},
          {Ended, 1, Vec2(0, 0), Vec2(0, 0)},
          {Began, 1, Vec2(1024, 768), Vec2(1024, 768)},
          {Ended, 1, Vec2(1024, 768), Vec2(1024, 768)},
          {Began, 1, Vec2(1024.5f, 768), dropped},
          {Began, 1, Vec2(10, -0.5f), dropped}}},
        {"every finger on its own",
         {{Began, 1, Vec2(-5, 300), dropped},
          {Began, 2, Vec2(5, 300), Vec2(5, 300)},
          {Moved, 1, Vec2(6, 300), dropped},
          {Moved, 2, Vec2(-6, 300), Vec2(0, 300)},
          {Ended, 1, Vec2(6, 300), dropped},
          {Ended, 2, Vec2(7, 300), Vec2(7, 300)}}},
        {"a finger lifted is nobody's until it begins again",
         {{Began, 0, Vec2(200, 200), Vec2(200, 200)},
          {Ended, 0, Vec2(200, 200), Vec2(200, 200)},
          {Moved, 0, Vec2(210, 200), dropped},
          {Ended, 0, Vec2(210, 200), dropped},
          {Began, 0, Vec2(-1, 200), dropped},
          {Began, 0, Vec2(1, 200), Vec2(1, 200)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tracker for each case, since the cases reuse ids 0 and 1 and a finger left down
        // would carry over.
        LetterboxTouches touches;
        int step = 0;
        for (const Event& e : c.events) {
            SCOPED_TRACE(step++);
            std::optional<Vec2> got = e.kind == Began   ? touches.began(e.id, e.at)
                                      : e.kind == Moved ? touches.moved(e.id, e.at)
                                                        : touches.ended(e.id, e.at);
            // Fatal on a mismatch, so that below both optionals are known to hold a value before
            // they are read.
            ASSERT_EQ(got.has_value(), e.handed.has_value());
            if (got) {
                EXPECT_FLOAT_EQ(got->x, e.handed->x);
                EXPECT_FLOAT_EQ(got->y, e.handed->y);
            }
        }
    }
}

TEST(Letterbox, FingersDownWhenTheGameLeavesAreForgotten)
{
    LetterboxTouches touches;
    ASSERT_TRUE(touches.began(0, Vec2(300, 300)));
    ASSERT_TRUE(touches.began(7, Vec2(400, 300)));
    touches.clear(); // focus lost: the game lifted every finger
    // Both points lie on the picture, so the drop can come only from the forgotten beginnings.
    EXPECT_FALSE(touches.moved(0, Vec2(310, 300)));
    EXPECT_FALSE(touches.ended(7, Vec2(400, 300)));
}
