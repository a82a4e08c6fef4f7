// Asset search path, missing-name reports, the texture cache and its placeholder.
#include "media_support.h"

#include "engine/assets/Assets.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

using namespace eng;
using mediatest::Capture;

TEST(Assets, SearchPathOrderDecidesWhichFileIsFound)
{
    std::string first = mediatest::makeAssetDir();
    std::string second = mediatest::makeAssetDir();
    mediatest::writeFile(first + "/both.txt", "first");
    mediatest::writeFile(second + "/both.txt", "second");
    mediatest::writeFile(second + "/only2.txt", "two");
    // Each makeAssetDir() call replaces the search paths, so both folders are listed again here,
    // in the order under test.
    Assets::setSearchPaths({first, second});
    std::string got;
    ASSERT_TRUE(Assets::readFile("both.txt", got));
    EXPECT_EQ(got, "first");
    ASSERT_TRUE(Assets::readFile("only2.txt", got));
    EXPECT_EQ(got, "two");
    EXPECT_EQ(Assets::fullPath("only2.txt"), second + "/only2.txt");
    // A name found in no folder gives false from readFile() and an empty string from fullPath(),
    // so callers can test for either.
    EXPECT_FALSE(Assets::readFile("nowhere.txt", got));
    EXPECT_EQ(Assets::fullPath("nowhere.txt"), "");
}

TEST(Assets, NamesThatLeaveTheAssetFoldersAreRefused)
{
    std::string dir = mediatest::makeAssetDir();
    mediatest::writeFile(dir + "/ok.png", "x");
    struct Case {
        const char* name;
        bool safe;
    };
    // Two dots are refused only as a whole path component: "a..b.png" passes while "a/.." does
    // not. Empty names, absolute paths, drive or backslash forms and control characters are
    // refused as well.
    const Case cases[] = {
        {"ok.png", true},     {"fonts/a.ttf", true}, {"a..b.png", true}, {"", false},      {"/etc/passwd", false},
        {"../secret", false}, {"a/../../b", false},  {"a/..", false},    {"c:\\x", false}, {"bad\nname", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Assets::isSafeName(c.name), c.safe) << c.name;
    // fullPath() answers a refused name just as it answers one that is not found, with an empty
    // string.
    EXPECT_EQ(Assets::fullPath("sub/../ok.png"), "");
}

TEST(Assets, EachMissingNameIsReportedOnce)
{
    // This also clears the list of names already reported. Without it, a Foo.png reported by an
    // earlier test in the same process would produce no line here.
    mediatest::makeAssetDir();
    Capture cap;
    Assets::reportMissing("Foo.png");
    Assets::reportMissing("Foo.png");
    Assets::reportMissing("Bar.mp3");
    EXPECT_EQ(cap.traceCount("missing Foo.png"), 1u);
    EXPECT_EQ(cap.traceCount("missing Bar.mp3"), 1u);
    EXPECT_EQ(cap.logCount("Foo.png"), 1u);
    Assets::reportMissing(""); // logged, but no trace line without a name
    // Two trace lines, for Foo.png and Bar.mp3, and three log lines, as the empty name adds one to
    // the log only.
    EXPECT_EQ(cap.trace.size(), 2u);
    EXPECT_EQ(cap.log.size(), 3u);
}

TEST(Assets, FormatExpandsOnlyTheInteger)
{
    struct Case {
        const char* pattern;
        int n;
        const char* want;
    };
    // Only an integer conversion is replaced, with its width and zero padding kept, and %% becomes
    // a single percent sign. Passing "%s" to printf with an int would make it read the number as a
    // pointer, so that text stays as it is.
    const Case cases[] = {
        {"spa_kitty_%d.png", 2, "spa_kitty_2.png"},
        {"frame_%02d.png", 7, "frame_07.png"},
        {"n%i", -3, "n-3"},
        {"100%%_%d", 1, "100%_1"},
        {"%s_%d.png", 4, "%s_4.png"}, // never handed to printf
        {"plain.png", 9, "plain.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(format(c.pattern, c.n), c.want) << c.pattern;
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = mediatest::makeAssetDir();
        // Starting from an empty cache makes the size() checks exact and keeps a picture of the
        // same name from an earlier test out of the way.
        TextureCache::destroyInstance();
    }
    void TearDown() override
    {
        AutoreleasePool::drain();
        TextureCache::destroyInstance();
    }
    std::string dir;
};

TEST_F(TextureCacheTest, MissingPictureGivesPlaceholderAndOneMissingLine)
{
    Capture cap;
    Texture* a = TextureCache::getInstance()->addImage("Foo.png");
    Texture* b = TextureCache::getInstance()->addImage("Foo.png");
    ASSERT_NE(a, nullptr);
    // The placeholder is cached under the requested name, so the second request finds it and
    // reports nothing more.
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->isPlaceholder());
    EXPECT_EQ(a->getPixelsWide(), 64);
    EXPECT_EQ(a->getPixelsHigh(), 64);
    EXPECT_EQ(a->getName(), "Foo.png");
    EXPECT_EQ(cap.traceCount("missing Foo.png"), 1u);
    // Visible: magenta and white squares with a dark outline and a mark in the middle.
    const Image& s = a->image();
    ASSERT_FALSE(s.empty());
    // Channel 0 is red and 1 is green. Magenta and white are both strong in red, so green tells
    // the squares apart; the dark outline and mark show in red.
    auto px = [&s](int x, int y) { return s.at(x, y); };
    EXPECT_GT(px(4, 4)[0], 200);
    EXPECT_LT(px(4, 4)[1], 50);    // magenta
    EXPECT_EQ(px(12, 4)[1], 255);  // white
    EXPECT_LT(px(0, 30)[0], 80);   // outline
    EXPECT_LT(px(32, 13)[0], 80);  // the question mark's top
    EXPECT_EQ(px(19, 13)[1], 255); // on its white plate
}

TEST_F(TextureCacheTest, LoadsEachPictureOnceWithItsSize)
{
    ASSERT_TRUE(mediatest::writePng(dir + "/box.png", 30, 20, {10, 200, 30, 255}));
    Texture* t = TextureCache::getInstance()->addImage("box.png");
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->getContentSize(), Size(30, 20));
    EXPECT_EQ(TextureCache::getInstance()->addImage("box.png"), t);
    EXPECT_EQ(TextureCache::getInstance()->size(), 1u);
    // The three colour values differ, so swapped channels would show in the first pixel.
    const uint8_t* p = t->image().pixels.data();
    EXPECT_EQ(p[0], 10);
    EXPECT_EQ(p[1], 200);
    EXPECT_EQ(p[2], 30);
    EXPECT_EQ(p[3], 255); // RGBA order
}

// A file that exists but cannot be decoded ends the same way as one that does not exist: the
// caller still gets a texture to draw.
TEST_F(TextureCacheTest, UndecodablePictureGivesPlaceholder)
{
    mediatest::writeFile(dir + "/junk.png", "this is not a png");
    Texture* t = TextureCache::getInstance()->addImage("junk.png");
    EXPECT_TRUE(t->isPlaceholder());
}

TEST_F(TextureCacheTest, RemoveUnusedDropsOnlyPicturesNobodyHolds)
{
    ASSERT_TRUE(mediatest::writePng(dir + "/kept.png", 4, 4, {1, 2, 3, 255}));
    ASSERT_TRUE(mediatest::writePng(dir + "/dropped.png", 4, 4, {1, 2, 3, 255}));
    TextureCache* cache = TextureCache::getInstance();
    RefPtr<Texture> held(cache->addImage("kept.png"));
    cache->addImage("dropped.png");
    cache->addImage("Gone.png"); // the placeholder goes too
    // References still waiting in the autorelease pool would count as holders, so the pool is
    // drained before the cache looks for unused pictures.
    AutoreleasePool::drain();
    cache->removeUnused();
    EXPECT_EQ(cache->size(), 1u);
    EXPECT_EQ(cache->getTexture("kept.png"), held.get());
    // getTexture() only looks in the cache. It returns null here although dropped.png is still on
    // disk, whereas addImage() would load it again.
    EXPECT_EQ(cache->getTexture("dropped.png"), nullptr);
}

TEST_F(TextureCacheTest, PngDataDecodesAndJunkIsRefused)
{
    ASSERT_TRUE(mediatest::writePng(dir + "/mem.png", 3, 5, {9, 9, 9, 255}));
    std::string bytes;
    ASSERT_TRUE(Assets::readFile("mem.png", bytes));
    Texture* t = Texture::createFromPNGData(bytes, "mem");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), Size(3, 5));
    // Twenty bytes cover the 8-byte PNG signature and the header chunk as far as the width. The
    // data thus starts like a real PNG but breaks off before it can be decoded.
    EXPECT_EQ(Texture::createFromPNGData(bytes.substr(0, 20), "cut"), nullptr);
    EXPECT_EQ(Texture::createFromPNGData("", "empty"), nullptr);
}

TEST_F(TextureCacheTest, DroppedPixelsAreReadAgainFromTheFile)
{
    ASSERT_TRUE(mediatest::writePng(dir + "/kept.png", 6, 4, {10, 20, 30, 255}, {200, 100, 50, 255}));
    TextureCache* cache = TextureCache::getInstance();
    Texture* t = cache->addImage("kept.png");
    // This has to be a copy, because dropImage() discards the pixels it is later compared with.
    // The two colours in the file make a shifted or mirrored reload visible.
    const std::vector<uint8_t> before = t->image().pixels;
    t->dropImage();
    EXPECT_EQ(t->getContentSize(), Size(6, 4)); // the size stays known
    // image() does the reloading: the first call after a drop reads the file again by the
    // texture's name.
    EXPECT_EQ(t->image().pixels, before);

    // Pictures that exist only in memory, the placeholder among them, keep theirs.
    Image img;
    img.allocate(2, 2);
    img.pixels[0] = 77;
    RefPtr<Texture> made(Texture::createFromImage(img, "made"));
    Texture* missing = cache->addImage("Missing.png");
    // Neither has a file to be read from again, so dropImage() must leave their pixels alone or
    // they would be lost for good.
    for (Texture* kept : {made.get(), missing}) {
        const std::vector<uint8_t> pixels = kept->image().pixels;
        kept->dropImage();
        EXPECT_EQ(kept->image().pixels, pixels) << kept->getName();
    }

    // A file that changed its size meanwhile is not shown stretched: no pixels, one warning.
    mediatest::Capture cap;
    // The comparison above loaded the pixels again, so they are dropped once more before the file
    // is overwritten. The next image() call then meets a 3 x 3 picture where 6 x 4 is expected.
    t->dropImage();
    ASSERT_TRUE(mediatest::writePng(dir + "/kept.png", 3, 3, {1, 1, 1, 255}));
    EXPECT_TRUE(t->image().empty());
    EXPECT_EQ(cap.logCount("cannot read picture kept.png again"), 1u);
    EXPECT_EQ(t->getContentSize(), Size(6, 4));
}
