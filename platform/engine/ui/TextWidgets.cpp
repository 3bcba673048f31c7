/*
 * Keeps the content size of three text widgets in step with their text. Text funnels changes of
 * text, font size, area and adaptation through relayout, while TextAtlas and BitmapText measure in
 * setText and pass the result to adaptSizeToImage. The copyPropertiesTo overrides let Widget copy
 * its part first and then write the fields directly, without measuring again.
 */
#include "platform/engine/ui/TextWidgets.h"

#include "platform/engine/SceneDump.h"

namespace engine::ui {

// --- Text

Text* Text::create() { return createAndInit<Text>(); }

Text* Text::create(const std::string& text, const std::string& font, float fontSize) {
  return createAndInit<Text>(text, font, fontSize);
}

bool Text::init() { return Widget::init(); }

bool Text::init(const std::string& text, const std::string& font, float fontSize) {
  if (!init()) return false;
  text_ = text;
  font_ = font;
  // A negative size becomes 0, as in setFontSize, so the measured size cannot go negative.
  fontSize_ = fontSize < 0 ? 0 : fontSize;
  relayout();
  return true;
}

void Text::setText(const std::string& text) {
  text_ = text;
  relayout();
}

void Text::setFontSize(float size) {
  fontSize_ = size < 0 ? 0 : size;
  relayout();
}

void Text::setTextAreaSize(const Size& size) {
  area_ = size;
  relayout();
}

void Text::setAdaptsSizeToText(bool on) {
  adapt_ = on;
  relayout();
}

// With adaptation on, non-zero area sides win: an area of 200 x 0 wraps at 200 and takes its
// height from the lines. With it off, a non-zero area is the size; with no area either, the
// current size is left alone.
void Text::relayout() {
  if (adapt_) {
    setContentSize(metrics::labelSize(text_, fontSize_, area_));
  } else if (!area_.isZero()) {
    setContentSize(area_);
  }
}

void Text::copyPropertiesTo(Widget* to) const {
  Widget::copyPropertiesTo(to);
  // The unchecked cast relies on the target being of this same class, as createCloneInstance makes
  // it.
  auto* t = static_cast<Text*>(to);
  t->text_ = text_;
  t->font_ = font_;
  t->fontSize_ = fontSize_;
  t->textColor_ = textColor_;
  t->area_ = area_;
  t->adapt_ = adapt_;
  t->hAlign_ = hAlign_;
  t->vAlign_ = vAlign_;
  t->outlineColor_ = outlineColor_;
  t->outlineWidth_ = outlineWidth_;
}

void Text::describe(DumpLine& line) const {
  Widget::describe(line);
  line.text("text", text_);
}

// --- TextAtlas

TextAtlas* TextAtlas::create() { return createAndInit<TextAtlas>(); }

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile,
                             float cellWidth, float cellHeight, const std::string& firstChar) {
  TextAtlas* t = create();
  t->setProperties(text, charMapFile, cellWidth, cellHeight, firstChar);
  return t;
}

bool TextAtlas::init() { return Widget::init(); }

void TextAtlas::setProperties(const std::string& text, const std::string& charMapFile,
                              float cellWidth, float cellHeight, const std::string& firstChar) {
  file_ = charMapFile;
  cellW_ = cellWidth < 0 ? 0 : cellWidth;
  cellH_ = cellHeight < 0 ? 0 : cellHeight;
  first_ = firstChar;
  // Comes last because setText measures with the cell sizes stored above.
  setText(text);
}

void TextAtlas::setText(const std::string& text) {
  text_ = text;
  adaptSizeToImage(metrics::measureCharMap(text_, cellW_, cellH_));
}

void TextAtlas::copyPropertiesTo(Widget* to) const {
  Widget::copyPropertiesTo(to);
  auto* t = static_cast<TextAtlas*>(to);
  t->text_ = text_;
  t->file_ = file_;
  t->first_ = first_;
  t->cellW_ = cellW_;
  t->cellH_ = cellH_;
}

void TextAtlas::describe(DumpLine& line) const {
  Widget::describe(line);
  line.text("text", text_);
}

// --- BitmapText

BitmapText* BitmapText::create() { return createAndInit<BitmapText>(); }

BitmapText* BitmapText::create(const std::string& text, const std::string& fontFile) {
  BitmapText* t = create();
  t->setFontFile(fontFile);
  t->setText(text);
  return t;
}

bool BitmapText::init() { return Widget::init(); }

void BitmapText::setText(const std::string& text) {
  text_ = text;
  // The size does not depend on the font file: "abc" measures 3 x 0.5 x 32 = 48 wide and 1.25 x 32
  // = 40 high.
  adaptSizeToImage(metrics::measure(text_, metrics::kBitmapFontSize));
}

void BitmapText::copyPropertiesTo(Widget* to) const {
  Widget::copyPropertiesTo(to);
  auto* t = static_cast<BitmapText*>(to);
  t->text_ = text_;
  t->file_ = file_;
}

void BitmapText::describe(DumpLine& line) const {
  Widget::describe(line);
  line.text("text", text_);
}

}  // namespace engine::ui
