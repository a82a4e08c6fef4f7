// The 3D-waves grid effect: each grid vertex rises and falls on a travelling
// sine wave. Without a real camera the rise is drawn the way a perspective
// view shows it (pushed out from the centre of the screen as it comes
// closer), plus a little vertical sway so the ripple shows everywhere.
#include "engine/action/Action.h"

#include "engine/scene/GridNode.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kEyeDistance = 665.0f; // design units from the eye to the screen plane
constexpr float kSway = 0.6f;          // vertical share of a vertex's rise

void flatten(GridNode* g)
{
    for (int j = 0; j <= g->gridRows(); ++j)
        for (int i = 0; i <= g->gridCols(); ++i) g->setVertexOffset(i, j, Vec2());
}

} // namespace

Waves3D* Waves3D::create(float d, const Size& gridSize, unsigned waves, float amplitude)
{
    Waves3D* a = new Waves3D();
    a->duration_ = std::isfinite(d) ? std::max(0.0f, d) : 0.0f;
    a->grid_ = gridSize;
    a->waves_ = waves;
    a->amplitude_ = std::isfinite(amplitude) ? amplitude : 0.0f;
    a->autorelease();
    return a;
}

void Waves3D::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    if (auto* g = dynamic_cast<GridNode*>(target)) {
        const int cols = std::isfinite(grid_.width) ? (int)grid_.width : 1;
        const int rows = std::isfinite(grid_.height) ? (int)grid_.height : 1;
        if (!g->hasGrid() || g->gridCols() != cols || g->gridRows() != rows) g->setGrid(cols, rows);
    }
}

void Waves3D::update(float t)
{
    auto* g = dynamic_cast<GridNode*>(getTarget());
    if (!g || !g->hasGrid()) return;
    if (t >= 1) { // the effect has run its course: the picture rests flat
        flatten(g);
        return;
    }
    const float kPi = 3.14159265358979f;
    const Vec2 centre = g->restVertex(g->gridCols(), g->gridRows()) * 0.5f;
    const float phase = kPi * t * (float)waves_ * 2.0f;
    for (int j = 0; j <= g->gridRows(); ++j) {
        for (int i = 0; i <= g->gridCols(); ++i) {
            const Vec2 rest = g->restVertex(i, j);
            // Kept well short of the eye so the perspective never divides by zero.
            const float z = std::clamp(std::sin(phase + (rest.x + rest.y) * 0.01f) * amplitude_, -kEyeDistance * 0.5f,
                                       kEyeDistance * 0.5f);
            const float grow = z / (kEyeDistance - z);
            Vec2 off = (rest - centre) * grow;
            off.y += z * kSway;
            g->setVertexOffset(i, j, off);
        }
    }
}

void Waves3D::stop()
{
    if (auto* g = dynamic_cast<GridNode*>(getTarget())) g->clearGrid();
    FiniteTimeAction::stop();
}

} // namespace eng
