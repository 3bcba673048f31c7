/*
 * Appends each drawing call to one list of shapes, in call order, and reports only their number in
 * dumps.
 */
#include "platform/engine/ui/DrawNode.h"

#include "platform/engine/SceneDump.h"

namespace engine {

DrawNode* DrawNode::create() { return createAndInit<DrawNode>(); }

void DrawNode::drawPolygon(const std::vector<Point>& points, const Color4& fill,
                           float borderWidth, const Color4& border) {
  shapes_.push_back({ShapeKind::Polygon, points, fill, borderWidth, border});
}

void DrawNode::drawSegment(const Point& from, const Point& to, float radius, const Color4& color) {
  // The radius travels in the borderWidth field, and the one colour serves as both fill and
  // border.
  shapes_.push_back({ShapeKind::Segment, {from, to}, color, radius, color});
}

void DrawNode::drawDot(const Point& at, float radius, const Color4& color) {
  shapes_.push_back({ShapeKind::Dot, {at}, color, radius, color});
}

void DrawNode::drawSolidRect(const Point& origin, const Point& corner, const Color4& color) {
  // Stores two opposite corners as given, not an origin and a size: (10,10) and (30,20) describe a
  // rectangle 20 by 10.
  shapes_.push_back({ShapeKind::Rect, {origin, corner}, color, 0, color});
}

void DrawNode::describe(DumpLine& line) const {
  Node::describe(line);
  line.integer("shapes", static_cast<long long>(shapes_.size()));
}

}  // namespace engine
