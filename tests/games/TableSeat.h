#pragma once
// A player taking a seat over loopback, as the lobby does it: the stand-in room server
// with its role, the real room sink entering the room and sitting at table 0, chair 2.
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>

#include "app/GameCatalog.h"
#include "app/GameRoom.h"
#include "games/common/GameSink.h"
#include "kernel/GamePlaza.h"
#include "kernel/GameServerItem.h"
#include "kernel/MissionPlaza.h"
#include "platform/engine/Director.h"
#include "tests/support/ManualClock.h"
#include "tests/support/Wait.h"
#include "tools/platform-sim/RoomRole.h"

namespace gamestest {

// Makes room (the test deletes it), enters a room of the kind on roomSim and sits down;
// for a kind the catalog lists, returns once the engine has its kernel, as the lobby
// waits before it makes the game scene. A test that installed a role of its own on
// roomSim passes installRoomRole false.
inline void SitAtTable(zg::sim::SimServer& roomSim, const zg::sim::RoomScript& script, WORD kind,
                       tagGameServer& server, GameRoom*& room, testsupport::ManualClock& clock,
                       bool installRoomRole = true) {
  if (installRoomRole) zg::sim::InstallRoomRole(roomSim, script);
  server = tagGameServer{};
  server.wKindID = kind;
  server.wServerID = 11;
  server.wServerPort = roomSim.port();
  const char16_t address[] = u"127.0.0.1";
  std::memcpy(server.szServerAddr, address, sizeof address);
  room = new GameRoom();
  ASSERT_EQ(room->InitGameRoom(&server, nullptr), 1);
  ASSERT_TRUE(testsupport::waitUntil(
      [&] { return room->GetGameServerItem()->GetServiceStatus() == ServiceStatus_ServiceIng; },
      [&] { clock.frame(); }));
  ASSERT_EQ(room->PerformSitDownAction(0, 2, ""), 1);
  if (!GameCatalog::instance().Find(kind)) return;
  ASSERT_TRUE(testsupport::waitUntil(
      [&] {
        // The socket thread binds the kernel under the room's lock.
        auto* client = dynamic_cast<GameServerItem*>(room->GetGameServerItem());
        if (!client) return false;
        std::lock_guard<std::recursive_mutex> guard(client->GetServiceLock());
        auto* sink = dynamic_cast<CGameSink*>(room->GetGameSink());
        return sink && sink->GetClientKernel() != nullptr;
      },
      [&] { clock.frame(); }));
}

// Ends the visit: the scenes first (their views hold the room's engine), then the plaza's
// socket, the room and the plaza.
inline void EndVisit(GameRoom*& room, IGamePlaza*& plaza) {
  engine::Director::instance().reset();
  if (CMissionPlaza::m_pMissionPlaza) CMissionPlaza::m_pMissionPlaza->ReleaseSocket();
  delete room;
  room = nullptr;
  if (plaza) plaza->Release();
  plaza = nullptr;
}

}  // namespace gamestest
