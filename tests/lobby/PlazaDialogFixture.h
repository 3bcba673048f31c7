#pragma once
// The lobby's dialogs over a real plaza connection: the lobby root logged on to the
// stand-in plaza role on loopback, a running scene to put a dialog on, language texts
// shown as "<key>", and what the client sent read back from the server's side.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LanguageTexts.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "tests/app/GameLobbyFixture.h"
#include "tests/support/Screen.h"
#include "tests/support/ScreenPicture.h"
#include "tools/platform-sim/PlazaRole.h"
#include "ui/PopupLayer.h"

namespace lobbytest {

class PlazaDialogTest : public GameLobbyTest {
 protected:
  static constexpr DWORD kUserID = 10001;
  static constexpr DWORD kGameID = 880001;

  void SetUp() override {
    GameLobbyTest::SetUp();
    zg::sim::InstallPlazaRole(sim, script, bank);
    MakeLobby();
    zg::appContext().languageText = [](const std::string& key) { return "<" + key + ">"; };
    CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
    user->SetMachineID(u"MACHINE-1");
    user->ModifyUserInfo([](tagGlobalUserInfo& info) {
      info.UserData.dwUserID = kUserID;
      info.UserData.dwGameID = kGameID;
      std::memcpy(info.UserData.szAccounts, u"player", sizeof(u"player"));
      std::memcpy(info.UserData.szNickName, u"Nick", sizeof(u"Nick"));
      std::memcpy(info.UserData.szPassword, u"0123456789ABCDEF0123456789ABCDEF", 66);
    });
    user->SetLogonServer("127.0.0.1", sim.port());
    testsupport::useWidgetTextReaders();
    scene = engine::Scene::create();
    runScene(scene);
  }

  CMissionPlaza& plaza() { return *CMissionPlaza::m_pMissionPlaza; }

  // The root's reconnect timer connects the stored server, which logs the user on.
  void Logon() {
    ASSERT_TRUE(lobby->OnTimer(CGameLobby::kReconnectTimer, 0));
    ASSERT_TRUE(record.waitUntil(
        [&] { return sim.sessionCount() == 1 && plaza().GetMissionStatus() == PLAZA_STATUS_LOGON; }));
    TakeItems();
  }
  // Changes the user block as a log-on answer would have.
  template <class Fn>
  void SetUser(Fn&& fn) {
    CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo(std::forward<Fn>(fn));
  }
  void SetCoins(SCORE carried, SCORE inBank) {
    SetUser([&](tagGlobalUserInfo& info) {
      info.UserData.lUserScore = carried;
      info.UserData.lUserInsure = inBank;
    });
  }

  // The next (main, sub) the client sent.
  std::optional<zg::sim::Packet> Sent(uint16_t main, uint16_t sub) { return sim.expect(main, sub, kWait); }
  // Whether nothing of (main, sub) went out before now: a bank query sent behind it
  // arrives first on the one connection.
  bool NothingSent(uint16_t main, uint16_t sub) {
    if (!plaza().QueryInsureInfo() || !sim.expect(3, 404, kWait)) return false;
    return !sim.expect(main, sub, std::chrono::milliseconds(0)).has_value();
  }

  // The texts of the normal edition's language file, for pictures a person reads.
  void UseLanguageFile() {
    texts = std::make_shared<LanguageTexts>();
    texts->load(1);
    zg::appContext().languageText = [texts = texts](const std::string& key) {
      return texts->general(key.c_str())->text();
    };
  }
  // Keeps a picture of the running scene in $ZG_PICTURES (else the test's temporary folder).
  static void Picture(const std::string& name) {
    const char* folder = std::getenv("ZG_PICTURES");
    const std::string path = (folder ? std::string(folder) : ::testing::TempDir()) + "/" + name;
    EXPECT_TRUE(engine::screen::picture(path)) << path;
  }

  // Takes every message box off the scene (as its OK would).
  void DismissAlerts() {
    std::vector<engine::Node*> boxes;
    for (engine::Node* child : scene->children())
      if (dynamic_cast<PopupLayer*>(child)) boxes.push_back(child);
    for (engine::Node* box : boxes) box->removeFromParent();
  }
  // Whether a box on the screen shows this text.
  static bool Shows(const std::string& text) { return testsupport::dumpScreen().find(text) != std::string::npos; }

  static constexpr auto kWait = std::chrono::seconds(10);
  zg::sim::SimServer sim{zg::sim::Role::kPlaza};
  zg::sim::PlazaScript script = zg::sim::DefaultPlazaScript();
  std::shared_ptr<zg::sim::PlazaBank> bank = std::make_shared<zg::sim::PlazaBank>();
  engine::Scene* scene = nullptr;
  std::shared_ptr<LanguageTexts> texts;
};

// Little-endian readers of a request body.
inline uint32_t U32At(const zg::sim::Bytes& body, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | body.at(at + i);
  return v;
}
inline int64_t I64At(const zg::sim::Bytes& body, size_t at) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | body.at(at + i);
  return static_cast<int64_t>(v);
}
// A fixed UTF-16 field as ASCII (stops at the first zero unit).
inline std::string AsciiAt(const zg::sim::Bytes& body, size_t at, size_t units) {
  std::string out;
  for (size_t i = 0; i < units; ++i) {
    const uint16_t unit = static_cast<uint16_t>(body.at(at + 2 * i) | body.at(at + 2 * i + 1) << 8);
    if (unit == 0) break;
    out.push_back(static_cast<char>(unit));
  }
  return out;
}

}  // namespace lobbytest
