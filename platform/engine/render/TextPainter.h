#pragma once
// Text for pictures: lines broken and placed by the engine's own metrics (TextMetrics.h),
// each line drawn by Pango inside the slot the metrics give it (narrowed when the font
// runs wider), in a CJK font found through fontconfig.
#include <cairo.h>
#include <pango/pango.h>

#include <string>

#include "platform/engine/Geometry.h"
#include "platform/engine/ui/TextMetrics.h"

namespace engine::render {

struct TextBlock {
  std::string text;
  float fontSize = 20;
  Size box;              // in local units, lower-left corner at the origin
  float wrapWidth = 0;   // 0: only "\n" breaks lines
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  Color4 color;          // alpha included
  int outlineWidth = 0;
  Color4 outline;
  bool shadow = false;
};

class TextPainter {
 public:
  explicit TextPainter(cairo_t* cr);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // In the current user space (y up, as the tree's nodes).
  void draw(const TextBlock& block);
  // A caption at the top of a box (placeholder names), so that a title in the middle
  // stays readable: centred across, wrapped by Pango between characters, at most `lines` lines, ending in an ellipsis when it does not fit.
  void caption(const std::string& text, const Rect& box, float fontSize, int lines,
               const Color4& color);
  // Glyphs the font has none for in the text (tests).
  int unknownGlyphs(const std::string& text);

  // The font family every text is drawn in.
  static const std::string& family();

 private:
  PangoLayout* layoutFor(float fontSize);
  cairo_t* cr_;
  PangoContext* context_ = nullptr;
  PangoLayout* layout_ = nullptr;
};

}  // namespace engine::render
