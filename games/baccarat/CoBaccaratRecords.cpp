/*
 * Turns message bodies into records in two stages: the body's size is matched first, then the
 * fields are read in wire order and the values that later serve as an index or a count are
 * checked. DecodeScene chooses the layout by game status. AcceptsGameMessage runs the same
 * decoders on throwaway records, so its answer cannot drift from what Decode takes.
 */
#include "games/baccarat/CoBaccaratRecords.h"

#include "net/AnswerTable.h"
#include "net/WireReader.h"

namespace NS_CoBaccarat {

namespace {

// Records are packed: a field is assigned where it is, never bound to a reference (which
// would be misaligned); byte arrays alone are safe to hand on.
//
// Reads the two hands; a count outside [least, 3] would index past its row.
bool ReadHands(zg::WireReader& in, BYTE (&counts)[HAND_COUNT], BYTE (&cards)[HAND_COUNT][HAND_CARDS], BYTE least) {
  // Both counts come before both rows, eight bytes in all.
  for (BYTE& count : counts) count = in.u8();
  for (auto& row : cards)
    for (BYTE& card : row) card = in.u8();
  // The check waits until the cards are read, so the caller's next field starts at the right byte
  // either way. With least 2, counts 2 and 3 pass while 1 and 3 fail.
  for (BYTE count : counts)
    if (count < least || count > HAND_CARDS) return false;
  return true;
}

// The scenes' banker run, a field at a time (the record is packed).
void ReadBanker(zg::WireReader& in, tagSceneBanker& b) {
  // The reads must keep this order, since each one starts where the last ended: 2 + 8 + 8 + 2 + 1
  // + 8 + 8 makes the 37 bytes of tagSceneBanker.
  b.wBankerUser = in.u16();
  b.lBankerScore = in.i64();
  b.lBankerValueA = in.i64();
  b.wBankerValueB = in.u16();
  b.bEnableSysBanker = in.u8();
  b.lBankerCondition = in.i64();
  b.lAreaLimitScore = in.i64();
}

// A bet and a refused bet: chair, area (below 8: it indexes the per-area bets), amount.
template <typename Bet>
bool ReadBet(zg::WireReader& in, Bet& r) {
  r.wChairID = in.u16();
  r.cbBetArea = in.u8();
  r.lBetScore = in.i64();
  return r.cbBetArea < AREA_COUNT;
}

// Runs read over a body of exactly sizeof(Record) bytes.
template <typename Record, typename Read>
bool DecodeExactly(const void* data, size_t size, Record& out, Read&& read) {
  // sizeof equals the wire size only because the records are packed; padding would make every
  // genuine body fail.
  return zg::ReadRecord(sizeof(Record), data, size, [&](zg::WireReader& in) { return read(in, out); });
}

// Whether a record of its own decoder's kind is taken (Decode is declared in the header).
template <typename Record>
bool Takes(const void* data, size_t size) {
  Record record{};
  return Decode(data, size, record);
}

}  // namespace

bool Decode(const void* data, size_t size, CMD_S_GameFree& out) {
  return DecodeExactly(data, size, out, [](zg::WireReader& in, CMD_S_GameFree& r) {
    r.cbTimeLeave = in.u8();
    return true;
  });
}

bool Decode(const void* data, size_t size, CMD_S_GameStart& out) {
  return DecodeExactly(data, size, out, [](zg::WireReader& in, CMD_S_GameStart& r) {
    r.cbTimeLeave = in.u8();
    r.wBankerUser = in.u16();
    r.lBankerScore = in.i64();
    r.lUserMaxScore = in.i64();
    r.lSecondPlayerValue = in.i64();
    // Unread bytes still have to be consumed: 1 + 2 + 24 + 12 puts wStoredValue at its offset, 39.
    in.bytes(r.cbUnread, sizeof(r.cbUnread));
    r.wStoredValue = in.u16();
    return true;
  });
}

bool Decode(const void* data, size_t size, CMD_S_PlaceBet& out) {
  return DecodeExactly(data, size, out, [](zg::WireReader& in, CMD_S_PlaceBet& r) {
    // The answer is kept until the two trailing bytes are read, so the whole 13-byte body is
    // consumed even for an area out of range.
    const bool inRange = ReadBet(in, r);
    in.bytes(r.cbUnread, sizeof(r.cbUnread));
    return inRange;
  });
}

bool Decode(const void* data, size_t size, CMD_S_GameEnd& out) {
  return DecodeExactly(data, size, out, [](zg::WireReader& in, CMD_S_GameEnd& r) {
    r.cbTimeLeave = in.u8();
    // A finished hand has at least two cards on each side, hence the 2.
    const bool dealt = ReadHands(in, r.cbCardCount, r.cbTableCardArray, 2);
    r.lPopupScore = in.i64();
    r.lBankerValueA = in.i64();
    r.wBankerValueB = in.u16();
    in.bytes(r.cbUnread1, sizeof(r.cbUnread1));
    // The eight amounts run from offset 29 to 93, where the total follows.
    for (BYTE i = 0; i < AREA_COUNT; ++i) r.lMeAreaScore[i] = in.i64();
    r.lMeTotalScore = in.i64();
    in.bytes(r.cbUnread2, sizeof(r.cbUnread2));
    r.lStoredValue = in.i64();
    return dealt;
  });
}

bool Decode(const void* data, size_t size, CMD_S_PlaceBetFail& out) {
  return DecodeExactly(data, size, out, [](zg::WireReader& in, CMD_S_PlaceBetFail& r) { return ReadBet(in, r); });
}

bool Decode(const void* data, size_t size, CMD_S_CancelPlaceBet& out) {
  return DecodeExactly(data, size, out, [](zg::WireReader& in, CMD_S_CancelPlaceBet& r) {
    r.wChairID = in.u16();
    for (BYTE i = 0; i < AREA_COUNT; ++i) r.lAreaScore[i] = in.i64();
    return true;
  });
}

bool DecodeGameRecords(const void* data, size_t size, std::vector<tagServerGameRecord>& out) {
  // Cleared before the size check, so a refused body leaves an empty list and not the previous
  // history.
  out.clear();
  return zg::ReadBody(zg::MultipleOf(sizeof(tagServerGameRecord)), data, size, [&](zg::WireReader& in) {
    // The body's length alone gives the number of entries: 15 bytes make 3.
    out.resize(in.size() / sizeof(tagServerGameRecord));
    for (tagServerGameRecord& r : out) {
      r.cbKingCode = in.u8();
      r.bPlayerPair = in.u8();
      r.bBankerPair = in.u8();
      r.cbPlayerPoints = in.u8();
      r.cbBankerPoints = in.u8();
    }
    return true;
  });
}

// Only the size is tested; the content is not looked at.
bool DecodeRequestResult(const void* data, size_t size) { return zg::Exactly(REQUEST_RESULT_SIZE).Holds(data, size); }

bool DecodeScene(BYTE cbGameStatus, const void* data, size_t size, Scene& out) {
  // The kind is set again only after a successful read, so a reused Scene that fails to decode
  // does not pass for its earlier kind.
  out.kind = Scene::kNone;
  if (cbGameStatus == GAME_STATUS_FREE) {
    const bool ok = DecodeExactly(data, size, out.free, [](zg::WireReader& in, CMD_S_StatusFree& r) {
      r.cbTimeLeave = in.u8();
      r.lSecondPlayerValue = in.i64();
      ReadBanker(in, r.Banker);
      in.bytes(r.cbUnread, sizeof(r.cbUnread));
      return true;
    });
    if (ok) out.kind = Scene::kFree;
    return ok;
  }
  // Any other status is refused before the body is touched.
  if (cbGameStatus != GAME_STATUS_BET && cbGameStatus != GAME_STATUS_OPEN) return false;
  // Cards are shown once the hand opens; while betting the rows may be empty.
  const BYTE least = cbGameStatus == GAME_STATUS_OPEN ? 2 : 0;
  const bool ok = DecodeExactly(data, size, out.play, [least](zg::WireReader& in, CMD_S_StatusPlay& r) {
    r.cbTimeLeave = in.u8();
    // This byte is only stored; the cbGameStatus argument is what decides how many cards are
    // required.
    r.cbGameStatus = in.u8();
    // All totals come first, then all of my own bets, so the two loops cannot be merged: lMeBet
    // starts at 2 + 64 = 66.
    for (BYTE i = 0; i < AREA_COUNT; ++i) r.lAllBet[i] = in.i64();
    for (BYTE i = 0; i < AREA_COUNT; ++i) r.lMeBet[i] = in.i64();
    r.lUserMaxScore = in.i64();
    r.lSecondPlayerValue = in.i64();
    for (BYTE i = 0; i < AREA_COUNT; ++i) r.lMeAreaScore[i] = in.i64();
    r.lMeTotalScore = in.i64();
    ReadBanker(in, r.Banker);
    in.bytes(r.cbUnread1, sizeof(r.cbUnread1));
    // While betting least is 0, so empty hands pass, but a count of 4 is still refused.
    const bool dealt = ReadHands(in, r.cbCardCount, r.cbTableCardArray, least);
    in.bytes(r.cbUnread2, sizeof(r.cbUnread2));
    return dealt;
  });
  if (ok) out.kind = Scene::kPlay;
  return ok;
}

bool AcceptsGameMessage(WORD wSubCmdID, const void* data, size_t size) {
  switch (wSubCmdID) {
    case SUB_S_GAME_FREE:
      return Takes<CMD_S_GameFree>(data, size);
    case SUB_S_GAME_START:
      return Takes<CMD_S_GameStart>(data, size);
    case SUB_S_PLACE_JETTON:
      return Takes<CMD_S_PlaceBet>(data, size);
    case SUB_S_GAME_END:
      return Takes<CMD_S_GameEnd>(data, size);
    case SUB_S_SEND_RECORD: {
      std::vector<tagServerGameRecord> records;
      return DecodeGameRecords(data, size, records);
    }
    case SUB_S_PLACE_JETTON_FAIL:
      return Takes<CMD_S_PlaceBetFail>(data, size);
    case SUB_S_REQUEST_RESULT:
      return DecodeRequestResult(data, size);
    case SUB_S_CANCEL_JETTON:
      return Takes<CMD_S_CancelPlaceBet>(data, size);
    // These four are accepted whatever their body, even an empty one.
    case SUB_S_APPLY_BANKER:
    case SUB_S_CHANGE_BANKER:
    case SUB_S_CANCEL_BANKER:
    case SUB_S_NEW_SHOE:
      return true;
    default:
      return false;
  }
}

}  // namespace NS_CoBaccarat
