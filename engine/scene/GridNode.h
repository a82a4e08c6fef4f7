// A node whose children are drawn through a grid mesh, so grid actions
// (3D waves) can bend the picture. With no grid action it draws plainly.
//
// Bending costs what the children cover, not what the screen holds: their
// drawing is recorded first, then played into a render target of just their
// box, and only the grid cells over that box are drawn, each cut exactly to
// it, so the picture comes out as the whole-screen mesh would have drawn it.
// When the children draw one upright picture and nothing else, the mesh
// samples that picture directly and no target is needed at all.
#pragma once

#include "engine/render/DrawRecorder.h"
#include "engine/scene/Node.h"

#include <vector>

namespace eng {

class GridNode : public Node {
public:
    static GridNode* create();
    ~GridNode() override;

    // The grid: (cols + 1) x (rows + 1) vertices over the window area, each a
    // displacement in design units from its rest place. Grid actions write it.
    void setGrid(int cols, int rows);
    void clearGrid();
    bool hasGrid() const { return cols_ > 0; }
    int gridCols() const { return cols_; }
    int gridRows() const { return rows_; }
    Vec2 restVertex(int i, int j) const; // i in 0..cols, j in 0..rows
    void setVertexOffset(int i, int j, const Vec2& offset);
    Vec2 vertexOffset(int i, int j) const;

    void visit(Renderer& r, const Affine& parentToWorld, float parentOpacity) override;
    void draw(Renderer& r, const Affine& toWorld, float opacity) override; // the children, through the mesh
    bool isFlat() const;                                                   // no grid, or every offset zero
    const char* dumpKind() const override { return "Grid"; }

protected:
    GridNode();
    // The mesh of the cells over `area` (design units), cut to it; u, v over the area.
    void buildMesh(const Rect& area);
    void drawPictureThroughMesh(Renderer& r, const DrawRecorder::Quad& q);
    int cols_ = 0, rows_ = 0;
    std::vector<Vec2> offsets_;
    DrawRecorder childrenDrawn_; // this frame's drawing of the children
    std::vector<Vertex> mesh_;
    std::vector<int> meshIndices_;
};

} // namespace eng
