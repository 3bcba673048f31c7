#pragma once
// The baccarat table's records on the stand-in room's game connection (main 200): a
// builder for every server record and a parser for the client's two requests. The
// builders write each field at its offset by hand, apart from the client's own records,
// so a test sees the client read what a server sends; they can also be cut or padded.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/platform-sim/SimServer.h"

namespace zg::sim {

constexpr uint16_t kBaccaratKind = 122;

using BaccaratAreas = std::array<int64_t, 8>;

// Two hands: counts (player, banker), three card bytes a row (colour << 4 | value).
struct BaccaratHands {
  std::array<uint8_t, 2> count{};
  std::array<std::array<uint8_t, 3>, 2> cards{};
};

struct BaccaratStart {
  uint8_t timeLeft = 15;
  uint16_t bankerChair = 0xFFFF;
  int64_t bankerScore = 0;
  int64_t betAllowance = 0;
  int64_t secondValue = 0;
  uint16_t stored = 0;
};

struct BaccaratEnd {
  uint8_t timeLeft = 10;
  BaccaratHands hands;
  int64_t popupScore = 0;
  int64_t bankerValueA = 0;
  uint16_t bankerValueB = 0;
  BaccaratAreas myAreaScores{};
  int64_t myTotal = 0;
  int64_t stored = 0;
};

struct BaccaratHistoryEntry {
  uint8_t king = 0;  // 0, 3, 4, 5
  uint8_t playerPair = 0;
  uint8_t bankerPair = 0;
  uint8_t playerPoints = 0;
  uint8_t bankerPoints = 0;
};

// The banker and the limits, as both scenes carry them.
struct BaccaratBanker {
  uint16_t chair = 0xFFFF;
  int64_t score = 0;
  int64_t valueA = 0;
  uint16_t valueB = 0;
  uint8_t systemBanker = 1;
  int64_t condition = 0;
  int64_t areaLimit = 0;
};

struct BaccaratFreeScene {
  uint8_t timeLeft = 5;
  int64_t secondValue = 0;
  BaccaratBanker banker;
};

struct BaccaratPlayScene {
  uint8_t timeLeft = 10;
  uint8_t status = 100;  // 100 betting, 101 opening
  BaccaratAreas tableBets{};
  BaccaratAreas myBets{};
  int64_t betAllowance = 0;
  int64_t secondValue = 0;
  BaccaratAreas myAreaScores{};
  int64_t myTotal = 0;
  BaccaratBanker banker;
  BaccaratHands hands;
};

// Server records: 99 (1 byte), 100 (41), 101 (13), 102 (111), 106 (5 a hand), 107 (11),
// 109 (22), 111 (66); the scenes of status 0 (111) and 100/101 (329).
Bytes BuildBaccaratGameFree(uint8_t timeLeft);
Bytes BuildBaccaratGameStart(const BaccaratStart& start);
Bytes BuildBaccaratPlaceBet(uint16_t chair, uint8_t area, int64_t amount);
Bytes BuildBaccaratGameEnd(const BaccaratEnd& end);
Bytes BuildBaccaratGameRecords(const std::vector<BaccaratHistoryEntry>& entries);
Bytes BuildBaccaratPlaceBetFail(uint16_t chair, uint8_t area, int64_t amount);
Bytes BuildBaccaratRequestResult();
Bytes BuildBaccaratCancelBet(uint16_t chair, const BaccaratAreas& withdrawn);
Bytes BuildBaccaratFreeScene(const BaccaratFreeScene& scene);
Bytes BuildBaccaratPlayScene(const BaccaratPlayScene& scene);

// The client's requests: a bet (sub 1, 9 bytes) and withdrawing its bets (sub 7, eight
// zero bytes). Empty for a body of another shape.
struct BaccaratBet {
  uint8_t area = 0;
  int64_t amount = 0;
};
std::optional<BaccaratBet> ParseBaccaratPlaceBet(const Bytes& body);
bool ParseBaccaratCancelBet(const Bytes& body);

}  // namespace zg::sim
