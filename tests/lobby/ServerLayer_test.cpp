// The customer-service panel over the lobby: what it shows and hides, that it swallows
// every tap but its close button's, that the close goes to the owner's handler only, and
// the Cendral edition's place of the close button.
#include <gtest/gtest.h>

#include <string>

#include "lobby/ServerLayer.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Panel.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/Screen.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

namespace {

using engine::ui::TouchEvent;

class ServerLayerTest : public lobbytest::LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    LobbyRes::getInstance();
  }
  void TearDown() override {
    OrvexUtility::getInstance()->type = m_nEdition;
    LobbyFixture::TearDown();
  }
  LobbyScene* home() {
    LobbyScene* lobby = show(LobbyScene::kFreshLogon);
    clock.advance(LobbyScene::kFlipSeconds);
    return lobby;
  }
  // The lobby's service button, as the player presses it.
  ServerLayer* openPanel(LobbyScene* lobby) {
    engine::Retained<engine::ui::Button> button(engine::ui::Button::create());
    button->setTag(LobbyScene::TAG_SERVICE);
    lobby->OnBtnCallBack(button.get(), TouchEvent::Ended);
    clock.advance(ui::Dialog::kPopSeconds);
    return dynamic_cast<ServerLayer*>(lobby->getGameWidget());
  }
  int m_nEdition = OrvexUtility::getInstance()->type;
};

TEST_F(ServerLayerTest, ShowsThePictureAndTheCloseButtonAndHidesTheRest) {
  LobbyScene* lobby = home();
  ASSERT_NE(lobby, nullptr);
  ServerLayer* panel = openPanel(lobby);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(lobby->viewStack(), (std::vector<int>{1, 1, 2, LobbyScene::kViewService}));
  ui::ResMap& res = LobbyRes::getInstance();
  EXPECT_EQ(testsupport::imageOf(panel->widget("Image_2")), res["customerPic"]);
  auto* board = dynamic_cast<engine::ui::Panel*>(panel->widget("Panel_32"));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->backgroundImage().name, res["ServiceBg"]);
  for (const char* hidden : {"Image_1", "beginning", "btn_email", "btn_line", "btn_wechat", "btn_qq"}) {
    SCOPED_TRACE(hidden);
    ASSERT_NE(panel->widget(hidden), nullptr);
    EXPECT_FALSE(panel->widget(hidden)->isVisible());
  }
  EXPECT_EQ(testsupport::imageOf(panel->widget("Image_1")), res["service_popBoard"]);
  EXPECT_EQ(testsupport::imageOf(panel->widget("btn_qq")), res["iconQQ"]);
  ASSERT_NE(panel->closeButton(), nullptr);
  EXPECT_EQ(panel->closeButton()->tag(), ServerLayer::kCloseTag);
  EXPECT_TRUE(panel->closeButton()->isVisible());
  EXPECT_TRUE(engine::screen::picture(picturePath("service-panel.png")));
}

TEST_F(ServerLayerTest, ATapOutsideTheCloseReachesNothingAndTheCloseOnlyItsHandler) {
  LobbyScene* lobby = home();
  ASSERT_NE(lobby, nullptr);
  // A lobby button under the panel: the settings.
  engine::ui::Widget* settings = engine::ui::findWidget(lobby->mainLayout(), "Btn_System");
  ASSERT_NE(settings, nullptr);
  ServerLayer* panel = openPanel(lobby);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(testsupport::tap(settings));
  EXPECT_TRUE(testsupport::tapAt(engine::Point(5, 5)));
  clock.frame();
  EXPECT_EQ(lobby->viewStack(), (std::vector<int>{1, 1, 2, LobbyScene::kViewService}));
  EXPECT_EQ(lobby->getGameWidget(), panel);

  // The close goes to the handler the owner gave, nowhere else.
  int heard = 0, tag = -1;
  panel->SetBtnCallBack([&](engine::Object* sender, TouchEvent event) {
    if (event != TouchEvent::Ended) return;
    ++heard;
    tag = dynamic_cast<engine::Node*>(sender)->tag();
  });
  ASSERT_TRUE(testsupport::tap(panel->closeButton()));
  clock.frame();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(tag, ServerLayer::kCloseTag);
  EXPECT_EQ(lobby->viewStack(), (std::vector<int>{1, 1, 2, LobbyScene::kViewService}));

  // With the lobby's handler, tag 3 closes the view.
  panel->SetBtnCallBack(lobby, &LobbyScene::OnBtnCallBack);
  ASSERT_TRUE(testsupport::tap(panel->closeButton()));
  clock.frame();
  EXPECT_EQ(lobby->viewStack(), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(lobby->getGameWidget(), nullptr);
}

TEST_F(ServerLayerTest, TheCendralEditionMovesTheClose180LeftAnd100Down) {
  engine::Retained<ServerLayer> normal(ServerLayer::create(1.0f));
  ASSERT_NE(normal.get(), nullptr);
  OrvexUtility::getInstance()->type = OrvexUtility::kCendral;
  engine::Retained<ServerLayer> cendral(ServerLayer::create(1.0f));
  ASSERT_NE(cendral.get(), nullptr);
  const engine::Point a = normal->closeButton()->position();
  const engine::Point b = cendral->closeButton()->position();
  EXPECT_FLOAT_EQ(b.x, a.x - 180);
  EXPECT_FLOAT_EQ(b.y, a.y - 100);
}

}  // namespace
