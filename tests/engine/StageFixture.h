// A fresh stage running one empty scene, stepped by whole 1/60 s frames.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/stage/Stage.h"

#include <gtest/gtest.h>

// The stage is destroyed before and after each test, so no nodes, actions or timers carry over
// from one test to the next.
class StageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Stage::destroyInstance();
        scene = eng::Scene::create();
        eng::Stage::getInstance()->runWithScene(scene);
    }
    void TearDown() override
    {
        eng::Stage::destroyInstance();
        eng::AutoreleasePool::drain();
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) eng::Stage::getInstance()->frame(1.0f / 60.0f);
    }
    // Counted in whole frames rather than summed floats: after 36 frames this is 0.6.
    double now() const { return eng::Stage::getInstance()->getFrameCount() / 60.0; }
    eng::EventDispatcher& input() { return eng::Stage::getInstance()->getEventDispatcher(); }

    eng::Scene* scene = nullptr;
};
