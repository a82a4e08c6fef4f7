// Recording draw calls: their box, and playing them back.
#include "engine/render/DrawRecorder.h"

#include <algorithm>
#include <cstdint>

namespace eng {

namespace {

// Target handles of a recording are numbers in disguise: only the recording
// itself ever looks at them.
RenderTarget* handleOf(int index)
{
    // Adding one keeps the first target's handle from being null; targetIndex takes it off again,
    // so target 0 travels as 1.
    return reinterpret_cast<RenderTarget*>(static_cast<uintptr_t>(index) + 1); // NOLINT(performance-no-int-to-ptr)
}

} // namespace

void DrawRecorder::reset(const Size& output)
{
    output_ = output;
    calls_.clear();
    vertices_.clear();
    indices_.clear();
    targetStack_.clear();
    // The first entry of clipped_ and clip_ belongs to the output itself and each pushed target
    // adds one, so back() is the clip of whatever is being drawn into.
    clipped_.assign(1, false);
    clip_.assign(1, Rect());
    // Numbering starts over, so handles from the recording before must not be used again: they
    // would be refused or would name a new target.
    targets_ = 0;
    any_ = false;
}

Rect DrawRecorder::bounds() const
{
    if (!any_) return Rect();
    return Rect(minX_, minY_, maxX_ - minX_, maxY_ - minY_);
}

void DrawRecorder::grow(const Rect& box)
{
    if (!targetStack_.empty()) return; // drawn into a target: only the target's own drawing counts
    float x0 = box.getMinX(), y0 = box.getMinY(), x1 = box.getMaxX(), y1 = box.getMaxY();
    // Only the part inside the clip counts: a box from x = 0 to 100 under a clip from 50 to 200
    // adds 50 to 100.
    if (clipped_.back()) {
        const Rect& c = clip_.back();
        x0 = std::max(x0, c.getMinX());
        y0 = std::max(y0, c.getMinY());
        x1 = std::min(x1, c.getMaxX());
        y1 = std::min(y1, c.getMaxY());
    }
    if (!(x1 > x0 && y1 > y0)) return; // also refuses NaN
    // The four limits may still hold values from an earlier recording, as reset clears only any_,
    // so the first box replaces them instead of being merged.
    if (!any_) {
        minX_ = x0;
        minY_ = y0;
        maxX_ = x1;
        maxY_ = y1;
        any_ = true;
        return;
    }
    minX_ = std::min(minX_, x0);
    minY_ = std::min(minY_, y0);
    maxX_ = std::max(maxX_, x1);
    maxY_ = std::max(maxY_, y1);
}

Rect DrawRecorder::meshBox(const Vertex* v, int count, const int* indices, int indexCount) const
{
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Starting from the first point rather than from zero keeps the origin out of the box when no
    // vertex lies there.
    bool first = true;
    auto take = [&](const Vertex& p) {
        if (first) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
            first = false;
            return;
        }
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    };
    // With an index list, vertices it does not name leave the box alone, and indices outside the
    // vertex array are passed over here.
    if (indices) {
        for (int i = 0; i < indexCount; ++i)
            if (indices[i] >= 0 && indices[i] < count) take(v[indices[i]]);
    } else {
        for (int i = 0; i < count; ++i) take(v[i]);
    }
    return first ? Rect() : Rect(x0, y0, x1 - x0, y1 - y0);
}

// Copies the mesh to the end of the shared arrays, so the caller's own may go once the draw call
// returns. The call keeps offsets, not pointers, because the arrays can move as they grow. Indices
// need no shifting: replay hands out a pointer to the mesh's own first vertex.
void DrawRecorder::storeMesh(Call& c, const Vertex* v, int count, const int* indices, int indexCount)
{
    c.firstVertex = (int)vertices_.size();
    c.vertexCount = count;
    vertices_.insert(vertices_.end(), v, v + count);
    c.firstIndex = (int)indices_.size();
    // A count of -1 records that no index list was given, while 0 records an empty one; replay
    // passes a null list just for the first.
    c.indexCount = indices ? std::max(0, indexCount) : -1;
    if (indices && indexCount > 0) indices_.insert(indices_.end(), indices, indices + indexCount);
}

void DrawRecorder::beginFrame(const Color4B& clear)
{
    Call c;
    c.kind = Kind::Clear;
    c.color = clear;
    calls_.push_back(c);
}

void DrawRecorder::drawTriangles(Texture* tex, const Vertex* v, int count, const int* indices, int indexCount,
                                 BlendMode mode)
{
    if (!v || count <= 0) return;
    Call c;
    c.kind = Kind::Triangles;
    c.tex = tex;
    c.mode = mode;
    storeMesh(c, v, count, indices, indexCount);
    calls_.push_back(c);
    grow(meshBox(v, count, indices, indexCount));
}

void DrawRecorder::drawQuad(Texture* tex, const Affine& toWorld, const Size& size, const Color4B& color, bool flipX,
                            bool flipY, BlendMode mode)
{
    // A quad refused here leaves no call behind, so it does not stop onlyQuad from finding a
    // single visible one.
    if (!tex || size.width <= 0 || size.height <= 0 || color.a == 0) return;
    Call c;
    c.kind = Kind::Quad;
    c.tex = tex;
    c.toWorld = toWorld;
    c.size = size;
    c.color = color;
    c.flipX = flipX;
    c.flipY = flipY;
    c.mode = mode;
    calls_.push_back(c);
    // All four corners are needed because the transform may rotate: a 100 x 50 quad turned by 90
    // degrees covers 50 x 100.
    const Vec2 p[4] = {toWorld.apply(Vec2(0, 0)), toWorld.apply(Vec2(size.width, 0)),
                       toWorld.apply(Vec2(size.width, size.height)), toWorld.apply(Vec2(0, size.height))};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    grow(Rect(x0, y0, x1 - x0, y1 - y0));
}

// The clip is kept twice: as a call for replay, and in the current target's entry for grow to cut
// later boxes with.
void DrawRecorder::setClip(const Rect* designRect)
{
    Call c;
    c.kind = designRect ? Kind::Clip : Kind::NoClip;
    if (designRect) c.rect = *designRect;
    calls_.push_back(c);
    clipped_.back() = designRect != nullptr;
    if (designRect) clip_.back() = *designRect;
}

RenderTarget* DrawRecorder::pushTarget(const Rect& area)
{
    Call c;
    c.kind = Kind::Push;
    c.rect = area;
    c.target = targets_++;
    calls_.push_back(c);
    targetStack_.push_back(c.target);
    // A fresh entry lets a setClip inside the target leave the outer clip alone, which is in force
    // again after popTarget.
    clipped_.push_back(false);
    clip_.push_back(Rect());
    return handleOf(c.target);
}

void DrawRecorder::popTarget()
{
    // A pop without a push is not recorded either, so replay never pops more targets than it
    // pushed, and the output's own clip entry stays.
    if (targetStack_.empty()) return;
    Call c;
    c.kind = Kind::Pop;
    calls_.push_back(c);
    targetStack_.pop_back();
    clipped_.pop_back();
    clip_.pop_back();
}

int DrawRecorder::targetIndex(RenderTarget* t) const
{
    const uintptr_t n = reinterpret_cast<uintptr_t>(t);
    if (n == 0 || n > (uintptr_t)targets_) return -1;
    return (int)(n - 1);
}

void DrawRecorder::drawTarget(RenderTarget* t, const Vertex* v, int count, const int* indices, int indexCount)
{
    const int index = targetIndex(t);
    if (index < 0 || !v || count <= 0) return;
    Call c;
    c.kind = Kind::DrawTarget;
    c.target = index;
    storeMesh(c, v, count, indices, indexCount);
    calls_.push_back(c);
    // This is where a target's content enters the bounds, through the mesh it is drawn with, and
    // only if no other target is being drawn into.
    grow(meshBox(v, count, indices, indexCount));
}

void DrawRecorder::releaseTarget(RenderTarget* t)
{
    const int index = targetIndex(t);
    if (index < 0) return;
    Call c;
    c.kind = Kind::Release;
    c.target = index;
    calls_.push_back(c);
}

// Any second call, even a clear or a clip, makes the answer null. The result points at only_,
// which the next successful call overwrites, so copy it to keep it.
const DrawRecorder::Quad* DrawRecorder::onlyQuad() const
{
    if (calls_.size() != 1 || calls_[0].kind != Kind::Quad) return nullptr;
    const Call& c = calls_[0];
    only_ = Quad{c.tex, c.toWorld, c.size, c.color, c.flipX, c.flipY, c.mode};
    return &only_;
}

void DrawRecorder::replay(Renderer& r) const
{
    // Maps recorded target numbers to the targets this renderer makes. The map is local to one
    // replay, so the same recording can be played again or on another renderer.
    std::vector<RenderTarget*> real((size_t)targets_, nullptr);
    for (const Call& c : calls_) {
        const Vertex* v = vertices_.data() + c.firstVertex;
        const int* idx = c.indexCount >= 0 ? indices_.data() + c.firstIndex : nullptr;
        const int n = std::max(0, c.indexCount);
        switch (c.kind) {
        case Kind::Clear:
            r.beginFrame(c.color);
            break;
        case Kind::Triangles:
            r.drawTriangles(c.tex, v, c.vertexCount, idx, n, c.mode);
            break;
        case Kind::Quad:
            r.drawQuad(c.tex, c.toWorld, c.size, c.color, c.flipX, c.flipY, c.mode);
            break;
        case Kind::Clip:
            r.setClip(&c.rect);
            break;
        case Kind::NoClip:
            r.setClip(nullptr);
            break;
        case Kind::Push:
            // A handle exists only once pushTarget has returned it, so this slot is filled before
            // a recorded draw or release reads it. If the renderer gave null, those calls are
            // skipped.
            real[(size_t)c.target] = r.pushTarget(c.rect);
            break;
        case Kind::Pop:
            r.popTarget();
            break;
        case Kind::DrawTarget:
            if (real[(size_t)c.target]) r.drawTarget(real[(size_t)c.target], v, c.vertexCount, idx, n);
            break;
        case Kind::Release:
            if (real[(size_t)c.target]) r.releaseTarget(real[(size_t)c.target]);
            break;
        }
    }
}

} // namespace eng
