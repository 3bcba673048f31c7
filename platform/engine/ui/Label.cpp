/*
 * Keeps a label's content size in step with its text, font size and limits. The factories pass
 * through init, which stores the values and calls relayout; later setters that affect the measure
 * store their value and call it again. Character maps are measured by cell size, the other kinds
 * by the font metrics model.
 */
#include "platform/engine/ui/Label.h"

#include "platform/engine/SceneDump.h"

namespace engine {

Label* Label::createWithTtf(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, HAlign h, VAlign v) {
  return createAndInit<Label>(Kind::Ttf, text, fontFile, fontSize, dimensions, h, v);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions, HAlign h, VAlign v) {
  return createAndInit<Label>(Kind::System, text, fontName, fontSize, dimensions, h, v);
}

Label* Label::createWithBitmapFont(const std::string& fontFile, const std::string& text, HAlign h,
                                   float maxLineWidth) {
  // The first layout, inside init, is unwrapped; a positive maxLineWidth then triggers a second
  // one with wrapping.
  Label* l = createAndInit<Label>(Kind::BitmapFont, text, fontFile, metrics::kBitmapFontSize,
                                  Size(), h, VAlign::Top);
  if (l && maxLineWidth > 0) l->setMaxLineWidth(maxLineWidth);
  return l;
}

Label* Label::createWithCharMap(const std::string& atlasFile, float cellWidth, float cellHeight,
                                unsigned firstChar) {
  // Starts with empty text, to be given through setText. The cell size is unknown during init,
  // hence the second relayout once the cells are stored.
  Label* l = createAndInit<Label>(Kind::CharMap, std::string(), atlasFile, cellHeight, Size(),
                                  HAlign::Left, VAlign::Top);
  if (!l) return nullptr;
  l->cellW_ = cellWidth < 0 ? 0 : cellWidth;
  l->cellH_ = cellHeight < 0 ? 0 : cellHeight;
  l->firstChar_ = firstChar;
  l->relayout();
  return l;
}

bool Label::init() {
  if (!Node::init()) return false;
  setAnchor({0.5f, 0.5f});
  return true;
}

bool Label::init(Kind kind, const std::string& text, const std::string& font, float fontSize,
                 const Size& dimensions, HAlign h, VAlign v) {
  if (!init()) return false;
  kind_ = kind;
  text_ = text;
  font_ = font;
  fontSize_ = fontSize < 0 ? 0 : fontSize;
  dimensions_ = dimensions;
  hAlign_ = h;
  vAlign_ = v;
  relayout();
  return true;
}

void Label::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
}

// No relayout: the font name takes no part in measuring.
void Label::setFontName(const std::string& font) { font_ = font; }

void Label::setFontSize(float size) {
  fontSize_ = size < 0 ? 0 : size;
  relayout();
}

void Label::setDimensions(float width, float height) {
  dimensions_ = Size(width < 0 ? 0 : width, height < 0 ? 0 : height);
  relayout();
}

void Label::setMaxLineWidth(float width) {
  maxLineWidth_ = width < 0 ? 0 : width;
  relayout();
}

void Label::enableOutline(const Color4& color, int width) {
  outlineColor_ = color;
  outlineWidth_ = width < 0 ? 0 : width;
}

// For a character map this is newlines plus one, so "12\n3" and "12\n" both give 2, and empty text
// gives 0. Other kinds wrap at the fixed width, or at maxLineWidth_ when no width is fixed.
std::size_t Label::lineCount() const {
  if (kind_ == Kind::CharMap) {
    if (text_.empty()) return 0;
    std::size_t n = 1;
    for (char c : text_) n += c == '\n';
    return n;
  }
  const float wrap = dimensions_.width > 0 ? dimensions_.width : maxLineWidth_;
  return metrics::layoutLines(text_, fontSize_, wrap).size();
}

void Label::relayout() {
  if (kind_ == Kind::CharMap) {
    setContentSize(metrics::measureCharMap(text_, cellW_, cellH_));
    return;
  }
  Size dims = dimensions_;
  // The line limit counts only without a fixed width, and the label takes the measured width, not
  // the limit. With limit 200, dimensions 0 x 50 and a measure of 180 x 36, the content size is
  // 180 x 50.
  if (dims.width <= 0 && maxLineWidth_ > 0) {
    const Size m = metrics::measure(text_, fontSize_, maxLineWidth_);
    setContentSize({m.width, dims.height > 0 ? dims.height : m.height});
    return;
  }
  setContentSize(metrics::labelSize(text_, fontSize_, dims));
}

void Label::describe(DumpLine& line) const {
  Node::describe(line);
  line.text("text", text_);
  // Indexed by the value of Kind, so the order here must match the enum.
  static const char* const kKinds[] = {"ttf", "system", "bmfont", "charmap"};
  line.text("font", font_);
  line.text("kind", kKinds[static_cast<int>(kind_)]);
}

}  // namespace engine
