#pragma once
// A scripted baccarat table on the stand-in room (kind 122): the scene the game option
// answers with, the client's bets (200/1) echoed as the table's bet messages (200/101)
// from the client's chair, its withdrawal (200/7) answered with the amounts that chair
// has on the table (200/111), and the records of a hand in the order a table sends them,
// its cards dealt from a stand-in shoe.
//
//   zg::sim::BaccaratTable table(2);
//   table.UseFreeScene(script, {});
//   InstallRoomRole(roomSim, script);
//   table.Install(roomSim);
//   roomSim.sendAll({table.Start({}), table.Bet(4, AREA_BANKER, 1000)});
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "tools/platform-sim/BaccaratDealer.h"
#include "tools/platform-sim/BaccaratRecords.h"
#include "tools/platform-sim/RoomRole.h"

namespace zg::sim {

class BaccaratTable {
 public:
  explicit BaccaratTable(uint16_t ownChair, uint32_t seed = 7);

  // The game option's answer: a free scene, or a betting / opening one.
  static void UseFreeScene(RoomScript& script, const BaccaratFreeScene& scene);
  static void UsePlayScene(RoomScript& script, const BaccaratPlayScene& scene);
  // On a room whose role is installed: the bets and withdrawals answered.
  void Install(SimServer& room);

  // The records of a hand. Each bet (of any chair) counts toward that chair's withdrawal.
  static Packet Free(uint8_t seconds = 5);
  static Packet Start(const BaccaratStart& start);
  Packet Bet(uint16_t chair, uint8_t area, int64_t amount);
  // The withdrawal of everything the chair has on the table this hand.
  Packet Cancel(uint16_t chair);
  // The game end of the next hand dealt from the shoe (the other fields as given).
  Packet End(BaccaratEnd end = {});
  // The game end of these hands.
  static Packet End(const BaccaratHands& hands, BaccaratEnd end = {});
  static Packet History(const std::vector<BaccaratHistoryEntry>& entries);
  static Packet NewShoe();

  // The client's bets the table took, oldest first.
  std::vector<BaccaratBet> Taken() const;
  size_t Withdrawals() const;

 private:
  void Count(uint16_t chair, uint8_t area, int64_t amount);

  const uint16_t ownChair_;
  mutable std::mutex lock_;
  BaccaratShoe shoe_;
  std::map<uint16_t, BaccaratAreas> onTable_;
  std::vector<BaccaratBet> taken_;
  size_t withdrawals_ = 0;
};

}  // namespace zg::sim
