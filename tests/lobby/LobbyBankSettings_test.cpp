// The bank and the settings panel over the lobby and the plaza role: the lobby routes the
// plaza's answers to the open dialog, which shows them, and the lobby's alert shows the
// server's text.
#include <gtest/gtest.h>

#include <string>

#include "lobby/GiveLayer.h"
#include "lobby/LobbyScene.h"
#include "lobby/SpreaderLayer.h"
#include "lobby/SystemLayer.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/Screen.h"

namespace {

using testsupport::tap;
using testsupport::typeInto;

// The real lobby runs over the plaza role here, so a request goes out from a dialog and its answer
// comes back through the lobby's own routing. SetUp leaves a connected lobby with no alert open,
// and each test then opens one sub-view with open().
class LobbyBankSettingsTest : public lobbytest::LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    // Shows a language key in brackets instead of its text, so a test can tell which text was
    // chosen: LogoutPrompt appears as "<LogoutPrompt>".
    zg::appContext().languageText = [](const std::string& key) { return "<" + key + ">"; };
    testsupport::useWidgetTextReaders();
    lobby = show(LobbyScene::kFreshLogon);
    ASSERT_NE(lobby, nullptr);
    // Lets the lobby's entry animation finish before anything is tapped.
    clock.advance(LobbyScene::kFlipSeconds);
    connectPlaza();
    clock.frame();
    // awaitAlert returns as soon as any alert is open, so one left over from connecting would be
    // taken for the answer to a test's request.
    closeAlert();
  }
  // Opens the view: its dialog, the lobby's sub-view.
  template <class T>
  T* open(int view) {
    // Goes through the lobby rather than creating the dialog directly, because the lobby only
    // routes answers to the sub-view it knows. The cast gives null, and a failure, if the view
    // number opens another type.
    lobby->ShowNewView(view);
    auto* dialog = dynamic_cast<T*>(lobby->getGameWidget());
    EXPECT_NE(dialog, nullptr) << "view " << view;
    clock.advance(ui::Dialog::kPopSeconds);
    return dialog;
  }
  // Runs frames until the lobby's alert shows a text.
  std::string awaitAlert() {
    // The answer arrives over the connection at no fixed time, and it takes a frame for the lobby
    // to handle it, hence the loop.
    until([this] {
      clock.frame();
      return alertOpen();
    });
    return alertText();
  }
  static std::string shown(const engine::Node* dialog, const char* name) {
    return testsupport::textOf(engine::ui::findWidget(dialog, name)).value_or("(none)");
  }
  LobbyScene* lobby = nullptr;
};

TEST_F(LobbyBankSettingsTest, ASaveShowsTheNewCoinsAndTheServersText) {
  GiveLayer* bank = open<GiveLayer>(LobbyScene::kViewBank);
  bank->updateView();
  EXPECT_EQ(shown(bank, "MoneyText"), "1,234,567");
  ASSERT_TRUE(typeInto(bank->editBox(GiveLayer::kSaveAmount), "98500", true));
  ASSERT_TRUE(tap(bank->widget("SaveMoneyButton")));
  EXPECT_EQ(awaitAlert(), "saved");
  // The new amounts come from the server's answer. Subtracting on the client would have shown
  // 1,234,567 - 98,500 = 1,136,067 instead of 1,500.
  EXPECT_EQ(shown(bank, "MoneyText"), "1,500");
  EXPECT_EQ(shown(bank, "MoneyBoxText"), "103,500");
  EXPECT_EQ(bank->editBox(GiveLayer::kSaveAmount)->text(), "") << "refreshed";
}

TEST_F(LobbyBankSettingsTest, ARefusedSaveShowsTheTextAndLeavesTheDialog) {
  GiveLayer* bank = open<GiveLayer>(LobbyScene::kViewBank);
  bank->updateView();
  // The client believes in more coins than the server's book holds: the role refuses.
  CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo(
      [](tagGlobalUserInfo& info) { info.UserData.lUserScore = 1000000; });
  ASSERT_TRUE(typeInto(bank->editBox(GiveLayer::kSaveAmount), "500000", true));
  ASSERT_TRUE(tap(bank->widget("SaveMoneyButton")));
  EXPECT_EQ(awaitAlert(), "not enough coins");
  EXPECT_EQ(bank->editBox(GiveLayer::kSaveAmount)->text(), "500000") << "no refresh on a refusal";
}

TEST_F(LobbyBankSettingsTest, TheBankAnswersReachTheBankOnlyWhereTheLobbySendsThem) {
  GiveLayer* bank = open<GiveLayer>(LobbyScene::kViewBank);
  // The "7" is a marker: a refresh empties the box, so its absence shows that the notice reached
  // the dialog.
  auto dirty = [&] { bank->editBox(GiveLayer::kSaveAmount)->setText("7"); };
  auto refreshed = [&] { return bank->editBox(GiveLayer::kSaveAmount)->text().empty(); };
  CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([](tagGlobalUserInfo& info) {
    info.UserData.lUserScore = 2500;
    info.UserData.lUserInsure = 1234;
  });
  // Type 0 in view 16.
  dirty();
  // The notice has no payload. The dialog takes the amounts from the user block changed above.
  notice::post(notice::kLobbyMission, notice::LobbyMission::kInsureInfo, 1, nullptr, 0);
  clock.frame();
  EXPECT_TRUE(refreshed());
  EXPECT_EQ(shown(bank, "MoneyText"), "2,500");
  EXPECT_EQ(shown(bank, "MoneyBoxText"), "1,234");
  // Type 3: by the dialog's name, then the text.
  dirty();
  const std::string changed = "password changed";
  // The payload here is the server's text, passed with its length and without the closing zero.
  // The lobby has to do two things with it: refresh the dialog and show the text.
  notice::post(notice::kLobbyMission, notice::LobbyMission::kInsurePassword, 1, changed.c_str(),
               static_cast<unsigned>(changed.size()));
  EXPECT_EQ(awaitAlert(), changed);
  EXPECT_TRUE(refreshed());
}

TEST_F(LobbyBankSettingsTest, TheGrantedReferrerAwardRemovesTheBoxAndShowsTheId) {
  SystemLayer* panel = open<SystemLayer>(LobbyScene::kViewSettings);
  panel->widget("btn_Spreader")->setVisible(true);
  ASSERT_TRUE(tap(panel->widget("btn_Spreader")));
  ASSERT_NE(panel->spreader(), nullptr);
  clock.advance(0.5f);
  // The server grants referrer 12 and an award of 3000 the log-on announced.
  CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([](tagGlobalUserInfo& info) { info.UserData.lDescribe31 = 3000; });
  // The reply holds two little-endian 32-bit numbers, 0 and then the referrer 12. It must be in
  // place before the confirm button sends the request.
  sim.on(3, 508, zg::sim::Reply(3, 116, {0, 0, 0, 0, 12, 0, 0, 0}));
  ASSERT_TRUE(typeInto(panel->spreader()->idBox(), "0000000012", true));
  ASSERT_TRUE(tap(testsupport::findPath(panel->spreader(), "btn_confirm")));
  // The 3000 is not in the reply: it comes from the user block set above, between two language
  // keys.
  EXPECT_EQ(awaitAlert(), "<spreader_6>3000<chip>");
  clock.frame();
  // The panel must also forget the box once it is removed, since this accessor would otherwise
  // hand out a dead pointer.
  EXPECT_EQ(panel->spreader(), nullptr) << "the box went";
  EXPECT_FALSE(panel->widget("btn_Spreader")->isVisible());
  EXPECT_TRUE(panel->widget("txt_Spreader")->isVisible());
  EXPECT_EQ(shown(panel, "txt_Spreader"), "12");
}

TEST_F(LobbyBankSettingsTest, TheLogOutButtonAsksTheLobby) {
  SystemLayer* panel = open<SystemLayer>(LobbyScene::kViewSettings);
  ASSERT_TRUE(tap(panel->widget("btn_logout")));
  // The tap only raises the question and logs nobody out. The test runs no frame of its own in
  // between, so the prompt has to be there straight away.
  EXPECT_EQ(alertText(), "<LogoutPrompt>");
}

}  // namespace
