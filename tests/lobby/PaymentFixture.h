#pragma once
// A logged-on lobby with the stand-in plaza, for the dialogs that pay through
// the Java side: the player's account set (with characters GBK carries),
// payment results as the Java side reports them, and a table entered on the
// stand-in room server.
#include <jni.h>

#include <chrono>
#include <cstring>
#include <mutex>

#include "app/AppLinks.h"
#include "app/GameCatalog.h"
#include "app/GameRoom.h"
#include "app/lib/GameCatalogRows.h"
#include "games/common/GameSink.h"
#include "kernel/GameServerItem.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/RoomFixture.h"
#include "tools/platform-sim/BodyBytes.h"
#include "tools/platform-sim/RoomRole.h"

extern "C" void
Java_org_zelmgame_android_ZelmGameSDK_onPayCallBack(JNIEnv *, jclass, jint);

namespace paytest {

using platform::jni::JavaValue;
using zg::sim::Bytes;

constexpr char kSdk[] = "org/zelmgame/android/ZelmGameSDK";
constexpr auto kQuiet = std::chrono::milliseconds(200);
constexpr auto kWait = std::chrono::seconds(10);

inline JavaValue BytesOf(const char *text) {
  return JavaValue::bytes(
      platform::jni::JavaBytes(text, text + std::strlen(text)));
}

inline uint32_t U32At(const Bytes &body, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4 && at + i < body.size(); ++i)
    value |= static_cast<uint32_t>(body[at + i]) << (8 * i);
  return value;
}

// The account as GBK: "ace" and two Chinese characters.
inline const JavaValue &AccountGbk() {
  static const JavaValue account =
      JavaValue::bytes({'a', 'c', 'e', 0xD6, 0xD0, 0xCE, 0xC4});
  return account;
}

class PaymentFixture : public lobbytest::LobbyFixture {
protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo(
        [](tagGlobalUserInfo &info) {
          const char16_t account[] = u"ace\u4E2D\u6587"; // GBK D6D0 CEC4
          for (size_t i = 0; account[i]; ++i)
            info.UserData.szAccounts[i] = account[i];
        });
    connectPlaza();
  }
  void TearDown() override {
    if (GameRoom *room = GameRoom::m_pGameRoom)
      if (IGameServerItem *client = room->GetGameServerItem())
        client->CloseGameRoom();
    GameCatalog::instance().Clear();
    LobbyFixture::TearDown();
  }

  // The paid (0) or failed result, as the Java side reports it, delivered.
  void payResult(int code) {
    Java_org_zelmgame_android_ZelmGameSDK_onPayCallBack(nullptr, nullptr, code);
    clock.frame();
    clock.frame();
  }
  // The next packet of that command whose u32 at `at` is `value`; others are
  // passed over.
  bool
  sentWith(zg::sim::SimServer &server, uint16_t main, uint16_t sub, size_t at,
           uint32_t value,
           std::chrono::milliseconds within =
               std::chrono::duration_cast<std::chrono::milliseconds>(kWait)) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (auto packet = server.expect(main, sub, deadline))
      if (U32At(packet->body, at) == value)
        return true;
    return false;
  }

  // A table of that kind: the one room entered on the stand-in room server, the
  // player seated and the engine's kernel serving; the lobby is not shown. Without
  // startClient the game scene is left to start the client, as it does once it shows.
  void sitAtTable(WORD kind, bool startClient = true) {
    GameCatalog::instance().Clear();
    FillGameCatalog(GameCatalog::instance());
    runScene(engine::Scene::create());
    clock.frame();
    ASSERT_EQ(LobbyScene::m_pLobbyScene.load(), nullptr);
    if (!GameRoom::m_pGameRoom)
      appLinks().createRoom();
    GameRoom *room = GameRoom::m_pGameRoom;
    ASSERT_NE(room, nullptr);
    zg::sim::InstallRoomRole(roomSim, roomScript);
    roomServer = testsupport::RoomServerRecord(11, roomSim.port(), kind);
    ASSERT_EQ(room->InitGameRoom(&roomServer, nullptr), 1);
    auto *client = dynamic_cast<GameServerItem *>(room->GetGameServerItem());
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(until([&] {
      return client->GetServiceStatus() == ServiceStatus_ServiceIng;
    }));
    ASSERT_EQ(room->PerformSitDownAction(0, 2, ""), 1);
    auto *engine = dynamic_cast<CGameSink *>(room->GetGameSink());
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(until([&] {
      std::lock_guard<std::recursive_mutex> guard(client->GetServiceLock());
      return engine->GetClientKernel() != nullptr;
    }));
    if (startClient) {
      ASSERT_TRUE(client->StartClientFinish());
    }
  }

  zg::sim::SimServer roomSim{zg::sim::Role::kRoom};
  zg::sim::RoomScript roomScript = zg::sim::DefaultRoomScript();
  tagGameServer roomServer{};
};

} // namespace paytest
