// The fixed text metrics and the label kinds built on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/SceneDump.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/TextMetrics.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/support/UiFixture.h"

using engine::Size;
namespace metrics = engine::metrics;

namespace {

// Pins text sizes to a fixed model instead of real fonts, so layout results are the same on every
// machine. The metrics are tested first on their own, as plain functions from text, size and wrap
// width to a box. Labels and the text widget are then checked against boxes that follow from the
// same arithmetic, so a change to the model shows up in both groups.
class TextTest : public testsupport::UiFixture {};

TEST(TextMetrics, MeasuresByTheDocumentedModel) {
  struct Case {
    const char* what;
    std::string text;
    float size, wrap;
    Size expected;
  };
  // A narrow character is half the font size wide, a wide one the full size, and a line is 1.25
  // times the size high. At 20 with wrap 50, "aaaa bbbb" needs 90, so it breaks at the space,
  // which then takes no width: 40 x 50. Ten letters at wrap 40 break 4 + 4 + 2, giving three lines
  // and height 75.
  const std::vector<Case> cases = {
      {"empty", "", 40, 0, {0, 0}},
      {"ascii", "abcd", 40, 0, {80, 50}},
      {"space counts", "a b", 20, 0, {30, 25}},
      {"wide characters", "\xE4\xBD\xA0\xE5\xA5\xBD", 40, 0, {80, 50}},
      {"mixed", "V \xE4\xBD\xA0", 40, 0, {80, 50}},
      {"two lines, widest wins", "abc\nab", 20, 0, {30, 50}},
      {"trailing newline is a line", "ab\n", 20, 0, {20, 50}},
      {"wrap at a space", "aaaa bbbb", 20, 50, {40, 50}},
      {"word fits the line", "aa bb", 20, 60, {50, 25}},
      {"long word breaks", "aaaaaaaaaa", 20, 40, {40, 75}},
      {"a stray byte is one wide character", "\xFF", 40, 0, {40, 50}},
      {"a cut sequence is stray bytes", "\xE4\xBD", 40, 0, {80, 50}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(metrics::measure(c.text, c.size, c.wrap), c.expected) << c.what;
  }
}

TEST(TextMetrics, CountsAndCutsCharacters) {
  // The literal is split because b is a hex digit: written together, it would be read as part of
  // the escape before it.
  const std::string mixed = "a\xE4\xBD\xA0" "b";
  EXPECT_EQ(metrics::characterCount(mixed), 3u);
  EXPECT_EQ(metrics::firstCharacters(mixed, 2), "a\xE4\xBD\xA0");
  EXPECT_EQ(metrics::firstCharacters(mixed, 10), mixed);
  // The last character is three bytes long and goes as a whole, leaving no stray bytes.
  EXPECT_EQ(metrics::dropLastCharacter("a\xE4\xBD\xA0"), "a");
  EXPECT_EQ(metrics::dropLastCharacter(""), "");
  EXPECT_EQ(metrics::measureCharMap("12:30", 20, 30), Size(100, 30));
  // Char maps use fixed cells: the widest line has two cells of 20, and two lines of 30 make 60.
  EXPECT_EQ(metrics::measureCharMap("1\n22", 20, 30), Size(40, 60));
}

TEST_F(TextTest, LabelsTakeTheirSizeFromTextAndDimensions) {
  auto* ttf = engine::Label::createWithTtf("hello", "NotoSansCJKtc-Bold.otf", 50);
  ASSERT_NE(ttf, nullptr);
  EXPECT_EQ(ttf->contentSize(), Size(125, 62.5f));
  ttf->setText("hi");
  EXPECT_EQ(ttf->text(), "hi");
  EXPECT_EQ(ttf->contentSize(), Size(50, 62.5f));

  // At size 20 "one two" would take 70, more than the 60 allowed, so each word gets its own line.
  auto* fixed = engine::Label::createWithSystemFont("one two three", "Arial", 20, Size(60, 200),
                                                    engine::HAlign::Center,
                                                    engine::VAlign::Center);
  EXPECT_EQ(fixed->contentSize(), Size(60, 200));
  EXPECT_EQ(fixed->lineCount(), 3u);
  EXPECT_EQ(fixed->hAlign(), engine::HAlign::Center);

  auto* widthOnly = engine::Label::createWithTtf("one two three", "a.ttf", 20, Size(60, 0));
  // A height of 0 leaves the height to the text: three lines of 25.
  EXPECT_EQ(widthOnly->contentSize(), Size(60, 75));

  auto* bitmap = engine::Label::createWithBitmapFont("land_futura48_fnt", "1234");
  EXPECT_EQ(bitmap->kind(), engine::Label::Kind::BitmapFont);
  // Four narrow characters at size 32 give 64 x 40, whatever the number in the font's name.
  EXPECT_EQ(bitmap->contentSize(), Size(64, 40));

  auto* atlas = engine::Label::createWithCharMap("digits.png", 24, 32, '0');
  atlas->setText("100");
  EXPECT_EQ(atlas->contentSize(), Size(72, 32));
  EXPECT_EQ(atlas->firstChar(), static_cast<unsigned>('0'));

  ttf->enableOutline(engine::Color4(0, 0, 0, 255), 2);
  EXPECT_TRUE(ttf->hasOutline());
  EXPECT_EQ(ttf->contentSize(), Size(50, 62.5f));  // outlines do not change placement
}

TEST_F(TextTest, LabelDumpShowsItsText) {
  auto* l = engine::Label::createWithTtf("say \"hi\"", "f.ttf", 20);
  l->setPosition(10, 20);
  // Quotes inside the text are escaped in the dump, so a quoted value still ends at its own
  // closing quote.
  EXPECT_EQ(engine::dumpTree(l),
            "Label pos=(10,20) size=(80,25) anchor=(0.5,0.5) text=\"say \\\"hi\\\"\" "
            "font=\"f.ttf\" kind=\"ttf\"\n");
}

TEST_F(TextTest, TextWidgetAdaptsUnlessToldNot) {
  auto* t = engine::ui::Text::create("abc", "a.ttf", 40);
  EXPECT_EQ(t->contentSize(), Size(60, 50));
  // The three letters need 60, so two fit on the first line and one goes to the second.
  t->setTextAreaSize({40, 0});
  EXPECT_EQ(t->contentSize(), Size(40, 100));  // wrapped into the area's width
  // From here the area is the size and the text no longer counts, however long it gets.
  t->setAdaptsSizeToText(false);
  t->setTextAreaSize({300, 250});
  t->setText("a much longer text that would not fit");
  EXPECT_EQ(t->contentSize(), Size(300, 250));
}

}  // namespace
