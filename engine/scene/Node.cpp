/*
 * Keeps the scene tree and drives drawing, actions and timed calls through it. Parents hold a
 * reference to each child, while children point back without owning. Work started before a node is
 * on stage waits in pending lists; onEnter hands it to the runtime's managers, and onExit drops
 * whatever runs there. Drawing takes two passes: visit walks the tree in local z order and queues
 * nodes with their world transform and opacity, then flush sorts the queue by global z and draws.
 */
#include "engine/scene/Node.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace eng {

// --- draw queue ----------------------------------------------------------------

namespace {
// Holds a bare pointer without a reference, so a queued node must stay alive until its queue is
// flushed.
struct DrawItem {
    Node* node;
    Affine toWorld;
    float opacity;
};
// A stack rather than one queue, because a node may open a queue of its own inside draw, as
// GridNode does, while an outer flush is still running.
std::vector<std::vector<DrawItem>>& queueStack()
{
    static std::vector<std::vector<DrawItem>> s;
    return s;
}
// Rises with every construction, insertion and z change, and breaks ties between siblings of equal
// local z.
unsigned g_arrival = 0;
constexpr float kPi = 3.14159265358979f;
} // namespace

void DrawQueue::begin() { queueStack().emplace_back(); }
bool DrawQueue::active() { return !queueStack().empty(); }

void DrawQueue::add(Node* node, const Affine& toWorld, float opacity)
{
    if (queueStack().empty()) return;
    queueStack().back().push_back({node, toWorld, opacity});
}

// The queue is taken off the stack before anything is drawn, so a nested begin and flush inside
// draw cannot disturb the items being walked. The stable sort keeps visit order among equal global
// z: items queued with z 0, 5, 0 draw as first, third, second.
void DrawQueue::flush(Renderer& r)
{
    if (queueStack().empty()) return;
    std::vector<DrawItem> items;
    items.swap(queueStack().back());
    queueStack().pop_back();
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.node->getGlobalZOrder() < b.node->getGlobalZOrder();
    });
    for (const DrawItem& it : items) it.node->draw(r, it.toWorld, it.opacity);
}

// --- node ------------------------------------------------------------------------

Node::Node() { arrival_ = ++g_arrival; }

Node* Node::create()
{
    Node* n = new Node();
    n->autorelease();
    return n;
}

Node::~Node()
{
    // The runtime may already be gone here, hence peek() and the null check.
    if (SceneRuntime* rt = SceneRuntime::peek()) rt->events().removeListenersForNode(this);
    for (Action* a : pendingActions_) a->release();
    for (Node* c : children_) {
        // A child that others still retain survives its parent, so its back pointer must be
        // cleared before the reference is dropped.
        c->parent_ = nullptr;
        c->release();
    }
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZOrder)
{
    // A child that already has a parent is refused silently; it must be removed from the old one
    // first.
    if (!child || child == this || child->parent_) return;
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZOrder;
    // A fresh number puts the child above existing siblings of the same local z, even if it was
    // created before them.
    child->arrival_ = ++g_arrival;
    children_.push_back(child);
    childrenDirty_ = true;
    // Comes last, so the child's onEnter already sees its parent and its place in the list.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child)
{
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    if (child->running_) child->onExit();
    children_.erase(it);
    child->parent_ = nullptr;
    // Must be the final step: it may destroy the child.
    child->release();
}

void Node::removeFromParent()
{
    if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren()
{
    while (!children_.empty()) removeChild(children_.back());
}

void Node::setPosition(const Vec2& p) { position_ = p; }

void Node::setOpacity(int o) { opacity_ = (uint8_t)std::clamp(o, 0, 255); }

void Node::setLocalZOrder(int z)
{
    if (z == localZ_) return;
    localZ_ = z;
    // A changed z also renews the arrival, so the node goes on top of the siblings already at that
    // level. Setting the same z returns above and keeps its place.
    arrival_ = ++g_arrival;
    if (parent_) parent_->childrenDirty_ = true;
}

// --- geometry --------------------------------------------------------------------

Affine Node::getNodeToParentTransform() const
{
    float rad = rotation_ * kPi / 180.0f;
    float c = std::cos(rad), s = std::sin(rad);
    // Turns about the screen's x and y axes squash the picture by their cosine.
    float sx = scaleX_, sy = scaleY_;
    if (rotation3D_.y != 0) sx *= std::cos(rotation3D_.y * kPi / 180.0f);
    if (rotation3D_.x != 0) sy *= std::cos(rotation3D_.x * kPi / 180.0f);
    float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    // p' = position + R * S * (p - anchor); clockwise rotation with y up.
    Affine t;
    // At 90 degrees and scale 1, c is 0 and s is 1, so the point (1, 0) maps to (0, -1): right
    // turns to down, which is clockwise with y up.
    t.a = c * sx;
    t.b = -s * sx;
    t.c = s * sy;
    t.d = c * sy;
    // Chosen so that the anchor lands exactly on position_. For a 100 x 50 node anchored at its
    // middle and placed at (200, 100), unturned and unscaled, the origin goes to (150, 75).
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::getNodeToWorldTransform() const
{
    Affine t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform is applied first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const
{
    // With no extent on one axis, the box collapses to an empty one at the position.
    if (scaleX_ == 0 || scaleY_ == 0) return Rect(position_.x, position_.y, 0, 0);
    Rect c = contentRect();
    Affine t = getNodeToParentTransform();
    // All four corners are needed because rotation can make any of them the extreme: a 100 x 50
    // content turned by 90 degrees gives a 50 x 100 box.
    Vec2 p[4] = {t.apply({c.getMinX(), c.getMinY()}), t.apply({c.getMaxX(), c.getMinY()}),
                 t.apply({c.getMinX(), c.getMaxY()}), t.apply({c.getMaxX(), c.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// --- actions ---------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    if (running_) {
        SceneRuntime::get()->actions().add(action, this);
    } else {
        // Off stage, the pending list holds its own reference until onEnter, a stop call or the
        // destructor releases it.
        action->retain();
        pendingActions_.push_back(action);
    }
    return action;
}

void Node::stopAllActions()
{
    for (Action* a : pendingActions_) a->release();
    pendingActions_.clear();
    SceneRuntime::get()->actions().removeAll(this);
}

void Node::stopAction(Action* action)
{
    auto it = std::find(pendingActions_.begin(), pendingActions_.end(), action);
    if (it != pendingActions_.end()) {
        (*it)->release();
        pendingActions_.erase(it);
        return;
    }
    SceneRuntime::get()->actions().remove(action);
}

size_t Node::getNumberOfRunningActions() const
{
    return pendingActions_.size() + SceneRuntime::get()->actions().count(const_cast<Node*>(this));
}

// --- scheduled calls ---------------------------------------------------------------

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval)
{
    if (running_) {
        SceneRuntime::get()->scheduler().schedule(this, key, std::move(fn), interval, true);
        return;
    }
    for (auto& p : pendingCalls_) {
        if (p.key != key) continue;
        // A repeating call already waiting under this key keeps its old function and takes only
        // the new interval; fn is discarded. A waiting once-call is replaced entirely.
        if (p.repeat) {
            p.interval = interval;
            return;
        }
        p = PendingCall{key, std::move(fn), interval, true};
        return;
    }
    pendingCalls_.push_back(PendingCall{key, std::move(fn), interval, true});
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay)
{
    if (running_) {
        SceneRuntime::get()->scheduler().schedule(this, key, std::move(fn), delay, false);
        return;
    }
    for (auto& p : pendingCalls_) {
        if (p.key != key) continue;
        if (!p.repeat) return; // a pending once-call keeps its time
        p = PendingCall{key, std::move(fn), delay, false};
        return;
    }
    pendingCalls_.push_back(PendingCall{key, std::move(fn), delay, false});
}

void Node::unschedule(const std::string& key)
{
    pendingCalls_.erase(
        std::remove_if(pendingCalls_.begin(), pendingCalls_.end(), [&](const PendingCall& p) { return p.key == key; }),
        pendingCalls_.end());
    SceneRuntime::get()->scheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks()
{
    pendingCalls_.clear();
    SceneRuntime::get()->scheduler().unscheduleAll(this);
    unscheduleUpdate();
}

bool Node::isScheduled(const std::string& key) const
{
    for (const auto& p : pendingCalls_)
        if (p.key == key) return true;
    return SceneRuntime::get()->scheduler().isScheduled(this, key);
}

void Node::scheduleUpdate()
{
    if (updateScheduled_) return;
    // The flag also serves as the pending record: off stage nothing is registered until onEnter
    // reads it.
    updateScheduled_ = true;
    if (running_) SceneRuntime::get()->scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate()
{
    if (!updateScheduled_) return;
    updateScheduled_ = false;
    SceneRuntime::get()->scheduler().unscheduleUpdate(this);
}

// --- life on the stage ---------------------------------------------------------------

void Node::onEnter()
{
    if (running_) return;
    // Set before any work is handed over, so actions and calls started from here on go straight to
    // the managers, and children added during the walk below enter through addChild.
    running_ = true;
    SceneRuntime* rt = SceneRuntime::get();
    std::vector<Action*> actions;
    actions.swap(pendingActions_);
    for (Action* a : actions) {
        rt->actions().add(a, this);
        // Balances the retain made in runAction.
        a->release();
    }
    std::vector<PendingCall> calls;
    calls.swap(pendingCalls_);
    for (auto& c : calls) rt->scheduler().schedule(this, c.key, std::move(c.fn), c.interval, c.repeat);
    if (updateScheduled_) rt->scheduler().scheduleUpdate(this);
    // Children may be added by a child's onEnter; walk a retained copy.
    std::vector<Node*> kids = children_;
    for (Node* k : kids) k->retain();
    for (Node* k : kids) {
        // An earlier sibling's onEnter may have removed this one, in which case it must not enter.
        if (k->parent_ == this) k->onEnter();
        k->release();
    }
}

// Climbs to the root and asks whether it is a scene that is leaving. A node in a detached tree,
// whose root is no Scene, gives false.
bool Node::hasLeftStage() const
{
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    const auto* scene = dynamic_cast<const Scene*>(root);
    return scene && scene->isLeaving();
}

void Node::onExit()
{
    if (!running_) return;
    // A retained copy, since a child's onExit may change the list or drop the last other
    // reference. Children leave before their parent, which still counts as running meanwhile.
    std::vector<Node*> kids = children_;
    for (Node* k : kids) k->retain();
    for (Node* k : kids) {
        k->onExit();
        k->release();
    }
    running_ = false;
    SceneRuntime* rt = SceneRuntime::get();
    // Actions and timed calls are removed, not paused: a node that enters again starts without
    // them, and scheduleUpdate must be called anew.
    rt->actions().removeAll(this);
    rt->scheduler().unscheduleAll(this);
    rt->scheduler().unscheduleUpdate(this);
    updateScheduled_ = false;
}

// --- drawing -------------------------------------------------------------------------

void Node::sortChildrenIfNeeded()
{
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::sortedChildren()
{
    sortChildrenIfNeeded();
    return children_;
}

// Children with negative local z go behind the node and the rest in front: z -1, 0 and 2 give -1,
// the node, 0, 2. GridNode passes false for drawSelfInOrder because it draws its children itself
// and must not queue itself again.
void Node::visitChildren(Renderer& r, const Affine& toWorld, float opacity, bool drawSelfInOrder)
{
    sortChildrenIfNeeded();
    // Without cascading, children restart from full opacity, so they ignore this node's ancestors
    // as well.
    float childOpacity = cascadeOpacity_ ? opacity : 1.0f;
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->visit(r, toWorld, childOpacity);
    if (drawSelfInOrder) DrawQueue::add(this, toWorld, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(r, toWorld, childOpacity);
}

void Node::visit(Renderer& r, const Affine& parentToWorld, float parentOpacity)
{
    if (!visible_) return;
    // Only the outermost visit opens and flushes the queue; nested visits add to it, which lets
    // global z order nodes across different branches.
    bool owner = !DrawQueue::active();
    if (owner) DrawQueue::begin();
    Affine toWorld = parentToWorld * getNodeToParentTransform();
    float opacity = parentOpacity * (opacity_ / 255.0f);
    visitChildren(r, toWorld, opacity, true);
    if (owner) DrawQueue::flush(r);
}

} // namespace eng
