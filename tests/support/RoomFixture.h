#pragma once
// One room visit over loopback: the stand-in room server with its role installed, the
// real room object with a recording room sink, table frame and engine, and the plaza
// pieces it reads (the logged-on user, the game lists, a timer engine the test ticks).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "kernel/GameListData.h"
#include "kernel/GamePlaza.h"
#include "kernel/GameServerItem.h"
#include "kernel/GlobalUserInfo.h"
#include "net/TimerEngine.h"
#include "tests/support/ManualTickSource.h"
#include "tests/support/RecordingGameEngine.h"
#include "tests/support/RecordingRoomSink.h"
#include "tests/support/RecordingTableFrame.h"
#include "tests/support/ScopedJavaHost.h"
#include "tools/platform-sim/RoomRole.h"

namespace testsupport {

constexpr DWORD kLogonUserID = 10001;
constexpr std::chrono::seconds kRoomWait{10};

inline tagGameServer RoomServerRecord(WORD serverId, WORD port, WORD kindId = 208) {
  tagGameServer server{};
  server.wKindID = kindId;
  server.wServerID = serverId;
  server.wServerPort = port;
  const char16_t address[] = u"127.0.0.1";
  for (size_t i = 0; address[i]; ++i) server.szServerAddr[i] = address[i];
  const char16_t name[] = u"Room";
  for (size_t i = 0; name[i]; ++i) server.szServerName[i] = name[i];
  return server;
}

// The plaza root with a logged-on user (id, password digest, machine id), which the
// room client reads when it logs on; the caller releases it. Null when it cannot be made.
inline IGamePlaza* CreateLoggedOnPlaza(DWORD userId = kLogonUserID) {
  auto* plaza = static_cast<IGamePlaza*>(CreateGamePlaza(IID_IGamePlaza, VER_KERNEL_INTERFACE));
  if (!plaza) return nullptr;
  CGlobalUserInfo::m_pGlobalUserInfo->SetMachineID(u"MACHINE-1");
  CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([userId](tagGlobalUserInfo& info) {
    info.UserData.dwUserID = userId;
    const char16_t digest[] = u"0123456789ABCDEF0123456789ABCDEF";
    for (size_t i = 0; digest[i]; ++i) info.UserData.szPassword[i] = digest[i];
  });
  return plaza;
}

class RoomFixture : public ::testing::Test {
 protected:
  RoomFixture()
      : ticks(std::make_shared<ManualTickSource>()),
        timers(new CTimerEngine(ticks)),
        script(zg::sim::DefaultRoomScript()) {
    CGamePlaza::m_pITimerEngine = timers;
    user.ModifyUserInfo([](tagGlobalUserInfo& u) {
      u.UserData.dwUserID = kLogonUserID;
      const char16_t digest[] = u"0123456789ABCDEF0123456789ABCDEF";
      for (size_t i = 0; digest[i]; ++i) u.UserData.szPassword[i] = digest[i];
    });
    user.SetMachineID(u"MACHINE-1");
    server = RoomServerRecord(11, sim.port());
    lists.InsertGameServer(&server);
    room = std::make_unique<GameServerItem>();
  }
  ~RoomFixture() override {
    room.reset();
    CGamePlaza::m_pITimerEngine = nullptr;
    timers->Release();
  }

  // Installs the role, enters the room and returns once it is serving.
  void Enter() {
    zg::sim::InstallRoomRole(sim, script);
    room->SetClientKernelSink(&engine);
    const size_t before = sink.log.Count("OnGameLogonFinish");
    ASSERT_TRUE(room->InitGameRoom(&server, &frame, &sink, nullptr));
    ASSERT_TRUE(sink.log.WaitFor("OnGameLogonFinish", before + 1));
  }
  // Enters, sits at (table, chair) and starts the game as the game scene does.
  void EnterAndPlay(WORD table = 0, WORD chair = 2) {
    Enter();
    ASSERT_TRUE(room->PerformSitDownAction(table, chair, ""));
    ASSERT_TRUE(engine.log.WaitFor("OnInitClientKernel"));
    ASSERT_TRUE(room->StartClientFinish());
    ASSERT_TRUE(engine.log.WaitFor("OnEventSceneMessage"));
  }
  // Enters, hands the room the game's own engine, sits at (table, chair) and starts it;
  // once it returns the engine's kernel is bound and serving.
  void PlayWith(IClientKernelSink& game, WORD table = 0, WORD chair = 2) {
    Enter();
    room->SetClientKernelSink(&game);
    ASSERT_TRUE(room->PerformSitDownAction(table, chair, ""));
    ASSERT_TRUE(sink.log.WaitFor("OnStartGameClient"));
    // Under the room lock: once it returns, the kernel is bound and serving.
    ASSERT_TRUE(room->StartClientFinish());
  }
  IClientKernel* kernel() { return engine.kernel; }
  // The status once the socket thread is done with what it holds.
  BYTE Status() { return room->GetServiceStatus(); }

  testsupport::ScopedJavaHost java;
  CGlobalUserInfo user;
  GameListData lists;
  std::shared_ptr<ManualTickSource> ticks;
  CTimerEngine* timers;
  zg::sim::SimServer sim{zg::sim::Role::kRoom};
  zg::sim::RoomScript script;
  tagGameServer server;
  RecordingRoomSink sink;
  RecordingTableFrame frame;
  RecordingGameEngine engine;
  std::unique_ptr<GameServerItem> room;
};

}  // namespace testsupport
