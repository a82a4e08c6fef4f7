/*
 * Plays a change of scene: holds the outgoing and incoming scenes together and draws both, as a
 * slide or as a radial wipe, at a progress worked out from elapsed time. A create() call retains
 * the incoming scene, begin() takes over the outgoing one, advance() adds time, and visit() hands
 * the progress to the subclass's drawScenes(). At the end takeInScene() moves the incoming scene
 * out, so that the destructor exits and releases only what is still held.
 */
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
    // Only a null scene makes this fail, so the create() functions can delete the half-made
    // transition with nothing retained.
    if (in_) in_->retain();
    return in_ != nullptr;
}

// A zero duration counts as complete, which also avoids dividing by zero; a frame that overshoots
// the end is capped at 1.
float TransitionScene::getProgress() const { return duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f; }

void TransitionScene::begin(Scene* out)
{
    out_ = out; // the stage's reference passes to the transition
    if (out_) out_->markLeaving();
}

void TransitionScene::advance(float dt) { elapsed_ += dt; }

void TransitionScene::onEnter()
{
    Node::onEnter();
    // The incoming scene is entered when the transition is, so it is already live while it is
    // being revealed.
    if (in_) in_->onEnter();
}

void TransitionScene::onExit() { Node::onExit(); }

Scene* TransitionScene::takeInScene()
{
    // The reference goes to the caller without a release; clearing in_ keeps the destructor from
    // exiting the scene.
    Scene* s = in_;
    in_ = nullptr;
    return s;
}

void TransitionScene::visit(Renderer& r, const Affine&, float) { drawScenes(r, getProgress()); }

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
    // Quadratic ease-out: at p = 0.5 eased is 0.75, so an 800-wide window has the new scene 200
    // from its place.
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
    Size win = Stage::getInstance()->getWinSize();
    // A wedge from the centre, swept clockwise from twelve o'clock, cut to the
    // screen's edges (the corners included) so every vertex samples the picture.
    Vec2 c(win.width / 2, win.height / 2);
    const float kTwoPi = 2 * 3.14159265f;
    float sweep = kTwoPi * p;
    // Clockwise from up: top right, bottom right, bottom left, top left; 45, 135, 225 and 315
    // degrees in a square window.
    const float cornerAngles[4] = {std::atan2(c.x, c.y), kTwoPi / 2 - std::atan2(c.x, c.y),
                                   kTwoPi / 2 + std::atan2(c.x, c.y), kTwoPi - std::atan2(c.x, c.y)};
    auto edgePoint = [&](float a) {
        // The ray from the centre at angle a (clockwise from up) to the border.
        float dx = std::sin(a), dy = std::cos(a);
        // A ray almost parallel to an axis never meets that pair of edges, so a huge distance lets
        // the other pair win the min.
        float tx = std::fabs(dx) > 1e-6f ? c.x / std::fabs(dx) : 1e9f;
        float ty = std::fabs(dy) > 1e-6f ? c.y / std::fabs(dy) : 1e9f;
        float t = std::min(tx, ty);
        return Vec2(c.x + dx * t, c.y + dy * t);
    };
    if (out_) {
        // The old scene shows only where the wedge has not reached yet: it is
        // drawn within that part's box (a little wider, so no pixel along the
        // wedge's edge is left out), not under the whole wedge again.
        if (in_ && p > 0) {
            // At p = 0.75 in an 800 by 600 window the centre, the left and top midpoints and the
            // top left corner remain, giving a clip from (-2, 298), 404 by 304.
            Vec2 lo = c, hi = c;
            auto grow = [&lo, &hi](const Vec2& q) {
                lo = Vec2(std::min(lo.x, q.x), std::min(lo.y, q.y));
                hi = Vec2(std::max(hi.x, q.x), std::max(hi.y, q.y));
            };
            grow(edgePoint(sweep));
            grow(edgePoint(0));
            for (float a : cornerAngles)
                if (a > sweep) grow(edgePoint(a));
            const float margin = 2;
            Rect rest(lo.x - margin, lo.y - margin, hi.x - lo.x + 2 * margin, hi.y - lo.y + 2 * margin);
            r.setClip(&rest);
            out_->visit(r, Affine::identity(), 1.0f);
            r.setClip(nullptr);
        } else {
            out_->visit(r, Affine::identity(), 1.0f);
        }
    }
    if (!in_ || p <= 0) return;
    RenderTarget* target = r.pushTarget(Rect(0, 0, win.width, win.height));
    in_->visit(r, Affine::identity(), 1.0f);
    r.popTarget();
    if (!target) return;
    std::vector<float> angles;
    int steps = std::max(2, (int)(64 * p));
    for (int i = 0; i <= steps; ++i) angles.push_back(sweep * i / steps);
    // Without the corners, the straight edge between two neighbouring samples would cut them off;
    // the sort then puts them in fan order.
    for (float a : cornerAngles)
        if (a < sweep) angles.push_back(a);
    std::sort(angles.begin(), angles.end());
    std::vector<Vertex> v;
    std::vector<int> idx;
    auto vert = [&](const Vec2& q) {
        Vertex x;
        x.x = q.x;
        x.y = q.y;
        x.u = q.x / win.width;
        // Scene y runs up while v runs down, so the top edge gets v = 0.
        x.v = 1 - q.y / win.height;
        return x;
    };
    v.push_back(vert(c));
    for (float a : angles) v.push_back(vert(edgePoint(a)));
    // A fan around vertex 0, the centre: (0, 1, 2), (0, 2, 3) and so on.
    for (int i = 1; i + 1 < (int)v.size(); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    r.drawTarget(target, v.data(), (int)v.size(), idx.data(), (int)idx.size());
    r.releaseTarget(target);
}

} // namespace eng
