/*
 * Checks how nodes report their bounds, how touches and key releases reach listeners, and how the
 * stage swaps scenes. The touch tests register listeners that write to a shared log, feed raw
 * touch events to the input object and compare the order of the entries. The scene tests ask the
 * stage for a new scene and then step frames, because a request takes effect on a later frame; a
 * live-instance counter and the collected trace lines show when the old scene is gone. The last
 * test checks the reference counts this relies on.
 */
#include "StageFixture.h"

#include "engine/action/Action.h"
#include "engine/base/Trace.h"
#include "engine/scene/Button.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "engine/stage/Transition.h"

#include <vector>

using namespace eng;

// --- bounding boxes ---------------------------------------------------------------

TEST(BoundingBox, FollowsScaleAndRotation)
{
    struct Case {
        float sx, sy, rot;
        Rect box;
    } cases[] = {
        {1, 1, 0, Rect(90, 180, 20, 40)},
        {0.5f, 0.5f, 0, Rect(95, 190, 10, 20)},
        {1, 1, 90, Rect(80, 190, 40, 20)},
        {2, 1, 0, Rect(80, 180, 40, 40)},
    };
    // The node is 20 x 40 and centred on (100, 200), so unscaled it spans 90..110 by 180..220. A
    // quarter turn swaps the sides to 40 x 20 about the same centre, giving 80..120 by 190..210.
    for (const Case& c : cases) {
        Node* n = Node::create();
        n->setContentSize(Size(20, 40));
        n->setPosition(100, 200);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rot);
        Rect b = n->getBoundingBox();
        EXPECT_NEAR(b.getMinX(), c.box.getMinX(), 1e-3) << c.sx << " " << c.rot;
        EXPECT_NEAR(b.getMinY(), c.box.getMinY(), 1e-3);
        EXPECT_NEAR(b.size.width, c.box.size.width, 1e-3);
        EXPECT_NEAR(b.size.height, c.box.size.height, 1e-3);
    }
    AutoreleasePool::drain();
}

TEST(BoundingBox, OneDegreeWidensAndScaleZeroIsEmpty)
{
    Node* n = Node::create();
    n->setContentSize(Size(100, 10));
    n->setPosition(0, 0);
    n->setRotation(1); // the "dealt with" mark on bubbles and drops
    Rect b = n->getBoundingBox();
    // The turned height is 10 * cos 1° + 100 * sin 1°, about 10.0 + 1.7 = 11.7, so even one degree
    // can be seen in the box.
    EXPECT_GT(b.size.height, 10.0f);
    EXPECT_TRUE(b.containsPoint(Vec2(0, 0)));

    n->setScale(0);
    Rect z = n->getBoundingBox();
    // An empty box must hold no point and meet no box, not even at its own position. As edges
    // count as inside for other boxes, a zero-sized one needs this rule of its own.
    EXPECT_TRUE(z.isEmpty());
    EXPECT_FALSE(z.containsPoint(Vec2(0, 0)));
    EXPECT_FALSE(z.intersectsRect(Rect(-10, -10, 20, 20)));
    AutoreleasePool::drain();
}

TEST(BoundingBox, TouchingBoxesIntersect)
{
    // Edges are inclusive: a shared edge at x 10 counts as meeting, and so does a point on the far
    // corner. A gap of 0.01 is enough to part the boxes.
    EXPECT_TRUE(Rect(0, 0, 10, 10).intersectsRect(Rect(10, 0, 5, 5)));
    EXPECT_TRUE(Rect(0, 0, 10, 10).containsPoint(Vec2(10, 10)));
    EXPECT_FALSE(Rect(0, 0, 10, 10).intersectsRect(Rect(10.01f, 0, 5, 5)));
}

// --- touch dispatch ----------------------------------------------------------------

class Input : public StageFixture {
protected:
    struct Log {
        std::vector<std::string> events;
    } log;

    // A full-screen node at z with a listener that records what it gets.
    Node* listen(const std::string& name, int z, bool claim, bool swallow)
    {
        Node* n = Node::create();
        n->setContentSize(Size(1024, 768));
        scene->addChild(n, z);
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // The name and the claim flag are captured by value because the listener outlives this
        // call. The returned flag decides whether the listener gets the rest of the touch.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.events.push_back(name + " began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.events.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.events.push_back(name + " ended"); };
        input().addListenerWithSceneGraphPriority(l, n);
        return n;
    }
    // One finger goes down, moves and lifts. A listener that claims the touch logs three entries,
    // one that declines logs just the first, and one that the touch never reaches logs none.
    void tap()
    {
        input().touchBegan(0, Vec2(50, 50));
        input().touchMoved(0, Vec2(60, 50));
        input().touchEnded(0, Vec2(60, 50));
    }
};

TEST_F(Input, SwallowingListenerAboveStopsTheTouch)
{
    // The lower listener is added first and would claim the touch, so its absence from the log
    // comes from the swallowing above it and not from the order of registration.
    listen("below", 0, true, true);
    listen("above", 5, true, true);
    tap();
    EXPECT_EQ(log.events, (std::vector<std::string>{"above began", "above moved", "above ended"}));
}

TEST_F(Input, NonSwallowingListenerLetsItThroughAndOnlyClaimersFollow)
{
    listen("below", 0, true, true);
    // Swallowing takes effect only together with a claim: this listener declines, so the touch
    // still reaches the one below, and it gets no move or end itself.
    listen("middle", 1, false, true); // swallows, but claims nothing
    listen("above", 5, true, false);
    tap();
    EXPECT_EQ(log.events, (std::vector<std::string>{"above began", "middle began", "below began", "above moved",
                                                    "below moved", "above ended", "below ended"}));
}

TEST_F(Input, GlobalZOrderSortsAboveLocalOrder)
{
    Node* low = listen("low", 0, true, true);
    listen("high", 9, true, true);
    // Set after both listeners are registered, so the order has to follow the node's current
    // value. Global order 1 beats the other node's local order of 9.
    low->setGlobalZOrder(1);
    input().touchBegan(0, Vec2(1, 1));
    input().touchEnded(0, Vec2(1, 1));
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events.front(), "low began");
}

TEST_F(Input, EveryFingerIsItsOwnTouch)
{
    listen("a", 0, true, true);
    input().touchBegan(1, Vec2(1, 1));
    input().touchBegan(2, Vec2(2, 2));
    // Finger 2 lifts while finger 1 is still down. The later move and end of finger 1 must still
    // arrive, which fails if the claim is kept for each listener instead of each finger.
    input().touchEnded(2, Vec2(2, 2));
    input().touchMoved(1, Vec2(3, 3));
    input().touchEnded(1, Vec2(3, 3));
    EXPECT_EQ(log.events, (std::vector<std::string>{"a began", "a began", "a ended", "a moved", "a ended"}));
}

TEST_F(Input, ButtonClaimsAndSwallowsTouchesOnItOnly)
{
    listen("screen", 0, true, true);
    Button* b = Button::create("btn.png"); // missing: a 64 x 64 placeholder
    // The 64 x 64 button centred here covers 468..532 by 368..432, so (505, 395) is on it and
    // (100, 100) is well off it.
    b->setPosition(500, 400);
    scene->addChild(b, 1);
    std::vector<Button::TouchEventType> got;
    b->addTouchEventListener([&](Ref*, Button::TouchEventType t) { got.push_back(t); });

    input().touchBegan(0, Vec2(505, 395));
    input().touchEnded(0, Vec2(505, 395));
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(got, (std::vector<Button::TouchEventType>{Button::TouchEventType::BEGAN, Button::TouchEventType::ENDED}));

    input().touchBegan(0, Vec2(100, 100)); // off the button: the screen gets it
    input().touchEnded(0, Vec2(100, 100));
    EXPECT_EQ(log.events.front(), "screen began");
    EXPECT_EQ(got.size(), 2u);

    // A hidden button takes no touches: the count stays at the two events from the first press.
    b->setVisible(false);
    input().touchBegan(0, Vec2(505, 395));
    input().touchEnded(0, Vec2(505, 395));
    EXPECT_EQ(got.size(), 2u);
}

class KeyLayer : public Layer {
public:
    // Builds the layer in two steps and leaves it to the pool, so the caller has to add it to a
    // parent to keep it. The counter belongs to the test and must outlive the layer.
    static KeyLayer* make(int* count)
    {
        auto* l = new KeyLayer();
        l->init();
        l->count_ = count;
        l->autorelease();
        return l;
    }
    void onKeyReleased(int, Event*) override { ++*count_; }
    int* count_ = nullptr;
};

TEST_F(Input, EveryKeyLayerGetsEveryKeyRelease)
{
    int a = 0, b = 0, c = 0;
    KeyLayer* la = KeyLayer::make(&a);
    KeyLayer* lb = KeyLayer::make(&b);
    KeyLayer* lc = KeyLayer::make(&c);
    la->setKeyboardEnabled(true);
    lb->setKeyboardEnabled(true);
    scene->addChild(la);
    // One layer is nested in the other, and both must hear the key: a release is not used up by
    // the first layer that handles it. The third layer is in the scene too, but never asked for
    // keys.
    la->addChild(lb);
    scene->addChild(lc); // keys not enabled
    input().keyReleased(4);
    input().keyReleased(4);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 0);
}

// --- scenes ----------------------------------------------------------------------------

namespace {
// Counts live instances so tests can see when a scene and its screen are gone.
int g_alive = 0;
class Tracked : public Layer {
public:
    static Tracked* make()
    {
        auto* t = new Tracked();
        t->init();
        // The count goes up here but down in the destructor, so instances have to be built through
        // make() for the number to stay right.
        ++g_alive;
        t->autorelease();
        return t;
    }
    ~Tracked() override { --g_alive; }
};
// The screen name is set on the layer, and the tests read it back through the scene's screenName()
// and in the trace lines.
Scene* trackedScene(const std::string& cls)
{
    Scene* s = Scene::create();
    Tracked* t = Tracked::make();
    t->setScreenClass(cls);
    s->addChild(t);
    return s;
}
} // namespace

class Scenes : public StageFixture {
protected:
    void SetUp() override
    {
        StageFixture::SetUp();
        g_alive = 0;
        // The sink captures this fixture, so TearDown has to remove it before the fixture goes
        // away. It is removed before the base TearDown, so trace lines from that step are not
        // collected.
        traceSetSink([this](const std::string& l) { traced.push_back(l); });
    }
    void TearDown() override
    {
        traceSetSink(nullptr);
        StageFixture::TearDown();
    }
    std::vector<std::string> traced;
};

TEST_F(Scenes, ReplacedFromItsOwnHandlerItIsReleasedOnlyAfterIt)
{
    Stage* stage = Stage::getInstance();
    Scene* first = trackedScene("First");
    stage->replaceScene(first);
    frames(1);
    Node* layer = first->getChildren()[0];
    bool stillAliveInHandler = false;
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        // The request only queues the new scene. Switching at once would destroy the layer and
        // this listener while the handler is still running.
        stage->replaceScene(trackedScene("Second"));
        // Use the screen after asking: it must still be there.
        layer->setPosition(1, 1);
        // A count of 2 means the old screen and the waiting one both exist at this moment.
        stillAliveInHandler = layer->getPosition() == Vec2(1, 1) && g_alive == 2;
        return true;
    };
    input().addListenerWithSceneGraphPriority(l, layer);
    input().touchBegan(0, Vec2(5, 5));
    input().touchEnded(0, Vec2(5, 5));
    EXPECT_TRUE(stillAliveInHandler);
    EXPECT_EQ(stage->getRunningScene(), first);
    // The swap happens in this frame. From here on first and layer point to released objects and
    // must not be used.
    frames(1);
    EXPECT_EQ(g_alive, 1);
    EXPECT_EQ(stage->getRunningScene()->screenName(), "Second");
    EXPECT_EQ(traced.back(), "scene Second");
}

TEST_F(Scenes, TwoRequestsInOneFrameLeaveOneSceneAndReleaseTheOther)
{
    Stage* stage = Stage::getInstance();
    stage->replaceScene(trackedScene("A"));
    stage->replaceScene(trackedScene("B"));
    // Both requests are still held before the frame. The frame then runs B alone, and as A never
    // became the running scene, no trace line names it.
    EXPECT_EQ(g_alive, 2);
    frames(1);
    EXPECT_EQ(g_alive, 1);
    EXPECT_EQ(stage->getRunningScene()->screenName(), "B");
    EXPECT_EQ(std::count(traced.begin(), traced.end(), "scene A"), 0);
}

TEST_F(Scenes, TransitionAnimatesBothBlocksInputAndDefersAReplace)
{
    Stage* stage = Stage::getInstance();
    Scene* out = trackedScene("Out");
    stage->replaceScene(out);
    frames(1);
    Node* outLayer = out->getChildren()[0];
    outLayer->runAction(MoveBy::create(2, Vec2(100, 0)));
    Scene* in = trackedScene("In");
    Node* inLayer = in->getChildren()[0];
    inLayer->runAction(MoveBy::create(2, Vec2(0, 100)));
    stage->replaceScene(TransitionMoveInR::create(1.0f, in));
    frames(1);
    EXPECT_TRUE(stage->isInTransition());
    EXPECT_EQ(traced.back(), "scene In movein-right 1.0");

    int touched = 0;
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        ++touched;
        return true;
    };
    // The listener sits on the incoming layer, which is already on show, so a count of zero means
    // that the transition itself holds touches back.
    input().addListenerWithSceneGraphPriority(l, inLayer);
    input().touchBegan(0, Vec2(5, 5));
    input().touchEnded(0, Vec2(5, 5));
    EXPECT_EQ(touched, 0);

    frames(29);
    EXPECT_GT(outLayer->getPositionX(), 10); // both scenes animate
    EXPECT_GT(inLayer->getPositionY(), 10);
    // Asked for 30 frames into the one-second transition. Ten frames later it still has to wait;
    // after another 30 the transition is over and the queued scene has taken its place, with both
    // earlier scenes released.
    stage->replaceScene(trackedScene("Later"));
    frames(10);
    EXPECT_TRUE(stage->isInTransition()); // waits for the transition to end
    frames(30);
    EXPECT_FALSE(stage->isInTransition());
    EXPECT_EQ(stage->getRunningScene()->screenName(), "Later");
    EXPECT_EQ(g_alive, 1);
}

// A scene taken out by a transition has been left: what it still had pending
// (call-backs in its actions, scheduled calls, on the screen or deeper down)
// never fires, while its moves go on under the transition. The scene coming
// in keeps all of its own.
TEST_F(Scenes, ATransitionedOutSceneStopsCallingButStillAnimates)
{
    Stage* stage = Stage::getInstance();
    Scene* out = trackedScene("Out");
    stage->replaceScene(out);
    frames(1);
    Scene* in = trackedScene("In");

    struct Calls {
        int action = 0, once = 0, repeating = 0;
    };
    Calls outCalls, inCalls;
    // Gives a node one pending call of each kind: a callback in an action, a single scheduled call
    // and a repeating one. They hold the counters by reference, so frames may run only while the
    // test body lasts.
    auto arm = [](Node* node, Calls& calls) {
        node->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&calls] { ++calls.action; })}));
        node->scheduleOnce(
            "once", [&calls](float) { ++calls.once; }, 0.2f);
        node->schedule(
            "repeating", [&calls](float) { ++calls.repeating; }, 0.1f);
    };
    Node* outLayer = out->getChildren()[0];
    // A child of the outgoing layer, armed in the same way, shows that the whole tree is silenced
    // and not just its top.
    Node* deep = Node::create();
    outLayer->addChild(deep);
    Calls deepCalls;
    arm(outLayer, outCalls);
    arm(deep, deepCalls);
    arm(in->getChildren()[0], inCalls);
    // A plain move with no callback: it must go on while the calls armed on the same node are
    // stopped.
    outLayer->runAction(MoveBy::create(1, Vec2(60, 0)));

    stage->replaceScene(TransitionMoveInR::create(0.5f, in));
    frames(20);
    ASSERT_TRUE(stage->isInTransition());
    EXPECT_GT(outLayer->getPositionX(), 10); // still sliding with the transition
    for (const Calls* c : {&outCalls, &deepCalls}) {
        EXPECT_EQ(c->action, 0);
        EXPECT_EQ(c->once, 0);
        EXPECT_EQ(c->repeating, 0);
    }
    EXPECT_EQ(inCalls.action, 1);
    EXPECT_EQ(inCalls.once, 1);
    // The two 0.2 second calls fire exactly once, but the repeating one gets a lower bound, as its
    // count depends on how many 0.1 second steps fit into the frames run.
    EXPECT_GE(inCalls.repeating, 2);

    frames(20);
    EXPECT_FALSE(stage->isInTransition());
    EXPECT_EQ(stage->getRunningScene(), in);
    // Checked again after the transition, so the calls were dropped and not merely held back until
    // its end.
    EXPECT_EQ(outCalls.action + outCalls.once + outCalls.repeating, 0);
    EXPECT_EQ(g_alive, 1);
}

TEST(AutoreleasePool, DrainReleasesOnceAndKeepsRetainedObjects)
{
    Node* kept = Node::create();
    kept->retain();
    Node* parent = Node::create();
    parent->retain();
    parent->addChild(Node::create());
    AutoreleasePool::drain();
    // create() leaves one reference with the pool and retain() adds a second, so the drain takes
    // the count from 2 to 1. The child was never retained here; its one remaining reference is the
    // parent's.
    EXPECT_EQ(kept->getReferenceCount(), 1);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(parent->getChildren()[0]->getReferenceCount(), 1);
    kept->release();
    parent->release();
    // The drain must also have emptied the pool, or a later drain would release the same objects
    // again.
    EXPECT_EQ(AutoreleasePool::size(), 0u);
}
