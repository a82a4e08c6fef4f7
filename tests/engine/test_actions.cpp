/*
 * Checks when actions and scheduled calls take effect and which values they leave behind. The
 * tests put nodes into the fixture's scene, start actions or calls on them, step the stage with
 * frames() and then read the node's state or what a callback recorded. Sixty frames make one
 * second, so the expected moments are frame counts: 0.2 s is 12 frames. Callbacks write to locals
 * captured by reference, so they must not run after their test has returned.
 */
#include "StageFixture.h"

#include "engine/action/Action.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"

using namespace eng;

class Actions : public StageFixture {
protected:
    // The node has to be in the scene for its actions to advance. The scene owns it, so a test
    // that removes it and goes on using the pointer must retain it first.
    Node* addNode(Vec2 at = Vec2())
    {
        Node* n = Node::create();
        n->setPosition(at);
        scene->addChild(n);
        return n;
    }
};

TEST_F(Actions, MovesRunningTogetherAddUp)
{
    Node* n = addNode(Vec2(10, 20));
    // The walk on the loading card: a new +30 move every tick while the last still runs.
    n->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    // 0.1 s in, the first move has covered 6 of its 30 units when the next one starts. Both must
    // still add their full 30, giving 70; a move that wrote absolute positions from its own start
    // would lose part of the other.
    frames(6);
    n->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    n->runAction(MoveBy::create(0.5f, Vec2(0, 100)));
    frames(60);
    EXPECT_NEAR(n->getPositionX(), 10 + 30 + 30, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 120, 1e-3);
}

TEST_F(Actions, MoveAndJumpLandExactlyOnTheirTarget)
{
    Node* a = addNode(Vec2(101.37f, 55.2f));
    Node* b = addNode(Vec2(3, 4));
    a->runAction(MoveTo::create(0.7f, Vec2(577.13f, 384.71f)));
    b->runAction(JumpTo::create(0.4f, Vec2(239.5f, 478.25f), 100, 1));
    frames(10);
    EXPECT_GT(b->getPositionY(), 4 + 50); // mid-jump it is up in the air
    frames(40);
    // Compared exactly, without a tolerance: the last step has to set the target itself, not a sum
    // of rounded increments.
    EXPECT_EQ(a->getPosition(), Vec2(577.13f, 384.71f));
    EXPECT_EQ(b->getPosition(), Vec2(239.5f, 478.25f));
}

TEST_F(Actions, RotateToGoesStraightFromTheCurrentAngle)
{
    Node* n = addNode();
    n->runAction(RotateTo::create(1.0f, 720));
    frames(15);
    EXPECT_NEAR(n->getRotation(), 180, 0.5); // a quarter of the way: half a turn, not the short way
    frames(45);
    EXPECT_FLOAT_EQ(n->getRotation(), 720);
    n->runAction(RotateTo::create(1.0f, Vec3(0, 720, 0)));
    frames(30);
    EXPECT_NEAR(n->getRotation3D().y, 360, 1);
}

TEST_F(Actions, SequenceRunsItsCallbackInTheFrameItsTurnComes)
{
    Node* n = addNode();
    double firedAt = -1;
    int fired = 0;
    double start = now();
    n->runAction(Sequence::create({ScaleTo::create(0.2f, 0.9f, 1.1f), ScaleTo::create(0.2f, 1.1f, 0.9f),
                                   ScaleTo::create(0.2f, 1.0f), CallFunc::create([&] {
                                       firedAt = now();
                                       ++fired;
                                   })}));
    // Three scalings of 0.2 s end at 0.6 s, which is frame 36. The callback must be silent through
    // frame 35 and run in the very frame the last scaling ends, not one later.
    frames(35);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(firedAt - start, 0.6, 1.0 / 60 / 2);
    frames(30);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(n->getScaleX(), 1.0f);
}

TEST_F(Actions, ZeroSecondActionsCompleteOnTheirFirstStep)
{
    Node* n = addNode(Vec2(0, 0));
    int calls = 0;
    // Steps without length take no frame of their own, so one frame runs all three and also
    // removes the finished sequence.
    n->runAction(Sequence::create({MoveTo::create(0, Vec2(5, 5)), CallFunc::create([&] { ++calls; }), Hide::create()}));
    frames(1);
    EXPECT_EQ(n->getPosition(), Vec2(5, 5));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RepeatsAndEasingsKeepTheirTiming)
{
    Node* n = addNode();
    int rounds = 0;
    n->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++rounds; })})));
    Node* m = addNode();
    m->runAction(Repeat::create(Sequence::create({ScaleTo::create(0.25f, 2), ScaleTo::create(0.25f, 1)}), 3));
    Node* e = addNode();
    e->runAction(EaseBackOut::create(MoveTo::create(1.0f, Vec2(100, 0))));
    // The two checkpoints are 0.75 s and 1.5 s. The third round and the end of the three 0.5 s
    // repeats both fall exactly on frame 90, so a loop that lost a frame per round would fail
    // here.
    frames(45);
    EXPECT_GT(e->getPositionX(), 100); // the back-out overshoot
    frames(45);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(m->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(m->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(e->getPositionX(), 100);
}

TEST_F(Actions, StoppingAndLeavingTheStageEndActionsAndCalls)
{
    Node* n = addNode();
    int fired = 0;
    n->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { ++fired; })}));
    n->scheduleOnce(
        "later", [&](float) { ++fired; }, 0.2f);
    // Keeps the node alive after removal, so the silence proves that leaving the stage ended the
    // action and the call, not that the node was destroyed.
    n->retain();
    n->removeFromParent();
    frames(30);
    EXPECT_EQ(fired, 0);
    n->release();

    Node* m = addNode();
    m->runAction(MoveBy::create(1, Vec2(50, 0)));
    m->runAction(RotateBy::create(1, 90));
    frames(6);
    m->stopAllActions();
    // After 6 frames x is about 5. Stopping must leave it there, neither jumping to 50 nor going
    // back to 0.
    float x = m->getPositionX();
    frames(30);
    EXPECT_EQ(m->getPositionX(), x);
    EXPECT_EQ(m->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, AnimateShowsEachFrameAndKeepsTheLast)
{
    // Frame pictures are missing here, so each shows the placeholder; the
    // sprite still reports which one it shows.
    Sprite* s = Sprite::create("walk_1.png");
    scene->addChild(s);
    // 0.1 s per picture is 6 frames: frame 1 shows the first, frame 7 the second, and frame 67 is
    // long past the end.
    s->runAction(Animate::create("walk_%d.png", 1, 3, 0.1f));
    frames(1);
    EXPECT_EQ(s->getTextureName(), "walk_1.png");
    frames(6);
    EXPECT_EQ(s->getTextureName(), "walk_2.png");
    frames(60);
    EXPECT_EQ(s->getTextureName(), "walk_3.png");
}

class Scheduling : public StageFixture {};

TEST_F(Scheduling, PendingOnceCallKeepsItsTimeAndRepeatOnlyChangesInterval)
{
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<double> onceAt, tickAt;
    auto once = [&](float) { onceAt.push_back(now()); };
    // The clock must read 0 here, since the firing time is compared with 1.0 directly. If the
    // second request, made at 0.5 s, restarted the wait, the call would come at 1.5 s.
    n->scheduleOnce("more_come", once, 1.0f);
    frames(30);
    n->scheduleOnce("more_come", once, 1.0f); // still pending: keeps firing at 1.0
    frames(60);
    ASSERT_EQ(onceAt.size(), 1u);
    EXPECT_NEAR(onceAt[0], 1.0, 1e-9);

    double start = now();
    n->schedule(
        "tick", [&](float) { tickAt.push_back(now() - start); }, 0.1f);
    // Asking again after 0.05 s must neither restart the interval, which would move the first tick
    // to 0.15 s, nor swap the callback, which would record -1.
    frames(3);
    n->schedule(
        "tick", [&](float) { tickAt.push_back(-1); }, 0.1f); // one stream, same call
    frames(60);
    ASSERT_GE(tickAt.size(), 9u);
    EXPECT_NEAR(tickAt[0], 0.1, 1e-9);
    for (double t : tickAt) EXPECT_GE(t, 0);
    n->unschedule("tick");
    size_t count = tickAt.size();
    frames(30);
    EXPECT_EQ(tickAt.size(), count);
}

TEST_F(Scheduling, CallsAskedForBeforeTheNodeIsOnStageWaitForIt)
{
    Node* n = Node::create();
    n->retain(); // kept off stage across frames
    int fired = 0;
    n->scheduleOnce(
        "x", [&](float) { ++fired; }, 0.5f);
    n->scheduleOnce(
        "x", [&](float) { fired += 10; }, 0.1f); // pending already: ignored
    frames(60);
    EXPECT_EQ(fired, 0);
    // The delay starts counting now: 0.5 s is 30 frames, so frame 29 is silent. A result of 1 also
    // shows that the first request was kept, as the ignored one adds 10.
    scene->addChild(n);
    frames(29);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
    n->release();
}

TEST_F(Actions, AOneStepFadeLandsWhenItEnds)
{
    // Screens use fades by one as timed marks (255 -> 254 opens a gate).
    Node* n = addNode();
    n->runAction(FadeTo::create(0.1f, 254));
    Node* m = addNode();
    m->setOpacity(0);
    m->runAction(FadeTo::create(1.0f, 255));
    // After 5 of 6 frames the exact value is about 254.17. Cutting off the fraction would show 254
    // a frame early, so the fade has to hold 255 until it ends.
    frames(5);
    EXPECT_EQ(n->getOpacity(), 255);
    frames(1);
    EXPECT_EQ(n->getOpacity(), 254);
    // This is frame 30 of 60 for the long fade: half of 255 is 127.5, and the tolerance of 1
    // accepts rounding either way.
    frames(24);
    EXPECT_NEAR(m->getOpacity(), 127, 1);
    frames(30);
    EXPECT_EQ(m->getOpacity(), 255);
}
