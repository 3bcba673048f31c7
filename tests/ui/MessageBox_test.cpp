// The standard message boxes on the running scene, and the older builder that puts its
// box on a parent of the caller's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Screen.h"
#include "tests/ui/UiAssets.h"
#include "tests/support/ScreenPicture.h"
#include "ui/CommonRes.h"
#include "ui/MessageBox.h"
#include "ui/OrvexUtility.h"

namespace {

using engine::ui::Button;
using engine::ui::TouchEvent;

// Two different tags, so that the recorded tag tells which button was tapped.
constexpr int kOk = 11;
constexpr int kCancel = 12;

class MessageBoxTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ui::ResMap& common = CommonRes::getInstance();
    // The pictures are made at the paths the shared table gives, so that the boxes find them
    // there. The width of 900 comes back in the check of the text area, which is 100 narrower.
    background = assets.image(common["alertView"], 900, 540);
    for (const char* key : {"okNormal", "okPress", "cancelNormal", "cancelPress"})
      assets.image(common[key], 240, 90);
    scene = engine::Scene::create();
    runScene(scene);
  }

  // Checks that the handler hears only the end of a touch and stores the sender's tag, so one tap
  // must leave exactly one entry in tags.
  PopupLayer::Callback recorder() {
    return [this](engine::Object* sender, TouchEvent e) {
      ASSERT_EQ(e, TouchEvent::Ended);
      tags.push_back(static_cast<engine::Node*>(sender)->tag());
    };
  }

  // The buttons come with OK before cancel; at() throws for an index the box does not have.
  static Button* button(PopupLayer* box, std::size_t i) {
    return static_cast<Button*>(box->getMenuButton()->children().at(i));
  }

  OrvexUtility* utility() { return OrvexUtility::getInstance(); }

  uitest::UiAssets assets;
  std::string background;
  engine::Scene* scene = nullptr;
  std::vector<int> tags;
};

TEST_F(MessageBoxTest, OneButtonBox) {
  PopupLayer* box = utility()->MessageBox(background.c_str(), "Lost connection: %s%n",
                                          recorder(), kOk);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->parent(), scene);
  EXPECT_EQ(box->zOrder(), 999);
  // The path is written out, not taken from the table, so a change of the table's entry fails here
  // too.
  EXPECT_EQ(box->backgroundPath(), "Normal/Common/MessageBox/msgboxBG.png");

  ASSERT_EQ(box->getMenuButton()->childCount(), 1u);
  Button* ok = button(box, 0);
  EXPECT_EQ(ok->tag(), kOk);
  EXPECT_EQ(ok->normalImage().name, "Normal/Common/Button/msgbox_btn_ok_nor.png");
  EXPECT_EQ(ok->pressedImage().name, "Normal/Common/Button/msgbox_btn_ok_sel.png");
  // The button stands 180 below the window's centre at (960, 540).
  EXPECT_EQ(ok->position(), engine::Point(960, 540 - 180));

  ASSERT_NE(box->getLabelTitle(), nullptr);
  EXPECT_EQ(box->getLabelTitle()->text(), "");
  EXPECT_FLOAT_EQ(box->getLabelTitle()->fontSize(), 25);
  engine::ui::Text* content = box->getLabelContentText();
  ASSERT_NE(content, nullptr);
  // The text holds format marks with no arguments; used as a format string it would read values
  // that were not passed, so it has to reach the label as plain text.
  EXPECT_EQ(content->text(), "Lost connection: %s%n");  // shown as given
  EXPECT_FLOAT_EQ(content->fontSize(), 48);
  EXPECT_EQ(content->textAreaSize(), engine::Size(900 - 100, 250));

  clock.advance(0.5);
  testsupport::tap(ok);
  EXPECT_EQ(tags, std::vector<int>{kOk});
  // The box has left its parent by the time tap() returns; no frame is needed, and the pointer is
  // read before one runs.
  EXPECT_EQ(box->parent(), nullptr);
}

TEST_F(MessageBoxTest, TwoButtonBoxPutsOkLeftOfCancel) {
  PopupLayer* box = utility()->MessageBox(background.c_str(), "Leave the table?", recorder(),
                                          kOk, kCancel);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->zOrder(), 999);
  // The text is smaller here than in the box with one button, 36 against 48.
  EXPECT_FLOAT_EQ(box->getLabelContentText()->fontSize(), 36);
  ASSERT_EQ(box->getMenuButton()->childCount(), 2u);
  Button* ok = button(box, 0);
  Button* cancel = button(box, 1);
  EXPECT_EQ(ok->tag(), kOk);
  EXPECT_EQ(cancel->tag(), kCancel);
  EXPECT_EQ(cancel->normalImage().name, "Normal/Common/Button/msgbox_btn_cancle_nor.png");
  EXPECT_EQ(cancel->pressedImage().name, "Normal/Common/Button/msgbox_btn_cancle_sel.png");
  EXPECT_LT(ok->position().x, cancel->position().x);
  // The two buttons stand 120 to either side of the centre: 960 - 120 = 840 and 960 + 120 = 1080.
  EXPECT_EQ(ok->position(), engine::Point(840, 360));
  EXPECT_EQ(cancel->position(), engine::Point(1080, 360));

  clock.advance(0.5);
  testsupport::tap(cancel);
  EXPECT_EQ(tags, std::vector<int>{kCancel});
  EXPECT_EQ(box->parent(), nullptr);
}

TEST_F(MessageBoxTest, ALaterBoxStacksAboveAndTakesTheTap) {
  PopupLayer* first = utility()->MessageBox(background.c_str(), "first", recorder(), 1);
  PopupLayer* second = utility()->MessageBox(background.c_str(), "second", recorder(), 2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->zOrder(), 999);
  EXPECT_EQ(second->zOrder(), 999);
  // With equal z orders the order of adding decides, so the box added last is on top.
  EXPECT_EQ(scene->children().back(), second);
  clock.advance(0.5);

  // Both OK buttons sit on the same spot: the newer box hears the tap.
  testsupport::tap(button(second, 0));
  EXPECT_EQ(tags, std::vector<int>{2});
  EXPECT_EQ(first->parent(), scene);
  // With the second box gone, the same spot now belongs to the first.
  testsupport::tap(button(first, 0));
  EXPECT_EQ(tags, (std::vector<int>{2, 1}));
}

TEST_F(MessageBoxTest, WithoutCallbackItJustCloses) {
  // A null callback is allowed: the tap has nothing to call, but the box still closes itself.
  PopupLayer* box = utility()->MessageBox(background.c_str(), "Saved.", nullptr, kOk);
  ASSERT_NE(box, nullptr);
  clock.advance(0.5);
  testsupport::tap(button(box, 0));
  EXPECT_EQ(box->parent(), nullptr);
  EXPECT_TRUE(tags.empty());
}

TEST_F(MessageBoxTest, NoRunningSceneShowsNothing) {
  // The reset leaves no running scene, and that is where the box would be put.
  director().reset();
  EXPECT_EQ(utility()->MessageBox(background.c_str(), "nowhere", recorder(), kOk), nullptr);
  EXPECT_EQ(utility()->MessageBox(background.c_str(), "nowhere", recorder(), kOk, kCancel),
            nullptr);
  // A frame is run so that a box left waiting for the next one would show up.
  clock.frame();
  EXPECT_EQ(PopupLayer::popLayer, nullptr);
}

TEST_F(MessageBoxTest, TheOlderBuilderPutsAnOkBoxOnTheGivenParentAtNinetyEight) {
  engine::Node* parent = engine::Node::create();
  scene->addChild(parent, 5);
  PopupLayer* box = CMessageBox::getInstance()->PopMsg(parent, "Notice", "Seat taken: %d", recorder(), kOk);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->parent(), parent);
  // The order counts within the given parent, whose own order in the scene is 5.
  EXPECT_EQ(box->zOrder(), 98);
  EXPECT_EQ(box->backgroundPath(), CommonRes::getInstance()["alertView"]);
  EXPECT_EQ(box->getLabelTitle()->text(), "Notice");
  EXPECT_FLOAT_EQ(box->getLabelTitle()->fontSize(), 25);
  EXPECT_EQ(box->getLabelContentText()->text(), "Seat taken: %d");
  EXPECT_FLOAT_EQ(box->getLabelContentText()->fontSize(), 48);
  ASSERT_EQ(box->getMenuButton()->childCount(), 1u);
  EXPECT_EQ(button(box, 0)->tag(), kOk);
  EXPECT_EQ(button(box, 0)->normalImage().name, CommonRes::getInstance()["okNormal"]);

  clock.advance(0.5);
  testsupport::tap(button(box, 0));
  EXPECT_EQ(tags, std::vector<int>{kOk});
  EXPECT_EQ(box->parent(), nullptr);
}

TEST_F(MessageBoxTest, TheOlderBuilderWithCancelUsesNinetyNine) {
  engine::Node* parent = engine::Node::create();
  scene->addChild(parent);
  PopupLayer* box =
      CMessageBox::getInstance()->PopMsg(parent, "Leave", "Leave the table?", recorder(), kOk, kCancel);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->parent(), parent);
  EXPECT_EQ(box->zOrder(), 99);
  // Here both forms use 48, unlike the boxes on the running scene, where the second button brings
  // 36.
  EXPECT_FLOAT_EQ(box->getLabelContentText()->fontSize(), 48);
  ASSERT_EQ(box->getMenuButton()->childCount(), 2u);
  EXPECT_EQ(button(box, 0)->tag(), kOk);
  EXPECT_EQ(button(box, 1)->tag(), kCancel);
  EXPECT_EQ(button(box, 1)->normalImage().name, CommonRes::getInstance()["cancelNormal"]);
  EXPECT_EQ(button(box, 1)->pressedImage().name, CommonRes::getInstance()["cancelPress"]);
  clock.advance(0.5);
  EXPECT_TRUE(engine::screen::picture("/tmp/i31-older-message-box.png"));
  testsupport::tap(button(box, 1));
  EXPECT_EQ(tags, std::vector<int>{kCancel});
  EXPECT_EQ(box->parent(), nullptr);

  // Without a parent neither form builds a box; it does not fall back to the running scene, which
  // exists here.
  EXPECT_EQ(CMessageBox::getInstance()->PopMsg(nullptr, "", "nowhere", recorder(), kOk), nullptr);
  EXPECT_EQ(CMessageBox::getInstance()->PopMsg(nullptr, "", "nowhere", recorder(), kOk, kCancel), nullptr);
}

}  // namespace
