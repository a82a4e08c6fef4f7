// The render core every backend draws through: target sizing, the pixels a
// frame may touch, the target pool.
#include "engine/render/Frames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace eng;

TEST(TargetSize, OneRoundingRuleAndNoNonFiniteArea)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    struct Case {
        const char* what;
        Rect area;
        float scale;
        int w, h;
        float outScale;
        Rect outArea;
    } cases[] = {
        {"whole pixels", Rect(10, 20, 100, 50), 1, 100, 50, 1, Rect(10, 20, 100, 50)},
        {"a part of a pixel rounds up", Rect(0, 0, 100.5f, 50.2f), 1, 101, 51, 1, Rect(0, 0, 100.5f, 50.2f)},
        {"float noise adds no pixel", Rect(0, 0, 1024, 768), 0.75f * 1.0000001f, 768, 576, 0.75f * 1.0000001f,
         Rect(0, 0, 1024, 768)},
        {"at 2x", Rect(0, 0, 30, 40), 2, 60, 80, 2, Rect(0, 0, 30, 40)},
        {"too large: fewer pixels per unit", Rect(0, 0, 8192, 100), 1, 4096, 50, 0.5f, Rect(0, 0, 8192, 100)},
        {"empty: one pixel that holds nothing", Rect(5, 5, 0, 0), 1, 1, 1, 1, Rect(5, 5, 0, 0)},
        {"negative: empty", Rect(5, 5, -10, 20), 1, 1, 20, 1, Rect(5, 5, 0, 20)},
        {"infinite: empty", Rect(0, 0, inf, 10), 1, 1, 10, 1, Rect(0, 0, 0, 10)},
        {"not a number: empty at the origin", Rect(nan, 3, nan, 10), 1, 1, 10, 1, Rect(0, 3, 0, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TargetSize t = sizeTarget(c.area, c.scale, 4096);
        EXPECT_EQ(t.w, c.w);
        EXPECT_EQ(t.h, c.h);
        EXPECT_FLOAT_EQ(t.scale, c.outScale);
        EXPECT_EQ(t.area.origin, c.outArea.origin);
        EXPECT_EQ(t.area.size, c.outArea.size);
    }
}

TEST(FrameStack, TheScreenIsLetterboxedAndDrawsOnlyInsideTheDesign)
{
    struct Case {
        int w, h;
        bool rowsDown;
        PixelBox area;
    } cases[] = {
        {1024, 768, true, {0, 0, 1024, 768}},
        {1920, 1080, true, {240, 0, 1680, 1080}}, // bars left and right
        {800, 900, true, {0, 150, 800, 750}},     // bars above and below
        {800, 900, false, {0, 150, 800, 750}},    // the same, rows counted up
        {0, 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.rowsDown ? " down" : " up"));
        FrameStack frames(c.rowsDown);
        const FrameStack::Frame& f = frames.beginScreen(c.w, c.h, Size(1024, 768));
        const Letterbox box = Letterbox::fit((float)c.w, (float)c.h);
        EXPECT_FLOAT_EQ(f.map.scale, box.scale);
        EXPECT_EQ(f.box.x0, c.area.x0);
        EXPECT_EQ(f.box.y0, c.area.y0);
        EXPECT_EQ(f.box.x1, c.area.x1);
        EXPECT_EQ(f.box.y1, c.area.y1);
    }
}

TEST(FrameStack, AClipCutsTheFramesPixelsInEitherRowOrder)
{
    // The design's bottom-left 100 x 50 at 2x: rows down it is the picture's
    // last 100 rows, rows up its first.
    const Rect clip(0, 0, 100, 50);
    struct Case {
        bool rowsDown;
        PixelBox box;
    } cases[] = {{true, {0, 1436, 200, 1536}}, {false, {0, 0, 200, 100}}};
    for (const Case& c : cases) {
        FrameStack frames(c.rowsDown);
        frames.beginScreen(2048, 1536, Size(1024, 768));
        EXPECT_TRUE(frames.setClip(&clip));
        EXPECT_FALSE(frames.setClip(&clip)); // the same clip changes nothing
        const PixelBox& b = frames.top().box;
        EXPECT_EQ(b.x0, c.box.x0);
        EXPECT_EQ(b.y0, c.box.y0);
        EXPECT_EQ(b.x1, c.box.x1);
        EXPECT_EQ(b.y1, c.box.y1);
        EXPECT_EQ(frames.top().areaBox.x1, 2048); // the area itself stays
        // A clip outside the design leaves no pixel; none gives the area back.
        const Rect away(2000, 2000, 10, 10);
        frames.setClip(&away);
        EXPECT_TRUE(frames.top().box.empty());
        frames.setClip(nullptr);
        EXPECT_EQ(frames.top().box.x1, 2048);
    }
}

TEST(FrameStack, ATargetsFirstPixelIsItsAreasCorner)
{
    FrameStack down(true), up(false);
    down.beginScreen(1024, 768, Size(1024, 768));
    up.beginScreen(1024, 768, Size(1024, 768));
    int target = 0;
    const TargetSize size = sizeTarget(Rect(100, 200, 50, 40), 1, 4096);
    const FrameStack::Frame& d = down.push(&target, size);
    const FrameStack::Frame& u = up.push(&target, size);
    EXPECT_EQ(down.depth(), 2u);
    // Rows down: the area's top left (100, 240) is pixel (0, 0); rows up its bottom left (100, 200).
    EXPECT_FLOAT_EQ(d.map.px(100), 0);
    EXPECT_FLOAT_EQ(d.map.py(240), 0);
    EXPECT_FLOAT_EQ(u.map.px(100), 0);
    EXPECT_FLOAT_EQ(u.map.py(200), 0);
    EXPECT_EQ(d.box.x1, 50);
    EXPECT_EQ(d.box.y1, 40);
    EXPECT_TRUE(down.pop());
    EXPECT_FALSE(down.pop()); // the screen stays
}

TEST(TargetPool, ReusesBySizeAndTakesEachBackOnce)
{
    int a = 0, b = 0, stranger = 0;
    TargetPool<int> pool;
    pool.add(&a, 10, 10);
    pool.add(&b, 20, 10);
    EXPECT_EQ(pool.reuse(10, 10), nullptr); // both in use
    pool.release(&a);
    pool.release(&a);        // twice is once
    pool.release(&stranger); // not the pool's
    EXPECT_EQ(pool.reuse(20, 10), nullptr);
    EXPECT_EQ(pool.reuse(10, 10), &a);
    EXPECT_EQ(pool.reuse(10, 10), nullptr);
    int freed = 0;
    pool.freeAll([&](int*) { ++freed; });
    EXPECT_EQ(freed, 2);
    EXPECT_FALSE(pool.owns(&a));
}
