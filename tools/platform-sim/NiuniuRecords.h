#pragma once
// The Niuniu table's server side (main 200 of the room connection): a builder for every
// record the server sends, the two scene records included, and a reader of what the
// client sends. The stand-in room sends the built bodies with send(200, sub, body), or
// as its scene (RoomScript::scene with its game status).
//
//   niuniu::GameStart start;
//   start.wBankerUser = 3;
//   sim.send(200, 100, niuniu::BuildGameStart(start));
//   auto bet = niuniu::ReadClientRequest(packet.sub, packet.body);   // 1 and 6: area, amount
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "tools/platform-sim/SimServer.h"

namespace zg::sim::niuniu {

using Cards = std::array<uint8_t, 30>;  // five hands of five, then five more
using AreaScores = std::array<int64_t, 4>;

Bytes BuildGameFree(uint8_t reserved = 0);  // 99, 1 byte

struct GameStart {  // 100, 21 bytes
  uint16_t wBankerUser = 0xFFFF;
  int64_t lBankerScore = 0;
  int64_t lUserMaxScore = 0;
  uint8_t cbTimeLeave = 0;
  uint16_t wReserved = 0;
};
Bytes BuildGameStart(const GameStart& start);

Bytes BuildPlaceJetton(uint16_t wChairID, uint8_t cbJettonArea, int64_t lJettonScore, uint8_t reserved = 0);  // 101

struct GameEnd {  // 102, 175 bytes
  uint8_t cbTimeLeave = 0;
  Cards cbTableCardArray{};
  int64_t lBankerScore = 0;
  int64_t lBankerTotallScore = 0;
  uint16_t nBankerTime = 0;
  int64_t lUserScore = 0;
  std::array<uint8_t, 20> cbKept20{};
  std::array<uint8_t, 80> cbKept80{};
};
Bytes BuildGameEnd(const GameEnd& end);

Bytes BuildApplyBanker(uint16_t wApplyUser);                          // 103, 2 bytes
Bytes BuildChangeBanker(uint16_t wBankerUser, int64_t lBankerScore);  // 104, 10 bytes
// 107, 9 bytes: the client takes it and does nothing; the stand-in echoes the bet.
Bytes BuildPlaceJettonFail(uint8_t cbJettonArea, int64_t lJettonScore);
Bytes BuildCancelBanker(const std::u16string& name, uint32_t chair);           // 108, 68 bytes
Bytes BuildCancelPlaceBet(uint16_t wChairID, const AreaScores& lCancelScore);  // 112, 34 bytes

struct StatusFree {  // scene of status 0, 47 bytes
  uint8_t cbTimeLeave = 0;
  uint16_t wBankerUser = 0xFFFF;
  uint16_t cbBankerTime = 0;
  int64_t lBankerWinScore = 0;
  int64_t lBankerScore = 0;
  uint8_t cbKept = 0;
  uint32_t lApplyBankerCondition = 0;
  uint32_t lAreaLimitScore = 0;
};
Bytes BuildStatusFree(const StatusFree& scene);

struct StatusPlay {  // scene of status 100 and 101, 182 bytes
  AreaScores lAllJettonScore{};
  AreaScores lUserJettonScore{};
  uint32_t lApplyBankerCondition = 0;
  uint32_t lAreaLimitScore = 0;
  Cards cbTableCardArray{};
  uint16_t wBankerUser = 0xFFFF;
  uint16_t cbBankerTime = 0;
  int64_t lBankerWinScore = 0;
  int64_t lBankerScore = 0;
  uint8_t cbKept = 0;
  uint8_t cbTimeLeave = 0;
  uint8_t cbGameStatus = 100;
};
Bytes BuildStatusPlay(const StatusPlay& scene);

// A request of the client as the server reads it: a bet (1, 6) with its area and amount,
// or a request without a body (2 apply banker, 3 cancel it, 7 take the bets back).
struct ClientRequest {
  uint16_t sub = 0;
  uint8_t cbJettonArea = 0;
  int64_t lJettonScore = 0;
};
// Nothing for an unknown sub or a body of the wrong size (9 bytes for a bet, none else).
std::optional<ClientRequest> ReadClientRequest(uint16_t sub, const Bytes& body);

}  // namespace zg::sim::niuniu
