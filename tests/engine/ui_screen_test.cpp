// Reading and driving a dialog built from a layout file with the screen helpers, the way
// a dialog of the program is tested: open it, read it, type into it, tap it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ColorLayer.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/support/UiFixture.h"

using engine::Point;
namespace ui = engine::ui;

namespace {

// A small dialog in the program's own pattern: a transparent colour layer that loads its
// layout, finds its widgets by name, swallows touches, keeps the typed text from the
// field's events and hands both buttons to its owner, who tells them apart by tag.
class PasswordDialog : public engine::ColorLayer {
 public:
  static PasswordDialog* create() { return engine::createAndInit<PasswordDialog>(); }
  // Builds the dialog in order: base layer, layout, input field, then the touch and keyboard
  // switches. A missing layout makes init fail, while a missing field does not; the password then
  // just stays empty.
  bool init() override {
    if (!ColorLayer::initWithColor(engine::Color4(0, 0, 0, 0))) return false;
    root_ = ui::LayoutReader::readFile("PassWordBox_1/PassWordBox_1.Json");
    if (!root_) return false;
    addChild(root_);
    // The search goes below the root's direct children: in this layout the field sits inside
    // Image_input.
    input_ = ui::findWidgetAs<ui::TextField>(root_, "TextField_3");
    if (input_) input_->setEventHandler(this, &PasswordDialog::onField);
    // These switches work together with onTouchBegan and onKeyReleased below: one turns touches
    // on, the next keeps them from going further down, and the last lets the back key arrive.
    setTouchEnabled(true);
    setSwallowsTouches(true);
    setKeyboardEnabled(true);
    return true;
  }
  // Gives both buttons the same member function, which is why the receiver has to tell them apart
  // by tag. A name the layout lacks is skipped. Call it only after init has succeeded, because it
  // searches the loaded root, and keep the target alive while the buttons can fire.
  template <class T>
  void setButtonHandler(T* target, void (T::*member)(engine::Object*, ui::TouchEvent)) {
    for (const char* name : {"btn_cancel", "btn_ok"})
      if (auto* b = ui::findWidgetAs<ui::Button>(root_, name)) b->setTouchHandler(target, member);
  }
  // Claims a touch wherever it lands, inside the box or not. Together with swallowing, this keeps
  // lower nodes from hearing it.
  bool onTouchBegan(engine::Touch&) override { return true; }
  // Removal comes last because it may release the dialog; no member may be touched after it.
  void onKeyReleased(int key) override {
    if (key == engine::keys::kBack) removeFromParent();
  }
  const std::string& password() const { return password_; }

 private:
  // Gaining the keyboard empties both the stored password and the visible text, so each new visit
  // to the field starts over. Insertions and deletions copy the field's whole text, so the stored
  // value cannot drift from what is shown.
  void onField(engine::Object* sender, ui::TextFieldEvent e) {
    if (e == ui::TextFieldEvent::Attach && sender == input_) {
      password_.clear();
      input_->setText("");
    } else if (e == ui::TextFieldEvent::Insert || e == ui::TextFieldEvent::Delete) {
      password_ = input_->text();
    }
  }
  // Both widget pointers are plain references into the tree. The root is held as a child of the
  // dialog, so nothing here releases them.
  ui::Widget* root_ = nullptr;
  ui::TextField* input_ = nullptr;
  std::string password_;
};

// Plays the dialog's owner: it records the tag of each released button and takes the password when
// OK is pressed. The dialog pointer must be set before a button can fire and is not reset when the
// dialog closes.
struct Lobby {
  std::vector<int> released;
  std::string password;
  PasswordDialog* dialog = nullptr;
  // A tap sends several touch events; only the ending one counts, so one tap adds one entry. The
  // cast relies on the sender being a node, which holds because the handler is set only on
  // buttons. Tag 24 is OK and 23 is cancel.
  void onButton(engine::Object* sender, ui::TouchEvent e) {
    if (e != ui::TouchEvent::Ended) return;
    released.push_back(static_cast<engine::Node*>(sender)->tag());
    if (static_cast<engine::Node*>(sender)->tag() == 24) password = dialog->password();
  }
};

// Starts each test with an empty scene already running, since the screen helpers look only at the
// running scene.
class ScreenTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    scene = engine::Scene::create();
    runScene(scene);
  }
  engine::Scene* scene = nullptr;
};

TEST_F(ScreenTest, ADialogFromALayoutIsOpenedReadTypedIntoAndTapped) {
  Lobby lobby;
  lobby.dialog = PasswordDialog::create();
  ASSERT_NE(lobby.dialog, nullptr);
  lobby.dialog->setButtonHandler(&lobby, &Lobby::onButton);
  scene->addChild(lobby.dialog, 999);

  // Read it.
  auto* title = testsupport::findPath("Image_bg/txt_boxtitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(testsupport::textOf(title), std::optional<std::string>("Room password"));
  EXPECT_TRUE(testsupport::isShownOnScreen(title));
  EXPECT_EQ(testsupport::imageOf(testsupport::findPath("btn_ok")), "PassWordBox_1/btn_ok_normal.png");
  // The local and world positions differ by (510, 280), the box's lower left corner. Centred in a
  // 1920 by 1080 window, that makes the box 900 by 520.
  EXPECT_EQ(testsupport::localPosition(testsupport::findPath("btn_ok")), Point(650, 90));
  // The box is centred on the window; the button sits 650 in from its left edge.
  EXPECT_EQ(testsupport::worldPosition(testsupport::findPath("btn_ok")), Point(1160, 370));
  EXPECT_EQ(testsupport::zOrderOf(lobby.dialog), 999);

  // Type two characters, delete one, press OK.
  auto* field = testsupport::findPath("TextField_3");
  // The last argument says whether to finish with return. With false the field keeps the keyboard,
  // so the backspace that follows still reaches it and turns "ab" into "a".
  ASSERT_TRUE(testsupport::typeInto(field, "ab", false));
  testsupport::backspaceIn(field);
  ASSERT_TRUE(testsupport::tap(testsupport::findPath("btn_ok")));
  EXPECT_EQ(lobby.released, std::vector<int>{24});
  EXPECT_EQ(lobby.password, "a");

  // Tapping the field again starts over.
  testsupport::typeInto(field, "xyz", false);
  testsupport::tap(field);
  EXPECT_EQ(lobby.dialog->password(), "");
  EXPECT_EQ(testsupport::textOf(field), "");

  // Cancel by tag, then back closes it.
  testsupport::tap(testsupport::findPath("btn_cancel"));
  EXPECT_EQ(lobby.released, (std::vector<int>{24, 23}));
  // Back reaches onKeyReleased, which removes the dialog, so its button can no longer be found.
  testsupport::pressBack();
  EXPECT_EQ(testsupport::findPath("btn_ok"), nullptr);
}

TEST_F(ScreenTest, TouchesBeneathTheDialogReachNothing) {
  int heard = 0;
  auto* under = ui::Button::create("lobby_btn.png");
  // Fills the whole window, so each point tapped below lies over this button.
  under->setSize({1920, 1080});
  under->setPosition(960, 540);
  // Counts every kind of touch event, so even a touch that only began here would fail the test.
  under->setTouchHandler([&](engine::Object*, ui::TouchEvent) { ++heard; });
  scene->addChild(under);
  scene->addChild(PasswordDialog::create(), 999);
  // The first and last points lie outside the box, which spans 510 to 1410 across, and the middle
  // one lies inside it. The dialog has to stop all three.
  for (Point p : {Point(10, 10), Point(960, 540), Point(1900, 1070)}) testsupport::tapAt(p);
  EXPECT_EQ(heard, 0);
}

TEST_F(ScreenTest, ShownMeansVisibleUpTheChainAndOnTheRunningScene) {
  auto* holder = engine::Node::create();
  auto* label = engine::Label::createWithTtf("12", "f.ttf", 20);
  label->setName("clock");
  holder->addChild(label);
  scene->addChild(holder);
  EXPECT_TRUE(testsupport::isShownOnScreen(label));
  // Only the parent is hidden; the label's own flag stays on, so the check has to walk up the
  // chain.
  holder->setVisible(false);
  EXPECT_FALSE(testsupport::isShownOnScreen(label));
  holder->setVisible(true);
  auto* loose = engine::Label::createWithTtf("x", "f.ttf", 20);
  EXPECT_FALSE(testsupport::isShownOnScreen(loose));  // on no scene

  auto* next = engine::Scene::create();
  engine::Director::instance().pushScene(next);
  // Lets the scene change take effect before the label is checked again.
  clock.settle();
  EXPECT_FALSE(testsupport::isShownOnScreen(label));  // its scene is not the running one
  EXPECT_EQ(engine::screen::find("clock"), nullptr);
}

TEST_F(ScreenTest, FlagsActionsAndPaths) {
  auto* panel = ui::Panel::create();
  panel->setName("Panel_10");
  auto* exit = ui::Button::create("leave_normal");
  exit->setName("btn_exit");
  exit->setTag(1);
  panel->addChild(exit);
  scene->addChild(panel);
  // A path may start with a slash or at a name deeper in the tree, but one step that matches
  // nothing fails the whole path. A step written #1 matches by tag instead of name.
  EXPECT_EQ(engine::screen::find("Panel_10/btn_exit"), exit);
  EXPECT_EQ(engine::screen::find("/Panel_10/btn_exit"), exit);
  EXPECT_EQ(engine::screen::find("btn_exit"), exit);
  EXPECT_EQ(engine::screen::find("Panel_10/nothing"), nullptr);
  EXPECT_EQ(engine::screen::find("nothing/btn_exit"), nullptr);
  EXPECT_EQ(testsupport::findPath("Panel_10/#1"), exit);

  // Enabled and bright are separate flags, and switching them off on the button leaves its panel
  // enabled.
  exit->setEnabled(false);
  exit->setBright(false);
  EXPECT_FALSE(testsupport::isEnabledWidget(exit));
  EXPECT_FALSE(testsupport::isBrightWidget(exit));
  EXPECT_TRUE(testsupport::isEnabledWidget(panel));
  // Both actions run side by side. At 0.35 seconds the 0.3 second move has finished and the 0.4
  // second turn has not, so one is left and the button rests exactly on its target.
  exit->runAction(engine::act::rotateBy(0.4f, 360));
  exit->runAction(engine::act::moveTo(0.3f, {0, -147}));
  EXPECT_EQ(testsupport::runningActionsOf(exit), 2u);
  clock.advance(0.35);
  EXPECT_EQ(testsupport::runningActionsOf(exit), 1u);
  EXPECT_EQ(testsupport::localPosition(exit), Point(0, -147));
}

TEST_F(ScreenTest, HostScriptsTypeIntoWhateverHasTheKeyboard) {
  scene->addChild(PasswordDialog::create());
  EXPECT_FALSE(engine::screen::typeIntoKeyboardOwner("x", false));  // nobody has it yet
  ASSERT_TRUE(engine::screen::tapPath("Image_input/TextField_3"));
  // Return ends the typing and gives up the keyboard but keeps the text, so the next attempt finds
  // no owner and reports false.
  EXPECT_TRUE(engine::screen::typeIntoKeyboardOwner("pw", true));
  EXPECT_EQ(testsupport::textOf(testsupport::findPath("TextField_3")), "pw");
  EXPECT_FALSE(engine::screen::typeIntoKeyboardOwner("more", false));  // return let it go
  EXPECT_FALSE(engine::screen::tapPath("Image_input/nothing"));
}

TEST_F(ScreenTest, DumpCarriesWidgetFacts) {
  // The button is not bright and has no normal state to show, so the dump must pick its disabled
  // picture.
  auto* root = ui::LayoutReader::readText(R"({"type": "Panel", "name": "root", "size": [400, 300],
      "children": [{"type": "Button", "name": "btn_ok", "tag": 24, "position": [200, 50],
                    "size": [100, 40], "bright": false,
                    "textures": {"normal": "ok.png", "disabled": "ok_off.png"},
                    "title": {"text": "OK"}},
                   {"type": "Text", "name": "msg", "text": "Hello", "fontSize": 20,
                    "position": [200, 200]}]})");
  scene->addChild(root);
  // Two spaces of indent mark each level, and facts without a value, such as the panel's tag, are
  // left out. Five letters at font size 20 measure 50 by 25.
  EXPECT_EQ(testsupport::dumpScreen(),
            "Scene pos=(0,0) size=(1920,1080)\n"
            "  Panel name=\"root\" pos=(0,0) size=(400,300)\n"
            "    Button name=\"btn_ok\" tag=24 pos=(200,50) size=(100,40) anchor=(0.5,0.5) touch "
            "dim image=\"ok_off.png\" title=\"OK\"\n"
            "    Text name=\"msg\" pos=(200,200) size=(50,25) anchor=(0.5,0.5) text=\"Hello\"\n");
  EXPECT_EQ(engine::screen::dump(), testsupport::dumpScreen());
}

}  // namespace
