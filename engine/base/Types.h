// Geometry and colour value types.
//
// Design coordinates: origin bottom left, y up. Rotations are in degrees,
// clockwise positive. Depends on nothing.
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0;
    float y = 0;
    Vec2() = default;
    Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2& operator+=(const Vec2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    Vec3() = default;
    Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

struct Size {
    float width = 0;
    float height = 0;
    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};

struct Rect {
    Vec2 origin; // bottom-left corner
    Size size;
    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

    // Edges count as inside. An empty box (a node at scale 0) contains nothing.
    bool containsPoint(const Vec2& p) const;
    // Boxes that only touch do intersect; an empty box intersects nothing.
    bool intersectsRect(const Rect& r) const;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    Color3B() = default;
    Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    static const Color3B WHITE, BLACK;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    Color4B() = default;
    Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    Color4F() = default;
    Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const; // this after o: (this*o).apply(p) == apply(o.apply(p))
    Affine inverse() const;
    static Affine identity() { return {}; }
};

} // namespace eng
