#pragma once
// A scripted BlackJack table on the stand-in room server: the room role with the table's
// scene as the game option's answer, and the table's answer to a bet confirm (200/1): the
// chair's round total echoed to everyone (200/102), or 200/101 when the script refuses
// it. What else the round does (cards, the end) the test sends itself.
//
//   zg::sim::BlackJackTableScript table;
//   table.room.users = {...};
//   table.scene = blackjack::Build(blackjack::StatusFree{1000, 10, {...}});
//   zg::sim::InstallBlackJackTable(sim, table);
//   sim.send(200, blackjack::kGameStart, blackjack::Build(blackjack::GameStart{...}));
#include <cstdint>

#include "tools/platform-sim/BlackJackRecords.h"
#include "tools/platform-sim/RoomRole.h"

namespace zg::sim {

struct BlackJackTableScript {
  RoomScript room = DefaultRoomScript();
  uint8_t status = blackjack::kStatusFree;
  Bytes scene = blackjack::Build(blackjack::StatusFree{});
  // A confirmed total above this is refused with 200/101 (-1: every total is taken).
  int64_t refuseAbove = -1;
};

// Five chairs a table, the game status and scene of the script.
RoomScript BlackJackRoom(const BlackJackTableScript& table);
void InstallBlackJackTable(SimServer& server, const BlackJackTableScript& table);

}  // namespace zg::sim
