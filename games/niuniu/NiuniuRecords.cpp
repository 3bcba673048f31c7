/*
 * Turns the body of a Niuniu server message into its record field by field, in wire order. Each
 * decoder hands a small fill function to ReadExact, which holds the size check and the empty
 * result. The fill functions read from one advancing reader, so their statements must keep the
 * order and width of the struct's fields, reserved ones included. ServerRecordSize stands apart:
 * it gives the required size by sub-command without decoding.
 */
#include "games/niuniu/NiuniuRecords.h"

#include "net/WireReader.h"

namespace NS_Niuniu {

namespace {

// The record read field by field, or nothing when the body is not exactly its size.
template <typename Record, typename Fill>
std::optional<Record> ReadExact(const void* data, size_t size, Fill&& fill) {
  Record record{};
  // sizeof matches the wire size because the records are 1-byte packed: a GameStart body needs 21
  // bytes, and 20 or 22 give nullopt. The wrapper returns true whatever was read, so field values
  // are not judged here: a cbJettonArea of 9 decodes like any other, and a caller must check its
  // range before indexing with it.
  if (!zg::ReadRecord(sizeof(Record), data, size, [&](zg::WireReader& in) {
        fill(in, record);
        return true;
      }))
    return std::nullopt;
  return record;
}

// N comes from the array field itself, so resizing the field also changes how far the reader
// moves.
template <size_t N>
void Block(zg::WireReader& in, BYTE (&out)[N]) {
  in.bytes(out, N);
}

}  // namespace

std::optional<CMD_S_GameFree> ReadGameFree(const void* data, size_t size) {
  return ReadExact<CMD_S_GameFree>(data, size, [](zg::WireReader& in, CMD_S_GameFree& r) { r.cbReserved = in.u8(); });
}

std::optional<CMD_S_GameStart> ReadGameStart(const void* data, size_t size) {
  return ReadExact<CMD_S_GameStart>(data, size, [](zg::WireReader& in, CMD_S_GameStart& r) {
    r.wBankerUser = in.u16();
    r.lBankerScore = in.i64();
    r.lUserMaxScore = in.i64();
    r.cbTimeLeave = in.u8();
    r.wReserved = in.u16();
  });
}

std::optional<CMD_S_PlaceJetton> ReadPlaceJetton(const void* data, size_t size) {
  return ReadExact<CMD_S_PlaceJetton>(data, size, [](zg::WireReader& in, CMD_S_PlaceJetton& r) {
    r.wChairID = in.u16();
    r.cbJettonArea = in.u8();
    r.lJettonScore = in.i64();
    r.cbReserved = in.u8();
  });
}

std::optional<CMD_S_GameEnd> ReadGameEnd(const void* data, size_t size) {
  // Reserved blocks are read only to keep the place: without cbReserved1, lUserScore would come
  // from offset 49 instead of 51.
  return ReadExact<CMD_S_GameEnd>(data, size, [](zg::WireReader& in, CMD_S_GameEnd& r) {
    r.cbTimeLeave = in.u8();
    Block(in, r.cbTableCardArray);
    r.lBankerScore = in.i64();
    r.lBankerTotallScore = in.i64();
    r.nBankerTime = in.u16();
    Block(in, r.cbReserved1);
    r.lUserScore = in.i64();
    Block(in, r.cbReserved2);
    Block(in, r.cbKept20);
    Block(in, r.cbKept80);
  });
}

std::optional<CMD_S_ApplyBanker> ReadApplyBanker(const void* data, size_t size) {
  return ReadExact<CMD_S_ApplyBanker>(data, size,
                                      [](zg::WireReader& in, CMD_S_ApplyBanker& r) { r.wApplyUser = in.u16(); });
}

std::optional<CMD_S_ChangeBanker> ReadChangeBanker(const void* data, size_t size) {
  return ReadExact<CMD_S_ChangeBanker>(data, size, [](zg::WireReader& in, CMD_S_ChangeBanker& r) {
    r.wBankerUser = in.u16();
    r.lBankerScore = in.i64();
  });
}

std::optional<CMD_S_PlaceJettonFail> ReadPlaceJettonFail(const void* data, size_t size) {
  return ReadExact<CMD_S_PlaceJettonFail>(
      data, size, [](zg::WireReader& in, CMD_S_PlaceJettonFail& r) { Block(in, r.cbReserved); });
}

std::optional<CMD_S_CancelBanker> ReadCancelBanker(const void* data, size_t size) {
  return ReadExact<CMD_S_CancelBanker>(data, size, [](zg::WireReader& in, CMD_S_CancelBanker& r) {
    // The name goes through a local because a packed struct does not promise TCHAR alignment for
    // its array.
    TCHAR name[32];
    in.tchars(name, 32);
    for (size_t i = 0; i < 32; ++i) r.szCancelUser[i] = name[i];
    r.wCancelUser = in.u32();
  });
}

std::optional<CMD_S_CancelPlaceBet> ReadCancelPlaceBet(const void* data, size_t size) {
  return ReadExact<CMD_S_CancelPlaceBet>(data, size, [](zg::WireReader& in, CMD_S_CancelPlaceBet& r) {
    r.wChairID = in.u16();
    // Eight bytes an area after the chair: area 2 is read from offset 2 + 2 * 8 = 18.
    for (BYTE area = 0; area < AREA_COUNT; ++area) r.lCancelScore[area] = in.i64();
  });
}

std::optional<CMD_S_StatusFree> ReadStatusFree(const void* data, size_t size) {
  return ReadExact<CMD_S_StatusFree>(data, size, [](zg::WireReader& in, CMD_S_StatusFree& r) {
    r.cbTimeLeave = in.u8();
    Block(in, r.cbReserved1);
    r.wBankerUser = in.u16();
    r.cbBankerTime = in.u16();
    r.lBankerWinScore = in.i64();
    r.lBankerScore = in.i64();
    r.cbKept = in.u8();
    r.lApplyBankerCondition = in.u32();
    Block(in, r.cbReserved2);
    r.lAreaLimitScore = in.u32();
    Block(in, r.cbReserved3);
  });
}

std::optional<CMD_S_StatusPlay> ReadStatusPlay(const void* data, size_t size) {
  return ReadExact<CMD_S_StatusPlay>(data, size, [](zg::WireReader& in, CMD_S_StatusPlay& r) {
    // The two arrays follow each other, bytes 0-31 and then 32-63, so the loops cannot be merged
    // into one.
    for (BYTE area = 0; area < AREA_COUNT; ++area) r.lAllJettonScore[area] = in.i64();
    for (BYTE area = 0; area < AREA_COUNT; ++area) r.lUserJettonScore[area] = in.i64();
    Block(in, r.cbReserved1);
    r.lApplyBankerCondition = in.u32();
    Block(in, r.cbReserved2);
    r.lAreaLimitScore = in.u32();
    Block(in, r.cbReserved3);
    Block(in, r.cbTableCardArray);
    r.wBankerUser = in.u16();
    r.cbBankerTime = in.u16();
    r.lBankerWinScore = in.i64();
    r.lBankerScore = in.i64();
    r.cbKept = in.u8();
    Block(in, r.cbReserved4);
    r.cbTimeLeave = in.u8();
    r.cbGameStatus = in.u8();
  });
}

// 0 can stand for "no rule" because every record in the table has at least one byte. The scene
// records have no row: they go by game status, whose 100 and 101 are also the numbers of
// SUB_S_GAME_START and SUB_S_PLACE_JETTON.
size_t ServerRecordSize(WORD wSubCmdID) {
  struct Rule {
    WORD sub;
    size_t size;
  };
  static const Rule kRules[] = {
      {SUB_S_GAME_FREE, sizeof(CMD_S_GameFree)},
      {SUB_S_GAME_START, sizeof(CMD_S_GameStart)},
      {SUB_S_PLACE_JETTON, sizeof(CMD_S_PlaceJetton)},
      {SUB_S_GAME_END, sizeof(CMD_S_GameEnd)},
      {SUB_S_APPLY_BANKER, sizeof(CMD_S_ApplyBanker)},
      {SUB_S_CHANGE_BANKER, sizeof(CMD_S_ChangeBanker)},
      {SUB_S_PLACE_JETTON_FAIL, sizeof(CMD_S_PlaceJettonFail)},
      {SUB_S_CANCEL_BANKER, sizeof(CMD_S_CancelBanker)},
      {SUB_S_CANCEL_PLACE_BET, sizeof(CMD_S_CancelPlaceBet)},
  };
  for (const Rule& rule : kRules)
    if (rule.sub == wSubCmdID) return rule.size;
  return 0;
}

}  // namespace NS_Niuniu
