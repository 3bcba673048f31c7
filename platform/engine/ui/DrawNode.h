/*
 * Declares a node that keeps drawn shapes as plain data, which callers read back through shapes().
 */
#pragma once
// Shapes drawn in code (polygons, segments, dots, rectangles), recorded in order.
#include <vector>

#include "platform/engine/Node.h"

namespace engine {

class DrawNode : public Node {
 public:
  enum class ShapeKind { Polygon, Segment, Dot, Rect };
  // The kind decides how points is read: a polygon has as many as it was given, a segment its two
  // ends, a dot its centre, a rectangle two corners. The draw methods fill the members by
  // position, so their order matters.
  struct Shape {
    ShapeKind kind;
    std::vector<Point> points;
    Color4 fill;
    float borderWidth = 0;  // or a segment's / dot's radius
    Color4 border;
  };

  static DrawNode* create();
  bool init() override { return Node::init(); }

  void drawPolygon(const std::vector<Point>& points, const Color4& fill, float borderWidth,
                   const Color4& border);
  void drawSegment(const Point& from, const Point& to, float radius, const Color4& color);
  void drawDot(const Point& at, float radius, const Color4& color);
  void drawSolidRect(const Point& origin, const Point& corner, const Color4& color);
  void clear() { shapes_.clear(); }
  // This is the live list, not a copy: a later draw call may move its elements, and clear empties
  // it.
  const std::vector<Shape>& shapes() const { return shapes_; }

  const char* kindName() const override { return "DrawNode"; }
  void describe(DumpLine& line) const override;

 private:
  std::vector<Shape> shapes_;
};

}  // namespace engine
