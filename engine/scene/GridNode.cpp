// Grid nodes: children drawn into a render target, then through a mesh whose
// vertices grid actions displace.
#include "engine/scene/GridNode.h"

#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr int kMaxCells = 256; // per side

// The grid spans the window area in design units.
Size gridArea()
{
    SceneRuntime* rt = SceneRuntime::peek();
    Size s = rt ? rt->winSize() : Size();
    if (s.width <= 0 || s.height <= 0) s = Size(1024, 768);
    return s;
}

} // namespace

GridNode* GridNode::create()
{
    GridNode* g = new GridNode();
    g->autorelease();
    return g;
}

GridNode::GridNode() = default;
GridNode::~GridNode() = default;

void GridNode::setGrid(int cols, int rows)
{
    cols_ = std::clamp(cols, 1, kMaxCells);
    rows_ = std::clamp(rows, 1, kMaxCells);
    offsets_.assign((size_t)(cols_ + 1) * (size_t)(rows_ + 1), Vec2());
}

void GridNode::clearGrid()
{
    cols_ = rows_ = 0;
    offsets_.clear();
}

Vec2 GridNode::restVertex(int i, int j) const
{
    if (!hasGrid()) return Vec2();
    const Size a = gridArea();
    return Vec2(a.width * (float)std::clamp(i, 0, cols_) / (float)cols_,
                a.height * (float)std::clamp(j, 0, rows_) / (float)rows_);
}

void GridNode::setVertexOffset(int i, int j, const Vec2& offset)
{
    if (!hasGrid() || i < 0 || j < 0 || i > cols_ || j > rows_) return;
    offsets_[(size_t)j * (size_t)(cols_ + 1) + (size_t)i] = offset;
}

Vec2 GridNode::vertexOffset(int i, int j) const
{
    if (!hasGrid() || i < 0 || j < 0 || i > cols_ || j > rows_) return Vec2();
    return offsets_[(size_t)j * (size_t)(cols_ + 1) + (size_t)i];
}

bool GridNode::isFlat() const
{
    return std::all_of(offsets_.begin(), offsets_.end(), [](const Vec2& o) { return o.x == 0 && o.y == 0; });
}

void GridNode::visit(Renderer& r, const Affine& parentToWorld, float parentOpacity)
{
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

namespace {

// A point of the mesh while it is being cut: where it rests (what it samples)
// and where the waves put it (where it is drawn).
struct MeshPoint {
    float rx, ry, dx, dy;
};

MeshPoint mix(const MeshPoint& a, const MeshPoint& b, float t)
{
    return {a.rx + (b.rx - a.rx) * t, a.ry + (b.ry - a.ry) * t, a.dx + (b.dx - a.dx) * t, a.dy + (b.dy - a.dy) * t};
}

// Cuts a convex polygon to one side of an axis-aligned line (Sutherland-Hodgman).
// Within a triangle the waves' map is affine, so cutting along an edge and
// mixing the drawn places linearly keeps every point where the whole
// triangle would have drawn it.
int cutPolygon(const MeshPoint* in, int n, MeshPoint* out, bool alongX, float at, bool keepAbove)
{
    int m = 0;
    auto inside = [&](const MeshPoint& p) {
        const float c = alongX ? p.rx : p.ry;
        return keepAbove ? c >= at : c <= at;
    };
    for (int i = 0; i < n; ++i) {
        const MeshPoint& a = in[i];
        const MeshPoint& b = in[(i + 1) % n];
        const bool ia = inside(a), ib = inside(b);
        if (ia) out[m++] = a;
        if (ia != ib) {
            const float ca = alongX ? a.rx : a.ry, cb = alongX ? b.rx : b.ry;
            out[m++] = mix(a, b, (at - ca) / (cb - ca));
        }
    }
    return m;
}

// Output pixels per design unit and the letterbox offset, as every backend maps them.
struct PixelGrid {
    float scale = 1, ox = 0, oy = 0;
};

PixelGrid pixelGridOf(const Renderer& r, const Size& design)
{
    const Size out = r.getOutputSize();
    const Letterbox box = Letterbox::fit(out.width, out.height, design);
    return PixelGrid{box.scale, box.origin.x, box.origin.y};
}

// The box grown to whole output pixels plus one clear pixel all round, so
// the target's pixels lie on the screen's and its edge fades out under
// bilinear filtering as the whole-screen target's did.
Rect onPixels(const Rect& box, const PixelGrid& g, const Size& design)
{
    const float s = g.scale;
    const float px0 = std::floor(g.ox + box.getMinX() * s + 1e-3f) - 1;
    const float px1 = std::ceil(g.ox + box.getMaxX() * s - 1e-3f) + 1;
    const float py0 = std::floor(g.oy + (design.height - box.getMaxY()) * s + 1e-3f) - 1; // top, y down
    const float py1 = std::ceil(g.oy + (design.height - box.getMinY()) * s - 1e-3f) + 1;
    const float x0 = (px0 - g.ox) / s, x1 = (px1 - g.ox) / s;
    const float y1 = design.height - (py0 - g.oy) / s, y0 = design.height - (py1 - g.oy) / s;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace

void GridNode::buildMesh(const Rect& area)
{
    mesh_.clear();
    meshIndices_.clear();
    const Size a = gridArea();
    const float cw = a.width / (float)cols_, ch = a.height / (float)rows_;
    const int i0 = std::clamp((int)std::floor(area.getMinX() / cw), 0, cols_);
    const int i1 = std::clamp((int)std::ceil(area.getMaxX() / cw), 0, cols_);
    const int j0 = std::clamp((int)std::floor(area.getMinY() / ch), 0, rows_);
    const int j1 = std::clamp((int)std::ceil(area.getMaxY() / ch), 0, rows_);
    auto point = [this](int i, int j) {
        const Vec2 rest = restVertex(i, j);
        const Vec2 at = rest + vertexOffset(i, j);
        return MeshPoint{rest.x, rest.y, at.x, at.y};
    };
    auto emit = [&](const MeshPoint* p, int n) {
        const int base = (int)mesh_.size();
        for (int k = 0; k < n; ++k) {
            Vertex v;
            v.x = p[k].dx;
            v.y = p[k].dy;
            v.u = (p[k].rx - area.getMinX()) / area.size.width;
            v.v = 1 - (p[k].ry - area.getMinY()) / area.size.height;
            mesh_.push_back(v);
        }
        for (int k = 1; k + 1 < n; ++k) meshIndices_.insert(meshIndices_.end(), {base, base + k, base + k + 1});
    };
    for (int j = j0; j < j1; ++j) {
        for (int i = i0; i < i1; ++i) {
            const MeshPoint c[4] = {point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)};
            const bool whole = c[0].rx >= area.getMinX() && c[2].rx <= area.getMaxX() && c[0].ry >= area.getMinY() &&
                               c[2].ry <= area.getMaxY();
            // The cell's two triangles, split along the same diagonal as ever.
            const MeshPoint tris[2][3] = {{c[0], c[1], c[2]}, {c[0], c[2], c[3]}};
            for (const auto& t : tris) {
                if (whole) {
                    emit(t, 3);
                    continue;
                }
                MeshPoint p[8], q[8];
                int n = cutPolygon(t, 3, p, true, area.getMinX(), true);
                n = cutPolygon(p, n, q, true, area.getMaxX(), false);
                n = cutPolygon(q, n, p, false, area.getMinY(), true);
                n = cutPolygon(p, n, q, false, area.getMaxY(), false);
                if (n >= 3) emit(q, n);
            }
        }
    }
}

// One upright picture (the bath's water) needs no target: the mesh samples
// the picture itself, so it is filtered once and no target is cleared.
void GridNode::drawPictureThroughMesh(Renderer& r, const DrawRecorder::Quad& q)
{
    const Affine& m = q.toWorld;
    const Vec2 p0 = m.apply(Vec2(0, 0)), p1 = m.apply(Vec2(q.size.width, q.size.height));
    const Size a = gridArea();
    const float x0 = std::max({0.f, std::min(p0.x, p1.x)}), x1 = std::min(a.width, std::max(p0.x, p1.x));
    const float y0 = std::max({0.f, std::min(p0.y, p1.y)}), y1 = std::min(a.height, std::max(p0.y, p1.y));
    if (!(x1 > x0 && y1 > y0)) return;
    const Rect area(x0, y0, x1 - x0, y1 - y0);
    buildMesh(area);
    for (Vertex& v : mesh_) {
        // From u, v over the area back to the rest place, then into the picture.
        const float restX = area.getMinX() + v.u * area.size.width;
        const float restY = area.getMinY() + (1 - v.v) * area.size.height;
        const float across = (restX - m.tx) / (m.a * q.size.width); // 0..1 along the content's x
        const float up = (restY - m.ty) / (m.d * q.size.height);    // 0..1 along its y
        v.u = q.flipX ? 1 - across : across;
        v.v = q.flipY ? up : 1 - up;
        v.r = q.color.r;
        v.g = q.color.g;
        v.b = q.color.b;
        v.a = q.color.a;
    }
    if (!meshIndices_.empty())
        r.drawTriangles(q.tex, mesh_.data(), (int)mesh_.size(), meshIndices_.data(), (int)meshIndices_.size(), q.mode);
}

void GridNode::draw(Renderer& r, const Affine& toWorld, float opacity)
{
    if (isFlat()) return; // drawn in the plain visit
    // What the children draw, and the box it covers on the grid.
    childrenDrawn_.reset(r.getOutputSize());
    DrawQueue::begin();
    visitChildren(childrenDrawn_, toWorld, opacity, false);
    DrawQueue::flush(childrenDrawn_);
    if (const DrawRecorder::Quad* q = childrenDrawn_.onlyQuad()) {
        const Affine& m = q->toWorld;
        if (m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0) {
            drawPictureThroughMesh(r, *q);
            return;
        }
    }
    const Size a = gridArea();
    const Rect drawn = childrenDrawn_.bounds();
    // The mesh rests on the grid area: content beyond it was never sampled.
    const float x0 = std::max(0.f, drawn.getMinX()), x1 = std::min(a.width, drawn.getMaxX());
    const float y0 = std::max(0.f, drawn.getMinY()), y1 = std::min(a.height, drawn.getMaxY());
    if (!(x1 > x0 && y1 > y0)) return;
    const Rect area = onPixels(Rect(x0, y0, x1 - x0, y1 - y0), pixelGridOf(r, a), a);

    RenderTarget* target = r.pushTarget(area);
    childrenDrawn_.replay(r);
    r.popTarget();
    if (!target) return;
    buildMesh(area);
    if (!meshIndices_.empty())
        r.drawTarget(target, mesh_.data(), (int)mesh_.size(), meshIndices_.data(), (int)meshIndices_.size());
    r.releaseTarget(target);
}

} // namespace eng
