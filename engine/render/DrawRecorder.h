// A renderer that draws nothing: it keeps the calls made to it, so they can
// be measured (the box of everything that reached its top level) and then
// played into a real renderer, once or many times. A grid node records its
// children to learn what they cover before it asks for a target of just that
// size; the benchmark records a frame to time the backend alone on it.
//
// Recorded pictures are not retained: play a recording back while what drew
// it is still alive (within the frame). Depends on render/Renderer.
#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace eng {

class DrawRecorder : public Renderer {
public:
    // Forgets every call; output is the size getOutputSize() reports (the
    // real renderer's, so what is drawn picks the same density).
    void reset(const Size& output);
    // The design-unit box of what was drawn at the top level (not into a
    // target the recording itself pushed), cut by the clip in force; empty
    // when nothing was.
    Rect bounds() const;
    bool empty() const { return calls_.empty(); }
    // Plays every call into r, in order; targets pushed during the recording
    // are pushed on r, so r sees exactly what it would have seen.
    void replay(Renderer& r) const;

    // When the whole recording is one picture drawn with drawQuad (and no
    // clip), that picture; null otherwise.
    struct Quad {
        Texture* tex = nullptr;
        Affine toWorld;
        Size size;
        Color4B color;
        bool flipX = false, flipY = false;
        BlendMode mode = BlendMode::Normal;
    };
    const Quad* onlyQuad() const;

    void beginFrame(const Color4B& clear) override;
    void endFrame() override {}
    void drawTriangles(Texture* tex, const Vertex* v, int count, const int* indices, int indexCount,
                       BlendMode mode) override;
    void setClip(const Rect* designRect) override;
    RenderTarget* pushTarget(const Rect& area) override;
    void popTarget() override;
    void drawTarget(RenderTarget* t, const Vertex* v, int count, const int* indices, int indexCount) override;
    void releaseTarget(RenderTarget* t) override;
    bool savePNG(const std::string&) override { return false; }
    Size getOutputSize() const override { return output_; }
    void drawQuad(Texture* tex, const Affine& toWorld, const Size& size, const Color4B& color, bool flipX, bool flipY,
                  BlendMode mode) override;

private:
    enum class Kind { Clear, Triangles, Quad, Clip, NoClip, Push, Pop, DrawTarget, Release };
    struct Call {
        Kind kind = Kind::Triangles;
        Texture* tex = nullptr;
        BlendMode mode = BlendMode::Normal;
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = -1; // -1: no index list
        Affine toWorld;                      // a quad's
        Size size;                           // a quad's
        Color4B color;                       // a quad's, or the clear colour
        bool flipX = false, flipY = false;
        Rect rect;       // a clip or a target's area
        int target = -1; // which pushed target
    };
    void grow(const Rect& box);
    int targetIndex(RenderTarget* t) const;
    void storeMesh(Call& c, const Vertex* v, int count, const int* indices, int indexCount);
    Rect meshBox(const Vertex* v, int count, const int* indices, int indexCount) const;

    Size output_{1024, 768};
    std::vector<Call> calls_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<int> targetStack_;     // open targets, innermost last
    std::vector<bool> clipped_{false}; // per open level: a clip in force
    std::vector<Rect> clip_{Rect()};
    int targets_ = 0; // pushed so far
    mutable Quad only_;
    bool any_ = false;
    float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
};

} // namespace eng
