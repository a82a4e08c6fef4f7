// Picture density: the rule that picks it from the output's pixels, the
// lookup of 2x files beside 1x ones, sizes in design units at both densities,
// and text and particle pictures drawn at the output's density.
#include "media_support.h"

#include "engine/assets/Density.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Ref.h"
#include "engine/render/View.h"
#include "engine/render/sdl/SdlView.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/stage/Stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using namespace eng;

// The smaller of width / 1024 and height / 768 decides, and only a value above 1.5 gives 2. 1537 x
// 1153 passes with 1.501 on both sides; 1537 x 768 fails, as its height allows just 1.
TEST(Density, TwiceWhenTheLetterboxedPictureIsMoreThanHalfAgainTheDesignSize)
{
    struct Case {
        float w, h;
        int want;
    };
    // The last row holds sizes no real output has: zero, negative, not a number and infinite ones
    // must all give 1x.
    const Case cases[] = {
        {1024, 768, 1},  {800, 600, 1},    {1536, 1152, 1}, // exactly 1.5 times is still 1x
        {1537, 1153, 2}, {2048, 1536, 2},  {2360, 1640, 2}, // a 1180 x 820 tablet at 2 pixels a point
        {1537, 768, 1},  {1024, 1153, 1},                   // wide or tall: the picture is 1024 x 768
        {1920, 1080, 1}, {1440, 1080, 1},  {3840, 2160, 2}, // full HD shows 1440 x 1080; 4K 2880 x 2160
        {1170, 2532, 1}, {2532, 1170, 2},                   // a phone at 3 pixels a point, upright and turned
        {0, 0, 1},       {-5000, 5000, 1}, {NAN, 2000, 1},  {INFINITY, 768, 1}, {INFINITY, INFINITY, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(pictureDensityFor(Size(c.w, c.h)), c.want) << c.w << " x " << c.h;
    // The design size is the rule's yardstick.
    EXPECT_EQ(pictureDensityFor(Size(1000, 750), Size(640, 480)), 2);
    // 1000 / 640 is 1.56 but 700 / 480 only 1.46, so the height holds it at 1x, where the 750
    // above gave 1.56 on both sides.
    EXPECT_EQ(pictureDensityFor(Size(1000, 700), Size(640, 480)), 1);
    // A design size of zero gives no scale to judge by and falls back to 1x.
    EXPECT_EQ(pictureDensityFor(Size(2048, 1536), Size(0, 0)), 1);
}

TEST(Density, CanvasSizeTimesTheDevicePixelRatio)
{
    struct Case {
        float w, h, ratio;
        int want;
    };
    // The ratio multiplies both sides before the rule is applied: 800 x 600 at 2 is 1600 x 1200,
    // 1.56 times the design size, while 600 x 450 at 2 reaches only 1.17. A ratio of zero or not a
    // number gives 1x.
    const Case cases[] = {
        {1024, 768, 1, 1}, {1024, 768, 2, 2}, {1024, 768, 1.5f, 1}, {1024, 768, 1.51f, 2},
        {800, 600, 2, 2},  {600, 450, 2, 1},  {1024, 768, 0, 1},    {1024, 768, NAN, 1},
        {1280, 720, 2, 2}, {390, 844, 3, 1}, // the picture is 1920 x 1440 pixels; 1170 x 877
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureDensityForCanvas(Size(c.w, c.h), c.ratio), c.want) << c.w << " x " << c.h << " @" << c.ratio;
}

namespace {

// Two search folders, each with a 2x folder inside, so that tests can set the order of folders
// against the choice of density.
class DensityAssets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The cache is shared by the whole process; without this, pictures and the density of an
        // earlier test would carry over.
        TextureCache::destroyInstance();
        first = mediatest::makeAssetDir();
        second = mediatest::makeAssetDir();
        mkdir((first + "/2x").c_str(), 0755);
        mkdir((second + "/2x").c_str(), 0755);
        // The order matters: `first` is searched before `second`.
        Assets::setSearchPaths({first, second});
    }
    void TearDown() override
    {
        // The stage goes first and the cache last, since scene nodes and objects waiting in the
        // pool may still hold textures the cache gave out.
        Stage::destroyInstance();
        AutoreleasePool::drain();
        TextureCache::destroyInstance();
    }
    std::string first, second;
};

} // namespace

TEST_F(DensityAssets, EachFolderOffersTheWantedDensityFirstAndTheFirstFolderWins)
{
    // first: a.png at 1x only, b.png at 2x only, c.png at both; second: everything at both.
    for (const char* n : {"a.png", "c.png"}) mediatest::writeFile(first + "/" + n, "1");
    // The contents do not matter here, as only paths are looked up and nothing is decoded.
    for (const char* n : {"b.png", "c.png"}) mediatest::writeFile(first + "/2x/" + n, "2");
    for (const char* n : {"a.png", "b.png", "c.png", "d.png"}) {
        mediatest::writeFile(second + "/" + n, "1");
        mediatest::writeFile(second + "/2x/" + n, "2");
    }
    struct Case {
        const char* name;
        int density;
        std::string want;
        int wantDensity;
    };
    // The folder counts for more than the density. a.png wanted at 2x is the first folder's 1x
    // file although the second has a 2x one, and b.png wanted at 1x is the first folder's 2x file.
    // A name that is not found, or that climbs out with "..", gives an empty path and density 1.
    const Case cases[] = {
        {"a.png", 1, first + "/a.png", 1},
        {"a.png", 2, first + "/a.png", 1},
        {"b.png", 1, first + "/2x/b.png", 2},
        {"b.png", 2, first + "/2x/b.png", 2},
        {"c.png", 1, first + "/c.png", 1},
        {"c.png", 2, first + "/2x/c.png", 2},
        {"d.png", 1, second + "/d.png", 1},
        {"d.png", 2, second + "/2x/d.png", 2},
        {"none.png", 2, "", 1},
        {"../c.png", 2, "", 1},
    };
    for (const Case& c : cases) {
        // No valid density, so a lookup that left the value unset would show.
        int found = -1;
        EXPECT_EQ(Assets::fullPathAtDensity(c.name, c.density, &found), c.want) << c.name << " @" << c.density;
        EXPECT_EQ(found, c.wantDensity) << c.name << " @" << c.density;
    }
    // The first folder has b.png only under 2x, so the plain lookup passes it by and finds the
    // second folder's.
    EXPECT_EQ(Assets::fullPath("b.png"), second + "/b.png"); // plain lookups never look in 2x folders
}

TEST_F(DensityAssets, PicturesKeepTheirDesignSizeAtBothDensities)
{
    ASSERT_TRUE(mediatest::writePng(first + "/both.png", 30, 20, {200, 0, 0, 255}));
    ASSERT_TRUE(mediatest::writePng(first + "/2x/both.png", 60, 40, {0, 200, 0, 255}));
    ASSERT_TRUE(mediatest::writePng(first + "/single.png", 30, 20, {0, 0, 200, 255}));
    // The file exists, so the lookup picks it; only decoding shows that it is no picture, and the
    // 1x file must then be tried.
    mediatest::writeFile(first + "/2x/broken.png", "not a picture");
    ASSERT_TRUE(mediatest::writePng(first + "/broken.png", 30, 20, {9, 9, 9, 255}));
    TextureCache* cache = TextureCache::getInstance();
    struct Case {
        const char* name;
        int density;
        int wantPixelsWide;
        int wantDensity;
    };
    const Case cases[] = {
        {"both.png", 1, 30, 1},   {"both.png", 2, 60, 2},
        {"single.png", 1, 30, 1}, {"single.png", 2, 30, 1}, // only at 1x: used at 1x, drawn larger
        {"broken.png", 2, 30, 1},                           // a broken 2x file falls back to 1x
    };
    for (const Case& c : cases) {
        // Set before the sprite is made, because the density in force when a picture is loaded
        // decides which file is read.
        cache->setDensity(c.density);
        RefPtr<Sprite> s(Sprite::create(c.name));
        Texture* t = cache->addImage(c.name);
        EXPECT_FALSE(t->isPlaceholder()) << c.name << " @" << c.density;
        EXPECT_EQ(t->getPixelsWide(), c.wantPixelsWide) << c.name << " @" << c.density;
        EXPECT_EQ(t->getDensity(), c.wantDensity) << c.name << " @" << c.density;
        // Pixels divided by density: 60 x 40 at 2 and 30 x 20 at 1 are both 30 x 20 design units,
        // so layouts do not depend on the file found.
        EXPECT_EQ(s->getContentSize(), Size(30, 20)) << c.name << " @" << c.density;
        EXPECT_EQ(s->getBoundingBox().size, Size(30, 20)) << c.name << " @" << c.density;
    }
    // The placeholder keeps its 64 x 64 design units too.
    cache->setDensity(2);
    EXPECT_EQ(cache->addImage("missing.png")->getContentSize(), Size(64, 64));
}

TEST_F(DensityAssets, ChangingTheDensityLoadsPicturesAgainAndKeepsShownOnesAlive)
{
    ASSERT_TRUE(mediatest::writePng(first + "/p.png", 10, 10, {200, 0, 0, 255}));
    ASSERT_TRUE(mediatest::writePng(first + "/2x/p.png", 20, 20, {0, 200, 0, 255}));
    TextureCache* cache = TextureCache::getInstance();
    cache->setDensity(1);
    // This reference keeps the texture alive once the cache lets go of it at the change of
    // density.
    RefPtr<Texture> shown(cache->addImage("p.png"));
    cache->setDensity(2);
    EXPECT_EQ(cache->getTexture("p.png"), nullptr);
    Texture* again = cache->addImage("p.png");
    EXPECT_EQ(again->getDensity(), 2);
    EXPECT_EQ(shown->getDensity(), 1);
    EXPECT_EQ(shown->getPixelsWide(), 10); // still whole: a node may be showing it
    cache->setDensity(2);                  // no change: the cache keeps what it has
    EXPECT_EQ(cache->getTexture("p.png"), again);
}

TEST_F(DensityAssets, TheStageSetsTheDensityFromItsViewsPixels)
{
    struct Case {
        int w, h;
        int want;
    };
    // Neighbouring cases want different densities, and the cache is not reset between them, so a
    // stage that left the density alone would fail from the second case on.
    const Case cases[] = {{1024, 768, 1}, {2048, 1536, 2}, {1920, 1080, 1}, {2560, 1440, 2}, {1280, 960, 1}};
    for (const Case& c : cases) {
        // Each case starts with a new stage, free of the last one's view and design size.
        Stage::destroyInstance();
        RefPtr<View> v(makeOffscreenView("test", c.w, c.h));
        ASSERT_TRUE(v);
        Stage::getInstance()->setView(v.get());
        // The rule needs both the view's pixels and the design size, so the density is checked
        // only after both calls.
        Stage::getInstance()->setDesignResolutionSize(1024, 768, ResolutionPolicy::SHOW_ALL);
        EXPECT_EQ(TextureCache::getInstance()->getDensity(), c.want) << c.w << " x " << c.h;
        // Whatever the output's pixels, the game goes on working in design units.
        EXPECT_EQ(Stage::getInstance()->getWinSize(), Size(1024, 768));
    }
}

TEST_F(DensityAssets, LabelsKeepTheirBoxAndDrawTwiceTheirPixelsAt2x)
{
    if (Label::resolveFontPath("Arial").empty()) GTEST_SKIP() << "no font installed";
    struct Case {
        const char* text;
        float size;
        Size box;
    };
    // A box side of 0 is left free: the first label sizes itself, the second wraps at 150 and
    // finds its own height, the third is fixed at 301 x 61.
    const Case cases[] = {
        {"Hello", 30, Size(0, 0)},
        {"one two three four five six", 24, Size(150, 0)},
        {"Hi", 40, Size(301, 61)},
    };
    TextureCache* cache = TextureCache::getInstance();
    for (const Case& c : cases) {
        // A label's picture is drawn at the density set at the time, so each one is created right
        // after its setDensity().
        cache->setDensity(1);
        RefPtr<Label> one(Label::createWithSystemFont(c.text, "Arial", c.size, c.box, TextHAlignment::CENTER));
        cache->setDensity(2);
        RefPtr<Label> two(Label::createWithSystemFont(c.text, "Arial", c.size, c.box, TextHAlignment::CENTER));
        EXPECT_EQ(two->getContentSize(), one->getContentSize()) << c.text;
        ASSERT_TRUE(one->getTexture() && two->getTexture()) << c.text;
        EXPECT_EQ(two->getTexture()->getDensity(), 2) << c.text;
        // Rounded up, so a size with a fraction loses no part of a pixel; the fixed box gives 602
        // x 122.
        EXPECT_EQ(two->getTexture()->getPixelsWide(), (int)std::ceil(one->getContentSize().width * 2)) << c.text;
        EXPECT_EQ(two->getTexture()->getPixelsHigh(), (int)std::ceil(one->getContentSize().height * 2)) << c.text;
        // Text, not an empty picture: some glyph coverage made it in.
        int covered = 0;
        // Pixels are four bytes each with alpha last, so starting at 3 in steps of 4 reads
        // coverage alone, and texels more than half covered are counted.
        const Image& img = two->getTexture()->image();
        for (size_t i = 3; i < img.pixels.size(); i += 4) covered += img.pixels[i] > 128;
        EXPECT_GT(covered, 50) << c.text;
    }
}

TEST_F(DensityAssets, AParticleFileFromA2xFolderCarriesItsPictureAtDensity2)
{
    // Opened as binary so that the copies below hold the same bytes as the original.
    std::ifstream in(std::string(MP_TEST_DATA) + "/particles/embedded.plist", std::ios::binary);
    std::stringstream xml;
    xml << in.rdbuf();
    // A file that could not be opened reads as empty; stopping here keeps that apart from a fault
    // in the particle code.
    ASSERT_FALSE(xml.str().empty());
    // All three copies are identical, so a difference in density can come only from the folder a
    // copy was found in.
    mediatest::writeFile(first + "/embedded.plist", xml.str());
    mediatest::writeFile(first + "/2x/embedded.plist", xml.str());
    mediatest::writeFile(second + "/only1x.plist", xml.str());
    TextureCache* cache = TextureCache::getInstance();
    struct Case {
        const char* file;
        int density;
        std::string path;
        int want;
    };
    // only1x.plist has no 2x copy anywhere, so at density 2 its 1x file is used and the picture in
    // it counts as 1x.
    const Case cases[] = {
        {"embedded.plist", 1, first + "/embedded.plist", 1},
        {"embedded.plist", 2, first + "/2x/embedded.plist", 2},
        {"only1x.plist", 2, second + "/only1x.plist", 1},
    };
    for (const Case& c : cases) {
        cache->setDensity(c.density);
        RefPtr<ParticleSystem> ps(ParticleSystem::create(c.file));
        EXPECT_FALSE(ps->isEmpty()) << c.file << " @" << c.density;
        // The embedded picture is cached under the full path of its particle file, so the 1x and
        // 2x copies have separate keys, and finding this one also proves which file was read.
        Texture* t = cache->getTexture("<embedded> " + c.path);
        ASSERT_NE(t, nullptr) << c.file << " @" << c.density;
        EXPECT_EQ(t->getDensity(), c.want) << c.file << " @" << c.density;
    }
}
