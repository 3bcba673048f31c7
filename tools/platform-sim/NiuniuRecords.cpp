/*
 * Writes each server record and scene of the game as packed little-endian bytes, and reads the
 * client's requests back out of theirs. The builders share no state and add no padding beyond the
 * zeros they write explicitly, so the order of the calls alone fixes every offset. Reading is
 * strict: a request is accepted at the exact size for its sub and refused otherwise.
 */
#include "tools/platform-sim/NiuniuRecords.h"

#include "net/WireReader.h"
#include "tools/platform-sim/BodyBytes.h"

namespace zg::sim::niuniu {

namespace {

template <size_t N>
void PutBlock(Bytes& out, const std::array<uint8_t, N>& block) {
  out.insert(out.end(), block.begin(), block.end());
}
void PutZeros(Bytes& out, size_t count) { out.insert(out.end(), count, 0); }
void PutScores(Bytes& out, const AreaScores& scores) {
  // The cast keeps the bits, so a loss of -1 is written as eight FF bytes.
  for (int64_t score : scores) PutU64(out, static_cast<uint64_t>(score));
}

}  // namespace

Bytes BuildGameFree(uint8_t reserved) { return Bytes{reserved}; }

// 21 bytes: the scores sit unaligned at 2 and 10, the time at 18 and the reserved word at 19.
Bytes BuildGameStart(const GameStart& start) {
  Bytes out;
  PutU16(out, start.wBankerUser);
  PutU64(out, static_cast<uint64_t>(start.lBankerScore));
  PutU64(out, static_cast<uint64_t>(start.lUserMaxScore));
  PutU8(out, start.cbTimeLeave);
  PutU16(out, start.wReserved);
  return out;
}

// 12 bytes, with the area at 2, the score at 3 and the reserved byte at 11.
Bytes BuildPlaceJetton(uint16_t wChairID, uint8_t cbJettonArea, int64_t lJettonScore, uint8_t reserved) {
  Bytes out;
  PutU16(out, wChairID);
  PutU8(out, cbJettonArea);
  PutU64(out, static_cast<uint64_t>(lJettonScore));
  PutU8(out, reserved);
  return out;
}

Bytes BuildGameEnd(const GameEnd& end) {
  Bytes out;
  PutU8(out, end.cbTimeLeave);
  PutBlock(out, end.cbTableCardArray);
  PutU64(out, static_cast<uint64_t>(end.lBankerScore));
  PutU64(out, static_cast<uint64_t>(end.lBankerTotallScore));
  PutU16(out, end.nBankerTime);
  // These zeros, and the 16 after the user's score, hold the place of bytes the script cannot set;
  // dropping them would move the fields behind them.
  PutZeros(out, 2);
  PutU64(out, static_cast<uint64_t>(end.lUserScore));
  PutZeros(out, 16);
  PutBlock(out, end.cbKept20);
  PutBlock(out, end.cbKept80);
  return out;
}

Bytes BuildApplyBanker(uint16_t wApplyUser) {
  Bytes out;
  PutU16(out, wApplyUser);
  return out;
}

Bytes BuildChangeBanker(uint16_t wBankerUser, int64_t lBankerScore) {
  Bytes out;
  PutU16(out, wBankerUser);
  PutU64(out, static_cast<uint64_t>(lBankerScore));
  return out;
}

Bytes BuildPlaceJettonFail(uint8_t cbJettonArea, int64_t lJettonScore) {
  Bytes out;
  PutU8(out, cbJettonArea);
  PutU64(out, static_cast<uint64_t>(lJettonScore));
  return out;
}

Bytes BuildCancelBanker(const std::u16string& name, uint32_t chair) {
  Bytes out;
  // The name fills 64 bytes whatever its length, at most 31 units of text and then zeros, so the
  // chair is at 64.
  PutWideField(out, name, 32);
  PutU32(out, chair);
  return out;
}

Bytes BuildCancelPlaceBet(uint16_t wChairID, const AreaScores& lCancelScore) {
  Bytes out;
  PutU16(out, wChairID);
  PutScores(out, lCancelScore);
  return out;
}

// 47 bytes in all: the banker's chair is at 9, the two banker scores at 13 and 21, the apply
// condition at 30 and the area limit at 38.
Bytes BuildStatusFree(const StatusFree& scene) {
  Bytes out;
  PutU8(out, scene.cbTimeLeave);
  PutZeros(out, 8);
  PutU16(out, scene.wBankerUser);
  PutU16(out, scene.cbBankerTime);
  PutU64(out, static_cast<uint64_t>(scene.lBankerWinScore));
  PutU64(out, static_cast<uint64_t>(scene.lBankerScore));
  PutU8(out, scene.cbKept);
  PutU32(out, scene.lApplyBankerCondition);
  PutZeros(out, 4);
  PutU32(out, scene.lAreaLimitScore);
  PutZeros(out, 5);
  return out;
}

// Not the free scene with more added: here the condition and limit come before the banker's
// fields, and the time left moves from the first byte to the one before last.
Bytes BuildStatusPlay(const StatusPlay& scene) {
  Bytes out;
  PutScores(out, scene.lAllJettonScore);
  PutScores(out, scene.lUserJettonScore);
  PutZeros(out, 8);
  PutU32(out, scene.lApplyBankerCondition);
  PutZeros(out, 4);
  PutU32(out, scene.lAreaLimitScore);
  PutZeros(out, 5);
  PutBlock(out, scene.cbTableCardArray);
  PutU16(out, scene.wBankerUser);
  PutU16(out, scene.cbBankerTime);
  PutU64(out, static_cast<uint64_t>(scene.lBankerWinScore));
  PutU64(out, static_cast<uint64_t>(scene.lBankerScore));
  PutU8(out, scene.cbKept);
  PutZeros(out, 40);
  PutU8(out, scene.cbTimeLeave);
  PutU8(out, scene.cbGameStatus);
  return out;
}

std::optional<ClientRequest> ReadClientRequest(uint16_t sub, const Bytes& body) {
  constexpr size_t kBetSize = 9;
  ClientRequest request;
  request.sub = sub;
  switch (sub) {
    case 1:
    case 6: {
      // One area byte and an eight-byte score. For example 02 E8 03 followed by six zeros is area
      // 2, score 1000. The check comes before the reads, so they stay within the body.
      if (body.size() != kBetSize) return std::nullopt;
      zg::WireReader in(body.data(), body.size());
      request.cbJettonArea = in.u8();
      request.lJettonScore = in.i64();
      return request;
    }
    case 2:
    case 3:
    case 7:
      // These subs carry no data, so a single stray byte makes the request invalid.
      if (!body.empty()) return std::nullopt;
      return request;
    default: return std::nullopt;
  }
}

}  // namespace zg::sim::niuniu
