#pragma once
// The BlackJack table as the stand-in room server speaks it on main 200: a builder for each
// server record and scene (the exact bytes a server sends, laid out by offset, not from
// the client's structs), and a parser of the client's requests.
//
//   blackjack::AddGold add{2, 5000};
//   sim.send(200, blackjack::kAddGold, blackjack::Build(add));
//   auto request = blackjack::ParseRequest(sent->sub, sent->body);  // nullopt: wrong shape
//
// Bytes the client does not read are filled with `unread` (0 unless a test asks for a
// pattern that shows they are carried and skipped).
#include <array>
#include <cstdint>
#include <optional>

#include "tools/platform-sim/SimServer.h"

namespace zg::sim::blackjack {

constexpr uint16_t kNoChair = 0xFFFF;

// Server subs.
enum : uint16_t {
  kGameStart = 100, kAddGoldFail = 101, kAddGold = 102, kInitCard = 103, kSurrender = 104,
  kDouble = 105, kSendCard = 106, kStopCard = 107, kCutCard = 108, kCutCardMark = 109,
  kInsurance = 110, kRegister = 111, kBankerLeft = 112, kPlayerExit = 113, kGameEnd = 114,
  kApplyBanker = 115, kChangeBanker = 116, kCancelBanker = 117, kSysBanker = 118,
  kNoBankerEnd = 119, kBankerLeftChip = 120, kBankerConfirmBJ = 121, kUpdateUserScore = 122,
};
// Client subs.
enum : uint16_t {
  kC_AddGold = 1, kC_Surrender = 3, kC_Double = 4, kC_GetCard = 5, kC_StopCard = 6,
  kC_CutCard = 7, kC_Ask = 8, kC_Insurance = 12,
};
// Scene statuses.
enum : uint8_t { kStatusFree = 0, kStatusBet = 100, kStatusPlay = 101 };

using Row = std::array<uint8_t, 8>;
using Rows = std::array<Row, 6>;  // chairs 0..4, the banker at 5
using PerChair = std::array<uint8_t, 5>;
using PerHand = std::array<uint8_t, 6>;
using Gold = std::array<int64_t, 5>;

struct GameStart { int64_t cellScore = 0; uint8_t betTime = 0; Gold maxGold{}; };
struct AddGold { uint16_t chair = 0; int64_t gold = 0; };
struct InitCard {
  uint16_t firstChair = 0;
  Rows cards{};
  PerHand counts{};
  PerChair points{}, canInsure{}, canSurrender{}, canCut{}, canAsk{}, canDouble{};
};
// The first 112 bytes of a hit card and of a double.
struct Hands {
  uint16_t chair = 0;
  Rows firstCards{};
  PerHand firstCounts{};
  uint8_t firstPoints = 0;
  Rows secondCards{};
  PerHand secondCounts{};
  uint8_t secondPoints = 0;
};
struct SendCard { Hands hands; uint8_t firstEnded = 0, secondEnded = 0; uint16_t nextChair = kNoChair; };
struct Double { Hands hands; uint8_t ended = 0; uint16_t nextChair = kNoChair; };
struct StopCard { uint16_t chair = 0, nextChair = kNoChair; uint8_t kind = 0; };
struct Surrender { uint16_t chair = 0, nextChair = kNoChair; Rows cards{}; };
struct CutCard { uint16_t chair = 0; Rows secondCards{}; uint8_t accepted = 0; };
struct Insurance { uint16_t chair = 0; uint8_t done = 0; };
struct Register { uint16_t chair = 0; uint8_t done = 0; };
struct SysBanker { uint32_t action = 0; Row cards{}; uint8_t bust = 0, points = 0; };
struct GameEnd {
  Gold scores{};
  Rows firstCards{};
  PerHand firstPoints{};
  Rows secondCards{};
  PerHand secondPoints{};
  uint8_t timeLeave = 0;
};
struct StatusFree { int64_t cellScore = 0; uint8_t timeLeave = 0; Gold maxGold{}; };
struct StatusBet {
  int64_t cellScore = 0;
  uint8_t timeLeave = 0;
  Gold maxGold{};
  PerChair canBet{};
  Gold tableGold{};
  PerChair confirmed{};
};
struct StatusPlay {
  int64_t cellScore = 0;
  Gold maxGold{}, tableGold{};
  uint16_t currentChair = kNoChair;
  Rows firstCards{};
  PerHand firstCounts{}, firstPoints{};
  Rows secondCards{};
  PerHand secondCounts{}, secondPoints{};
  PerChair canCut{}, canSurrender{}, hasCut{}, canDouble{}, hasDouble{}, canInsure{};
};

Bytes Build(const GameStart& r, uint8_t unread = 0);
Bytes BuildAddGoldFail(uint8_t unread = 0);
Bytes Build(const AddGold& r);
Bytes Build(const InitCard& r, uint8_t unread = 0);
Bytes Build(const SendCard& r, uint8_t unread = 0);
Bytes Build(const Double& r, uint8_t unread = 0);
Bytes Build(const StopCard& r);
Bytes Build(const Surrender& r, uint8_t unread = 0);
Bytes Build(const CutCard& r, uint8_t unread = 0);
Bytes Build(const Insurance& r);
Bytes Build(const Register& r);
Bytes Build(const SysBanker& r, uint8_t unread = 0);
Bytes Build(const GameEnd& r, uint8_t unread = 0);
Bytes Build(const StatusFree& r, uint8_t unread = 0);
Bytes Build(const StatusBet& r, uint8_t unread = 0);
Bytes Build(const StatusPlay& r, uint8_t unread = 0);

// A client request: add gold (flag byte, chair, total) or an operation (chair, and the
// flag byte but for surrender).
struct Request {
  uint16_t sub = 0;
  uint16_t chair = 0;
  uint8_t flag = 0;
  int64_t total = 0;  // add gold only
};
// The request in a body of its sub's exact size; nullopt for any other size or sub.
std::optional<Request> ParseRequest(uint16_t sub, const Bytes& body);

}  // namespace zg::sim::blackjack
