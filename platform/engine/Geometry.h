/*
 * Small value types that own no memory and are passed around by copy. The node tree leans on
 * Affine: a node builds one from its position, scale, rotation and skew, multiplies it with its
 * parents' and sends rectangles through it. Equality compares floats exactly, so computed
 * positions are better compared with near().
 */
#pragma once
// Plain value types of the engine: points, sizes, rectangles, colours and 2-D affine
// transforms. Positions are in design units with y pointing up.
#include <cmath>
#include <cstdint>

namespace engine {

struct Point {
  float x = 0, y = 0;
  Point() = default;
  Point(float px, float py) : x(px), y(py) {}
  Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
  Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
  Point operator*(float s) const { return {x * s, y * s}; }
  Point operator/(float s) const { return {x / s, y / s}; }
  Point operator-() const { return {-x, -y}; }
  Point& operator+=(const Point& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Point& operator-=(const Point& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Point& o) const { return !(*this == o); }
  float length() const { return std::sqrt(x * x + y * y); }
  float distanceTo(const Point& o) const { return (*this - o).length(); }
  // Tests the axes separately, a square rather than a circle: with tolerance 1, (0, 0) is near (1,
  // 1) although they are 1.41 apart.
  bool near(const Point& o, float tolerance = 1e-3f) const {
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
  }
};

struct Size {
  float width = 0, height = 0;
  Size() = default;
  Size(float w, float h) : width(w), height(h) {}
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  bool operator!=(const Size& o) const { return !(*this == o); }
  Size operator*(float s) const { return {width * s, height * s}; }
  bool isZero() const { return width == 0 && height == 0; }
};

struct Rect {
  Point origin;
  Size size;
  Rect() = default;
  Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  Rect(Point o, Size s) : origin(o), size(s) {}
  float minX() const { return origin.x; }
  float minY() const { return origin.y; }
  float maxX() const { return origin.x + size.width; }
  float maxY() const { return origin.y + size.height; }
  float midX() const { return origin.x + size.width / 2; }
  float midY() const { return origin.y + size.height / 2; }
  Point center() const { return {midX(), midY()}; }
  // Edges count as inside.
  bool contains(const Point& p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  // Touching edges count: (0, 0, 10, 10) and (10, 0, 5, 5) intersect. Sizes are taken as
  // non-negative.
  bool intersects(const Rect& o) const {
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
  }
  bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// White by default, the neutral value when Node multiplies a colour by its parent's.
struct Color3 {
  std::uint8_t r = 255, g = 255, b = 255;
  Color3() = default;
  Color3(std::uint8_t cr, std::uint8_t cg, std::uint8_t cb) : r(cr), g(cg), b(cb) {}
  bool operator==(const Color3& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Color3& o) const { return !(*this == o); }
  static Color3 white() { return {255, 255, 255}; }
  static Color3 black() { return {0, 0, 0}; }
};

struct Color4 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  Color4() = default;
  Color4(std::uint8_t cr, std::uint8_t cg, std::uint8_t cb, std::uint8_t ca)
      : r(cr), g(cg), b(cb), a(ca) {}
  Color3 rgb() const { return {r, g, b}; }
  bool operator==(const Color4& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Affine identity() { return {}; }
  static Affine translation(float x, float y) {
    Affine t;
    t.tx = x;
    t.ty = y;
    return t;
  }
  Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // (this * o): o applied first, then this.
  Affine operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    // o's shift passes through this matrix before its own shift is added: with scale 2 and shift
    // 10 here and shift 3 in o, x = 0 ends at 2 * 3 + 10 = 16. The other order gives 13, so
    // factors cannot be swapped.
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
  }
  Affine inverse() const {
    const float det = a * d - b * c;
    // A flattened transform, such as one with scale 0, cannot be undone; the identity is returned
    // instead.
    if (det == 0) return {};
    Affine r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // Undoes the shift in scaled units: for scale 2 and tx 10 it is -2 * 10 / 4 = -5, and 16 goes
    // back to 8 - 5 = 3.
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
  }
  Rect applyToRect(const Rect& rc) const;
};

// Gives the upright box around the four moved corners, which can be larger than a rotated shape. A
// quarter turn of (0, 0, 4, 2) to the left gives (-2, 0, 2, 4).
inline Rect Affine::applyToRect(const Rect& rc) const {
  const Point p[4] = {apply({rc.minX(), rc.minY()}), apply({rc.maxX(), rc.minY()}),
                      apply({rc.minX(), rc.maxY()}), apply({rc.maxX(), rc.maxY()})};
  // Starts from a real corner: starting from 0 would stretch the box to the origin.
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Point& q : p) {
    x0 = std::fmin(x0, q.x);
    x1 = std::fmax(x1, q.x);
    y0 = std::fmin(y0, q.y);
    y1 = std::fmax(y1, q.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace engine
