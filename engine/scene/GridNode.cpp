// Grid nodes: children drawn into a render target, then through a mesh whose
// vertices grid actions displace.
#include "engine/scene/GridNode.h"

#include "engine/render/Renderer.h"
#include "engine/stage/Stage.h"

#include <algorithm>

namespace eng {

namespace {

constexpr int kMaxCells = 256;   // per side

// The grid spans the window area in design units.
Size gridArea() {
    Stage* stage = Stage::peekInstance();
    Size s = stage ? stage->getWinSize() : Size();
    if (s.width <= 0 || s.height <= 0) s = Size(1024, 768);
    return s;
}

} // namespace

GridNode* GridNode::create() {
    GridNode* g = new GridNode();
    g->autorelease();
    return g;
}

GridNode::GridNode() = default;
GridNode::~GridNode() = default;

void GridNode::setGrid(int cols, int rows) {
    cols_ = std::clamp(cols, 1, kMaxCells);
    rows_ = std::clamp(rows, 1, kMaxCells);
    offsets_.assign((size_t)(cols_ + 1) * (size_t)(rows_ + 1), Vec2());
}

void GridNode::clearGrid() {
    cols_ = rows_ = 0;
    offsets_.clear();
}

Vec2 GridNode::restVertex(int i, int j) const {
    if (!hasGrid()) return Vec2();
    const Size a = gridArea();
    return Vec2(a.width * (float)std::clamp(i, 0, cols_) / (float)cols_,
                a.height * (float)std::clamp(j, 0, rows_) / (float)rows_);
}

void GridNode::setVertexOffset(int i, int j, const Vec2& offset) {
    if (!hasGrid() || i < 0 || j < 0 || i > cols_ || j > rows_) return;
    offsets_[(size_t)j * (size_t)(cols_ + 1) + (size_t)i] = offset;
}

Vec2 GridNode::vertexOffset(int i, int j) const {
    if (!hasGrid() || i < 0 || j < 0 || i > cols_ || j > rows_) return Vec2();
    return offsets_[(size_t)j * (size_t)(cols_ + 1) + (size_t)i];
}

bool GridNode::isFlat() const {
    return std::all_of(offsets_.begin(), offsets_.end(), [](const Vec2& o) { return o.x == 0 && o.y == 0; });
}

void GridNode::visit(Renderer& r, const Affine& parentToWorld, float parentOpacity) {
    if (!isVisible()) return;
    if (isFlat()) {
        // A flat grid looks exactly like no grid: skip the render target.
        Node::visit(r, parentToWorld, parentOpacity);
        return;
    }
    // The whole subtree becomes one item of the draw queue, so it keeps its
    // place among the nodes drawn before and after it.
    const bool owner = !DrawQueue::active();
    if (owner) DrawQueue::begin();
    DrawQueue::add(this, parentToWorld * getNodeToParentTransform(), parentOpacity * (getOpacity() / 255.0f));
    if (owner) DrawQueue::flush(r);
}

void GridNode::draw(Renderer& r, const Affine& toWorld, float opacity) {
    if (isFlat()) return;   // drawn in the plain visit
    const Size a = gridArea();
    RenderTarget* target = r.pushTarget(Rect(0, 0, a.width, a.height));
    DrawQueue::begin();
    visitChildren(r, toWorld, opacity, false);
    DrawQueue::flush(r);
    r.popTarget();
    if (!target) return;

    static std::vector<Vertex> verts;
    static std::vector<int> idx;
    verts.clear();
    idx.clear();
    for (int j = 0; j <= rows_; ++j) {
        for (int i = 0; i <= cols_; ++i) {
            Vec2 rest = restVertex(i, j);
            Vec2 p = rest + vertexOffset(i, j);
            Vertex v;
            v.x = p.x;
            v.y = p.y;
            v.u = rest.x / a.width;
            v.v = 1 - rest.y / a.height;
            verts.push_back(v);
        }
    }
    const int stride = cols_ + 1;
    for (int j = 0; j < rows_; ++j) {
        for (int i = 0; i < cols_; ++i) {
            int v0 = j * stride + i, v1 = v0 + 1, v2 = v0 + stride + 1, v3 = v0 + stride;
            idx.insert(idx.end(), {v0, v1, v2, v0, v2, v3});
        }
    }
    r.drawTarget(target, verts.data(), (int)verts.size(), idx.data(), (int)idx.size());
    r.releaseTarget(target);
}

} // namespace eng
