// The JSON layout reader: the shipped password box, every field of the format, lookups,
// and files that are missing or broken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/PageView.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/TextWidgets.h"
#include "platform/engine/ui/ValueWidgets.h"
#include "tests/support/LogCapture.h"
#include "tests/support/UiFixture.h"

using engine::Point;
using engine::Size;
namespace ui = engine::ui;

namespace {

class LayoutTest : public testsupport::UiFixture {
 protected:
  // A scene holding the layout, running.
  ui::Widget* show(ui::Widget* root) {
    scene_ = engine::Scene::create();
    scene_->addChild(root);
    runScene(scene_);
    return root;
  }
  engine::Scene* scene_ = nullptr;
};

const char* const kPasswordBox = "PassWordBox_1/PassWordBox_1.Json";

TEST_F(LayoutTest, PasswordBoxLayoutCarriesItsWidgets) {
  ui::Widget* root = ui::LayoutReader::readFile(kPasswordBox);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->contentSize(), Size(1920, 1080));
  EXPECT_TRUE(root->isTouchEnabled());

  auto* cancel = ui::findWidgetAs<ui::Button>(root, "btn_cancel");
  auto* ok = ui::findWidgetAs<ui::Button>(root, "btn_ok");
  auto* title = ui::findWidgetAs<ui::Text>(root, "txt_boxtitle");
  auto* input = ui::findWidgetAs<ui::TextField>(root, "TextField_3");
  ASSERT_TRUE(cancel && ok && title && input);
  EXPECT_EQ(cancel->tag(), 23);
  EXPECT_EQ(ok->tag(), 24);
  EXPECT_EQ(ok->normalImage().name, "PassWordBox_1/btn_ok_normal.png");
  EXPECT_EQ(ok->pressedImage().name, "PassWordBox_1/btn_ok_press.png");
  EXPECT_TRUE(ok->disabledImage().empty());
  EXPECT_EQ(ok->contentSize(), Size(240, 90));  // the layout's size wins over the image
  EXPECT_EQ(ok->titleText(), "OK");
  EXPECT_EQ(title->text(), "Room password");
  EXPECT_TRUE(input->isPasswordEnabled());
  EXPECT_TRUE(input->isMaxLengthEnabled());
  EXPECT_EQ(input->maxLength(), 16);
  EXPECT_EQ(input->placeholder(), "Enter the password");

  // Nested: the input sits in its frame image, inside the box.
  ASSERT_NE(input->parent(), nullptr);
  EXPECT_EQ(input->parent()->name(), "Image_input");
  EXPECT_EQ(ui::findWidgetByTag(root, 24), ok);
  EXPECT_EQ(testsupport::findPath(root, "Image_bg/Image_input/TextField_3"), input);
}

TEST_F(LayoutTest, ButtonsReportTheirTagOnTouchEndedOnly) {
  ui::Widget* root = show(ui::LayoutReader::readFile(kPasswordBox));
  ASSERT_NE(root, nullptr);
  std::vector<std::pair<int, ui::TouchEvent>> seen;
  for (const char* name : {"btn_cancel", "btn_ok"}) {
    ui::findWidget(root, name)->setTouchHandler([&](engine::Object* sender, ui::TouchEvent e) {
      seen.emplace_back(static_cast<engine::Node*>(sender)->tag(), e);
    });
  }
  ASSERT_TRUE(testsupport::tap(testsupport::findPath("btn_ok")));
  ASSERT_TRUE(testsupport::tap(testsupport::findPath("btn_cancel")));
  const std::vector<std::pair<int, ui::TouchEvent>> expected = {
      {24, ui::TouchEvent::Began}, {24, ui::TouchEvent::Ended},
      {23, ui::TouchEvent::Began}, {23, ui::TouchEvent::Ended}};
  EXPECT_EQ(seen, expected);

  // Pressed on OK, released away from it: cancelled, never ended.
  seen.clear();
  auto* ok = testsupport::findPath("btn_ok");
  engine::screen::pressAndReleaseAt(ok, {5, 5});
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().second, ui::TouchEvent::Began);
  EXPECT_EQ(seen.back().second, ui::TouchEvent::Cancelled);
  for (const auto& s : seen) EXPECT_NE(s.second, ui::TouchEvent::Ended);
}

TEST_F(LayoutTest, TypingIntoThePasswordFieldGoesThroughItsEvents) {
  ui::Widget* root = show(ui::LayoutReader::readFile(kPasswordBox));
  auto* input = ui::findWidgetAs<ui::TextField>(root, "TextField_3");
  ASSERT_NE(input, nullptr);
  std::vector<ui::TextFieldEvent> events;
  std::string copy;
  input->setEventHandler([&](engine::Object*, ui::TextFieldEvent e) {
    events.push_back(e);
    if (e == ui::TextFieldEvent::Attach) input->setText("");
    copy = input->text();
  });
  ASSERT_TRUE(testsupport::typeInto(input, "ab", false));
  input->deleteBackward();
  EXPECT_EQ(copy, "a");
  const std::vector<ui::TextFieldEvent> expected = {
      ui::TextFieldEvent::Attach, ui::TextFieldEvent::Insert, ui::TextFieldEvent::Insert,
      ui::TextFieldEvent::Delete};
  EXPECT_EQ(events, expected);
  // The dump shows the mask, never the password.
  const std::string dump = testsupport::dumpScreen();
  EXPECT_NE(dump.find("TextField name=\"TextField_3\""), std::string::npos);
  EXPECT_NE(dump.find("text=\"*\""), std::string::npos);

  // Tapping again starts a new entry: the owner hears attach again.
  ASSERT_TRUE(testsupport::tap(input));
  EXPECT_EQ(events.back(), ui::TextFieldEvent::Attach);
  EXPECT_EQ(input->text(), "");

  // The maximum length holds whatever is typed.
  testsupport::typeInto(input, "12345678901234567890", false);
  EXPECT_EQ(input->text(), "1234567890123456");
}

TEST_F(LayoutTest, RootPanelSwallowsTouchesMeantForWhatLiesBeneath) {
  auto* under = ui::Button::create("under.png");
  under->setSize({1920, 1080});
  under->setPosition(960, 540);
  int heard = 0;
  under->setTouchHandler([&](engine::Object*, ui::TouchEvent) { ++heard; });
  scene_ = engine::Scene::create();
  scene_->addChild(under);
  scene_->addChild(ui::LayoutReader::readFile(kPasswordBox));
  runScene(scene_);
  testsupport::tapAt({30, 30});     // outside the box
  testsupport::tapAt({960, 540});   // on the box, off its buttons
  EXPECT_EQ(heard, 0);
}

TEST_F(LayoutTest, MissingFileAndMissingNameGiveNullAndOneLogLine) {
  testsupport::LogCapture log;
  EXPECT_EQ(ui::LayoutReader::readFile("nowhere/none.json"), nullptr);
  EXPECT_EQ(ui::LayoutReader::readFile("nowhere/none.json"), nullptr);
  EXPECT_TRUE(log.contains("layout file missing: nowhere/none.json"));
  ui::Widget* root = ui::LayoutReader::readFile(kPasswordBox);
  EXPECT_EQ(ui::findWidget(root, "btn_nothing"), nullptr);
  EXPECT_EQ(ui::findWidget(nullptr, "btn_ok"), nullptr);
  EXPECT_EQ(ui::findWidgetByTag(root, 9999), nullptr);
  int missing = 0, notFound = 0;
  for (const auto& l : log.lines()) {
    missing += l.text.find("layout file missing") != std::string::npos;
    notFound += l.text.find("widget not found: btn_nothing") != std::string::npos;
  }
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(notFound, 1);
}

TEST_F(LayoutTest, BrokenFilesNeverCrashTheReader) {
  struct Case {
    const char* what;
    std::string json;
    bool gives;  // a widget comes out
  };
  const std::vector<Case> cases = {
      {"empty", "", false},
      {"not closed", "{\"type\": \"Panel\"", false},
      {"an array", "[1, 2]", false},
      {"a number", "42", false},
      {"deep arrays", std::string(100000, '['), false},
      {"type not a string", "{\"type\": 5}", true},
      {"children not widgets", "{\"children\": [1, \"x\", null, [], {\"type\": \"Text\"}]}", true},
      {"fields of the wrong type",
       "{\"type\": \"Button\", \"size\": \"big\", \"position\": [1], \"tag\": \"7\","
       " \"textures\": [1], \"title\": 3, \"anchor\": [null, 1]}",
       true},
      {"numbers out of range",
       "{\"size\": [1e300, -1e300], \"tag\": 1e20, \"opacity\": -4, \"z\": 1e15,"
       " \"color\": [999, -1, 3.5], \"scale\": 1e40}",
       true},
      {"list with a broken model",
       "{\"type\": \"ListView\", \"itemModel\": 5, \"defaultItems\": 100000}", true},
      {"text atlas with no cells", "{\"type\": \"TextAtlas\", \"text\": \"123\"}", true},
  };
  for (const Case& c : cases) {
    ui::Widget* w = ui::LayoutReader::readText(c.json, c.what);
    EXPECT_EQ(w != nullptr, c.gives) << c.what;
  }
  ui::Widget* odd = ui::LayoutReader::readText(cases[8].json);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->contentSize(), Size(1e6f, 0));
  EXPECT_EQ(odd->tag(), 2147483647);
  EXPECT_EQ(odd->opacity(), 0);
  EXPECT_EQ(odd->color(), engine::Color3(255, 0, 3));
}

TEST_F(LayoutTest, NestingDeeperThanTheLimitIsCutOffAndLogged) {
  std::string json;
  const int depth = ui::LayoutReader::kMaxDepth + 10;
  for (int i = 0; i < depth; ++i) json += "{\"name\": \"n" + std::to_string(i) + "\", \"children\": [";
  json += "{}";
  for (int i = 0; i < depth; ++i) json += "]}";
  testsupport::LogCapture log;
  ui::Widget* root = ui::LayoutReader::readText(json, "deep");
  ASSERT_NE(root, nullptr);
  const std::string last = "n" + std::to_string(ui::LayoutReader::kMaxDepth);
  EXPECT_NE(engine::screen::findIn(root, last), nullptr);
  EXPECT_EQ(engine::screen::findIn(root, "n" + std::to_string(ui::LayoutReader::kMaxDepth + 1)),
            nullptr);
  EXPECT_TRUE(log.contains("layout deep: nested too deep"));
}

TEST_F(LayoutTest, UnknownTypesReadAsPlainWidgetsWithALogLine) {
  testsupport::LogCapture log;
  ui::Widget* w = ui::LayoutReader::readText(
      "{\"type\": \"Gizmo\", \"name\": \"g\", \"children\": [{\"type\": \"Button\", \"name\": \"b\"}]}",
      "odd");
  ASSERT_NE(w, nullptr);
  EXPECT_STREQ(w->kindName(), "Widget");
  EXPECT_NE(ui::findWidgetAs<ui::Button>(w, "b"), nullptr);
  EXPECT_TRUE(log.contains("layout odd: unknown widget type Gizmo"));
}

TEST_F(LayoutTest, CommonFieldsApplyToEveryKind) {
  const char* const kinds[] = {"Widget",     "Panel",     "Button",   "ImageView", "Text",
                               "TextAtlas",  "BitmapText", "TextField", "ScrollView",
                               "ListView",   "PageView",  "CheckBox", "Slider",    "LoadingBar"};
  for (const char* kind : kinds) {
    const std::string json = std::string("{\"type\": \"") + kind +
                             "\", \"name\": \"w\", \"tag\": 7, \"position\": [10, 20],"
                             " \"size\": [300, 40], \"anchor\": [0, 1], \"visible\": false,"
                             " \"z\": 3, \"scale\": [2, 0.5], \"rotation\": 90, \"opacity\": 128,"
                             " \"color\": [1, 2, 3], \"enabled\": false, \"bright\": false,"
                             " \"touchEnabled\": true}";
    ui::Widget* w = ui::LayoutReader::readText(json, kind);
    ASSERT_NE(w, nullptr) << kind;
    EXPECT_STREQ(w->kindName(), kind);
    EXPECT_EQ(w->name(), "w") << kind;
    EXPECT_EQ(w->tag(), 7) << kind;
    EXPECT_EQ(w->position(), Point(10, 20)) << kind;
    if (std::string(kind) != "Text") {
      EXPECT_EQ(w->contentSize(), Size(300, 40)) << kind;
    }
    EXPECT_EQ(w->anchor(), Point(0, 1)) << kind;
    EXPECT_FALSE(w->isVisible()) << kind;
    EXPECT_EQ(w->zOrder(), 3) << kind;
    EXPECT_EQ(w->scaleX(), 2) << kind;
    EXPECT_EQ(w->scaleY(), 0.5f) << kind;
    EXPECT_EQ(w->rotation(), 90) << kind;
    EXPECT_EQ(w->opacity(), 128) << kind;
    EXPECT_EQ(w->color(), engine::Color3(1, 2, 3)) << kind;
    EXPECT_FALSE(w->isEnabled()) << kind;
    EXPECT_FALSE(w->isBright()) << kind;
    EXPECT_TRUE(w->isTouchEnabled()) << kind;
  }
}

TEST_F(LayoutTest, KindFieldsAreRead) {
  ui::Widget* root = ui::LayoutReader::readText(R"({
    "type": "Panel", "name": "root", "size": [800, 600], "clipping": true,
    "backgroundImage": "bg.png", "backgroundColor": [10, 20, 30], "backgroundOpacity": 100,
    "children": [
      {"type": "Button", "name": "b", "textureType": "frame",
       "textures": {"normal": "n.png", "pressed": "p.png", "disabled": {"name": "d.png", "type": "file"}},
       "title": {"text": "Go", "font": "f.ttf", "fontSize": 30, "color": [1, 2, 3]},
       "zoomOnPress": true, "scale9": [1, 2, 3, 4]},
      {"type": "ImageView", "name": "i", "image": "pic.png"},
      {"type": "Text", "name": "t", "text": "hello", "fontSize": 20, "font": "a.ttf",
       "textColor": [5, 6, 7], "hAlign": "right", "vAlign": "bottom"},
      {"type": "Text", "name": "t2", "text": "x", "fontSize": 20, "size": [200, 50], "adaptSize": false},
      {"type": "TextAtlas", "name": "a", "text": "1234", "charMap": "digits.png",
       "itemSize": [20, 30], "startChar": "0"},
      {"type": "BitmapText", "name": "bm", "text": "ab", "fontFile": "f.fnt"},
      {"type": "TextField", "name": "tf", "placeholder": "name", "maxLength": 4,
       "text": "abcdef", "fontSize": 30},
      {"type": "CheckBox", "name": "c", "selected": true,
       "textures": {"background": "bg.png", "cross": "x.png"}},
      {"type": "Slider", "name": "s", "percent": 40, "textures": {"bar": "bar.png"}},
      {"type": "LoadingBar", "name": "l", "image": "lb.png", "percent": 150, "direction": "right"},
      {"type": "ScrollView", "name": "sv", "size": [100, 100], "innerSize": [100, 400],
       "direction": "vertical", "children": [{"type": "Button", "name": "inside"}]}
    ]})");
  ASSERT_NE(root, nullptr);
  auto* panel = static_cast<ui::Panel*>(root);
  EXPECT_TRUE(panel->isClippingEnabled());
  EXPECT_EQ(panel->backgroundImage().name, "bg.png");
  EXPECT_EQ(panel->backgroundColor(), engine::Color3(10, 20, 30));
  EXPECT_EQ(panel->backgroundOpacity(), 100);

  auto* b = ui::findWidgetAs<ui::Button>(root, "b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->normalImage(), engine::ImageSource("n.png", engine::ImageKind::Frame));
  EXPECT_EQ(b->disabledImage(), engine::ImageSource("d.png", engine::ImageKind::File));
  EXPECT_EQ(b->titleText(), "Go");
  EXPECT_EQ(b->titleFontName(), "f.ttf");
  EXPECT_EQ(b->titleFontSize(), 30);
  EXPECT_TRUE(b->isPressedZoomEnabled());
  EXPECT_TRUE(b->isScale9Enabled());
  EXPECT_EQ(b->contentSize(), engine::Texture::kPlaceholderSize);  // no size: the image's

  EXPECT_EQ(ui::findWidgetAs<ui::ImageView>(root, "i")->image().name, "pic.png");
  auto* t = ui::findWidgetAs<ui::Text>(root, "t");
  EXPECT_EQ(t->text(), "hello");
  EXPECT_EQ(t->contentSize(), Size(50, 25));  // 5 narrow characters of size 20
  EXPECT_EQ(t->textHorizontalAlignment(), engine::HAlign::Right);
  EXPECT_EQ(ui::findWidget(root, "t2")->contentSize(), Size(200, 50));
  auto* a = ui::findWidgetAs<ui::TextAtlas>(root, "a");
  EXPECT_EQ(a->contentSize(), Size(80, 30));
  EXPECT_EQ(a->charMapFile(), "digits.png");
  EXPECT_EQ(ui::findWidgetAs<ui::BitmapText>(root, "bm")->fontFile(), "f.fnt");
  auto* tf = ui::findWidgetAs<ui::TextField>(root, "tf");
  EXPECT_EQ(tf->text(), "abcd");
  EXPECT_TRUE(ui::findWidgetAs<ui::CheckBox>(root, "c")->isSelected());
  EXPECT_EQ(ui::findWidgetAs<ui::Slider>(root, "s")->percent(), 40);
  auto* lb = ui::findWidgetAs<ui::LoadingBar>(root, "l");
  EXPECT_EQ(lb->percent(), 100);
  EXPECT_EQ(lb->direction(), ui::LoadingBar::Direction::Right);
  auto* sv = ui::findWidgetAs<ui::ScrollView>(root, "sv");
  EXPECT_EQ(sv->innerContainerSize(), Size(100, 400));
  auto* inside = ui::findWidget(root, "inside");
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->parent(), sv->innerContainer());
}

TEST_F(LayoutTest, ListRowsAreClonedFromTheItemModel) {
  ui::Widget* root = ui::LayoutReader::readText(R"({
    "type": "ListView", "name": "list", "size": [400, 300], "itemMargin": 10,
    "itemModel": {"type": "Panel", "name": "row", "size": [400, 100],
                  "children": [{"type": "Text", "name": "row_text", "text": "?"},
                               {"type": "Button", "name": "row_btn", "tag": 5}]},
    "defaultItems": 3,
    "children": [{"type": "Panel", "name": "head", "size": [400, 50]}]
  })");
  auto* list = dynamic_cast<ui::ListView*>(root);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->itemCount(), 4u);
  EXPECT_EQ(list->item(0)->name(), "head");
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(list->item(i)->name(), "row");
    EXPECT_NE(ui::findWidgetAs<ui::Text>(list->item(i), "row_text"), nullptr);
    EXPECT_EQ(ui::findWidgetByTag(list->item(i), 5)->name(), "row_btn");
  }
  // Rows are separate copies.
  ui::findWidgetAs<ui::Text>(list->item(1), "row_text")->setText("first");
  EXPECT_EQ(ui::findWidgetAs<ui::Text>(list->item(2), "row_text")->text(), "?");
  // 50 + 3 x 100 + 3 margins of 10, the head at the top, shown from the top.
  EXPECT_EQ(list->innerContainerSize(), Size(400, 380));
  EXPECT_EQ(list->item(0)->position(), Point(0, 330));
  EXPECT_EQ(list->item(1)->position(), Point(0, 220));
  EXPECT_EQ(list->item(3)->position(), Point(0, 0));
  EXPECT_EQ(list->innerContainerPosition(), Point(0, -80));
}

}  // namespace
