#pragma once
// Text on the stage, in four kinds: a TTF font file, a system font by name, a bitmap
// font file, or a character-map atlas (a picture of glyph cells in code order from a
// first character). Sizes come from the fixed metrics model of TextMetrics.h; fixed
// dimensions, where non-zero, win. Colour, outline and shadow are kept, not drawn.
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/ui/TextMetrics.h"

namespace engine {

class Label : public Node {
 public:
  enum class Kind { Ttf, System, BitmapFont, CharMap };

  static Label* createWithTtf(const std::string& text, const std::string& fontFile,
                              float fontSize, const Size& dimensions = Size(),
                              HAlign h = HAlign::Left, VAlign v = VAlign::Top);
  static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                     float fontSize, const Size& dimensions = Size(),
                                     HAlign h = HAlign::Left, VAlign v = VAlign::Top);
  static Label* createWithBitmapFont(const std::string& fontFile, const std::string& text,
                                     HAlign h = HAlign::Left, float maxLineWidth = 0);
  static Label* createWithCharMap(const std::string& atlasFile, float cellWidth,
                                  float cellHeight, unsigned firstChar);

  bool init() override;
  bool init(Kind kind, const std::string& text, const std::string& font, float fontSize,
            const Size& dimensions, HAlign h, VAlign v);

  Kind kind() const { return kind_; }
  const std::string& text() const { return text_; }
  virtual void setText(const std::string& text);
  const std::string& fontName() const { return font_; }
  void setFontName(const std::string& font);
  float fontSize() const { return fontSize_; }
  void setFontSize(float size);
  const Size& dimensions() const { return dimensions_; }
  void setDimensions(float width, float height);
  void setMaxLineWidth(float width);
  float maxLineWidth() const { return maxLineWidth_; }
  HAlign hAlign() const { return hAlign_; }
  VAlign vAlign() const { return vAlign_; }
  void setAlignment(HAlign h) { hAlign_ = h; }
  void setAlignment(HAlign h, VAlign v) {
    hAlign_ = h;
    vAlign_ = v;
  }
  const Color4& textColor() const { return textColor_; }
  void setTextColor(const Color4& c) { textColor_ = c; }
  bool hasOutline() const { return outlineWidth_ > 0; }
  int outlineWidth() const { return outlineWidth_; }
  const Color4& outlineColor() const { return outlineColor_; }
  void enableOutline(const Color4& color, int width = 1);
  void disableOutline() { outlineWidth_ = 0; }
  bool hasShadow() const { return shadow_; }
  void enableShadow(bool on = true) { shadow_ = on; }

  // Character-map cells.
  float cellWidth() const { return cellW_; }
  float cellHeight() const { return cellH_; }
  unsigned firstChar() const { return firstChar_; }
  std::size_t lineCount() const;

  const char* kindName() const override { return "Label"; }
  void describe(DumpLine& line) const override;

 private:
  void relayout();

  Kind kind_ = Kind::Ttf;
  std::string text_;
  std::string font_;
  float fontSize_ = 12;
  Size dimensions_;
  float maxLineWidth_ = 0;
  HAlign hAlign_ = HAlign::Left;
  VAlign vAlign_ = VAlign::Top;
  Color4 textColor_;
  Color4 outlineColor_;
  int outlineWidth_ = 0;
  bool shadow_ = false;
  float cellW_ = 0, cellH_ = 0;
  unsigned firstChar_ = 0;
};

}  // namespace engine
