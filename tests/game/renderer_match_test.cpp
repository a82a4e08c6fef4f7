// Screenshots of the twelve screens at their busiest moments (the frames
// the screens benchmark finds) drawn by our software renderer match the same
// frames drawn by SDL's software renderer, the screenshots' renderer before
// it: on average within 2 levels of 255 a channel, and no 16 x 16 block of
// pixels more than 60 levels apart on average. A picture drawn a pixel or
// two aside, with a sharper or softer filter, stays within that; a picture
// missing, misplaced or coloured wrong does not.
//
// The software renderer's own frame is also drawn a second time with its
// plain inner loops and pixman's generic code (MELLOWPAW_SIMD=scalar,
// PIXMAN_DISABLE), and must be the same to the last bit: which vector code
// the processor offers never shows in a screenshot.
//
// The differences are SDL's: its software renderer truncates a scaled
// picture's place and size to whole pixels (outlines move by a pixel or two),
// its triangles sample the nearest texel (rippled water looks ragged), and it
// cannot blend a render target as premultiplied, so what passes through one
// comes out too dark there.
#include "tests/support/Picture.h"
#include "tests/support/Playthrough.h"
#include "tests/support/ScriptRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Moment {
    const char* screen;
    const char* play;   // a playthrough, or "" for the script alone
    const char* script; // the lines before the cut (when there is no playthrough)
    long frame;         // the busiest frame
};

const Moment kMoments[] = {
    {"Loading_Screen", "", "wait 7\n", 150},
    {"MainScreen", "", "start MainScreen\nwait 6\n", 342},
    {"LevelScreen", "", "start LevelScreen\nwait 1\ntap 932 57\nwait 1.5\ntap 932 57\nwait 1.5\n", 241},
    {"Exit_PopUp_Ad_View", "", "start bath_View\nwait 4\nback\nwait 2\n", 270},
    {"Dressup", "dressup", "", 1955},
    {"Spa_View", "spa", "", 3765},
    {"bath_View", "bath", "", 1193},
    {"bath_View_next", "bath", "", 2014},
    {"manicure_View", "manicure", "", 8192},
    {"meakup_Manicure", "manicure", "", 5472},
    {"pipeFixing", "pipes_set4", "", 497},
    {"restaurant_view", "restaurant_pizza", "", 322},
};

constexpr int kBlock = 16; // pixels a side of the blocks compared

struct Difference {
    double mean = 0;       // levels a channel, over the whole frame
    double worstBlock = 0; // the largest mean over a block
    int blockX = 0, blockY = 0;
};

Difference compare(const Picture& a, const Picture& b)
{
    Difference d;
    double total = 0;
    for (int by = 0; by + kBlock <= a.h; by += kBlock)
        for (int bx = 0; bx + kBlock <= a.w; bx += kBlock) {
            double block = 0;
            for (int y = by; y < by + kBlock; ++y)
                for (int x = bx; x < bx + kBlock; ++x)
                    for (int c = 0; c < 3; ++c) {
                        const size_t i = ((size_t)y * a.w + x) * 4 + c;
                        block += std::abs((int)a.rgba[i] - (int)b.rgba[i]);
                    }
            total += block;
            block /= kBlock * kBlock * 3;
            if (block > d.worstBlock) {
                d.worstBlock = block;
                d.blockX = bx;
                d.blockY = by;
            }
        }
    d.mean = total / ((double)(a.w / kBlock * kBlock) * (a.h / kBlock * kBlock) * 3);
    return d;
}

class RendererMatch : public ::testing::TestWithParam<Moment> {};

} // namespace

TEST_P(RendererMatch, SoftwareRendererDrawsWhatSdlDrew)
{
    const Moment& m = GetParam();
    const std::string base = std::string(m.play).empty() ? m.script : loadPlaythrough(m.play);
    ASSERT_FALSE(base.empty()) << m.play;
    const std::string script = untilFrame(base, m.frame);
    const std::string stem = ::testing::TempDir() + "match-" + m.screen + "-" + std::to_string(getpid());
    Picture shot[3];
    const char* renderers[3] = {"soft", "sdl", "soft"};
    for (int k = 0; k < 3; ++k) {
        const bool plain = k == 2;
        const std::string path = stem + "-" + renderers[k] + (plain ? "-plain" : "") + ".png";
        if (plain) {
            setenv("MELLOWPAW_SIMD", "scalar", 1);
            setenv("PIXMAN_DISABLE", "mmx sse2 ssse3 fast", 1);
        }
        ScriptResult r =
            runScript(script + "screenshot " + path + "\ndump\n", {"--renderer", renderers[k], "--verbose"});
        unsetenv("MELLOWPAW_SIMD");
        unsetenv("PIXMAN_DISABLE");
        ASSERT_EQ(r.status, 0) << r.err;
        if (plain) {
            EXPECT_NE(r.err.find("software renderer, plain inner loops"), std::string::npos) << r.err;
        }
        // The frame is of the screen meant: the scene drawn holds it.
        bool shown = false;
        for (const DumpNode& n : r.lastDump().nodes) shown = shown || n.screenClass == m.screen;
        EXPECT_TRUE(shown) << m.screen << " is not on the screen at frame " << m.frame;
        shot[k] = loadPicture(path);
        std::remove(path.c_str());
        ASSERT_EQ(shot[k].w, 1024);
        ASSERT_EQ(shot[k].h, 768);
    }
    // Something is drawn: two blank frames would match as well.
    std::set<uint32_t> colours;
    for (size_t i = 0; i < shot[0].rgba.size(); i += 4 * 97)
        colours.insert((uint32_t)shot[0].rgba[i] << 16 | (uint32_t)shot[0].rgba[i + 1] << 8 | shot[0].rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u) << m.screen;
    EXPECT_TRUE(shot[2].rgba == shot[0].rgba)
        << m.screen << ": the plain inner loops draw other pixels than the vector ones";
    const Difference d = compare(shot[0], shot[1]);
    std::printf("%-20s mean %.2f, worst 16x16 block %.1f at (%d, %d)\n", m.screen, d.mean, d.worstBlock, d.blockX,
                d.blockY);
    EXPECT_LE(d.mean, 2.0) << m.screen;
    EXPECT_LE(d.worstBlock, 60.0) << m.screen << " at (" << d.blockX << ", " << d.blockY << ")";
}

INSTANTIATE_TEST_SUITE_P(TwelveScreens, RendererMatch, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& p) { return std::string(p.param.screen); });
