/*
 * Turns plain structs into message bodies by appending one field after another, so the order of
 * the Put calls alone fixes every offset. Each builder starts from its own buffer and shares no
 * state with the others; the layouts for hands and area amounts sit in common helpers.
 * DealBa28Gang supplies dice and hands that a caller copies into the end record or the play scene.
 * The two readers at the end go the other way and accept a body only at its exact length.
 */
#include "tools/platform-sim/Ba28GangRecords.h"

#include <algorithm>
#include <random>

#include "tools/platform-sim/BodyBytes.h"

namespace zg::sim {

namespace {

// The cast keeps the bit pattern, so a loss survives the trip: -1 goes out as eight 0xFF bytes.
void PutI64(Bytes& out, int64_t v) { PutU64(out, static_cast<uint64_t>(v)); }

// Takes 12 bytes whatever the counts say: four counts, then two tiles per hand. Missing tiles are
// written too, so later fields keep their offsets.
void PutHands(Bytes& out, const Ba28GangHands& hands) {
  for (uint8_t count : hands.counts) PutU8(out, count);
  for (const auto& hand : hands.tiles)
    for (uint8_t tile : hand) PutU8(out, tile);
}

// Index 0 is area 1, so {10, 20, 30} goes out as 20, 30, 10.
void PutAreasWireOrder(Bytes& out, const std::array<int64_t, 3>& byArea) {
  PutI64(out, byArea[1]);
  PutI64(out, byArea[2]);
  PutI64(out, byArea[0]);
}

}  // namespace

Ba28GangDeal DealBa28Gang(uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> set;
  for (int round = 0; round < 4; ++round)
    for (uint8_t dots = 1; dots <= 9; ++dots) set.push_back(dots);
  set.insert(set.end(), 4, 10);
  // Shuffle and dice draw from one generator, so swapping these steps changes the round a seed
  // gives. The standard leaves both algorithms to the library, so another library may deal
  // differently.
  std::shuffle(set.begin(), set.end(), random);
  Ba28GangDeal deal;
  std::uniform_int_distribution<int> die(1, 6);
  deal.dice = {static_cast<uint16_t>(die(random)), static_cast<uint16_t>(die(random))};
  // Hand 0 takes set[0] and set[1], hand 3 takes set[6] and set[7], so no tile is dealt twice.
  for (size_t hand = 0; hand < 4; ++hand) deal.hands.tiles[hand] = {set[2 * hand], set[2 * hand + 1]};
  return deal;
}

Bytes BuildBa28GangGameFree() { return Bytes(2, 0); }

Bytes BuildBa28GangGameStart(const Ba28GangGameStart& start) {
  Bytes out;
  PutU16(out, start.bankerChair);
  PutI64(out, start.bankerScore);
  PutI64(out, start.userMaxScore);
  PutU8(out, start.timeLeave);
  PutU8(out, 0);
  PutI64(out, start.areaLimit);
  PutU16(out, start.bankerTimeLimit);
  return out;
}

Bytes BuildBa28GangPlaceJetton(uint16_t chair, uint8_t area, int64_t amount) {
  Bytes out;
  PutU16(out, chair);
  PutU8(out, area);
  PutI64(out, amount);
  PutU8(out, 0);
  return out;
}

Bytes BuildBa28GangGameEnd(const Ba28GangGameEnd& end) {
  Bytes out;
  PutU16(out, end.dice[0]);
  PutU16(out, end.dice[1]);
  PutU8(out, end.timeLeave);
  PutHands(out, end.hands);
  PutI64(out, end.bankerScore);
  PutI64(out, end.bankerWinScore);
  PutU16(out, end.bankerTime);
  // These zeros hold places: without this one and the next, userScore would not start at offset
  // 45.
  PutU16(out, 0);
  PutI64(out, 0);
  PutI64(out, end.userScore);
  PutI64(out, 0);
  return out;
}

Bytes BuildBa28GangApplyBanker(uint16_t chair, int64_t score) {
  Bytes out;
  PutU16(out, chair);
  PutI64(out, score);
  return out;
}

Bytes BuildBa28GangChangeBanker(uint16_t chair, int64_t score) { return BuildBa28GangApplyBanker(chair, score); }

Bytes BuildBa28GangGameRecords(const std::vector<std::array<uint8_t, 4>>& results) {
  Bytes out;
  for (const auto& row : results) {
    // There is no row count in front: two rows give 14 bytes, and no rows an empty body.
    out.insert(out.end(), 3, 0);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

Bytes BuildBa28GangPlaceJettonFail(uint8_t area, int64_t amount) {
  Bytes out;
  PutU8(out, area);
  PutI64(out, amount);
  return out;
}

Bytes BuildBa28GangCancelBanker(uint16_t chair) {
  Bytes out;
  PutU16(out, chair);
  return out;
}

Bytes BuildBa28GangCancelPlaceBet(uint16_t chair, const std::array<int64_t, 3>& byArea) {
  Bytes out;
  PutU16(out, chair);
  PutAreasWireOrder(out, byArea);
  return out;
}

Bytes BuildBa28GangFreeScene(const Ba28GangFreeScene& scene) {
  Bytes out;
  PutU8(out, scene.timeLeave);
  PutI64(out, scene.userMaxScore);
  PutU16(out, scene.bankerChair);
  PutU16(out, scene.bankerTime);
  PutI64(out, scene.bankerWinScore);
  PutI64(out, scene.bankerScore);
  PutU8(out, 0);
  PutI64(out, scene.applyCondition);
  PutI64(out, scene.areaLimit);
  PutU8(out, 0);
  PutU8(out, 0);
  return out;
}

Bytes BuildBa28GangPlayScene(const Ba28GangPlayScene& scene) {
  Bytes out;
  PutAreasWireOrder(out, scene.allBets);
  PutAreasWireOrder(out, scene.userBets);
  PutI64(out, scene.userMaxScore);
  PutI64(out, scene.applyCondition);
  PutI64(out, scene.areaLimit);
  PutU8(out, 0);
  PutHands(out, scene.hands);
  PutU16(out, scene.bankerChair);
  PutU16(out, scene.bankerTime);
  PutI64(out, scene.bankerWinScore);
  PutI64(out, scene.bankerScore);
  PutU8(out, 0);
  PutI64(out, scene.endBankerScore);
  PutI64(out, scene.endUserScore);
  PutI64(out, 0);
  PutI64(out, 0);
  // Time and status close this scene at offsets 138 and 139, whereas the free scene starts with
  // its time.
  PutU8(out, scene.timeLeave);
  PutU8(out, scene.status);
  return out;
}

std::optional<Ba28GangBet> ParseBa28GangPlaceJetton(const Bytes& body) {
  if (body.size() != 9) return std::nullopt;
  Ba28GangBet bet;
  bet.area = body[0];
  uint64_t amount = 0;
  // Lowest byte first: E8 03 and six zeros give 1000. Widening before the shift is needed, as i
  // reaches 7 and shifts by 56 bits.
  for (int i = 0; i < 8; ++i) amount |= static_cast<uint64_t>(body[1 + i]) << (8 * i);
  bet.amount = static_cast<int64_t>(amount);
  return bet;
}

bool IsBa28GangClearJetton(const Bytes& body) {
  // The length test matters, because all_of is true for an empty body.
  return body.size() == 8 && std::all_of(body.begin(), body.end(), [](uint8_t b) { return b == 0; });
}

}  // namespace zg::sim
