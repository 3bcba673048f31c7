#pragma once
// A scripted Niuniu table on the stand-in room: the room's answers, and for a client that
// logged on for kind 208 a table with a banker user seated. Once the client asks for the
// game option, the table sends the free scene with its banker, a free message (99) and a
// betting phase (100); each bet the client sends (200/1) comes back confirmed (200/101)
// from the client's chair; applying for banker (200/2) queues it (103), the cancel (200/3)
// takes it off (108), and taking the bets back (200/7) withdraws what it bet (112).
// Clients of other kinds get the plain room's answers.
//
//   zg::sim::RoomScript room = zg::sim::DefaultRoomScript();
//   zg::sim::InstallNiuniuTable(sim, room, zg::sim::NiuniuTable());
#include <cstdint>
#include <vector>

#include "tools/platform-sim/NiuniuRecords.h"
#include "tools/platform-sim/RoomRole.h"

namespace zg::sim {

struct NiuniuTable {
  NiuniuTable();
  RoomUser banker;  // seated at table 0 (its chair must be one of the room's)
  uint8_t freeSeconds = 3;
  uint8_t betSeconds = 30;
  uint32_t applyMinimum = 1000000;
  uint32_t areaLimit = 50000000;
};

// The free scene, the free message and the start the table sends after the game option.
std::vector<Packet> NiuniuOpeningPackets(const NiuniuTable& table);
// The room's answers with the table in (the banker is added to the room's users).
std::vector<ScriptRow> NiuniuTableAnswers(RoomScript room, const NiuniuTable& table);
void InstallNiuniuTable(SimServer& server, const RoomScript& room, const NiuniuTable& table);

}  // namespace zg::sim
