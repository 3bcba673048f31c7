// Pictures of node trees, checked pixel by pixel on small trees: where each node's
// content lands, what hides or clips it, how opacity and colour reach the picture, images
// from files and their placeholders, text inside its box, Chinese glyphs, and refusals.
#include "platform/engine/render/Picture.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <jpeglib.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/services/FileUtils.h"
#include "platform/engine/ui/Armature.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ClippingNode.h"
#include "platform/engine/ui/ColorLayer.h"
#include "platform/engine/ui/DrawNode.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/Menu.h"
#include "platform/engine/ui/NineSliceSprite.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/ParticleSystem.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/SpriteFrameCache.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/TextWidgets.h"
#include "platform/engine/ui/ValueWidgets.h"
#include "platform/engine/ui/WebViewWidget.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/UiFixture.h"

using engine::Color3;
using engine::Color4;
using engine::Point;
using engine::Rect;
using engine::Size;
namespace render = engine::render;

namespace {

// Opaque black is also what a picture shows where nothing was drawn, so the tests use it for
// "empty".
const Color4 kBlack(0, 0, 0, 255);
const Color4 kRed(255, 0, 0, 255);
const Color4 kBlue(0, 0, 255, 255);
const Color4 kWhite(255, 255, 255, 255);

// Compares each channel, alpha included, with room for rounding. Callers widen the tolerance for
// blended or JPEG colours, or set it to 0 for an exact match.
bool near(const Color4& a, const Color4& b, int tolerance = 2) {
  auto d = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b) && d(a.a, b.a);
}

std::string show(const Color4& c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

// Pixels of the picture (design units = pixels) whose centre lies in / out of a rectangle
// and that pass a test.
int countPixels(const render::Picture& p, const Rect& r, bool inside,
                const std::function<bool(const Color4&)>& test) {
  int n = 0;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      // Picture rows count from the top, design units from the bottom. In a picture 100 high, row
      // 79 has its centre at 100 - 79 - 0.5 = 20.5, just inside a rectangle starting at y = 20,
      // and row 80 at 19.5 is just outside. Testing centres keeps pixels off the rectangle's edges
      // when those are whole numbers.
      const Point design(x + 0.5f, static_cast<float>(p.height() - y) - 0.5f);
      if (r.contains(design) == inside && test(p.pixel(x, y))) ++n;
    }
  return n;
}

// Meant for black text on a white ground. Pale edge pixels, 128 or more in a channel, are not
// counted as ink.
bool isDark(const Color4& c) { return c.r < 128 && c.g < 128 && c.b < 128; }

// Gives each test an empty 100 x 100 root and a folder of its own for image files. Tests hang
// nodes on the root or build a separate tree, draw it into a picture in memory and look at the
// pixels; no scene has to run. The base fixture is set up before anything here and torn down after
// it.
class RenderTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The scratch folder is the only search path, so an image exists only when the test has
    // written it. Other names lead to placeholders.
    engine::FileUtils::instance()->setSearchPaths({folder.path()});
    root = engine::Node::create();
    root->setContentSize({100, 100});
  }
  void TearDown() override {
    // File names are relative to a folder that changes with each test, so what the renderer
    // remembers about images must not outlast the test.
    render::forgetImages();
    UiFixture::TearDown();
  }

  // With the default options, one design unit becomes one pixel, which lets tests use the same
  // numbers for both.
  render::Picture draw(const engine::Node* tree, Size area = {100, 100},
                       render::DrawOptions options = {}) {
    render::Picture p;
    std::string error;
    // An EXPECT, because the ASSERT macros can only be used in functions returning void. After a
    // refusal the error is reported and the test goes on with whatever picture it has.
    EXPECT_TRUE(render::drawTree(tree, Rect(Point(), area), p, error, options)) << error;
    return p;
  }

  // A colour layer ignores its anchor when placed, so x and y give its lower left corner.
  static engine::ColorLayer* layer(const Color4& c, float x, float y, float w, float h) {
    auto* l = engine::ColorLayer::create(c, w, h);
    l->setPosition(x, y);
    return l;
  }

  // A w x h PNG of one colour, with a rectangle of another when `inner` has a size
  // (pixel rows from the top), written with cairo.
  void writePng(const std::string& name, int w, int h, const Color4& c, const Rect& inner = Rect(),
                const Color4& innerColour = Color4()) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
    // SOURCE stores the colour with its alpha instead of blending. It stays in force for the inner
    // rectangle, which therefore replaces the ground colour even when it is translucent.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    if (inner.size.width > 0) {
      const Color4& i = innerColour;
      cairo_set_source_rgba(cr, i.r / 255.0, i.g / 255.0, i.b / 255.0, i.a / 255.0);
      cairo_rectangle(cr, inner.minX(), inner.minY(), inner.size.width, inner.size.height);
      cairo_fill(cr);
    }
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(s, (folder / name).c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
  }

  // A w x h JPEG of one colour, written with libjpeg.
  void writeJpeg(const std::string& name, int w, int h, const Color3& c) {
    std::FILE* f = std::fopen((folder / name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // The error handler must be in place before the compressor is created, as creation itself may
    // report through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, f);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Picks its settings from in_color_space, so that field has to be filled in first.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // All rows are alike, so one is filled and passed again for each scanline; the write call
    // moves next_scanline on and so ends the loop.
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
    for (int x = 0; x < w; ++x) {
      row[x * 3] = c.r;
      row[x * 3 + 1] = c.g;
      row[x * 3 + 2] = c.b;
    }
    while (info.next_scanline < info.image_height) {
      JSAMPROW r = row.data();
      jpeg_write_scanlines(&info, &r, 1);
    }
    // Writes out what is still buffered, so it must come before fclose.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(f);
  }

  // As a fixture member it outlives TearDown, so the image files are still there while the engine
  // shuts down.
  testsupport::ScratchFolder folder;
  engine::Node* root = nullptr;
};

TEST_F(RenderTest, AColourLayerFillsExactlyItsRectangle) {
  root->addChild(layer(kRed, 10, 20, 30, 40));
  const render::Picture p = draw(root);
  ASSERT_EQ(p.width(), 100);
  ASSERT_EQ(p.height(), 100);
  const Rect r(10, 20, 30, 40);
  // The edges fall on whole units, so no pixel is partly covered and the count must be exactly
  // 1200.
  EXPECT_EQ(countPixels(p, r, true, [](const Color4& c) { return near(c, kRed); }), 30 * 40);
  EXPECT_EQ(countPixels(p, r, false, [](const Color4& c) { return !near(c, kBlack); }), 0);
  // y grows upwards: the layer's lower edge is 20 units above the picture's bottom row.
  EXPECT_TRUE(near(p.pixel(10, 100 - 21), kRed));
  EXPECT_TRUE(near(p.pixel(10, 100 - 20), kBlack));
}

TEST_F(RenderTest, TheDrawnAreaScalesOntoAPictureOfAnySize) {
  root->addChild(layer(kRed, 50, 0, 50, 50));
  render::DrawOptions half;
  // The two directions scale separately, by 0.5 and 0.25. The layer at x 50..100, y 0..50 lands on
  // columns 25 to 49 and roughly the lower half of the 25 rows, so (40, 20) is red.
  half.width = 50;
  half.height = 25;
  const render::Picture p = draw(root, {100, 100}, half);
  ASSERT_EQ(p.width(), 50);
  ASSERT_EQ(p.height(), 25);
  EXPECT_TRUE(near(p.pixel(40, 20), kRed));   // lower right quarter
  EXPECT_TRUE(near(p.pixel(10, 20), kBlack));  // lower left
  EXPECT_TRUE(near(p.pixel(40, 5), kBlack));   // upper right
}

// Compares the drawing with the node's own geometry: the centre of the world box must be painted
// and nothing may show beyond the box. A renderer that applied a transform differently from the
// engine would fail one of the two.
TEST_F(RenderTest, PositionAnchorScaleRotationAndSkewPlaceContentWhereTheBoxSays) {
  struct Case {
    const char* what;
    std::function<void(engine::Node*)> shape;
  };
  const Case cases[] = {
      {"anchor", [](engine::Node* n) { n->setAnchor({1, 1}); n->setPosition(60, 60); }},
      {"scale", [](engine::Node* n) { n->setScale(2, 0.5f); }},
      {"rotation", [](engine::Node* n) { n->setRotation(90); }},
      {"skew", [](engine::Node* n) { n->setSkewX(20); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Node* tree = engine::Node::create();
    auto* sprite = engine::ColorLayer::create(kRed, 20, 10);
    // Makes the layer obey its anchor, which it otherwise ignores, so that the anchor case has an
    // effect.
    sprite->setIgnoresAnchorForPosition(false);
    sprite->setAnchor({0.5f, 0.5f});
    sprite->setPosition(50, 50);
    // Runs after the common placement so that a case can override it. The anchor case moves the
    // layer to x 40..60, y 50..60.
    c.shape(sprite);
    tree->addChild(sprite);
    const render::Picture p = draw(tree);
    const Rect box = sprite->worldBoundingBox();
    EXPECT_TRUE(near(p.at(sprite->worldCenter()), kRed)) << show(p.at(sprite->worldCenter()));
    // Nothing falls outside the box the engine computes for touches.
    EXPECT_EQ(countPixels(p, Rect(box.minX() - 1, box.minY() - 1, box.size.width + 2, box.size.height + 2), false,
                          [](const Color4& px) { return !near(px, kBlack); }),
              0);
  }
}

TEST_F(RenderTest, AHiddenParentHidesItsChildren) {
  engine::Node* parent = engine::Node::create();
  parent->addChild(layer(kRed, 0, 0, 50, 50));
  root->addChild(parent);
  // A visible sibling, to show that only the hidden branch was skipped and the drawing itself took
  // place.
  root->addChild(layer(kBlue, 60, 60, 10, 10));
  parent->setVisible(false);
  const render::Picture p = draw(root);
  EXPECT_EQ(countPixels(p, Rect(0, 0, 100, 100), true, [](const Color4& c) { return near(c, kRed); }), 0);
  EXPECT_TRUE(near(p.at({65, 65}), kBlue));
}

TEST_F(RenderTest, HigherZCoversLowerAndNegativeZGoesBeneathTheParent) {
  root->addChild(layer(kBlue, 0, 0, 50, 50), 2);
  root->addChild(layer(kRed, 25, 25, 40, 40), 1);  // added later, drawn first
  auto* parent = layer(kWhite, 60, 60, 30, 30);
  // From the parent's corner at (60, 60) the child reaches (100, 100), while the parent ends at
  // (90, 90). At (95, 95) only the child can be seen.
  parent->addChild(layer(kRed, 0, 0, 40, 40), -1);  // sticks out beneath the parent
  root->addChild(parent);
  const render::Picture p = draw(root);
  EXPECT_TRUE(near(p.at({40, 40}), kBlue));   // the overlap
  EXPECT_TRUE(near(p.at({60, 40}), kRed));    // red alone
  EXPECT_TRUE(near(p.at({70, 70}), kWhite));  // the parent over its z -1 child
  EXPECT_TRUE(near(p.at({95, 95}), kRed));    // the child where the parent is not
}

TEST_F(RenderTest, OpacityZeroDrawsNothingHalfBlendsAndCascades) {
  auto* gone = layer(kRed, 0, 0, 20, 20);
  gone->setOpacity(0);
  root->addChild(gone);
  root->addChild(layer(kBlue, 30, 0, 20, 20));
  auto* half = layer(kRed, 30, 0, 20, 20);
  // Opacity 128 mixes red over blue as 255 * 128 / 255 = 128 red and 255 * 127 / 255 = 127 blue.
  half->setOpacity(128);
  root->addChild(half);
  // A fading parent fades its child when it cascades, not otherwise.
  auto* parent = engine::Node::create();
  parent->setCascadeOpacity(true);
  parent->setOpacity(0);
  parent->addChild(layer(kRed, 60, 0, 20, 20));
  root->addChild(parent);
  auto* tintParent = engine::Node::create();
  tintParent->setCascadeColor(true);
  // Colours multiply channel by channel: white times (0, 255, 255) over 255 leaves (0, 255, 255).
  // The parent is a plain node and paints nothing itself.
  tintParent->setColor(Color3(0, 255, 255));  // takes the red out of a white child
  tintParent->addChild(layer(kWhite, 60, 60, 20, 20));
  root->addChild(tintParent);

  const render::Picture p = draw(root);
  EXPECT_TRUE(near(p.at({10, 10}), kBlack));
  EXPECT_TRUE(near(p.at({40, 10}), Color4(128, 0, 127, 255), 3)) << show(p.at({40, 10}));
  EXPECT_TRUE(near(p.at({70, 10}), kBlack));
  EXPECT_TRUE(near(p.at({70, 70}), Color4(0, 255, 255, 255))) << show(p.at({70, 70}));
}

TEST_F(RenderTest, AClippingNodeCutsItsChildToTheStencil) {
  for (const bool inverted : {false, true}) {
    SCOPED_TRACE(inverted ? "inverted" : "plain");
    engine::Node* tree = engine::Node::create();
    auto* stencil = engine::DrawNode::create();
    // The stencil covers the left half. Its white never shows in the picture; it only decides
    // where the child may appear, or may not when inverted.
    stencil->drawSolidRect({0, 0}, {50, 100}, kWhite);
    auto* clip = engine::ClippingNode::create(stencil);
    clip->setInverted(inverted);
    clip->addChild(layer(kRed, 0, 0, 100, 100));
    tree->addChild(clip);
    const render::Picture p = draw(tree);
    EXPECT_TRUE(near(p.at({25, 50}), inverted ? kBlack : kRed));
    EXPECT_TRUE(near(p.at({75, 50}), inverted ? kRed : kBlack));
  }
  // A stencil picture counts by its whole box unless an alpha test drops its clear pixels.
  writePng("clear.png", 40, 40, Color4(0, 0, 0, 0));
  // A threshold of 1 leaves the alpha test off. At 0.5 the clear pixels of the stencil are
  // dropped, and as it has no others the child disappears.
  for (const float threshold : {1.0f, 0.5f}) {
    SCOPED_TRACE(threshold);
    engine::Node* tree = engine::Node::create();
    auto* stencil = engine::Sprite::create("clear.png");
    stencil->setPosition(50, 50);
    auto* clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(threshold);
    clip->addChild(layer(kRed, 0, 0, 100, 100));
    tree->addChild(clip);
    const render::Picture p = draw(tree);
    // The 40 x 40 sprite centred on (50, 50) covers 30..70 both ways: 1600 pixels, or none with
    // the alpha test on.
    EXPECT_EQ(countPixels(p, Rect(30, 30, 40, 40), true, [](const Color4& c) { return near(c, kRed); }),
              threshold >= 1 ? 1600 : 0);
    EXPECT_TRUE(near(p.at({10, 10}), kBlack));
  }
  // So does a shape drawn in a clear colour (a fold's mask), unless an alpha test drops it.
  for (const float threshold : {1.0f, 0.5f}) {
    SCOPED_TRACE(threshold);
    engine::Node* tree = engine::Node::create();
    auto* stencil = engine::DrawNode::create();
    stencil->drawPolygon({{0, 0}, {50, 0}, {50, 100}, {0, 100}}, Color4(0, 0, 0, 0), 0, Color4(0, 0, 0, 0));
    auto* clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(threshold);
    clip->addChild(layer(kRed, 0, 0, 100, 100));
    tree->addChild(clip);
    const render::Picture p = draw(tree);
    EXPECT_TRUE(near(p.at({25, 50}), threshold >= 1 ? kRed : kBlack));
    EXPECT_TRUE(near(p.at({75, 50}), kBlack));
  }
  // A clipping panel cuts to its own rectangle.
  auto* panel = engine::ui::Panel::create();
  panel->setSize({40, 40});
  panel->setPosition(10, 10);
  panel->setClippingEnabled(true);
  // Placed at (-10, -10) inside a panel at (10, 10), the layer covers the whole picture, so only
  // the clipping can leave the rest black.
  panel->addChild(layer(kRed, -10, -10, 100, 100));
  root->addChild(panel);
  const render::Picture p = draw(root);
  EXPECT_EQ(countPixels(p, Rect(10, 10, 40, 40), true, [](const Color4& c) { return near(c, kRed); }), 1600);
  EXPECT_EQ(countPixels(p, Rect(10, 10, 40, 40), false, [](const Color4& c) { return !near(c, kBlack); }), 0);
}

TEST_F(RenderTest, ALabelDrawsDarkPixelsInsideItsBoxAndNoneOutside) {
  // The picture's own black ground would pass isDark, so text is looked for on white.
  root->addChild(layer(kWhite, 0, 0, 200, 100));
  struct Case {
    const char* text;
    engine::HAlign align;
  };
  // The cases take in the three alignments, letters that reach below the line, Chinese mixed with
  // Latin, and a line break.
  for (const Case& c : {Case{"Hello world", engine::HAlign::Left}, Case{"Wy 你好 gj", engine::HAlign::Center},
                        Case{"two\nlines", engine::HAlign::Right}}) {
    SCOPED_TRACE(c.text);
    auto* label = engine::Label::createWithSystemFont(c.text, "Arial", 16, Size(150, 45), c.align,
                                                      engine::VAlign::Center);
    label->setTextColor(Color4(0, 0, 0, 255));
    label->setPosition(100, 50);
    label->setAnchor({0.5f, 0.5f});
    root->addChild(label);
    const render::Picture p = draw(root, {200, 100});
    const Rect box = label->worldBoundingBox();
    // Some ink must be inside, or the check for none outside would also pass with no text drawn at
    // all.
    EXPECT_GT(countPixels(p, box, true, isDark), 20);
    EXPECT_EQ(countPixels(p, box, false, isDark), 0);
    // The labels share one box. An earlier text left in the tree would supply the ink that the
    // next case is meant to show.
    label->removeFromParent();
  }
}

TEST_F(RenderTest, TextStaysInsideTheSlotTheEngineMetricsGiveIt) {
  // "MMMM" in a real font runs wider than the metrics' half-em per letter.
  root->addChild(layer(kWhite, 0, 0, 100, 100));
  auto* label = engine::Label::createWithSystemFont("MMMMMMMM", "Arial", 20);
  label->setTextColor(Color4(0, 0, 0, 255));
  label->setAnchor({0, 0});
  label->setPosition(10, 10);
  root->addChild(label);
  // The metrics give 8 letters * 20 / 2 = 80 wide and 25 high. The drawing below is held to this
  // slot, from (10, 10) to (90, 35).
  ASSERT_EQ(label->contentSize(), Size(80, 25));
  const render::Picture p = draw(root);
  EXPECT_EQ(countPixels(p, Rect(10, 10, 80, 25), false, isDark), 0);
  // x 70..90 is the last quarter of the slot. Ink there shows that the text was not shrunk far
  // more than the slot requires.
  EXPECT_GT(countPixels(p, Rect(70, 10, 20, 25), true, isDark), 10);  // reaches the far end
}

TEST_F(RenderTest, ChineseTextDrawsGlyphsNotTheMissingGlyphBox) {
  auto picture = [&](const std::string& text) {
    engine::Node* tree = engine::Node::create();
    auto* label = engine::Label::createWithSystemFont(text, "Arial", 40);
    label->setAnchor({0, 0});
    label->setPosition(5, 5);
    tree->addChild(label);
    return draw(tree);
  };
  const render::Picture chinese = picture("中");
  const render::Picture missing = picture("\xEF\xBF\xBF");  // U+FFFF, which no font has
  // The wide tolerance leaves out faint edge pixels, so only clear strokes count as lit.
  const auto lit = [](const Color4& c) { return !near(c, kBlack, 40); };
  const int glyph = countPixels(chinese, Rect(0, 0, 100, 100), true, lit);
  EXPECT_GT(glyph, 50);
  int differ = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) differ += lit(chinese.pixel(x, y)) != lit(missing.pixel(x, y));
  // Two missing-glyph boxes would be the same picture and differ nowhere. The bar is set relative
  // to the glyph's own ink, so it does not depend on how heavy the font is.
  EXPECT_GT(differ, glyph / 3);
  // 中 is a box with a stroke through it: its middle column is lit top to bottom, which
  // the hollow missing-glyph box is not.
  int middle = 0;
  // The 40-unit glyph starts at x = 5, so its middle is near 25. A row counts when any of the
  // columns 22 to 28 is lit, which allows for fonts that set the stroke slightly to one side. More
  // than 20 of the 40 rows must be lit; the hollow box would give only its top and bottom edges.
  for (int y = 10; y < 50; ++y) {
    bool any = false;
    for (float x = 22; x < 29; ++x) any = any || lit(chinese.at({x, static_cast<float>(y)}));
    middle += any;
  }
  EXPECT_GT(middle, 20);
}

TEST_F(RenderTest, AMissingImageDrawsItsNamedPlaceholderWhereTheSpriteStands) {
  // No such file is written, so the sprite has no size to read and stands at 64 x 64.
  auto* sprite = engine::Sprite::create("art/box_art.png");
  sprite->setPosition(50, 50);  // 64 x 64, centred: 18..82
  root->addChild(sprite);
  const render::Picture p = draw(root);
  // Taken near the upper left corner, inside the border and away from the caption in the middle.
  // The border is taken from the leftmost column of pixels, whose centre is x = 18.5.
  const Color4 face = p.at({22, 78});
  const Color4 border = p.at({18.5f, 50});
  EXPECT_EQ(face.a, 255);
  EXPECT_FALSE(near(face, kBlack, 60)) << show(face);
  EXPECT_FALSE(near(face, border, 30)) << show(face) << " vs " << show(border);
  EXPECT_TRUE(near(p.at({50, 18.5f}), border, 4));  // the same border all round
  EXPECT_TRUE(near(p.at({81.5f, 50}), border, 4));
  EXPECT_TRUE(near(p.at({17.5f, 50}), kBlack));  // nothing outside
  EXPECT_TRUE(near(p.at({50, 82.5f}), kBlack));
  // The caption (the file's base name) is written inside.
  EXPECT_GT(countPixels(p, Rect(20, 20, 60, 60), true, [&](const Color4& c) { return !near(c, face, 30); }), 10);
}

TEST_F(RenderTest, ImagesComeFromTheirPngAndJpegFiles) {
  writePng("red.png", 20, 10, kRed);
  writeJpeg("blue.jpg", 16, 16, Color3(0, 0, 255));
  auto* red = engine::Sprite::create("red.png");
  red->setPosition(20, 20);
  root->addChild(red);
  auto* blue = engine::ui::ImageView::create("blue.jpg");
  blue->setPosition(70, 70);
  blue->setSize({30, 30});  // stretched to its size
  root->addChild(blue);
  auto* tinted = engine::Sprite::create("red.png");
  tinted->setColor(Color3(128, 255, 255));
  tinted->setPosition(20, 80);
  root->addChild(tinted);
  const render::Picture p = draw(root);
  EXPECT_TRUE(near(p.at({20, 20}), kRed));
  // The sprite covers 10..30 by 15..25; a point near its corner shows that the image fills its
  // full size, not only the middle.
  EXPECT_TRUE(near(p.at({11, 16}), kRed));
  EXPECT_TRUE(near(p.at({8, 20}), kBlack));  // red.png is 20 wide: 10..30
  // Unstretched, the 16-pixel image would cover 62..78. At 30 wide it covers 55..85, so blue at x
  // = 58 proves the stretching. JPEG is lossy, hence 254 and the wider tolerance.
  EXPECT_TRUE(near(p.at({58, 70}), Color4(0, 0, 254, 255), 4)) << show(p.at({58, 70}));
  // The tint multiplies the image: red 255 * 128 / 255 = 128, while green and blue were 0 already.
  EXPECT_TRUE(near(p.at({20, 80}), Color4(128, 0, 0, 255), 2)) << show(p.at({20, 80}));
}

TEST_F(RenderTest, AtlasFramesShowTheirRectangleTurnedBackWhenRotated) {
  writePng("atlas.png", 20, 10, kRed, Rect(10, 0, 10, 10), kBlue);  // red left, blue right
  engine::Texture* atlas = engine::TextureCache::instance().add("atlas.png");
  auto& frames = engine::SpriteFrameCache::instance();
  frames.addFrame(engine::SpriteFrame::create("right.png", atlas, Rect(10, 0, 10, 10), false, Size(10, 10)));
  // Packed turned a quarter clockwise: the sprite's bottom is the atlas's left, red.
  frames.addFrame(engine::SpriteFrame::create("tall.png", atlas, Rect(0, 0, 10, 20), true, Size(10, 20)));
  auto* right = engine::Sprite::createWithFrameName("right.png");
  right->setPosition(20, 20);
  root->addChild(right);
  auto* tall = engine::Sprite::createWithFrameName("tall.png");
  tall->setPosition(50, 50);  // 45..55 x 40..60
  root->addChild(tall);
  const render::Picture p = draw(root);
  EXPECT_TRUE(near(p.at({20, 20}), kBlue));
  EXPECT_TRUE(near(p.at({50, 44}), kRed)) << show(p.at({50, 44}));
  EXPECT_TRUE(near(p.at({50, 56}), kBlue)) << show(p.at({50, 56}));
  // Just above the upright frame's top at 60, so the sprite must not reach further than its 20
  // units.
  EXPECT_TRUE(near(p.at({50, 61}), kBlack));
  // The frame cache is shared, so the names registered here are taken out again.
  frames.removeAll();
}

TEST_F(RenderTest, NineSlicesKeepTheCornersAndStretchTheMiddle) {
  writePng("framed.png", 30, 30, kRed, Rect(10, 10, 10, 10), kBlue);  // a red frame 10 wide
  auto* nine = engine::NineSliceSprite::create("framed.png", Rect(10, 10, 10, 10));
  // Two 10-wide sides leave 90 - 20 = 70 for the middle, so blue runs from x = 15 to 85. The
  // height equals the image's own and nothing stretches that way.
  nine->setPreferredSize({90, 30});
  nine->setAnchor({0, 0});
  nine->setPosition(5, 60);  // 5..95 x 60..90
  root->addChild(nine);
  auto* plain = engine::ui::ImageView::create("framed.png");
  plain->setSize({90, 30});
  plain->setAnchor({0, 0});
  plain->setPosition(5, 10);  // stretched three times across: a frame 30 wide at the sides
  root->addChild(plain);
  const render::Picture p = draw(root);
  EXPECT_TRUE(near(p.at({10, 75}), kRed));
  EXPECT_TRUE(near(p.at({20, 75}), kBlue)) << show(p.at({20, 75}));
  EXPECT_TRUE(near(p.at({80, 75}), kBlue));
  EXPECT_TRUE(near(p.at({90, 75}), kRed));
  EXPECT_TRUE(near(p.at({50, 65}), kRed));  // the bottom edge keeps its 10
  // The contrast with the sliced sprite: stretched as a whole, the red side grows to 30 and covers
  // x 5..35, so x = 20 is red here but blue above.
  EXPECT_TRUE(near(p.at({20, 25}), kRed));
  EXPECT_TRUE(near(p.at({50, 25}), kBlue));
}

TEST_F(RenderTest, AnImageThatDoesNotDecodeDrawsItsPlaceholderAndIsLoggedOnce) {
  // A PNG header (so the engine knows a size) over a damaged body.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x20\0\0\0\x10\x08\x06\0\0\0", 29);
  bytes += std::string(40, '\x5a');
  ASSERT_TRUE(folder.write("broken.png", bytes));
  std::string jpeg = "\xFF\xD8\xFF\xC0";
  jpeg += std::string("\0\x11\x08\0\x10\0\x20\x03", 8) + std::string(30, '\x01');
  ASSERT_TRUE(folder.write("broken.jpg", jpeg));
  // A header that claims more than a picture may hold is not decoded at all.
  std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x23\x28\0\0\0\x0a\x08\x06\0\0\0", 29);
  ASSERT_TRUE(folder.write("huge.png", huge + std::string(40, '\0')));
  // Starts before the sprites are made and covers both drawings, so a repeated message would be
  // counted.
  testsupport::LogCapture log;
  auto* tooBig = engine::Sprite::create("huge.png");  // 9000 x 10
  // Anchored at the corner, its 9000 x 10 box runs along the whole bottom edge, and (5, 5) lies on
  // it.
  tooBig->setAnchor({0, 0});
  root->addChild(tooBig);
  auto* png = engine::Sprite::create("broken.png");
  png->setPosition(30, 30);
  root->addChild(png);
  auto* jpg = engine::Sprite::create("broken.jpg");
  jpg->setPosition(70, 70);
  root->addChild(jpg);
  const render::Picture first = draw(root);
  // The second drawing must show the placeholders again but log nothing new: three files and two
  // drawings give 3 messages, not 6.
  const render::Picture second = draw(root);
  EXPECT_EQ(png->contentSize(), Size(32, 16));
  EXPECT_FALSE(near(first.at({30, 30}), kBlack, 60));  // the placeholder's face
  EXPECT_FALSE(near(second.at({70, 70}), kBlack, 60));
  EXPECT_FALSE(near(first.at({5, 5}), kBlack, 60));  // the huge one's placeholder
  int said = 0;
  for (const auto& line : log.lines()) said += line.text.find("does not decode") != std::string::npos;
  EXPECT_EQ(said, 3);  // each file once, however often it is drawn
  EXPECT_TRUE(log.contains("over 8192 pixels on a side"));
}

TEST_F(RenderTest, AbsurdSizesAndUnwritablePicturesAreRefusedWithAReason) {
  render::Picture p;
  std::string error;
  render::DrawOptions huge;
  // One more than the largest side allowed.
  huge.width = 8193;
  huge.height = 10;
  EXPECT_FALSE(render::drawTree(root, Rect(0, 0, 100, 100), p, error, huge));
  EXPECT_NE(error.find("8192"), std::string::npos) << error;
  // A refused drawing leaves no half-made picture behind.
  EXPECT_TRUE(p.empty());
  EXPECT_FALSE(render::drawTree(nullptr, Rect(0, 0, 100, 100), p, error));
  // An area without width is refused as well, since there is nothing to scale onto the picture.
  EXPECT_FALSE(render::drawTree(root, Rect(0, 0, 0, 100), p, error));

  p = draw(root);
  EXPECT_FALSE(p.writePng(folder / "no-such-folder/shot.png", error));
  EXPECT_NE(error.find("no-such-folder/shot.png"), std::string::npos) << error;
  ASSERT_TRUE(p.writePng(folder / "shot.png", error)) << error;
  // Read back with cairo directly, so the file is judged by a PNG reader outside the engine.
  cairo_surface_t* back = cairo_image_surface_create_from_png((folder / "shot.png").c_str());
  EXPECT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(back), 100);
  cairo_surface_destroy(back);
}

TEST_F(RenderTest, ATestKeepsAPictureOfTheRunningScene) {
  testsupport::LogCapture log;
  // Has to come before runScene(), while there is still nothing to take a picture of.
  EXPECT_FALSE(engine::screen::picture(folder / "none.png"));  // no scene yet
  EXPECT_TRUE(log.contains("no running scene"));
  engine::Scene* scene = engine::Scene::create();
  // The lower right quarter of the 1920 x 1080 window.
  scene->addChild(layer(kRed, 960, 0, 960, 540));
  runScene(scene);
  ASSERT_TRUE(engine::screen::picture(folder / "scene.png"));
  cairo_surface_t* png = cairo_image_surface_create_from_png((folder / "scene.png").c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 1920);  // the window at its design size
  EXPECT_EQ(cairo_image_surface_get_height(png), 1080);
  // Data rows count from the top, so row 1000 is near the bottom, within the layer's height. A
  // pixel takes 4 bytes, and on a little-endian machine byte 2 is red. Column 1500 lies in the
  // layer and column 500 to its left.
  const auto* row = cairo_image_surface_get_data(png) + 1000 * cairo_image_surface_get_stride(png);
  EXPECT_EQ(row[1500 * 4 + 2], 255);  // red, lower right
  EXPECT_EQ(row[500 * 4 + 2], 0);
  cairo_surface_destroy(png);
}

// A scale of 0 cannot be inverted, and a cairo context given such a matrix stops drawing
// altogether. The blue layer is added after the flat one, so it shows that later nodes still reach
// the picture.
TEST_F(RenderTest, AScaledToNothingNodeShowsNothingAndSpoilsNothing) {
  auto* flat = layer(kRed, 0, 0, 50, 50);
  flat->setScale(0);
  root->addChild(flat);
  root->addChild(layer(kBlue, 60, 60, 10, 10));
  const render::Picture p = draw(root);
  EXPECT_TRUE(near(p.at({65, 65}), kBlue));
  EXPECT_TRUE(near(p.at({0.5f, 0.5f}), kBlack));
}

TEST_F(RenderTest, BarsShowTheirPercentFromTheirSide) {
  writePng("bar.png", 40, 10, kRed);
  auto* timer = engine::ProgressTimer::create(engine::Sprite::create("bar.png"));
  timer->setType(engine::ProgressTimer::Type::Bar);
  // Midpoint x = 0 makes the bar grow from its left end, and the change rate {1, 0} lets only the
  // width vary. 25 percent of 40 is 10, so red covers x 10..20.
  timer->setMidpoint({0, 0.5f});
  timer->setBarChangeRate({1, 0});
  timer->setPercentage(25);
  timer->setAnchor({0, 0});
  timer->setPosition(10, 10);
  root->addChild(timer);
  auto* bar = engine::ui::LoadingBar::create("bar.png", 50);
  // Fills from the right end: half of 40 is 20, so of x 10..50 only 30..50 is red.
  bar->setDirection(engine::ui::LoadingBar::Direction::Right);
  bar->setAnchor({0, 0});
  bar->setPosition(10, 50);
  root->addChild(bar);
  auto* radial = engine::ProgressTimer::create(engine::Sprite::create("bar.png"));
  radial->setPercentage(25);  // twelve to three o'clock: the upper right quarter
  // The box is x 50..90, y 70..80 with its centre at (70, 75). The shown quarter is x 70..90, y
  // 75..80; the checks below take one point in it, one to its left and one beneath it.
  radial->setAnchor({0, 0});
  radial->setPosition(50, 70);
  root->addChild(radial);
  const render::Picture p = draw(root);
  EXPECT_TRUE(near(p.at({15, 15}), kRed));
  EXPECT_TRUE(near(p.at({25, 15}), kBlack));
  EXPECT_TRUE(near(p.at({25, 55}), kBlack));
  EXPECT_TRUE(near(p.at({35, 55}), kRed));
  EXPECT_TRUE(near(p.at({85, 77}), kRed));
  EXPECT_TRUE(near(p.at({55, 77}), kBlack));
  EXPECT_TRUE(near(p.at({85, 72}), kBlack));
}

// Draws the secret, its mask typed as ordinary text, and the secret in the clear, each in both
// kinds of input widget. The hidden picture must match the typed mask exactly, so neither a glyph
// nor a width of the real text can leak into it.
TEST_F(RenderTest, APasswordBoxShowsItsMaskNeverTheText) {
  auto picture = [&](const std::string& text, bool password) {
    engine::Node* tree = engine::Node::create();
    auto* field = engine::ui::TextField::create("", "Arial", 20);
    field->setPasswordEnabled(password);
    field->setText(text);
    field->setPosition(50, 50);
    tree->addChild(field);
    auto* box = engine::ui::EditBox::create({90, 30}, "");
    box->setInputFlag(password ? engine::ui::InputFlag::Password : engine::ui::InputFlag::None);
    box->setText(text);
    box->setPosition(50, 20);
    tree->addChild(box);
    return draw(tree);
  };
  const render::Picture secret = picture("abc", true);
  // Three asterisks for three letters: the mask has one character for each one typed.
  const render::Picture mask = picture("***", false);
  const render::Picture plain = picture("abc", false);
  int sameAsMask = 0, sameAsPlain = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      sameAsMask += near(secret.pixel(x, y), mask.pixel(x, y), 0);
      sameAsPlain += near(secret.pixel(x, y), plain.pixel(x, y), 0);
    }
  EXPECT_EQ(sameAsMask, 100 * 100);
  // Guards the test itself: if the widgets drew no text, the three pictures would be equal and the
  // check above would mean nothing.
  EXPECT_LT(sameAsPlain, 100 * 100);
}

TEST_F(RenderTest, ATextFieldPlacesItsTextAsAligned) {
  // The first column with ink, on a field 90 wide holding a short text.
  auto firstInk = [&](engine::HAlign align) {
    engine::Node* tree = engine::Node::create();
    auto* field = engine::ui::TextField::create("", "Arial", 20);
    field->setSize({90, 30});
    field->setText("ab");
    field->setTextHorizontalAlignment(align);
    field->setPosition(50, 50);
    tree->addChild(field);
    const render::Picture p = draw(tree);
    // Goes column by column from the left, so the first pixel that differs from the corner pixel
    // gives the leftmost x of the text; -1 means that no text was drawn.
    for (int x = 0; x < 100; ++x)
      for (int y = 0; y < 100; ++y)
        if (!near(p.pixel(x, y), p.pixel(0, 0), 0)) return x;
    return -1;
  };
  const int left = firstInk(engine::HAlign::Left);
  const int centred = firstInk(engine::HAlign::Center);
  ASSERT_GE(left, 0);
  EXPECT_LT(left, 15);
  // The field covers x 5..95, so left-aligned text starts near 5. Two letters of size 20 are about
  // 20 wide and, centred, start near 40.
  EXPECT_GT(centred, left + 20);
}

// A broad check that no kind of node is left out by the renderer. None of the image files named
// here is written, so what shows is often a placeholder, and only the presence of visible pixels
// is tested, not their look. A new kind of node needs a row of its own.
TEST_F(RenderTest, EveryKindDrawsSomethingWhereItStands) {
  using Make = std::function<engine::Node*()>;
  struct Case {
    const char* kind;
    Make make;
  };
  // Gives a widget a known box, and returns it so that a factory can end with the call.
  auto sized = [](engine::ui::Widget* w) {
    w->setSize({60, 40});
    return w;
  };
  const Case cases[] = {
      {"Button", [&] {
         auto* b = engine::ui::Button::create("btn_ok.png");
         b->setTitleText("OK");
         return sized(b);
       }},
      {"Button scale9", [&] {
         auto* b = engine::ui::Button::create("btn_ok.png");
         b->setScale9Enabled(true);
         return sized(b);
       }},
      {"ImageView", [&] { return sized(engine::ui::ImageView::create("face.png")); }},
      {"Text", [] { return engine::ui::Text::create("Text 文字", "Arial", 16); }},
      {"TextAtlas", [] { return engine::ui::TextAtlas::create("123", "digits.png", 12, 20, "0"); }},
      {"BitmapText", [] { return engine::ui::BitmapText::create("99", "score.fnt"); }},
      {"TextField placeholder", [] { return engine::ui::TextField::create("Your name", "Arial", 16); }},
      {"EditBox", [] {
         auto* e = engine::ui::EditBox::create({80, 30}, "edit_bg.png");
         e->setPlaceholder("Account");
         return e;
       }},
      {"CheckBox", [] {
         auto* c = engine::ui::CheckBox::create("check_bg.png", "check_cross.png");
         c->setSelected(true);
         return c;
       }},
      {"Slider", [] {
         auto* s = engine::ui::Slider::create();
         s->loadTextures({engine::ImageSource("slider_bar.png"), engine::ImageSource("slider_fill.png"),
                          engine::ImageSource("slider_ball.png"), {}, {}});
         s->setPercent(50);
         return s;
       }},
      {"LoadingBar", [] { return engine::ui::LoadingBar::create("loading.png", 60); }},
      {"Panel colour", [&] {
         auto* p = engine::ui::Panel::create();
         p->setBackgroundColor(Color3(0, 128, 0));
         return sized(p);
       }},
      {"Panel gradient", [&] {
         auto* p = engine::ui::Panel::create();
         p->setBackgroundColor(Color3(0, 128, 0), Color3(0, 0, 128));
         return sized(p);
       }},
      {"ScrollView image", [&] {
         auto* s = engine::ui::ScrollView::create();
         s->setBackgroundImage("list_bg.png");
         return sized(s);
       }},
      {"WebView", [&] { return sized(engine::ui::WebViewWidget::create()); }},
      {"NineSliceSprite", [] {
         auto* n = engine::NineSliceSprite::create("frame.png");
         n->setPreferredSize({70, 50});
         return n;
       }},
      {"Sprite frame", [] { return engine::Sprite::createWithFrameName("card_01.png"); }},
      {"MenuItemImage", [] { return engine::MenuItemImage::create("menu_a.png", "menu_b.png"); }},
      {"Label charmap", [] {
         return engine::Label::createWithCharMap("num.png", 10, 16, '0');
       }},
      {"Armature", [] {
         auto* a = engine::Armature::create("dice");
         a->play("roll");
         return a;
       }},
      {"ParticleSystem", [] {
         auto* ps = engine::ParticleSystem::createWithCount(5);
         ps->setStartColor(Color4(255, 255, 0, 255));
         return ps;
       }},
      {"DrawNode", [] {
         auto* d = engine::DrawNode::create();
         // The shapes lie around the node's own origin, partly at negative coordinates, so they
         // appear on all sides of the point (50, 50) where the loop puts the node.
         d->drawPolygon({{-10, -10}, {10, -10}, {0, 10}}, Color4(0, 255, 0, 255), 1, Color4(255, 0, 0, 255));
         d->drawSegment({-20, 0}, {20, 0}, 2, Color4(0, 0, 255, 255));
         d->drawDot({0, 15}, 3, Color4(255, 255, 255, 255));
         return d;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    engine::Node* tree = engine::Node::create();
    engine::Node* node = c.make();
    ASSERT_NE(node, nullptr);
    // The character-map label is created without text and would draw nothing, so it gets digits
    // here.
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setText("42");
    node->setPosition(50, 50);
    tree->addChild(node);
    // The tree belongs to no running scene, so entering and leaving are called by hand, and the
    // drawing must happen between the two.
    tree->onEnter();  // particles are given off on the stage
    const render::Picture p = draw(tree);
    tree->onExit();
    Rect box = node->worldBoundingBox();
    // An empty box would contain no pixel centres and the count would fail, so the whole picture
    // is searched instead.
    if (box.size.width <= 0) box = Rect(0, 0, 100, 100);  // nodes without a size
    // A low bar on purpose for thin content such as a few digits; the tolerance of 10 ignores
    // traces barely lighter than the ground.
    EXPECT_GT(countPixels(p, box, true, [](const Color4& px) { return !near(px, kBlack, 10); }), 5);
  }
}

}  // namespace
