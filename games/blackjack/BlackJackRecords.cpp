/*
 * Decodes message and scene bodies from the table server into records, and tells which sizes and
 * flag the requests carry. Each Read first demands that the remaining bytes match the record's
 * size, then reads field by field in wire order, and last checks the seats and counts that later
 * code uses as indexes. A false result can leave the output partly filled, so it must be dropped.
 * Turn fields are mostly normalised to a seat or INVALID_CHAIR instead of failing the record.
 * Bytes named as unread are still consumed, because the reader has no other way to reach the field
 * behind them.
 */
#include "games/blackjack/BlackJackRecords.h"

namespace NS_BlackJack {

namespace {

// A decoder starts at the record's first byte and the body holds exactly the record.
bool Exact(const zg::WireReader& in, size_t size) { return in.ok() && in.remaining() == size; }

void Bytes(zg::WireReader& in, BYTE* out, size_t count) { in.bytes(out, count); }
void Rows(zg::WireReader& in, HandRows& rows) { in.bytes(rows.cbCard, sizeof(rows.cbCard)); }

// A chair that indexes the five seats.
bool Seat(WORD chair) { return chair < GAME_PLAYER; }
// An acting chair where INVALID_CHAIR means nobody.
bool SeatOrNone(WORD chair) { return Seat(chair) || chair == INVALID_CHAIR; }
// Whose turn comes next: outside the seats nobody's.
WORD NextTurn(WORD chair) { return Seat(chair) ? chair : INVALID_CHAIR; }

// Counts index the eight cards of a row.
bool Counts(const BYTE* counts, size_t n) {
  // A count of 8 passes, its last index being 7; 9 fails the whole record.
  for (size_t i = 0; i < n; ++i)
    if (counts[i] > kMaxHandCards) return false;
  return true;
}

// The result covers the card counts only. The caller still has to check in.ok() and the chair, and
// to go on reading its own fields behind the hands.
bool ReadHands(zg::WireReader& in, HandsAfterCard& out) {
  out.wChairID = in.u16();
  Rows(in, out.FirstCards);
  Bytes(in, out.cbFirstCount, kHandRows);
  out.cbFirstPoints = in.u8();
  Rows(in, out.SecondCards);
  Bytes(in, out.cbSecondCount, kHandRows);
  out.cbSecondPoints = in.u8();
  return Counts(out.cbFirstCount, kHandRows) && Counts(out.cbSecondCount, kHandRows);
}

// The common front part of the free and betting scenes. It makes no size check, since the caller
// has compared the size of its whole record. The playing scene has no time byte before the limits
// and so reads its own layout.
void ReadLimits(zg::WireReader& in, SceneLimits& out) {
  Bytes(in, out.cbHead, sizeof(out.cbHead));
  out.lCellScore = in.i64();
  Bytes(in, out.cbUnread42, sizeof(out.cbUnread42));
  out.cbTimeLeave = in.u8();
  out.cbUnread46 = in.u8();
  for (WORD c = 0; c < GAME_PLAYER; ++c) out.lMaxGold[c] = in.i64();
  Bytes(in, out.cbUnread87, sizeof(out.cbUnread87));
}

}  // namespace

bool Read(zg::WireReader& in, CMD_S_GameStart& out) {
  // The size comes from the struct itself, so adding, removing or resizing a field changes which
  // bodies are accepted. The struct and the reads below must change together.
  if (!Exact(in, sizeof(out))) return false;
  Bytes(in, out.cbHead, sizeof(out.cbHead));
  out.lCellScore = in.i64();
  out.cbUnread42 = in.u8();
  out.cbBetTime = in.u8();
  Bytes(in, out.cbUnread44, sizeof(out.cbUnread44));
  for (WORD c = 0; c < GAME_PLAYER; ++c) out.lMaxGold[c] = in.i64();
  return in.ok();
}

bool Read(zg::WireReader& in, CMD_S_AddGoldFail& out) {
  if (!Exact(in, sizeof(out))) return false;
  Bytes(in, out.cbUnread, sizeof(out.cbUnread));
  return in.ok();
}

bool Read(zg::WireReader& in, CMD_S_AddGold& out) {
  if (!Exact(in, sizeof(out))) return false;
  out.wChairID = in.u16();
  out.lGold = in.i64();
  // The amount is passed on as read, whatever its sign or size; only the chair is checked.
  return in.ok() && Seat(out.wChairID);
}

bool Read(zg::WireReader& in, CMD_S_InitCard& out) {
  if (!Exact(in, sizeof(out))) return false;
  out.wFirstChair = in.u16();
  Rows(in, out.Cards);
  Bytes(in, out.cbCardCount, kHandRows);
  Bytes(in, out.cbPoints, GAME_PLAYER);
  out.cbUnread61 = in.u8();
  Bytes(in, out.cbCanInsure, GAME_PLAYER);
  Bytes(in, out.cbCanSurrender, GAME_PLAYER);
  Bytes(in, out.cbCanCut, GAME_PLAYER);
  Bytes(in, out.cbUnread77, sizeof(out.cbUnread77));
  Bytes(in, out.cbCanAsk, GAME_PLAYER);
  out.cbUnread84 = in.u8();
  Bytes(in, out.cbCanDouble, GAME_PLAYER);
  Bytes(in, out.cbUnread90, sizeof(out.cbUnread90));
  // A first chair that is neither a seat nor INVALID_CHAIR fails the record, unlike the next-turn
  // fields elsewhere, which turn such a value into nobody. AtDealEnd then treats INVALID_CHAIR as
  // no first turn.
  return in.ok() && SeatOrNone(out.wFirstChair) && Counts(out.cbCardCount, kHandRows);
}

bool Read(zg::WireReader& in, CMD_S_SendCard& out) {
  if (!Exact(in, sizeof(out))) return false;
  // The count result is kept rather than returned at once, so that the fields behind the hands are
  // read before everything is judged together.
  const bool counts = ReadHands(in, out.Hands);
  out.cbFirstEnded = in.u8();
  out.cbSecondEnded = in.u8();
  out.wNextChair = in.u16();
  Bytes(in, out.cbUnread116, sizeof(out.cbUnread116));
  const WORD chair = out.Hands.wChairID;
  // This must precede the fallback below, which indexes cbSecondCount with the chair.
  if (!in.ok() || !counts || !Seat(chair)) return false;
  // A next chair outside the seats does not simply mean nobody here. If chair 2 hits, its hand
  // goes on and the record names chair 9, the turn stays with chair 2; if the hand ended, it
  // becomes INVALID_CHAIR.
  if (!Seat(out.wNextChair)) {
    // The hand being played: the second once the chair has second-hand cards.
    const bool ended = out.Hands.cbSecondCount[chair] > 0 ? out.cbSecondEnded != 0 : out.cbFirstEnded != 0;
    out.wNextChair = ended ? INVALID_CHAIR : chair;
  }
  return true;
}

bool Read(zg::WireReader& in, CMD_S_Double& out) {
  if (!Exact(in, sizeof(out))) return false;
  const bool counts = ReadHands(in, out.Hands);
  Bytes(in, out.cbUnread112, sizeof(out.cbUnread112));
  out.cbEnded = in.u8();
  out.cbUnread153 = in.u8();
  // Unlike a hit, a double gets no fallback to the acting chair: a value outside the seats is
  // nobody's turn.
  out.wNextChair = NextTurn(in.u16());
  // INVALID_CHAIR passes as the acting chair, so users must test it before indexing a row;
  // PlanDouble answers it with an empty plan.
  return in.ok() && counts && SeatOrNone(out.Hands.wChairID);
}

bool Read(zg::WireReader& in, CMD_S_StopCard& out) {
  if (!Exact(in, sizeof(out))) return false;
  out.wChairID = in.u16();
  out.wNextChair = NextTurn(in.u16());
  out.cbKind = in.u8();
  return in.ok() && Seat(out.wChairID);
}

bool Read(zg::WireReader& in, CMD_S_Surrender& out) {
  if (!Exact(in, sizeof(out))) return false;
  out.wChairID = in.u16();
  out.wNextChair = NextTurn(in.u16());
  Rows(in, out.Cards);
  Bytes(in, out.cbUnread52, sizeof(out.cbUnread52));
  // The acting chair may be INVALID_CHAIR here too, so a true result alone does not make it an
  // index.
  return in.ok() && SeatOrNone(out.wChairID);
}

bool Read(zg::WireReader& in, CMD_S_CutCard& out) {
  if (!Exact(in, sizeof(out))) return false;
  out.wChairID = in.u16();
  Bytes(in, out.cbUnread2, sizeof(out.cbUnread2));
  Rows(in, out.SecondCards);
  Bytes(in, out.cbUnread105, sizeof(out.cbUnread105));
  out.cbAccepted = in.u8();
  // cbAccepted is not judged: a split the server refused still decodes as true, and the caller has
  // to look at the flag before it moves cards.
  return in.ok() && Seat(out.wChairID);
}

bool Read(zg::WireReader& in, CMD_S_Insurance& out) {
  if (!Exact(in, sizeof(out))) return false;
  out.wChairID = in.u16();
  out.cbDone = in.u8();
  // cbDone is handed over as it came, so a record with 0 in it is still a valid one.
  return in.ok() && Seat(out.wChairID);
}

bool Read(zg::WireReader& in, CMD_S_Register& out) {
  if (!Exact(in, sizeof(out))) return false;
  out.wChairID = in.u16();
  out.cbDone = in.u8();
  return in.ok() && Seat(out.wChairID);
}

bool Read(zg::WireReader& in, CMD_S_SysBanker& out) {
  if (!Exact(in, sizeof(out))) return false;
  out.dwAction = in.u32();
  Bytes(in, out.cbCards, sizeof(out.cbCards));
  out.cbUnread12 = in.u8();
  out.cbBust = in.u8();
  out.cbPoints = in.u8();
  // The action and the points are not range-checked. PlanBankerDraw acts on action 1 alone and
  // ignores every other value.
  return in.ok();
}

bool Read(zg::WireReader& in, CMD_S_GameEnd& out) {
  if (!Exact(in, sizeof(out))) return false;
  out.lUnread0 = in.i64();
  // Scores cover the five chairs, while the card and point rows below have a sixth entry for the
  // banker.
  for (WORD c = 0; c < GAME_PLAYER; ++c) out.lGameScore[c] = in.i64();
  Rows(in, out.FirstCards);
  Bytes(in, out.cbUnread96, sizeof(out.cbUnread96));
  Bytes(in, out.cbFirstPoints, kHandRows);
  Rows(in, out.SecondCards);
  Bytes(in, out.cbUnread156, sizeof(out.cbUnread156));
  Bytes(in, out.cbSecondPoints, kHandRows);
  Bytes(in, out.cbUnread168, sizeof(out.cbUnread168));
  out.cbTimeLeave = in.u8();
  // This record has no card counts, so there is nothing to check beyond a complete read. How many
  // cards of a row are real must be known from elsewhere.
  return in.ok();
}

bool Read(zg::WireReader& in, CMD_S_StatusFree& out) {
  if (!Exact(in, sizeof(out))) return false;
  ReadLimits(in, out);
  return in.ok();
}

bool Read(zg::WireReader& in, CMD_S_StatusBet& out) {
  if (!Exact(in, sizeof(out))) return false;
  // The limits must be read first: they leave the reader at the first byte of the betting fields.
  ReadLimits(in, out);
  Bytes(in, out.cbCanBet, GAME_PLAYER);
  for (WORD c = 0; c < GAME_PLAYER; ++c) out.lTableGold[c] = in.i64();
  Bytes(in, out.cbUnread152, sizeof(out.cbUnread152));
  Bytes(in, out.cbBetConfirmed, GAME_PLAYER);
  Bytes(in, out.cbUnread165, sizeof(out.cbUnread165));
  return in.ok();
}

bool Read(zg::WireReader& in, CMD_S_StatusPlay& out) {
  if (!Exact(in, sizeof(out))) return false;
  Bytes(in, out.cbHead, sizeof(out.cbHead));
  out.lCellScore = in.i64();
  Bytes(in, out.cbUnread42, sizeof(out.cbUnread42));
  for (WORD c = 0; c < GAME_PLAYER; ++c) out.lMaxGold[c] = in.i64();
  Bytes(in, out.cbUnread87, sizeof(out.cbUnread87));
  for (WORD c = 0; c < GAME_PLAYER; ++c) out.lTableGold[c] = in.i64();
  Bytes(in, out.cbUnread152, sizeof(out.cbUnread152));
  // The scene survives a current chair outside the seats; it is then nobody's turn, and the hands
  // can still be rebuilt.
  out.wCurrentChair = NextTurn(in.u16());
  Rows(in, out.FirstCards);
  Bytes(in, out.cbFirstCount, kHandRows);
  Bytes(in, out.cbFirstPoints, kHandRows);
  Rows(in, out.SecondCards);
  Bytes(in, out.cbSecondCount, kHandRows);
  Bytes(in, out.cbSecondPoints, kHandRows);
  out.cbUnread293 = in.u8();
  Bytes(in, out.cbCanCut, GAME_PLAYER);
  Bytes(in, out.cbUnread299, sizeof(out.cbUnread299));
  Bytes(in, out.cbCanSurrender, GAME_PLAYER);
  Bytes(in, out.cbUnread330, sizeof(out.cbUnread330));
  Bytes(in, out.cbHasCut, GAME_PLAYER);
  out.cbUnread340 = in.u8();
  Bytes(in, out.cbCanDouble, GAME_PLAYER);
  Bytes(in, out.cbHasDouble, GAME_PLAYER);
  Bytes(in, out.cbCanInsure, GAME_PLAYER);
  Bytes(in, out.cbUnread356, sizeof(out.cbUnread356));
  // Both count rows are checked because the rebuild passes them on as lengths of eight-card rows.
  // The permission flags stay raw bytes, which RebuildOperations compares with 0.
  return in.ok() && Counts(out.cbFirstCount, kHandRows) && Counts(out.cbSecondCount, kHandRows);
}

// Only the exit message has its size compared; the other listed subs pass with a body of any
// length, including none. A sub not listed gives false.
bool AcceptsBodyOf(WORD wSubCmdID, size_t size) {
  switch (wSubCmdID) {
    case SUB_S_PLAYER_EXIT:
      return size == kPlayerExitSize;
    case SUB_S_CUT_CARD_MARK:
    case SUB_S_BANKER_LEFT:
    case SUB_S_APPLY_BANKER:
    case SUB_S_CHANGE_BANKER:
    case SUB_S_CANCEL_BANKER:
    case SUB_S_NO_BANKER_END:
    case SUB_S_BANKER_LEFT_CHIP:
    case SUB_S_BANKER_CONFIRM_BJ:
    case SUB_S_UPDATE_USER_SCORE:
      return true;
    default:
      return false;
  }
}

// A result of 0 marks a sub that is no operation, so it doubles as the test for what may be sent.
// Surrender has a size of its own, apart from the shared record.
size_t OperateSize(WORD wSubCmdID) {
  switch (wSubCmdID) {
    case SUB_C_SURRENDER:
      return kSurrenderSize;
    case SUB_C_DOUBLE:
    case SUB_C_GET_CARD:
    case SUB_C_STOP_CARD:
    case SUB_C_CUT_CARD:
    case SUB_C_ASK:
    case SUB_C_INSURANCE:
      return sizeof(CMD_C_Operate);
    default:
      return 0;
  }
}

// The condition groups before the ?:, so both subs give 1. Any other sub gives 0, even one
// OperateSize does not know; check that first.
BYTE OperateFlag(WORD wSubCmdID) { return wSubCmdID == SUB_C_ASK || wSubCmdID == SUB_C_INSURANCE ? 1 : 0; }

}  // namespace NS_BlackJack
