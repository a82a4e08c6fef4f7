#include "engine/stage/Transition.h"

#include "engine/render/Renderer.h"
#include "engine/stage/Stage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

TransitionScene::~TransitionScene()
{
    if (out_) {
        out_->onExit();
        out_->release();
    }
    if (in_) {
        in_->onExit();
        in_->release();
    }
}

bool TransitionScene::initWith(float t, Scene* in)
{
    duration_ = std::max(0.0f, t);
    in_ = in;
    if (in_) in_->retain();
    return in_ != nullptr;
}

float TransitionScene::getProgress() const
{
    return duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
}

void TransitionScene::begin(Scene* out)
{
    out_ = out;   // the stage's reference passes to the transition
}

void TransitionScene::advance(float dt) { elapsed_ += dt; }

void TransitionScene::onEnter()
{
    Node::onEnter();
    if (in_) in_->onEnter();
}

void TransitionScene::onExit() { Node::onExit(); }

Scene* TransitionScene::takeInScene()
{
    Scene* s = in_;
    in_ = nullptr;
    return s;
}

void TransitionScene::visit(Renderer& r, const Affine&, float)
{
    drawScenes(r, getProgress());
}

TransitionMoveInR* TransitionMoveInR::create(float t, Scene* scene)
{
    auto* tr = new TransitionMoveInR();
    if (!tr->initWith(t, scene)) {
        delete tr;
        return nullptr;
    }
    tr->autorelease();
    return tr;
}

void TransitionMoveInR::drawScenes(Renderer& r, float p)
{
    if (out_) out_->visit(r, Affine::identity(), 1.0f);
    if (!in_) return;
    float eased = 1 - (1 - p) * (1 - p);
    Affine shift;
    shift.tx = Stage::getInstance()->getWinSize().width * (1 - eased);
    in_->visit(r, shift, 1.0f);
}

TransitionProgressInOut* TransitionProgressInOut::create(float t, Scene* scene)
{
    auto* tr = new TransitionProgressInOut();
    if (!tr->initWith(t, scene)) {
        delete tr;
        return nullptr;
    }
    tr->autorelease();
    return tr;
}

void TransitionProgressInOut::drawScenes(Renderer& r, float p)
{
    if (out_) out_->visit(r, Affine::identity(), 1.0f);
    if (!in_ || p <= 0) return;
    Size win = Stage::getInstance()->getWinSize();
    RenderTarget* target = r.pushTarget();
    in_->visit(r, Affine::identity(), 1.0f);
    r.popTarget();
    if (!target) return;
    // A wedge from the centre, swept clockwise from twelve o'clock.
    Vec2 c(win.width / 2, win.height / 2);
    float radius = std::sqrt(win.width * win.width + win.height * win.height);
    int steps = std::max(2, (int)(64 * p));
    std::vector<Vertex> v;
    std::vector<int> idx;
    auto vert = [&](const Vec2& q) {
        Vertex x;
        x.x = q.x;
        x.y = q.y;
        x.u = q.x / win.width;
        x.v = 1 - q.y / win.height;
        return x;
    };
    v.push_back(vert(c));
    for (int i = 0; i <= steps; ++i) {
        float a = 2 * 3.14159265f * p * i / steps;
        v.push_back(vert(Vec2(c.x + radius * std::sin(a), c.y + radius * std::cos(a))));
    }
    for (int i = 1; i <= steps; ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    r.drawTarget(target, v.data(), (int)v.size(), idx.data(), (int)idx.size());
    r.releaseTarget(target);
}

} // namespace eng
