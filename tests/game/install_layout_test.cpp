// Where an installed game finds its files: PREFIX/bin/mellowpaw takes the
// generated assets from the data folder the build was configured with
// (PREFIX/share/mellowpaw by default), never from the build tree it was
// built in, and --assets DIR still comes before them.
//
// Each case copies the game into a fresh PREFIX/bin and tells the folders
// apart by the loading card's background: a plain red picture in the
// --assets folder, a plain blue one in the data folder, the real one in the
// build tree.
#include "tests/support/ScriptRun.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kBackground = "loding_screen_bg.png";

#ifndef MP_DATA_FROM_BIN
#error "MP_DATA_FROM_BIN is not defined: build through CMake"
#endif

// The data folder of a game installed as PREFIX/bin/mellowpaw.
fs::path dataDir(const fs::path& prefix) { return (prefix / "bin" / MP_DATA_FROM_BIN).lexically_normal(); }

enum class Source { AssetsDir, Installed, BuildTree, Missing };

const char* name(Source s)
{
    switch (s) {
    case Source::AssetsDir:
        return "the --assets folder";
    case Source::Installed:
        return "the data folder";
    case Source::BuildTree:
        return "the build tree";
    default:
        return "nowhere";
    }
}

bool writePlainPicture(const fs::path& file, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// The colour of a pixel of the background that nothing on the card covers.
bool cornerPixel(const fs::path& png, Uint8& r, Uint8& g, Uint8& b)
{
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    const Uint8* p = (const Uint8*)s->pixels + 8 * s->pitch + 8 * 4;
    r = p[0], g = p[1], b = p[2];
    SDL_FreeSurface(s);
    return true;
}

struct LayoutCase {
    const char* what;
    bool shareFolder;     // the data folder (PREFIX/share/mellowpaw) exists
    bool shareHasPicture; // ... and holds the blue background
    bool assetsDir;       // --assets DIR with the red background
    bool noGenerated;     // --no-generated-assets
    Source expect;        // where the background came from
    bool restMissing;     // the card's other pictures are missing (only the build tree has them)
};

const LayoutCase kCases[] = {
    {"installed: its own folder", true, true, false, false, Source::Installed, true},
    {"installed, with --assets: that folder first", true, true, true, false, Source::AssetsDir, true},
    {"installed, without the picture: the build tree is not asked", true, false, false, false, Source::Missing, true},
    {"installed, --no-generated-assets: its own folder is not asked", true, true, false, true, Source::Missing, true},
    {"installed, --assets and --no-generated-assets: only that folder", true, true, true, true, Source::AssetsDir,
     true},
    {"no share/mellowpaw beside bin/: the build tree", false, false, false, false, Source::BuildTree, false},
    {"no share/mellowpaw, with --assets: that folder, then the build tree", false, false, true, false,
     Source::AssetsDir, false},
};

class InstallLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/mellowpaw-prefix-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        prefix = tmpl;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(prefix, ec);
    }
    fs::path prefix;
};

} // namespace

TEST_F(InstallLayout, AssetsComeFromTheFoldersInOrder)
{
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.what);
        fs::path root = prefix / std::to_string(&c - kCases);
        fs::create_directories(root / "bin");
        fs::path bin = root / "bin" / "mellowpaw";
        fs::copy_file(gameBinary(), bin);
        fs::permissions(bin, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        if (c.shareFolder) fs::create_directories(dataDir(root));
        if (c.shareHasPicture) {
            ASSERT_TRUE(writePlainPicture(dataDir(root) / kBackground, 0, 0, 255));
        }
        std::vector<std::string> args;
        if (c.assetsDir) {
            fs::create_directories(root / "art");
            ASSERT_TRUE(writePlainPicture(root / "art" / kBackground, 255, 0, 0));
            args = {"--assets", (root / "art").string()};
        }
        if (c.noGenerated) args.push_back("--no-generated-assets");

        fs::path shot = root / "shot.png";
        ScriptResult r = runScriptWith(bin.string(), "wait 0.1\nscreenshot " + shot.string() + "\n", args);
        ASSERT_EQ(r.status, 0) << r.err;
        bool missing = r.has(std::string("missing ") + kBackground);
        Uint8 red = 0, green = 0, blue = 0;
        ASSERT_TRUE(cornerPixel(shot, red, green, blue));
        Source got = missing                                 ? Source::Missing
                     : red == 255 && green == 0 && blue == 0 ? Source::AssetsDir
                     : red == 0 && green == 0 && blue == 255 ? Source::Installed
                                                             : Source::BuildTree;
        EXPECT_EQ(name(got), std::string(name(c.expect)));
        EXPECT_EQ(r.has("missing Free.png"), c.restMissing);
    }
}

TEST(Version, PrintsTheProjectVersion)
{
    std::string cmd = gameBinary() + " --version";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[256] = {};
    size_t n = fread(buf, 1, sizeof buf - 1, p);
    EXPECT_EQ(pclose(p), 0);
    EXPECT_EQ(std::string(buf, n), std::string("mellowpaw ") + MP_VERSION + "\n");
}
