#pragma once
// Walks a node tree onto a cairo context: the transform, visibility, opacity and colour
// and the clipping of each node, then what its kind shows (NodeKinds.cpp).
#include <cairo.h>

#include "platform/engine/Node.h"
#include "platform/engine/render/TextPainter.h"
#include "platform/engine/ui/Texture.h"

namespace engine {
class ClippingNode;
namespace render {

class Painter {
 public:
  explicit Painter(cairo_t* cr) : cr_(cr), text_(cr) {}

  // The node and its subtree in drawing order, in the current user space (the parent's).
  void drawNode(const Node* node);

  // --- what the kinds use (local space of the node: origin at the lower-left corner of
  // the content, y up)
  cairo_t* cr() const { return cr_; }
  TextPainter& text() { return text_; }
  // The node's own strength and tint: displayed opacity and colour (full inside a
  // stencil, which cuts by shape, not by shade).
  double alphaOf(const Node* node) const;
  Color3 tintOf(const Node* node) const;
  // Inside a stencil without an alpha test, a shape cuts wherever it is drawn, however
  // transparent its colour.
  bool stencilIgnoresAlpha() const { return stencilDepth_ > 0 && stencilBoxes_; }
  // An image stretched over `box`; the placeholder when it has no decoded file.
  void image(const ImageSource& source, const Rect& box, double alpha, const Color3& tint,
             bool flipX = false, bool flipY = false);
  // The same with nine slices: `insets` is the centre rectangle in image pixels (top-left
  // origin); an empty one takes the middle third.
  void nineSlice(const ImageSource& source, const Rect& insets, const Rect& box, double alpha,
                 const Color3& tint);
  // The named box that stands for art that is not there: its colour comes from the
  // name, its caption is the name's last part unless one is given.
  void placeholder(const std::string& name, const Rect& box, double alpha, const Color3& tint,
                   const std::string& caption = std::string());
  // Text from a character-map atlas: one cell per character from `first` on, rows of
  // cells left to right; a missing atlas is a placeholder captioned with the text.
  void charMap(const std::string& atlas, const std::string& text, float cellWidth,
               float cellHeight, unsigned first, const Rect& box, double alpha,
               const Color3& tint);
  void fill(const Rect& box, const Color4& color, double alpha);

 private:
  struct Resolved;
  Resolved resolve(const ImageSource& source) const;
  void paintRegion(const Resolved& img, const Rect& region, const Rect& box, double alpha,
                   const Color3& tint);
  void drawContent(const Node* node);
  void drawClipped(const ClippingNode* clip);

  cairo_t* cr_;
  TextPainter text_;
  int stencilDepth_ = 0;
  // A stencil without an alpha test (threshold 1) cuts by its images' whole boxes.
  bool stencilBoxes_ = false;
};

// A colour times a tint, channel by channel (what a node's colour does to its picture).
inline Color3 times(const Color3& a, const Color3& b) {
  return {static_cast<std::uint8_t>(a.r * b.r / 255), static_cast<std::uint8_t>(a.g * b.g / 255),
          static_cast<std::uint8_t>(a.b * b.b / 255)};
}

// What one node shows, by its kind; false for kinds that show nothing of their own.
bool drawKind(Painter& painter, const Node* node);

}  // namespace render
}  // namespace engine
