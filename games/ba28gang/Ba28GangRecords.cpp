/*
 * Turns raw message bodies from the server into aligned structs, or into an empty optional when a
 * body is refused. The fixed-size decoders go through Exact, which checks the length and runs a
 * lambda that reads the fields in wire order; the record run has a variable length and checks
 * itself. Since the reader only moves forward, the order of reads and the skips over unused bytes
 * are what tie a field to its offset. Some lambdas also refuse by value, for a bad area, an empty
 * chair or tiles that cannot be shown.
 */
#include "games/ba28gang/Ba28GangRecords.h"

#include "net/WireReader.h"

namespace ba28gang {

namespace {

// Reads a record of exactly Record's size into Out with read(in, out); empty when the size
// differs, the reader ran short or read refused the fields.
template <typename Record, typename Out, typename Read>
std::optional<Out> Exact(const void* data, size_t size, Read&& read) {
  // Value-initialised, so a field that the lambda does not fill keeps its default. It is returned
  // only on success, so a half-read record never reaches the caller.
  Out out{};
  if (!zg::ReadRecord(sizeof(Record), data, size, [&](zg::WireReader& in) { return read(in, out); }))
    return std::nullopt;
  return out;
}

// Keeps area - 1 within 0..2, the index range of the per-area arrays.
bool AreaOk(BYTE area) { return area >= 1 && area <= kAreaCount; }

// Takes 12 bytes: first the four counts together, then two tiles for each hand in turn. The counts
// are not checked here, and both tiles are read whatever the count says.
void ReadHands(zg::WireReader& in, BYTE counts[kHandCount], BYTE tiles[kHandCount][kHandTiles]) {
  for (int h = 0; h < kHandCount; ++h) counts[h] = in.u8();
  for (int h = 0; h < kHandCount; ++h)
    for (int t = 0; t < kHandTiles; ++t) tiles[h][t] = in.u8();
}

}  // namespace

bool HandsShowable(const BYTE counts[kHandCount], const BYTE tiles[kHandCount][kHandTiles]) {
  for (int h = 0; h < kHandCount; ++h) {
    // A hand that counts one tile and holds 5 and 11 passes this test but is refused below for its
    // second tile.
    if (counts[h] > kHandTiles) return false;
    // Both tile widgets of a hand are drawn, whatever its count.
    for (int t = 0; t < kHandTiles; ++t)
      if (tiles[h][t] > kMaxTileCode) return false;
  }
  return true;
}

std::optional<GameFree> DecodeGameFree(const void* data, size_t size) {
  // The value has no fields, so a non-empty result is itself the whole message: a two-byte body
  // arrived.
  return Exact<Ba28GangCMD_S_GameFree, GameFree>(data, size, [](zg::WireReader& in, GameFree&) {
    return in.skip(sizeof(Ba28GangCMD_S_GameFree));
  });
}

std::optional<GameStart> DecodeGameStart(const void* data, size_t size) {
  return Exact<Ba28GangCMD_S_GameStart, GameStart>(data, size, [](zg::WireReader& in, GameStart& out) {
    out.wBankerUser = in.u16();
    out.lBankerScore = in.i64();
    out.lUserMaxScore = in.i64();
    out.cbTimeLeave = in.u8();
    // Steps over cbReserved. The five reads before it take 19 bytes, so lAreaLimitScore is then
    // read at offset 20.
    in.skip(1);
    out.lAreaLimitScore = in.i64();
    out.wBankerTimeLimit = in.u16();
    return true;
  });
}

std::optional<PlaceJetton> DecodePlaceJetton(const void* data, size_t size) {
  return Exact<Ba28GangCMD_S_PlaceJetton, PlaceJetton>(data, size, [](zg::WireReader& in, PlaceJetton& out) {
    out.wChairID = in.u16();
    out.cbJettonArea = in.u8();
    out.lJettonScore = in.i64();
    in.skip(1);
    // Only the area is checked; the chair and the amount are passed on as received.
    return AreaOk(out.cbJettonArea);
  });
}

std::optional<GameEnd> DecodeGameEnd(const void* data, size_t size) {
  return Exact<Ba28GangCMD_S_GameEnd, GameEnd>(data, size, [](zg::WireReader& in, GameEnd& out) {
    out.wDice[0] = in.u16();
    out.wDice[1] = in.u16();
    out.cbTimeLeave = in.u8();
    ReadHands(in, out.cbCardCount, out.cbTableCardArray);
    out.lBankerScore = in.i64();
    out.lBankerTotallScore = in.i64();
    out.wBankerTime = in.u16();
    // Steps over cbReserved and lReserved1, from offset 35 to lUserScore at 45.
    in.skip(2 + 8);
    out.lUserScore = in.i64();
    in.skip(8);
    return HandsShowable(out.cbCardCount, out.cbTableCardArray);
  });
}

std::optional<ApplyBanker> DecodeApplyBanker(const void* data, size_t size, const ChairTaken& taken) {
  return Exact<Ba28GangCMD_S_ApplyBanker, ApplyBanker>(data, size, [&](zg::WireReader& in, ApplyBanker& out) {
    out.wApplyUser = in.u16();
    in.skip(8);
    // An empty function refuses the record, since calling one would throw. Otherwise the caller's
    // own seating decides, so the same bytes may be accepted at one moment and refused at another.
    return taken && taken(out.wApplyUser);
  });
}

std::optional<ChangeBanker> DecodeChangeBanker(const void* data, size_t size) {
  return Exact<Ba28GangCMD_S_ChangeBanker, ChangeBanker>(data, size, [](zg::WireReader& in, ChangeBanker& out) {
    out.wBankerUser = in.u16();
    out.lBankerScore = in.i64();
    return true;
  });
}

std::optional<GameRecords> DecodeGameRecords(const void* data, size_t size) {
  constexpr size_t kEntry = sizeof(Ba28GangCMD_S_GameRecord);
  // The zero test also protects the subtraction below, where size - kEntry would wrap around for
  // an unsigned size.
  if (size == 0 || size % kEntry != 0 || data == nullptr) return std::nullopt;
  zg::WireReader in(data, size);
  GameRecords out;
  out.count = size / kEntry;
  // Jumps to the result bytes of the last entry. With 21 bytes there are three entries, the skip
  // is 21 - 7 + 3 = 17, and bytes 17 to 20 are read.
  in.skip(size - kEntry + offsetof(Ba28GangCMD_S_GameRecord, cbResult));
  in.bytes(out.cbResult, sizeof(out.cbResult));
  // The result bytes end the entry, so a correct walk leaves nothing over.
  if (!in.ok() || in.remaining() != 0) return std::nullopt;
  return out;
}

std::optional<PlaceJettonFail> DecodePlaceJettonFail(const void* data, size_t size) {
  return Exact<Ba28GangCMD_S_PlaceJettonFail, PlaceJettonFail>(data, size,
                                                               [](zg::WireReader& in, PlaceJettonFail& out) {
                                                                 out.cbJettonArea = in.u8();
                                                                 // The refused amount is not kept, so the caller
                                                                 // learns only the area.
                                                                 in.skip(8);
                                                                 return AreaOk(out.cbJettonArea);
                                                               });
}

std::optional<CancelBanker> DecodeCancelBanker(const void* data, size_t size, const ChairTaken& taken) {
  return Exact<Ba28GangCMD_S_CancelBanker, CancelBanker>(data, size, [&](zg::WireReader& in, CancelBanker& out) {
    out.wCancelUser = in.u16();
    // The same seating rule as in DecodeApplyBanker, including the refusal when no function is
    // given.
    return taken && taken(out.wCancelUser);
  });
}

std::optional<CancelPlaceBet> DecodeCancelPlaceBet(const void* data, size_t size) {
  return Exact<Ba28GangCMD_S_CancelPlaceBet, CancelPlaceBet>(data, size, [](zg::WireReader& in, CancelPlaceBet& out) {
    out.wChairID = in.u16();
    // The wire lists areas 2, 3, 1, so the first amount goes to index 1 and the last to index 0.
    // Amounts of 50, 70, 20 come out as {20, 50, 70}.
    out.lAreaScore[1] = in.i64();
    out.lAreaScore[2] = in.i64();
    out.lAreaScore[0] = in.i64();
    return true;
  });
}

std::optional<FreeScene> DecodeStatusFree(const void* data, size_t size) {
  return Exact<Ba28GangCMD_S_StatusFree, FreeScene>(data, size, [](zg::WireReader& in, FreeScene& out) {
    out.cbTimeLeave = in.u8();
    out.lUserMaxScore = in.i64();
    out.wBankerUser = in.u16();
    out.wBankerTime = in.u16();
    out.lBankerWinScore = in.i64();
    out.lBankerScore = in.i64();
    // Steps over cbReserved1 at offset 29, which puts lApplyBankerCondition at 30.
    in.skip(1);
    out.lApplyBankerCondition = in.i64();
    out.lAreaLimitScore = in.i64();
    in.skip(2);
    return true;
  });
}

std::optional<PlayScene> DecodeStatusPlay(const void* data, size_t size) {
  return Exact<Ba28GangCMD_S_StatusPlay, PlayScene>(data, size, [](zg::WireReader& in, PlayScene& out) {
    // On the wire: areas 2, 3, 1.
    for (SCORE* area : {&out.lAllJettonScore[1], &out.lAllJettonScore[2], &out.lAllJettonScore[0],
                        &out.lUserJettonScore[1], &out.lUserJettonScore[2], &out.lUserJettonScore[0]})
      *area = in.i64();
    out.lUserMaxScore = in.i64();
    out.lApplyBankerCondition = in.i64();
    out.lAreaLimitScore = in.i64();
    // Nine amounts take 72 bytes and this reserved one makes 73, where the hand counts begin.
    in.skip(1);
    ReadHands(in, out.cbCardCount, out.cbTableCardArray);
    out.wBankerUser = in.u16();
    out.wBankerTime = in.u16();
    out.lBankerWinScore = in.i64();
    out.lBankerScore = in.i64();
    in.skip(1);
    out.lEndBankerScore = in.i64();
    out.lEndUserScore = in.i64();
    // Steps over lReserved1 and lReserved2, from offset 122 to the two closing bytes at 138.
    in.skip(16);
    out.cbTimeLeave = in.u8();
    // Has to be read before the return, which decides by it whether the tiles matter: a tile byte
    // of 11 is refused with status 101 and let through with 100.
    out.cbGameStatus = in.u8();
    // The betting phase clears the tiles, so only the end phase shows them.
    return !out.IsEndPhase() || HandsShowable(out.cbCardCount, out.cbTableCardArray);
  });
}

}  // namespace ba28gang
