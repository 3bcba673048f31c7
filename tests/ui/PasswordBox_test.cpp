// The room password box: its widgets and tags, the masked input, what the typed text
// becomes, its scale-in, and the touches it keeps from what lies beneath.
#include "ui/PasswordBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/UiFixture.h"

namespace {

using engine::ui::TouchEvent;

// Opens a password box of type 7 over a plain button and checks what it shows, what it hands out
// and which touches it keeps. SetUp waits until the scale-in is over, so the tests meet the box at
// full size. Releases on the box's buttons are gathered as tags in pressed, while a touch event
// that gets through to the lower button raises beneathEvents. Typed text goes into the box's own
// field and is read back through password() and copyPassword.
class PasswordBoxTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    scene = engine::Scene::create();
    runScene(scene);
    beneath = engine::ui::Button::create();
    beneath->setSize(engine::Size(200, 200));
    beneath->setPosition(engine::Point(100, 100));
    // Every event is counted, not only a release, so even a bare press that leaks through the box
    // shows up.
    beneath->setTouchHandler([this](engine::Object*, TouchEvent) { ++beneathEvents; });
    scene->addChild(beneath);
    box = PasswordBox::create(7);
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests may use
    // box without checking it.
    ASSERT_NE(box, nullptr);
    box->SetBenCallBack([this](engine::Object* sender, TouchEvent event) {
      if (event == TouchEvent::Ended) pressed.push_back(dynamic_cast<engine::Node*>(sender)->tag());
    });
    scene->addChild(box, 78);
    // The extra 0.05 seconds carry the clock past the end of the action, so scale and opacity can
    // be compared with their final values.
    clock.advance(PasswordBox::kScaleInSeconds + 0.05);
  }
  engine::Node* widget(const char* name) { return engine::ui::findWidget(box, name); }

  engine::Scene* scene = nullptr;
  engine::ui::Button* beneath = nullptr;
  int beneathEvents = 0;
  PasswordBox* box = nullptr;
  std::vector<int> pressed;
};

TEST_F(PasswordBoxTest, ItScalesInAndRoutesBothButtonsByTag) {
  EXPECT_EQ(box->type(), 7);
  EXPECT_FLOAT_EQ(box->scaleX(), 1.0f);
  EXPECT_EQ(box->opacity(), PasswordBox::kOpenedOpacity);
  box->SetTitle("Room 12");
  EXPECT_EQ(testsupport::textOf(widget("txt_boxtitle")), "Room 12");
  ASSERT_TRUE(testsupport::tap(widget("btn_cancel")));
  // The box is still open after the cancel tap: it only reports the tag and leaves closing to its
  // owner.
  ASSERT_TRUE(testsupport::tap(widget("btn_ok")));
  EXPECT_EQ(pressed, (std::vector<int>{PasswordBox::TAG_CANCEL, PasswordBox::TAG_OK}));
}

TEST_F(PasswordBoxTest, TheInputIsMaskedAndATapOnItStartsTheEntryAfresh) {
  engine::ui::TextField* input = box->input();
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(input->isPasswordEnabled());
  ASSERT_TRUE(engine::screen::type(input, "xy", false));
  EXPECT_EQ(box->password(), "xy");
  EXPECT_EQ(input->shownText(), "**");
  EXPECT_EQ(input->textColor(), engine::Color4(0, 0, 0, 255)) << "typed text shows black";
  EXPECT_EQ(engine::screen::dump().find("xy"), std::string::npos) << "the dump shows the mask only";
  engine::screen::backspace(input, 1);
  EXPECT_EQ(box->password(), "x") << "one character left, which the lobby refuses";

  input->detach();
  ASSERT_TRUE(testsupport::tap(input));
  EXPECT_EQ(box->password(), "");
  EXPECT_EQ(input->text(), "");
}

TEST_F(PasswordBoxTest, TheRoomGetsAtMostThirtyTwoUnitsEndedInsideTheBuffer) {
  struct Case {
    const char* what;
    std::string typed;
    std::u16string expected;
  };
  const Case cases[] = {
      {"a short one", "abcd", u"abcd"},
      {"one unit per character", "密碼12", u"密碼12"},
      {"cut at 32", std::string(40, 'k'), std::u16string(32, u'k')},
      {"cut at 32 characters, not bytes", [] {
         // The three bytes are one character, so the text has 40 characters in 120 bytes. A cut at
         // 32 bytes would fall inside the eleventh character, as 32 = 10 * 3 + 2.
         std::string text;
         for (int i = 0; i < 40; ++i) text += "\xE5\xAF\x86";
         return text;
       }(),
       std::u16string(32, u'密')},
  };
  engine::ui::TextField* input = box->input();
  // With the field's own limit off, all 40 characters reach copyPassword, and the cut at 32 is its
  // work.
  input->setMaxLengthEnabled(false);
  for (const Case& c : cases) {
    input->detach();
    ASSERT_TRUE(engine::screen::type(input, c.typed, false)) << c.what;
    TCHAR out[PasswordBox::kMaxPasswordUnits + 1];
    // The buffer starts without a zero, so the terminator found at out[units] must have been
    // written by copyPassword.
    for (TCHAR& unit : out) unit = 0x7777;
    const size_t units = box->copyPassword(out);
    EXPECT_EQ(units, c.expected.size()) << c.what;
    EXPECT_EQ(std::u16string(out), c.expected) << c.what;
    EXPECT_EQ(out[units], 0) << c.what;
  }
  input->detach();
  // Of the 41 characters the first 32 remain: 20 of a, the wide one and 11 of b.
  const std::string wide = std::string(20, 'a') + std::string("\xE5\xAF\x86", 3) + std::string(20, 'b');
  ASSERT_TRUE(engine::screen::type(input, wide, false));
  TCHAR out[PasswordBox::kMaxPasswordUnits + 1];
  ASSERT_EQ(box->copyPassword(out), 32u);
  EXPECT_EQ(std::u16string(out), std::u16string(20, u'a') + u"密" + std::u16string(11, u'b'));
}

TEST_F(PasswordBoxTest, TouchesOutsideTheBoxReachNothingBeneath) {
  // This is the lower button's own position, where a touch that got through would be counted.
  EXPECT_TRUE(testsupport::tapAt(engine::Point(100, 100)));
  EXPECT_EQ(beneathEvents, 0);
  EXPECT_TRUE(pressed.empty());
}

TEST_F(PasswordBoxTest, APictureOfTheBoxWithItsMaskedField) {
  box->SetTitle("Room password");
  ASSERT_TRUE(engine::screen::type(box->input(), "secret", false));
  // getenv gives null when the variable is not set, and a std::string must not be built from null,
  // so the test's temporary folder is used then.
  const char* folder = std::getenv("ZG_PICTURES");
  EXPECT_TRUE(engine::screen::picture((folder ? std::string(folder) : ::testing::TempDir()) + "/i24b-password-box-alone.png"));
}

}  // namespace
