/*
 * Serialises the table's server records field by field and parses the two client requests. Each
 * builder appends in wire order, so a field's offset is the sum of everything written before it,
 * and zero runs hold the places of bytes without a named field. Small helpers write the groups
 * that several records share: areas, hands and the banker block. Adding or resizing a field in a
 * helper therefore shifts all later fields in every record using it.
 */
#include "tools/platform-sim/BaccaratRecords.h"

#include "tools/platform-sim/BodyBytes.h"

namespace zg::sim {

namespace {

void PutI64(Bytes& out, int64_t v) { PutU64(out, static_cast<uint64_t>(v)); }

void PutAreas(Bytes& out, const BaccaratAreas& areas) {
  for (int64_t v : areas) PutI64(out, v);
}

void PutHands(Bytes& out, const BaccaratHands& hands) {
  // Both counts come first, then all six card slots, dealt or not. The block is 8 bytes for every
  // deal.
  for (uint8_t count : hands.count) PutU8(out, count);
  for (const auto& row : hands.cards)
    for (uint8_t card : row) PutU8(out, card);
}

// Takes 37 bytes in both scenes.
void PutBanker(Bytes& out, const BaccaratBanker& banker) {
  PutU16(out, banker.chair);
  PutI64(out, banker.score);
  PutI64(out, banker.valueA);
  PutU16(out, banker.valueB);
  PutU8(out, banker.systemBanker);
  PutI64(out, banker.condition);
  PutI64(out, banker.areaLimit);
}

void PutZeros(Bytes& out, size_t n) { out.insert(out.end(), n, 0); }

int64_t GetI64(const Bytes& body, size_t at) {
  uint64_t v = 0;
  // Lowest byte first, so E8 03 and six zeros read as 1000. The bytes are widened before the
  // shift, since an int could not hold shifts up to 56. The caller makes sure that eight bytes
  // follow at.
  for (size_t i = 0; i < 8; ++i) v |= uint64_t{body[at + i]} << (8 * i);
  return static_cast<int64_t>(v);
}

}  // namespace

// Braces make one byte holding the value; parentheses would make timeLeft zero bytes.
Bytes BuildBaccaratGameFree(uint8_t timeLeft) { return Bytes{timeLeft}; }

Bytes BuildBaccaratGameStart(const BaccaratStart& start) {
  Bytes out;
  PutU8(out, start.timeLeft);
  PutU16(out, start.bankerChair);
  PutI64(out, start.bankerScore);
  PutI64(out, start.betAllowance);
  PutI64(out, start.secondValue);
  // These keep stored at offset 39.
  PutZeros(out, 12);
  PutU16(out, start.stored);
  return out;
}

Bytes BuildBaccaratPlaceBet(uint16_t chair, uint8_t area, int64_t amount) {
  // The accepted bet is the 11-byte failure record plus two bytes, so a change to that layout
  // changes this one too.
  Bytes out = BuildBaccaratPlaceBetFail(chair, area, amount);
  PutZeros(out, 2);
  return out;
}

Bytes BuildBaccaratGameEnd(const BaccaratEnd& end) {
  Bytes out;
  // The hands start at offset 1, popupScore at 9, myAreaScores at 29 and stored at 103.
  PutU8(out, end.timeLeft);
  PutHands(out, end.hands);
  PutI64(out, end.popupScore);
  PutI64(out, end.bankerValueA);
  PutU16(out, end.bankerValueB);
  PutZeros(out, 2);
  PutAreas(out, end.myAreaScores);
  PutI64(out, end.myTotal);
  PutZeros(out, 2);
  PutI64(out, end.stored);
  return out;
}

Bytes BuildBaccaratGameRecords(const std::vector<BaccaratHistoryEntry>& entries) {
  Bytes out;
  // There is no leading count: a reader gets the number of hands from the length, 15 bytes for
  // three. No entries give an empty body.
  for (const BaccaratHistoryEntry& e : entries)
    Append(out, Bytes{e.king, e.playerPair, e.bankerPair, e.playerPoints, e.bankerPoints});
  return out;
}

Bytes BuildBaccaratPlaceBetFail(uint16_t chair, uint8_t area, int64_t amount) {
  Bytes out;
  PutU16(out, chair);
  PutU8(out, area);
  PutI64(out, amount);
  return out;
}

Bytes BuildBaccaratRequestResult() { return Bytes(22, 0); }

Bytes BuildBaccaratCancelBet(uint16_t chair, const BaccaratAreas& withdrawn) {
  Bytes out;
  PutU16(out, chair);
  PutAreas(out, withdrawn);
  return out;
}

Bytes BuildBaccaratFreeScene(const BaccaratFreeScene& scene) {
  Bytes out;
  PutU8(out, scene.timeLeft);
  PutI64(out, scene.secondValue);
  PutBanker(out, scene.banker);
  PutZeros(out, 65);
  return out;
}

Bytes BuildBaccaratPlayScene(const BaccaratPlayScene& scene) {
  Bytes out;
  PutU8(out, scene.timeLeft);
  // The status sits at offset 1, the banker block at 218 and the hands at 257.
  PutU8(out, scene.status);
  PutAreas(out, scene.tableBets);
  PutAreas(out, scene.myBets);
  PutI64(out, scene.betAllowance);
  PutI64(out, scene.secondValue);
  PutAreas(out, scene.myAreaScores);
  PutI64(out, scene.myTotal);
  PutBanker(out, scene.banker);
  PutZeros(out, 2);
  PutHands(out, scene.hands);
  PutZeros(out, 64);
  return out;
}

std::optional<BaccaratBet> ParseBaccaratPlaceBet(const Bytes& body) {
  // The exact length is what makes the eight-byte read from offset 1 valid. Area and amount are
  // passed on as sent.
  if (body.size() != 9) return std::nullopt;
  return BaccaratBet{body[0], GetI64(body, 1)};
}

bool ParseBaccaratCancelBet(const Bytes& body) { return body == Bytes(8, 0); }

}  // namespace zg::sim
