/*
 * Declares three sibling widgets that store their text and derive a size from it. Setters whose
 * value enters the measurement are defined out of line and measure again; the inline ones only
 * store. For cloning, createCloneInstance supplies an empty widget of the same class and
 * copyPropertiesTo fills it, so a new field has to be added there or clones lose it.
 */
#pragma once
// Text widgets: plain text in a font, text drawn from a character-map atlas, and text in
// a bitmap font. Sizes come from the metrics model of TextMetrics.h. Plain text adapts
// its size to the text unless content-size adaptation is switched off, when the text
// area (or a set size) holds.
#include <string>

#include "platform/engine/ui/TextMetrics.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {

// Colours, alignments and the outline are plain stored values here; only the text, font size, area
// and adaptation flag affect the content size.
class Text : public Widget {
 public:
  static Text* create();
  static Text* create(const std::string& text, const std::string& font, float fontSize);
  bool init() override;
  bool init(const std::string& text, const std::string& font, float fontSize);

  void setText(const std::string& text);
  const std::string& text() const { return text_; }
  // No new layout is needed, since the metrics depend on the characters and the font size, not on
  // the font's name.
  void setFontName(const std::string& font) { font_ = font; }
  const std::string& fontName() const { return font_; }
  void setFontSize(float size);
  float fontSize() const { return fontSize_; }
  void setTextColor(const Color4& c) { textColor_ = c; }
  const Color4& textColor() const { return textColor_; }
  // While the size adapts, a side left at zero follows the text, and a positive width also sets
  // where lines wrap.
  void setTextAreaSize(const Size& size);
  const Size& textAreaSize() const { return area_; }
  // Switching it on measures at once; switching it off with a zero area keeps the size the widget
  // has at that moment.
  void setAdaptsSizeToText(bool on);
  bool adaptsSizeToText() const { return adapt_; }
  void setTextHorizontalAlignment(HAlign h) { hAlign_ = h; }
  void setTextVerticalAlignment(VAlign v) { vAlign_ = v; }
  HAlign textHorizontalAlignment() const { return hAlign_; }
  VAlign textVerticalAlignment() const { return vAlign_; }
  void enableOutline(const Color4& color, int width) {
    outlineColor_ = color;
    outlineWidth_ = width;
  }
  int outlineWidth() const { return outlineWidth_; }
  const Color4& outlineColor() const { return outlineColor_; }

  const char* kindName() const override { return "Text"; }
  void describe(DumpLine& line) const override;

 protected:
  Widget* createCloneInstance() const override { return Text::create(); }
  void copyPropertiesTo(Widget* to) const override;

 private:
  void relayout();
  std::string text_;
  std::string font_;
  float fontSize_ = 20;
  Color4 textColor_;
  Size area_;
  bool adapt_ = true;
  HAlign hAlign_ = HAlign::Left;
  VAlign vAlign_ = VAlign::Top;
  Color4 outlineColor_;
  int outlineWidth_ = 0;
};

// Text made of equal glyph cells: its measured size is the longest line in cells by the number of
// lines, and only "\n" breaks a line.
class TextAtlas : public Widget {
 public:
  static TextAtlas* create();
  static TextAtlas* create(const std::string& text, const std::string& charMapFile,
                           float cellWidth, float cellHeight, const std::string& firstChar);
  bool init() override;

  // Replaces the text and all atlas settings together, then measures. Negative cell sizes are
  // stored as 0.
  void setProperties(const std::string& text, const std::string& charMapFile, float cellWidth,
                     float cellHeight, const std::string& firstChar);
  void setText(const std::string& text);
  const std::string& text() const { return text_; }
  const std::string& charMapFile() const { return file_; }
  float cellWidth() const { return cellW_; }
  float cellHeight() const { return cellH_; }
  const std::string& firstChar() const { return first_; }

  const char* kindName() const override { return "TextAtlas"; }
  void describe(DumpLine& line) const override;

 protected:
  Widget* createCloneInstance() const override { return TextAtlas::create(); }
  void copyPropertiesTo(Widget* to) const override;

 private:
  std::string text_, file_, first_;
  // Zero until setProperties runs, so text set before that measures 0 x 0.
  float cellW_ = 0, cellH_ = 0;
};

// Has no font size of its own, because it is measured at the fixed kBitmapFontSize.
class BitmapText : public Widget {
 public:
  static BitmapText* create();
  static BitmapText* create(const std::string& text, const std::string& fontFile);
  bool init() override;

  // Does not touch the size, so it may be called before or after setText.
  void setFontFile(const std::string& file) { file_ = file; }
  const std::string& fontFile() const { return file_; }
  void setText(const std::string& text);
  const std::string& text() const { return text_; }

  const char* kindName() const override { return "BitmapText"; }
  void describe(DumpLine& line) const override;

 protected:
  Widget* createCloneInstance() const override { return BitmapText::create(); }
  void copyPropertiesTo(Widget* to) const override;

 private:
  std::string text_, file_;
};

}  // namespace engine::ui
