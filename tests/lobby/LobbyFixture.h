#pragma once
// A logged-on player's lobby for a test: the lobby root, the user block filled, the
// stand-in plaza on loopback when asked for, and helpers to show the lobby and read
// what it shows.
#include <chrono>
#include <cstdlib>
#include <string>

#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "lobby/LobbyScene.h"
#include "lobby/SignInLayer.h"
#include "platform/community/CommunitySdk.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/lobby/LogonFixture.h"
#include "tests/support/ScreenPicture.h"
#include "tools/platform-sim/PlazaRole.h"
#include "ui/PopupLayer.h"

namespace lobbytest {

constexpr DWORD kPlayerID = 10001;

class LobbyFixture : public LogonFixture {
 protected:
  void SetUp() override {
    LogonFixture::SetUp();
    startLobby();
    CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
    user->SetMachineID(u"MACHINE-1");
    user->ModifyUserInfo([](tagGlobalUserInfo& info) {
      info.UserData.dwUserID = kPlayerID;
      info.UserData.lUserScore = 1234567;
      info.UserData.wFaceID = 280;
      info.UserData.wDescribe24 = 1;
      const char16_t nick[] = u"Player One";
      for (size_t i = 0; nick[i]; ++i) info.UserData.szNickName[i] = nick[i];
      const char16_t digest[] = u"0123456789ABCDEF0123456789ABCDEF";
      for (size_t i = 0; digest[i]; ++i) info.UserData.szPassword[i] = digest[i];
    });
    SignInLayer::autoShow = false;
    LobbyScene::treasureOrderList.clear();
    community::calls().clear();
  }
  void TearDown() override {
    if (CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza) plaza->ReleaseSocket();
    LobbyScene::treasureOrderList.clear();
    LogonFixture::TearDown();
  }

  // The lobby scene of that kind, running.
  LobbyScene* show(WORD kind) {
    runScene(LobbyScene::createScene(kind, false));
    clock.frame();
    return LobbyScene::m_pLobbyScene.load();
  }

  // The plaza logged on to the stand-in server.
  void connectPlaza() {
    zg::sim::InstallPlazaRole(sim, script);
    CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza;
    ASSERT_NE(plaza, nullptr);
    ASSERT_TRUE(plaza->Connect("127.0.0.1", sim.port()));
    // The clock stands still meanwhile, so the lobby's one-second retries keep their time.
    ASSERT_TRUE(answered([plaza] { return plaza->GetMissionStatus() == PLAZA_STATUS_LOGON; }));
  }
  bool sent(uint16_t main, uint16_t sub) { return sim.expect(main, sub, std::chrono::seconds(10)).has_value(); }
  bool notSent(uint16_t main, uint16_t sub) {
    return !sim.expect(main, sub, std::chrono::milliseconds(200)).has_value();
  }

  // The open alert's text, or "" when none is open.
  static std::string alertText() {
    PopupLayer* box = PopupLayer::popLayer;
    engine::ui::Text* text = box ? box->getLabelContentText() : nullptr;
    return text ? text->text() : std::string();
  }
  static bool alertOpen() { return PopupLayer::popLayer != nullptr; }
  // Closes the open alert at once.
  void closeAlert() {
    if (PopupLayer* box = PopupLayer::popLayer) box->removeFromParent();
    clock.frame();
  }
  static std::string textOf(const engine::Node* root, const char* name) {
    auto* text = dynamic_cast<engine::ui::Text*>(engine::ui::findWidget(root, name));
    return text ? text->text() : std::string("<none>");
  }
  static std::string picturePath(const char* file) {
    const char* folder = std::getenv("ZG_PICTURES");
    return (folder ? std::string(folder) : ::testing::TempDir()) + "/" + file;
  }

  zg::sim::SimServer sim{zg::sim::Role::kPlaza};
  zg::sim::PlazaScript script = zg::sim::DefaultPlazaScript();
};

}  // namespace lobbytest
