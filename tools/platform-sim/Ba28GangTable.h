#pragma once
// A two-eight bar table (kind 218) at the stand-in room, for the table view's tests: the
// room's users sit at table 0 (the logged-on user at chair 2, others where the script puts
// them), the game option is answered with the free scene, and the client's requests are
// answered as a table would:
//   200/1 a bet           -> 200/101 the bet echoed for the bettor's chair
//   200/2 apply for bank  -> 200/103 with the applicant's chair
//   200/3 cancel the bank -> 200/108 with the player's chair
//   200/6 clear my bets   -> 200/110 my bets of the round given back
// Everything else (start, end, another player's bet) the test sends itself with the
// builders of Ba28GangRecords.h.
//
//   zg::sim::Ba28GangTable table;
//   table.players = 5;                      // five others at the table
//   table.free.bankerChair = 0;
//   zg::sim::InstallBa28GangTable(roomSim, table);
#include <cstdint>
#include <memory>

#include "tools/platform-sim/Ba28GangRecords.h"
#include "tools/platform-sim/RoomRole.h"

namespace zg::sim {

struct Ba28GangTable {
  uint16_t chairs = 8;
  uint16_t ownChair = 2;
  // Other players seated at table 0, on the chairs other than ownChair in order (0, 1,
  // 3, ...), user ids 20001 on, each with otherScore coins; the banker is one of them
  // when free.bankerChair names his chair.
  int players = 2;
  int64_t otherScore = 200000;
  // Other players log on through the social network (type 1: a custom face may exist);
  // other player n has VIP level n % 4.
  bool othersSocial = false;
  int64_t ownScore = 5000;
  Ba28GangFreeScene free;
  // Entering while a round is on: the play scene (status 100 or 101) instead of the free one.
  bool playing = false;
  Ba28GangPlayScene play;
  // Echo each bet (200/1) as 200/101.
  bool echoBets = true;

  // The users' records as the room announces them.
  RoomScript Room() const;
  // The user id on a chair of table 0 (0 when nobody sits there).
  uint32_t UserAt(uint16_t chair) const;
};

// The room role with the table's rows; the logged-on user is 10001.
void InstallBa28GangTable(SimServer& server, const Ba28GangTable& table);

}  // namespace zg::sim
