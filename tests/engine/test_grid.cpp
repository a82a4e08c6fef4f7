// Grid nodes and the 3D-waves effect.
#include "Offscreen.h"
#include "media_support.h"

#include "engine/action/Action.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Ref.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/GridNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/stage/Stage.h"

#include <gtest/gtest.h>

using namespace eng;
using enginetest::Backend;
using enginetest::Offscreen;

namespace {

// Passes every call on to a real renderer and notes what the grid asks of it.
class GridSpy : public Renderer {
public:
    // Keeps only a reference, so the real renderer must outlive the spy.
    explicit GridSpy(Renderer& real) : r(real) {}
    // One entry per pushTarget call, in call order, nested ones included.
    std::vector<Rect> targetAreas;
    int meshTriangles = 0;
    // The ranges start inside out, so the first noted vertex sets both ends. With no mesh noted
    // they stay that way and would pass any bounds check, so check the triangle count too.
    float minU = 1e9f, maxU = -1e9f, minV = 1e9f, maxV = -1e9f;

    void beginFrame(const Color4B& c) override { r.beginFrame(c); }
    void endFrame() override { r.endFrame(); }
    void drawTriangles(Texture* t, const Vertex* v, int n, const int* i, int ni, BlendMode m) override
    {
        // While a target is open, the calls come from the children being drawn into it, so they
        // are passed on but not counted.
        if (depth == 0) noteMesh(v, i, ni); // sprites come as quads: triangles here are the grid's mesh
        r.drawTriangles(t, v, n, i, ni, m);
    }
    void drawQuad(Texture* t, const Affine& a, const Size& s, const Color4B& c, bool fx, bool fy, BlendMode m) override
    {
        r.drawQuad(t, a, s, c, fx, fy, m);
    }
    void setClip(const Rect* c) override { r.setClip(c); }
    RenderTarget* pushTarget(const Rect& area) override
    {
        targetAreas.push_back(area);
        ++depth;
        return r.pushTarget(area);
    }
    void popTarget() override
    {
        --depth;
        r.popTarget();
    }
    // This draws a finished target through the mesh, so it is counted at any depth.
    void drawTarget(RenderTarget* t, const Vertex* v, int n, const int* idx, int ni) override
    {
        noteMesh(v, idx, ni);
        r.drawTarget(t, v, n, idx, ni);
    }
    void releaseTarget(RenderTarget* t) override { r.releaseTarget(t); }
    bool savePNG(const std::string& p) override { return r.savePNG(p); }
    Size getOutputSize() const override { return r.getOutputSize(); }

private:
    // Goes through the indices, not the vertex array, so a vertex that no triangle uses cannot
    // widen the ranges.
    void noteMesh(const Vertex* v, const int* idx, int ni)
    {
        meshTriangles += ni / 3;
        for (int k = 0; k < ni; ++k) {
            const Vertex& p = v[idx[k]];
            minU = std::min(minU, p.u);
            maxU = std::max(maxU, p.u);
            minV = std::min(minV, p.v);
            maxV = std::max(maxV, p.v);
        }
    }
    Renderer& r;
    // Targets pushed and not yet popped; 0 means drawing goes straight to the frame.
    int depth = 0;
};

// The picture the grid stood for before it learnt to cost what it covers:
// everything drawn into a target of the whole screen, then the whole mesh.
void drawThroughWholeScreenMesh(Renderer& r, GridNode* grid)
{
    RenderTarget* t = r.pushTarget(Rect(0, 0, 1024, 768));
    // The children are visited directly, with the grid's own transform passed in, because visiting
    // the grid itself would already apply the ripple.
    for (Node* c : grid->sortedChildren()) c->visit(r, grid->getNodeToParentTransform(), 1.0f);
    r.popTarget();
    std::vector<Vertex> v;
    std::vector<int> idx;
    const int cols = grid->gridCols(), rows = grid->gridRows();
    // A grid of 15 x 10 cells has 16 x 11 = 176 vertices, hence the <= in both loops.
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            // The offset moves only where the vertex is drawn. The texture coordinates below come
            // from the rest position, and this difference is what bends the picture.
            const Vec2 rest = grid->restVertex(i, j), at = rest + grid->vertexOffset(i, j);
            Vertex p;
            p.x = at.x;
            p.y = at.y;
            p.u = rest.x / 1024;
            // Positions count up from the bottom and v counts down from the top: y = 768 gives v =
            // 0, y = 0 gives v = 1.
            p.v = 1 - rest.y / 768;
            v.push_back(p);
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // Each vertex row holds cols + 1 entries. With 15 columns, cell (2, 1) has a = 1 * 16
            // + 2 = 18, and its triangles are 18, 19, 35 and 18, 35, 34.
            const int a = j * (cols + 1) + i;
            idx.insert(idx.end(), {a, a + 1, a + cols + 2, a, a + cols + 2, a + cols + 1});
        }
    r.drawTarget(t, v.data(), (int)v.size(), idx.data(), (int)idx.size());
    // The target is given back only after the mesh that samples it has been drawn.
    r.releaseTarget(t);
}

// A w x h picture in four colours, one a quarter, so a picture drawn the
// wrong way round in either direction shows.
bool writeQuarters(const std::string& path, int w, int h)
{
    Picture p = blankPicture(w, h);
    const Color4B c[4] = {{40, 120, 255, 255}, {200, 230, 255, 255}, {250, 200, 60, 255}, {90, 200, 120, 255}};
    // q % 2 picks the column and q / 2 the row: at 400 x 200, q = 3 fills from (200, 100). Sizes
    // must be even, or the last column or row stays unfilled.
    for (int q = 0; q < 4; ++q) p.fill((q % 2) * w / 2, (q / 2) * h / 2, w / 2, h / 2, c[q]);
    return savePicture(path, p);
}

// Length of the longest vertex offset, over the border vertices too; 0 means that every vertex is
// at rest.
float largestOffset(const GridNode* g)
{
    float m = 0;
    for (int j = 0; j <= g->gridRows(); ++j)
        for (int i = 0; i <= g->gridCols(); ++i) m = std::max(m, g->vertexOffset(i, j).length());
    return m;
}

class GridTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        // Each test starts without a stage left over from an earlier one.
        Stage::destroyInstance();
        dir = mediatest::makeAssetDir();
        ASSERT_TRUE(mediatest::writePng(dir + "/water.png", 400, 200, {40, 120, 255, 255}, {200, 230, 255, 255}));
        ASSERT_TRUE(writeQuarters(dir + "/quarters.png", 400, 200));
    }
    void TearDown() override
    {
        // The stage goes first, then whatever the pool still holds, and the texture cache last,
        // once those users of its textures are gone.
        Stage::destroyInstance();
        AutoreleasePool::drain();
        TextureCache::destroyInstance();
    }
    std::string dir;
};

} // namespace

TEST_P(GridTest, WavesRippleTheGridThenLeaveItFlat)
{
    Scene* scene = Scene::create();
    GridNode* grid = GridNode::create();
    Sprite* water = Sprite::create("water.png");
    water->setPosition(664, 178);
    grid->addChild(water);
    scene->addChild(grid);
    Stage* stage = Stage::getInstance();
    stage->runWithScene(scene);
    grid->runAction(Waves3D::create(1.0f, Size(15, 10), 2, 20));
    // A third of a second into a one-second effect, so the ripple is still running when it is
    // measured.
    for (int i = 0; i < 20; ++i) stage->frame(1.0f / 60);
    ASSERT_TRUE(grid->hasGrid());
    EXPECT_EQ(grid->gridCols(), 15);
    EXPECT_EQ(grid->gridRows(), 10);
    // The last vertex is the screen's top right corner: the cells span the whole 1024 x 768, not
    // just the sprite.
    EXPECT_EQ(grid->restVertex(15, 10), Vec2(1024, 768));
    const float mid = largestOffset(grid);
    EXPECT_GT(mid, 5.0f);
    EXPECT_LE(mid, 40.0f);
    // A copy, so the next frame cannot change the value compared against.
    Vec2 a = grid->vertexOffset(3, 3);
    stage->frame(1.0f / 60);
    EXPECT_NE(grid->vertexOffset(3, 3), a) << "the ripple moves from frame to frame";
    // Brings the total to 81 frames, or 1.35 seconds, well past the effect's one second.
    for (int i = 0; i < 60; ++i) stage->frame(1.0f / 60);
    EXPECT_EQ(largestOffset(grid), 0.0f);
    EXPECT_TRUE(grid->isFlat());
}

TEST_P(GridTest, StoppingTheWavesFlattensAtOnce)
{
    Scene* scene = Scene::create();
    GridNode* grid = GridNode::create();
    scene->addChild(grid);
    Stage* stage = Stage::getInstance();
    stage->runWithScene(scene);
    grid->runAction(RepeatForever::create(Waves3D::create(20, Size(15, 10), 10, 20)));
    // Half a second of a 20-second effect that also repeats, so it cannot have ended by itself
    // before the stop below.
    for (int i = 0; i < 30; ++i) stage->frame(1.0f / 60);
    EXPECT_GT(largestOffset(grid), 0.0f);
    // No frame runs between the stop and the check: flattening must not wait for the next update.
    grid->stopAllActions();
    EXPECT_TRUE(grid->isFlat());
}

TEST_P(GridTest, RippledPictureDiffersAndFlatOneMatchesPlainDrawing)
{
    auto r = Offscreen::create(GetParam());
    ASSERT_NE(r, nullptr);
    RefPtr<GridNode> grid(GridNode::create());
    Sprite* water = Sprite::create("water.png");
    water->setPosition(512, 384);
    grid->addChild(water);
    // Samples every third pixel of a region that reaches some 30 pixels past the picture on each
    // side, so an outline that moves outwards shows too. That makes 155 x 90 = 13950 samples,
    // alpha left out.
    auto snapshot = [&r, &grid] {
        r->beginFrame(Color4B(0, 0, 0, 255));
        grid->visit(*r, Affine::identity(), 1.0f);
        r->endFrame();
        std::vector<uint32_t> px;
        for (int y = 250; y < 520; y += 3)
            for (int x = 280; x < 744; x += 3) {
                Color4B c = r->pixelAt(x, y);
                px.push_back(((uint32_t)c.r << 16) | ((uint32_t)c.g << 8) | c.b);
            }
        return px;
    };
    const auto plain = snapshot();
    RefPtr<Waves3D> waves(Waves3D::create(2, Size(15, 10), 4, 30));
    // The action is started and updated by hand, without a stage, so the ripple changes only where
    // the test says so. After the start the grid exists but no vertex has moved yet.
    waves->startWithTarget(grid.get());
    ASSERT_TRUE(grid->hasGrid());
    EXPECT_EQ(snapshot(), plain) << "a flat grid draws like no grid";
    waves->update(0.1f);
    ASSERT_FALSE(grid->isFlat());
    const auto rippled = snapshot();
    size_t differ = 0;
    for (size_t i = 0; i < plain.size(); ++i) differ += plain[i] != rippled[i];
    // At least one sample in fifty, here more than 279, so a few stray pixels do not pass for a
    // ripple.
    EXPECT_GT(differ, plain.size() / 50);
    waves->stop();
    EXPECT_EQ(snapshot(), plain);
}

TEST_P(GridTest, RippleCostsWhatItsContentCoversAndLooksAsOnTheWholeScreen)
{
    auto r = Offscreen::create(GetParam());
    ASSERT_NE(r, nullptr);
    // The quarters picture covers x 312..712, y 284..484; a second, turned
    // picture inside it makes the grid draw its children into a target.
    struct Case {
        const char* what;
        bool second;
    };
    for (const Case c : {Case{"one upright picture, sampled through the mesh", false},
                         Case{"two pictures, drawn into a target first", true}}) {
        RefPtr<GridNode> grid(GridNode::create());
        Sprite* water = Sprite::create("quarters.png");
        water->setPosition(512, 384);
        grid->addChild(water);
        // Scaled to 100 x 50 and turned, this picture spans about x 544..656, y 373..467. It stays
        // inside the first, so the expected target area depends on the large one alone.
        if (c.second) {
            Sprite* turned = Sprite::create("water.png");
            turned->setPosition(600, 420);
            turned->setScale(0.25f);
            turned->setRotation(30);
            grid->addChild(turned);
        }
        RefPtr<Waves3D> waves(Waves3D::create(2, Size(15, 10), 4, 30));
        waves->startWithTarget(grid.get());
        waves->update(0.1f);
        ASSERT_FALSE(grid->isFlat());

        GridSpy spy(*r);
        spy.beginFrame(Color4B(0, 0, 0, 255));
        grid->visit(spy, Affine::identity(), 1.0f);
        spy.endFrame();
        if (c.second) {
            ASSERT_EQ(spy.targetAreas.size(), 1u) << c.what;
            const Rect& area = spy.targetAreas[0];
            // The pictures' box on whole pixels, with one clear pixel all round.
            EXPECT_FLOAT_EQ(area.getMinX(), 311);
            EXPECT_FLOAT_EQ(area.getMaxX(), 713);
            EXPECT_FLOAT_EQ(area.getMinY(), 283);
            EXPECT_FLOAT_EQ(area.getMaxY(), 485);
        } else {
            EXPECT_TRUE(spy.targetAreas.empty()) << c.what;
        }
        // The cells over it (7 x 4 of the 15 x 10), some cut in pieces, not all 300 triangles.
        EXPECT_GE(spy.meshTriangles, 7 * 4 * 2) << c.what;
        // Cells are 68.3 x 76.8 units, so the picture touches columns 4 to 10 and rows 3 to 6: 28
        // cells, 56 triangles uncut. The upper bound adds 88 for pieces cut along the border, 144
        // in all.
        EXPECT_LE(spy.meshTriangles, 7 * 4 * 2 + 2 * (7 + 4) * 4) << c.what;
        // Coordinates must stay within the texture; the small slack is for float rounding.
        EXPECT_GE(spy.minU, -1e-4f) << c.what;
        EXPECT_LE(spy.maxU, 1 + 1e-4f) << c.what;
        EXPECT_GE(spy.minV, -1e-4f) << c.what;
        EXPECT_LE(spy.maxV, 1 + 1e-4f) << c.what;

        auto picture = [&r] {
            std::vector<Color4B> px;
            for (int y = 0; y < 768; ++y)
                for (int x = 0; x < 1024; ++x) px.push_back(r->pixelAt(x, y));
            return px;
        };
        // Read before the next beginFrame, which draws over the same renderer. The waves are not
        // updated in between, so both pictures show the same offsets.
        const auto cut = picture();
        r->beginFrame(Color4B(0, 0, 0, 255));
        drawThroughWholeScreenMesh(*r, grid.get());
        r->endFrame();
        const auto whole = picture();
        // Cut triangles meet the pixel grid a little differently at their new
        // edges: a picture's outline may move by a pixel, nothing more.
        double sum = 0;
        long lit = 0, far = 0;
        for (size_t i = 0; i < cut.size(); ++i) {
            // The distance between two pixels is their largest difference in any one colour
            // channel.
            const int d = std::max(
                {std::abs(cut[i].r - whole[i].r), std::abs(cut[i].g - whole[i].g), std::abs(cut[i].b - whole[i].b)});
            sum += d;
            far += d > 48;
            // The background has no green and every colour in both pictures has at least 90, so
            // green alone tells picture from background.
            lit += whole[i].g > 0;
        }
        // At least 72000 of the picture's 80000 pixels; without this, two black frames would count
        // as a match.
        EXPECT_GT(lit, 400 * 200 * 9 / 10) << c.what << ": the water shows";
        EXPECT_LT(sum / (double)cut.size(), 0.5) << c.what;
        // The outline, the quarters' borders and the turned picture's outline.
        const long edgePixels = 2 * (400 + 200) + (400 + 200) + (c.second ? 2 * (100 + 50) : 0);
        // The allowance is 1800 pixels for one picture and 2100 for two, about one pixel along
        // each edge.
        EXPECT_LT(far, edgePixels) << c.what << ": of " << lit << " pixels of water";
    }
}

TEST_P(GridTest, ContentOffTheGridOrNoneAtAllAsksForNoTarget)
{
    auto r = Offscreen::create(GetParam());
    ASSERT_NE(r, nullptr);
    struct Case {
        const char* what;
        Vec2 at;
        bool visible;
    };
    // The picture is 400 x 200 about its position: at x = 1400 it starts at 1200, past the 1024
    // edge, and at y = -300 it ends at -200, below the screen.
    const Case cases[] = {
        {"beyond the right edge", {1400, 384}, true},
        {"below the bottom", {512, -300}, true},
        {"hidden", {512, 384}, false},
    };
    for (const Case& c : cases) {
        RefPtr<GridNode> grid(GridNode::create());
        Sprite* water = Sprite::create("water.png");
        water->setPosition(c.at);
        water->setVisible(c.visible);
        grid->addChild(water);
        RefPtr<Waves3D> waves(Waves3D::create(2, Size(15, 10), 4, 30));
        waves->startWithTarget(grid.get());
        waves->update(0.1f);
        // A new spy for each case, so its counts start from zero.
        GridSpy spy(*r);
        spy.beginFrame(Color4B(0, 0, 0, 255));
        grid->visit(spy, Affine::identity(), 1.0f);
        spy.endFrame();
        EXPECT_TRUE(spy.targetAreas.empty()) << c.what;
        EXPECT_EQ(spy.meshTriangles, 0) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, GridTest, enginetest::kBackends, enginetest::backendName);
