#pragma once
// The two-eight bar game (kind 218) as the stand-in room serves it on main 200: a builder
// for every server record and both scenes, a dealer of hands from the 40-tile set with
// dice 1..6, and a reader of the client's requests. The builders write each field at its
// offset, independently of the client's records, so tests can also cut them short.
//
//   Ba28GangDeal deal = DealBa28Gang(7);          // the same seed, the same round
//   Ba28GangGameEnd end;
//   end.dice = deal.dice;
//   end.hands = deal.hands;
//   game.after(1, 102, BuildBa28GangGameEnd(end));
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/platform-sim/SimServer.h"

namespace zg::sim {

constexpr uint16_t kBa28GangKind = 218;

// Four hands (the banker, areas 1, 2, 3) of up to two tiles: 1..9 dots, 10 the white
// dragon, 0 no tile.
struct Ba28GangHands {
  std::array<uint8_t, 4> counts = {2, 2, 2, 2};
  std::array<std::array<uint8_t, 2>, 4> tiles = {};
};

struct Ba28GangDeal {
  std::array<uint16_t, 2> dice = {1, 1};  // 1..6 each
  Ba28GangHands hands;
};

// Eight tiles without replacement from the 40-tile set, two to a hand, and two dice.
Ba28GangDeal DealBa28Gang(uint32_t seed);

// 99: two bytes, not read by the client.
Bytes BuildBa28GangGameFree();

struct Ba28GangGameStart {
  uint16_t bankerChair = 0xFFFF;
  int64_t bankerScore = 0;
  int64_t userMaxScore = 0;
  uint8_t timeLeave = 15;
  int64_t areaLimit = 0;
  uint16_t bankerTimeLimit = 0;
};
Bytes BuildBa28GangGameStart(const Ba28GangGameStart& start);  // 100, 30 bytes

Bytes BuildBa28GangPlaceJetton(uint16_t chair, uint8_t area, int64_t amount);  // 101, 12 bytes

struct Ba28GangGameEnd {
  std::array<uint16_t, 2> dice = {1, 1};
  uint8_t timeLeave = 20;
  Ba28GangHands hands;
  int64_t bankerScore = 0;      // this round
  int64_t bankerWinScore = 0;   // accumulated
  uint16_t bankerTime = 0;
  int64_t userScore = 0;        // the local player's, this round
};
Bytes BuildBa28GangGameEnd(const Ba28GangGameEnd& end);  // 102, 61 bytes

Bytes BuildBa28GangApplyBanker(uint16_t chair, int64_t score);    // 103, 10 bytes
Bytes BuildBa28GangChangeBanker(uint16_t chair, int64_t score);   // 104, 10 bytes
// 106: one 7-byte entry per row, the four result bytes after three unread ones.
Bytes BuildBa28GangGameRecords(const std::vector<std::array<uint8_t, 4>>& results);
Bytes BuildBa28GangPlaceJettonFail(uint8_t area, int64_t amount);  // 107, 9 bytes
Bytes BuildBa28GangCancelBanker(uint16_t chair);                   // 108, 2 bytes
// 110: the amounts withdrawn by area 1, 2, 3 (written in the order 2, 3, 1).
Bytes BuildBa28GangCancelPlaceBet(uint16_t chair, const std::array<int64_t, 3>& byArea);

struct Ba28GangFreeScene {
  uint8_t timeLeave = 5;
  int64_t userMaxScore = 0;
  uint16_t bankerChair = 0xFFFF;
  uint16_t bankerTime = 0;
  int64_t bankerWinScore = 0;
  int64_t bankerScore = 0;
  int64_t applyCondition = 0;
  int64_t areaLimit = 0;
};
Bytes BuildBa28GangFreeScene(const Ba28GangFreeScene& scene);  // status 0, 48 bytes

struct Ba28GangPlayScene {
  std::array<int64_t, 3> allBets = {};   // by area 1, 2, 3
  std::array<int64_t, 3> userBets = {};  // by area 1, 2, 3
  int64_t userMaxScore = 0;
  int64_t applyCondition = 0;
  int64_t areaLimit = 0;
  Ba28GangHands hands;
  uint16_t bankerChair = 0xFFFF;
  uint16_t bankerTime = 0;
  int64_t bankerWinScore = 0;
  int64_t bankerScore = 0;
  int64_t endBankerScore = 0;
  int64_t endUserScore = 0;
  uint8_t timeLeave = 10;
  uint8_t status = 100;  // 100 betting, 101 end
};
Bytes BuildBa28GangPlayScene(const Ba28GangPlayScene& scene);  // status 100/101, 140 bytes

// ---- the client's requests ----

struct Ba28GangBet {
  uint8_t area = 0;
  int64_t amount = 0;
};
// 1: exactly 9 bytes, or nothing.
std::optional<Ba28GangBet> ParseBa28GangPlaceJetton(const Bytes& body);
// 6: exactly eight zero bytes.
bool IsBa28GangClearJetton(const Bytes& body);

}  // namespace zg::sim
