// The game at two picture densities. At 1024 x 768 it draws the 1x pictures,
// at 2048 x 1536 the 2x set; what it does must not change at all (the same
// trace and dumps, byte for byte), and what it shows must be the same frame,
// only finer:
//
// - sharpness is the energy of a screenshot's high frequencies: the mean
//   square of the 3 x 3 Laplacian (4 c - left - right - up - down) of its
//   luma, 0..255. At 2048 x 1536 a frame drawn with the 2x set must have at
//   least kSharperBy times the energy of the same frame drawn with the 1x set
//   (scaled up by the renderer);
// - the 2x frame averaged over 2 x 2 pixel blocks must match the 1x frame at
//   1024 x 768: a mean absolute difference of at most kMeanTolerance a
//   channel, and at most kFarTolerance of the channels off by more than 32
//   (edges where the two densities anti-alias differently).
#include "tests/support/Picture.h"
#include "tests/support/Playthrough.h"
#include "tests/support/ScriptRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Seen with the software renderer: 7.7 to 14.2 times as sharp, but 2.0 for
// the exit popup, whose big text is drawn at the output's density in both
// frames; downscaled, at most 1.3 off on average and 1.4 % of channels far off
// (SDL's renderer: 1.5 and 1.7 %).
constexpr double kSharperBy = 1.5;
constexpr double kMeanTolerance = 2.0; // of 255
constexpr double kFarTolerance = 0.03; // of all channels

const std::vector<std::string> kSingle = {"--size", "1024x768"};
const std::vector<std::string> kTwice = {"--size", "2048x1536"};

// --- pictures ----------------------------------------------------------------

double laplacianEnergy(const Picture& p)
{
    std::vector<double> luma((size_t)p.w * p.h);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const uint8_t* c = p.at(x, y);
            luma[(size_t)y * p.w + x] = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
        }
    double sum = 0;
    long n = 0;
    for (int y = 1; y + 1 < p.h; ++y)
        for (int x = 1; x + 1 < p.w; ++x) {
            const size_t i = (size_t)y * p.w + x;
            const double v = 4 * luma[i] - luma[i - 1] - luma[i + 1] - luma[i - p.w] - luma[i + p.w];
            sum += v * v;
            ++n;
        }
    return n ? sum / n : 0;
}

struct Match {
    double meanAbs = 1e9; // a channel, of 255
    double farShare = 1;  // channels off by more than 32
};

Match compareDownscaled(const Picture& twice, const Picture& single)
{
    Match m;
    if (twice.w != 2 * single.w || twice.h != 2 * single.h || single.w == 0) return m;
    double sum = 0;
    long far = 0, n = 0;
    for (int y = 0; y < single.h; ++y)
        for (int x = 0; x < single.w; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                const int s = twice.at(2 * x, 2 * y)[ch] + twice.at(2 * x + 1, 2 * y)[ch] +
                              twice.at(2 * x, 2 * y + 1)[ch] + twice.at(2 * x + 1, 2 * y + 1)[ch];
                const double d = std::fabs(s / 4.0 - single.at(x, y)[ch]);
                sum += d;
                far += d > 32;
                ++n;
            }
    m.meanAbs = sum / n;
    m.farShare = (double)far / n;
    return m;
}

// --- the 1x set alone ----------------------------------------------------------

// A folder of links to every generated file but the 2x folder: given as
// --assets with the generated assets turned off, the game has only 1x pictures.
class SingleDensityAssets {
public:
    SingleDensityAssets()
    {
        char tmpl[] = "/tmp/mellowpaw-1x-XXXXXX";
        if (!mkdtemp(tmpl)) return;
        path = tmpl;
        const std::string from = generatedAssetsDir();
        DIR* d = opendir(from.c_str());
        if (!d) return;
        while (dirent* e = readdir(d)) {
            const std::string src = from + "/" + e->d_name;
            struct stat st {};
            if (stat(src.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            const std::string link = path + "/" + e->d_name;
            if (symlink(src.c_str(), link.c_str()) == 0) links.push_back(link);
        }
        closedir(d);
    }
    ~SingleDensityAssets()
    {
        for (const auto& l : links) unlink(l.c_str());
        if (!path.empty()) rmdir(path.c_str());
    }
    std::string path;
    std::vector<std::string> links;
};

std::string firstDifference(const std::string& a, const std::string& b)
{
    std::istringstream ia(a), ib(b);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool ea = !std::getline(ia, la), eb = !std::getline(ib, lb);
        if (ea && eb) return "";
        if (ea != eb || la != lb)
            return "line " + std::to_string(n) + ":\n  1x: " + (ea ? "(end)" : la) + "\n  2x: " + (eb ? "(end)" : lb);
    }
}

// --- the same game at both densities ---------------------------------------------

class AtBothDensities : public ::testing::TestWithParam<const char*> {};

// The playthrough with a dump after every wait, so every node's place,
// scale, turn and picture are compared all along the play.
TEST_P(AtBothDensities, ThePlaythroughGivesTheSameTraceAndDumps)
{
    std::istringstream in(loadPlaythrough(GetParam()));
    std::string script, line;
    while (std::getline(in, line)) {
        script += line + "\n";
        if (line.rfind("wait ", 0) == 0) script += "dump\n";
    }
    script += "dump\n";
    const ScriptResult single = runScript(script, kSingle);
    const ScriptResult twice = runScript(script, kTwice);
    ASSERT_EQ(single.status, 0) << single.err;
    ASSERT_EQ(twice.status, 0) << twice.err;
    EXPECT_GE(single.dumps.size(), 3u);
    EXPECT_FALSE(single.has("missing ")) << single.grep("missing ")[0].text;
    EXPECT_EQ(single.out.size(), twice.out.size());
    EXPECT_TRUE(single.out == twice.out) << firstDifference(single.out, twice.out);
}

INSTANTIATE_TEST_SUITE_P(EveryActivity, AtBothDensities,
                         ::testing::Values("spa", "bath", "manicure", "dressup", "pipes_set1", "pipes_set2",
                                           "pipes_set3", "pipes_set4", "pipes_set5", "restaurant_pizza",
                                           "restaurant_cupcake", "restaurant_juice"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// --- sharper at 2x, the same frame downscaled ---------------------------------------

struct Screen {
    const char* name;
    const char* script; // ends where the screenshot is taken
};

// Each screen a moment after it opened; draws queued so both runs meet the same ones.
const Screen kScreens[] = {
    {"Loading_Screen", "wait 3.5\n"},
    {"MainScreen", "start MainScreen\nwait 2\n"},
    {"LevelScreen", "start LevelScreen\nwait 1.5\n"},
    {"Exit_PopUp_Ad_View", "start Spa_View\nwait 1\nback\nwait 1\n"},
    {"Dressup", "start Dressup\nwait 1.5\n"},
    {"Spa_View", "start Spa_View\nwait 1.5\n"},
    {"bath_View", "start bath_View\nwait 1.5\n"},
    {"bath_View_next", "start bath_View_next\nwait 1.5\n"},
    {"manicure_View", "start manicure_View\nwait 1.5\n"},
    {"meakup_Manicure", "start meakup_Manicure\nwait 1.5\n"},
    {"pipeFixing", "start pipeFixing\nrandom 2\nwait 1.5\n"},
    {"restaurant_view", "start restaurant_view\nwait 1.5\n"},
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class EveryScreen : public ::testing::TestWithParam<Screen> {};

TEST_P(EveryScreen, Is2xSharperAndTheSameFrameDownscaled)
{
    const Screen& s = GetParam();
    SingleDensityAssets only1x;
    ASSERT_GT(only1x.links.size(), 100u) << "no generated assets at " << generatedAssetsDir();
    std::string script = s.script;
    for (int i = 0; i < 20; ++i) script += "random " + std::to_string(i % 5) + "\n";
    const std::string base = "/tmp/mellowpaw-density-" + std::string(s.name) + "-" + std::to_string(getpid());
    const std::string shot1 = base + "-1x.png", shot2 = base + "-2x.png", shotUp = base + "-1x-up.png";
    const ScriptResult single = runScript(script + "screenshot " + shot1 + "\n", kSingle);
    const ScriptResult twice = runScript(script + "screenshot " + shot2 + "\n", kTwice);
    std::vector<std::string> upArgs = kTwice;
    upArgs.insert(upArgs.end(), {"--no-generated-assets", "--assets", only1x.path});
    const ScriptResult up = runScript(script + "screenshot " + shotUp + "\n", upArgs);
    ASSERT_EQ(single.status, 0) << single.err;
    ASSERT_EQ(twice.status, 0) << twice.err;
    ASSERT_EQ(up.status, 0) << up.err;
    // The 1x set alone is a whole set: nothing falls back to the placeholder.
    EXPECT_FALSE(up.has("missing ")) << up.grep("missing ")[0].text;
    EXPECT_EQ(single.out, twice.out);
    EXPECT_EQ(single.out, up.out);

    const Picture p1 = loadPicture(shot1), p2 = loadPicture(shot2), pUp = loadPicture(shotUp);
    for (const std::string& f : {shot1, shot2, shotUp}) std::remove(f.c_str());
    ASSERT_EQ(p1.w, 1024);
    ASSERT_EQ(p1.h, 768);
    ASSERT_EQ(p2.w, 2048);
    ASSERT_EQ(p2.h, 1536);
    ASSERT_EQ(pUp.w, 2048);
    ASSERT_EQ(pUp.h, 1536);

    const double sharp = laplacianEnergy(p2), soft = laplacianEnergy(pUp);
    EXPECT_GT(sharp, kSharperBy * soft) << s.name << ": Laplacian energy " << sharp << " at 2x, " << soft
                                        << " with the 1x set scaled up";
    const Match m = compareDownscaled(p2, p1);
    EXPECT_LE(m.meanAbs, kMeanTolerance) << s.name;
    EXPECT_LE(m.farShare, kFarTolerance) << s.name;
    std::printf("%s: sharpness %.1f at 2x, %.1f scaled up (x%.2f); downscaled: mean %.2f, far %.3f%%\n", s.name, sharp,
                soft, sharp / std::max(soft, 1e-9), m.meanAbs, 100 * m.farShare);
}

INSTANTIATE_TEST_SUITE_P(TwelveScreens, EveryScreen, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& i) { return std::string(i.param.name); });

// --- art given with --assets ----------------------------------------------------------

// A picture given only at 1x beats the generated 2x one at 2048 x 1536: the
// title's background as one flat colour shows through around the kittens.
TEST(ArtFromAFolder, A1xPictureThereIsUsedAt2xScaledUp)
{
    char tmpl[] = "/tmp/mellowpaw-art-XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    const std::string dir = tmpl, bg = dir + "/main_screen_bg.png";
    ASSERT_TRUE(writePlainPicture(bg, 1024, 768, 20, 200, 40));
    const std::string shot = dir + "/shot.png";
    const ScriptResult run = runScript("start MainScreen\nwait 2\nscreenshot " + shot + "\ndump\n",
                                       {"--size", "2048x1536", "--assets", dir});
    const Picture p = loadPicture(shot);
    std::remove(shot.c_str());
    std::remove(bg.c_str());
    rmdir(dir.c_str());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(p.w, 2048);
    EXPECT_FALSE(run.has("missing "));
    // Corners of the wall, outside every other picture: the given green.
    for (auto [x, y] : {std::pair{6, 1500}, std::pair{2040, 1500}}) {
        const uint8_t* c = p.at(x, y);
        EXPECT_NEAR(c[0], 20, 3) << x << "," << y;
        EXPECT_NEAR(c[1], 200, 3) << x << "," << y;
        EXPECT_NEAR(c[2], 40, 3) << x << "," << y;
    }
}

// --- the option ----------------------------------------------------------------------------

TEST(SizeOption, BadSizesAreRefusedWithTheirReason)
{
    for (const char* bad : {"2048", "2048x", "x1536", "10x10", "9000x100", "2048x1536x", "-2048x1536", "axb"}) {
        const ScriptResult r = runScript("wait 0.1\n", {"--size", bad});
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("--size needs WIDTHxHEIGHT"), std::string::npos) << bad << ": " << r.err;
    }
    const ScriptResult ok = runScript("wait 0.1\n", {"--size", "1280x720"});
    EXPECT_EQ(ok.status, 0) << ok.err;
}

} // namespace
