/*
 * Does the box tests and the composing and inverting of affine transforms for the value types.
 */
#include "engine/base/Types.h"

namespace eng {

const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);

bool Rect::containsPoint(const Vec2& p) const
{
    if (isEmpty()) return false;
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& r) const
{
    if (isEmpty() || r.isEmpty()) return false;
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() || r.getMaxY() < getMinY());
}

Affine Affine::operator*(const Affine& o) const
{
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    // The offset of o passes through this transform's linear part before this one's own offset is
    // added.
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine Affine::inverse() const
{
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the identity is returned instead of
    // dividing by zero.
    if (det == 0) return Affine();
    float id = 1.0f / det;
    Affine r;
    r.a = d * id;
    r.b = -b * id;
    r.c = -c * id;
    r.d = a * id;
    // Scale 2 with tx 10 gives a = 0.5 and tx = -5, so 10 maps back to 0.
    r.tx = (c * ty - d * tx) * id;
    r.ty = (b * tx - a * ty) * id;
    return r;
}

} // namespace eng
