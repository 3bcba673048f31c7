/*
 * Overlays a five-chair count, status and scene on the script's room, installs the room role from
 * it, then adds one bet handler on top. The handler keeps a copy of the limit, so it needs nothing
 * from the script later.
 */
#include "tools/platform-sim/BlackJackTable.h"

namespace zg::sim {

RoomScript BlackJackRoom(const BlackJackTableScript& table) {
  RoomScript room = table.room;
  room.chairCount = 5;
  room.gameStatus = table.status;
  room.scene = table.scene;
  return room;
}

void InstallBlackJackTable(SimServer& server, const BlackJackTableScript& table) {
  InstallRoomRole(server, BlackJackRoom(table));
  const int64_t refuseAbove = table.refuseAbove;
  server.on(200, blackjack::kC_AddGold, [refuseAbove](Session& session, const Packet& request) {
    const auto add = blackjack::ParseRequest(blackjack::kC_AddGold, request.body);
    if (!add) return;
    // With a limit of 5000, a total of 5000 is echoed and 5001 refused; a negative limit refuses
    // nothing.
    if (refuseAbove >= 0 && add->total > refuseAbove) {
      session.send(200, blackjack::kAddGoldFail, blackjack::BuildAddGoldFail());
      return;
    }
    session.send(200, blackjack::kAddGold, blackjack::Build(blackjack::AddGold{add->chair, add->total}));
  });
}

}  // namespace zg::sim
