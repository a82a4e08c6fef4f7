// Deferred pictures (the browser's: their size at once, their pixels later)
// and the stage's rule that goes with them: while one is still being decoded
// no time passes and nothing runs, so the game plays the same frames however
// late its pictures come.
#include "StageFixture.h"
#include "media_support.h"

#include "engine/action/Action.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sys/stat.h>
#include <vector>

using namespace eng;

namespace {

// Every picture file is deferred with the size its name's table gives;
// the test says when each is decoded.
class DeferringCodec : public ImageCodec {
public:
    struct Ticket : DeferredPicture {
        DeferringCodec* codec = nullptr;
        bool waiting = true;
        bool ahead = false;
        int reloads = 0;
        bool pending() const override { return waiting; }
        void setAhead(bool a) override { ahead = a; }
        void reload() override
        {
            ++reloads;
            waiting = true;
        }
        ~Ticket() override
        {
            codec->live.erase(std::remove(codec->live.begin(), codec->live.end(), this), codec->live.end());
        }
    };
    bool loadFile(const std::string&, Image&) override { return ++decodedNow, false; }
    bool decodePNG(const std::string&, Image&) override { return ++decodedNow, false; }
    bool savePNG(const Image&, const std::string&) override { return false; }
    std::unique_ptr<DeferredPicture> deferFile(const std::string&, PictureInfo& info) override
    {
        info.width = width;
        info.height = height;
        info.opaque = true;
        ++deferred;
        auto t = std::make_unique<Ticket>();
        t->codec = this;
        live.push_back(t.get());
        return t;
    }
    bool defers() const override { return true; }
    int picturesPending() const override
    {
        int n = 0;
        for (const Ticket* t : live) n += t->waiting && !t->ahead;
        return n;
    }
    void decodeAll()
    {
        for (Ticket* t : live) t->waiting = false;
    }
    std::vector<Ticket*> live;
    int width = 40, height = 30;
    int decodedNow = 0;
    int deferred = 0; // tickets handed out
};

class Deferred : public StageFixture {
protected:
    void SetUp() override
    {
        TextureCache::destroyInstance();
        dir = mediatest::makeAssetDir();
        // The browser's file system only says a picture is there.
        for (const char* f : {"a.png", "b.png", "huge.png"}) mediatest::writeFile(dir + "/" + f, "");
        auto owned = std::make_unique<DeferringCodec>();
        codec = owned.get();
        before = installImageCodec(std::move(owned));
        StageFixture::SetUp();
    }
    void TearDown() override
    {
        StageFixture::TearDown();
        TextureCache::destroyInstance();
        AutoreleasePool::drain();
        installImageCodec(std::move(before));
    }
    std::string dir;
    DeferringCodec* codec = nullptr;
    std::unique_ptr<ImageCodec> before;
};

} // namespace

TEST_F(Deferred, ATextureHasItsSizeAtOnceAndItsPixelsLater)
{
    codec->width = 200; // a 2x picture of 100 x 15 design units
    codec->height = 30;
    TextureCache::getInstance()->setDensity(2);
    ASSERT_EQ(mkdir((dir + "/2x").c_str(), 0755), 0);
    mediatest::writeFile(dir + "/2x/a.png", "");
    Texture* t = TextureCache::getInstance()->addImage("a.png");
    ASSERT_NE(t->deferred(), nullptr);
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->getContentSize().width, 100);
    EXPECT_EQ(t->getContentSize().height, 15);
    EXPECT_TRUE(t->isOpaque());
    EXPECT_TRUE(t->isPending());
    EXPECT_TRUE(t->image().empty()); // its pixels never pass through the program
    EXPECT_EQ(codec->decodedNow, 0);
    EXPECT_EQ(picturesPending(), 1);
    codec->decodeAll();
    EXPECT_FALSE(t->isPending());
    // A lost GPU context: every deferred picture the cache holds comes again.
    TextureCache::getInstance()->reloadDeferred();
    EXPECT_TRUE(t->isPending());
    EXPECT_EQ(codec->live.front()->reloads, 1);
}

TEST_F(Deferred, ASizeBeyondTheLimitsIsRefusedWithItsReason)
{
    codec->width = 40000;
    codec->height = 8;
    mediatest::Capture cap;
    Texture* t = TextureCache::getInstance()->addImage("huge.png");
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_EQ(picturesPending(), 0); // its ticket went at once: nothing waits for it
    EXPECT_EQ(codec->decodedNow, 0); // nor is it decoded another way
    EXPECT_EQ(cap.logCount("picture huge.png is not used: 40000 x 8 pixels, more than 16384 a side"), 1u);
}

TEST_F(Deferred, TheStageWaitsWithoutTimeWhileAPictureIsDecoded)
{
    Stage* stage = Stage::getInstance();
    RefPtr<Sprite> mover(Sprite::create("a.png"));
    scene->addChild(mover.get());
    mover->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    // The next screen, asked for while its picture is not in.
    Scene* next = Scene::create();
    next->addChild(Sprite::create("b.png"));
    stage->replaceScene(next);
    const double t0 = stage->getTime();
    const unsigned long f0 = stage->getFrameCount();
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(stage->frame(1.0f / 60.0f));
    EXPECT_TRUE(stage->waitingForPictures());
    EXPECT_EQ(stage->getTime(), t0);
    EXPECT_EQ(stage->getFrameCount(), f0);
    EXPECT_EQ(mover->getPositionX(), 0);        // no action stepped
    EXPECT_EQ(stage->getRunningScene(), scene); // nor did the switch happen
    codec->decodeAll();
    EXPECT_FALSE(stage->waitingForPictures());
    EXPECT_TRUE(stage->frame(1.0f / 60.0f));
    EXPECT_EQ(stage->getFrameCount(), f0 + 1);
    EXPECT_EQ(stage->getRunningScene(), next);
}

TEST_F(Deferred, AHostThatCannotWaitTurnsTheWaitingOff)
{
    Stage* stage = Stage::getInstance();
    scene->addChild(Sprite::create("a.png"));
    stage->setWaitForPictures(false);
    EXPECT_FALSE(stage->waitingForPictures());
    EXPECT_TRUE(stage->frame(1.0f / 60.0f));
    EXPECT_EQ(stage->getFrameCount(), 1u);
    stage->setWaitForPictures(true);
    EXPECT_FALSE(stage->frame(1.0f / 60.0f));
    EXPECT_EQ(stage->getFrameCount(), 1u);
}

// Pictures decoded ahead for the next screen: the stage does not wait for
// them while no screen shows them, the screen that asks for one gets that
// very ticket (and waits for it if it is not in yet), even once it has come
// (its first animations), and those nobody took are let go at the switch
// after. Missing pictures are left for the screen to report.
TEST_F(Deferred, PicturesDecodedAheadAreTakenByTheNextScreenAndNotWaitedForBefore)
{
    Stage* stage = Stage::getInstance();
    TextureCache* cache = TextureCache::getInstance();
    cache->decodeAhead({"a.png", "b.png", "missing.png", "a.png"});
    EXPECT_EQ(codec->deferred, 2);
    EXPECT_EQ(cache->aheadCount(), 2u);
    EXPECT_EQ(cache->size(), 0u);
    EXPECT_EQ(picturesPending(), 0);
    EXPECT_FALSE(stage->waitingForPictures());
    const unsigned long f0 = stage->getFrameCount();
    EXPECT_TRUE(stage->frame(1.0f / 60.0f)); // the screen on show plays on
    EXPECT_EQ(stage->getFrameCount(), f0 + 1);

    // The next screen takes a.png while it is still being decoded: now the
    // switch waits for it, and for nothing else.
    Scene* next = Scene::create();
    next->addChild(Sprite::create("a.png"));
    EXPECT_EQ(codec->deferred, 2); // the same ticket, not a second decode
    EXPECT_EQ(cache->aheadCount(), 1u);
    EXPECT_EQ(picturesPending(), 1);
    stage->replaceScene(next);
    EXPECT_FALSE(stage->frame(1.0f / 60.0f));
    codec->decodeAll();
    EXPECT_TRUE(stage->frame(1.0f / 60.0f));
    ASSERT_EQ(stage->getRunningScene(), next);
    // b.png is still there for the screen that came.
    EXPECT_EQ(cache->aheadCount(), 1u);
    EXPECT_FALSE(stage->waitingForPictures());
    // A screen it never showed on: gone with the next switch, its ticket too.
    Scene* third = Scene::create();
    stage->replaceScene(third);
    EXPECT_TRUE(stage->frame(1.0f / 60.0f));
    ASSERT_EQ(stage->getRunningScene(), third);
    EXPECT_EQ(cache->aheadCount(), 0u);
    EXPECT_EQ(cache->getTexture("b.png"), nullptr);
    EXPECT_TRUE(codec->live.empty()); // a.png went with the screen that showed it
}

// Where pictures are decoded at once there is nothing to do ahead: nothing
// is decoded, so the game plays exactly as before.
TEST_F(Deferred, DecodingAheadDoesNothingWhereNothingIsDeferred)
{
    struct AtOnce : ImageCodec {
        bool loadFile(const std::string&, Image&) override { return ++decoded, false; }
        bool decodePNG(const std::string&, Image&) override { return false; }
        bool savePNG(const Image&, const std::string&) override { return false; }
        int decoded = 0;
    };
    auto owned = std::make_unique<AtOnce>();
    AtOnce* atOnce = owned.get();
    auto deferring = installImageCodec(std::move(owned));
    TextureCache* cache = TextureCache::getInstance();
    cache->decodeAhead({"a.png", "b.png"});
    EXPECT_EQ(cache->aheadCount(), 0u);
    EXPECT_EQ(cache->size(), 0u);
    EXPECT_EQ(atOnce->decoded, 0);
    installImageCodec(std::move(deferring));
}
