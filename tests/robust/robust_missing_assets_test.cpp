// Every activity played through with no asset file at all: the pictures are
// placeholders, the sounds silence, the particle files empty systems. The
// play must still reach its end with the same scenes, sound changes and
// Java-side calls as with the assets, and report what is missing.
#include "tests/support/Playthrough.h"
#include "tests/support/ScriptRun.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Scenes, sound state changes and calls to the Java side, in order. Their
// times are left out: a tool's working box is its picture's box, so with the
// 64 x 64 placeholder a step may finish a frame or a few earlier or later.
std::vector<std::string> whatThePlayerMeets(const ScriptResult& run)
{
    std::vector<std::string> out;
    for (const TraceLine& l : run.lines)
        if (l.text.rfind("scene ", 0) == 0 || l.text.rfind("sound ", 0) == 0 || l.text.rfind("bridge ", 0) == 0)
            out.push_back(l.text);
    return out;
}

// Pixels of the placeholder's magenta checker in a screenshot.
long placeholderPixels(const std::string& png)
{
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return -1;
    long n = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = (const uint8_t*)s->pixels + y * s->pitch + x * 4;
            n += p[0] == 230 && p[1] == 0 && p[2] == 200;
        }
    SDL_FreeSurface(s);
    return n;
}

class EmptyAssetFolder {
public:
    EmptyAssetFolder()
    {
        char tmpl[] = "/tmp/mellowpaw-empty-XXXXXX";
        if (mkdtemp(tmpl)) path = tmpl;
    }
    ~EmptyAssetFolder()
    {
        if (!path.empty()) rmdir(path.c_str());
    }
    std::string path;
};

class WithoutAssets : public ::testing::TestWithParam<const char*> {};

TEST_P(WithoutAssets, ThePlayReachesItsEndAsWithThem)
{
    const std::string name = GetParam();
    const std::string script = loadPlaythrough(name);
    ASSERT_GT(script.size(), 100u) << name;
    EmptyAssetFolder empty;
    ASSERT_FALSE(empty.path.empty());
    const std::string shot = "/tmp/mellowpaw-missing-" + name + "-" + std::to_string(getpid()) + ".png";

    ScriptResult with = runScript(script);
    ScriptResult without =
        runScript(script + "screenshot " + shot + "\n", {"--assets", empty.path, "--no-generated-assets"});
    ASSERT_EQ(with.status, 0) << with.err;
    ASSERT_EQ(without.status, 0) << without.err;

    const std::vector<std::string> expected = whatThePlayerMeets(with);
    const std::vector<std::string> got = whatThePlayerMeets(without);
    ASSERT_GT(expected.size(), 5u);
    for (size_t i = 0; i < std::max(expected.size(), got.size()); ++i) {
        ASSERT_LT(i, got.size()) << "without assets the play stops after: " << got.back();
        ASSERT_LT(i, expected.size()) << "without assets the play goes on with: " << got[i];
        ASSERT_EQ(got[i], expected[i]) << "line " << i;
    }

    // What is missing is said, once per name, and shown as placeholders.
    EXPECT_FALSE(with.has("missing ")) << with.grep("missing ")[0].text;
    EXPECT_GT(without.count("missing "), 5u);
    for (const char* kind : {".png", ".mp3", ".plist"})
        EXPECT_GT(without.count(kind), 0u) << "nothing missing of kind " << kind;
    std::vector<std::string> seen;
    for (const TraceLine& l : without.grep("missing ")) {
        for (const std::string& s : seen) EXPECT_NE(s, l.text);
        seen.push_back(l.text);
    }
    const long pixels = placeholderPixels(shot);
    std::remove(shot.c_str());
    EXPECT_GT(pixels, 2000) << "the last frame shows no placeholders";
}

INSTANTIATE_TEST_SUITE_P(EveryActivity, WithoutAssets,
                         ::testing::Values("spa", "bath", "manicure", "dressup", "pipes_set1", "pipes_set2",
                                           "pipes_set3", "pipes_set4", "pipes_set5", "restaurant_pizza",
                                           "restaurant_cupcake", "restaurant_juice"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace

// Assets that are there but wrong, or a folder that is not there: each
// says so on standard error in script mode too, and the trace is the one
// the same play gives without them.
TEST(BrokenAssets, AnEmptySoundAndAMissingFolderAreSaidInScriptMode)
{
    EmptyAssetFolder dir;
    ASSERT_FALSE(dir.path.empty());
    const std::string music = dir.path + "/background5.mp3";
    const std::string play = "wait 0.5\n";
    const ScriptResult plain = runScript(play);
    struct Case {
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"", "cannot decode background5.mp3: the file is empty"},
        {"no frames in here, only words", "cannot decode background5.mp3: no sound in it"},
    };
    for (const Case& c : cases) {
        std::ofstream(music) << c.bytes;
        const ScriptResult broken = runScript(play, {"--assets", dir.path});
        std::remove(music.c_str());
        ASSERT_EQ(broken.status, 0) << broken.err;
        EXPECT_NE(broken.err.find(c.says), std::string::npos) << broken.err;
        EXPECT_EQ(broken.out, plain.out) << "the trace is the one without it";
    }

    const ScriptResult nowhere = runScript(play, {"--assets", "/nonexistent"});
    EXPECT_EQ(nowhere.status, 0) << nowhere.err;
    EXPECT_NE(nowhere.err.find("--assets /nonexistent is not a folder: nothing is read from it"), std::string::npos)
        << nowhere.err;
    EXPECT_EQ(nowhere.out, plain.out);
}
