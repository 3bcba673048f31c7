// The BlackJack records: each decoder reads the bytes the stand-in server lays out by
// offset, refuses a body one byte short or long, an acting chair outside the seats (but
// the "nobody" some records give a meaning), and a card count past a hand row.
#include "games/blackjack/BlackJackRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/platform-sim/BlackJackRecords.h"

namespace {

namespace bj = zg::sim::blackjack;
using namespace NS_BlackJack;
using zg::sim::Bytes;

constexpr uint8_t kUnread = 0xEE;  // bytes the client skips: a misread shows

// A field of a packed record, copied out (a reference to it could be misaligned).
template <typename T>
T Val(T v) {
  return v;
}

template <typename Record>
bool Decode(const Bytes& body, Record& out) {
  // The reader works on the body's own bytes, so the body must outlive it. Read is chosen by the
  // type of `out`, which lets one helper serve all the records.
  zg::WireReader in(body.data(), body.size());
  return Read(in, out);
}
// Drops the decoded record and keeps the verdict. Its signature fits the `decodes` member of the
// case table.
template <typename Record>
bool Decodes(const Bytes& body) {
  Record out{};
  return Decode(body, out);
}

// Every cell gets its own value, base + 8 * row + column, so an expected number tells where it was
// read. Rows(1) has 41 at row 5, card 0. The largest base used, 100, ends at 147 and does not wrap
// a byte.
bj::Rows Rows(uint8_t base) {
  bj::Rows rows{};
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t i = 0; i < rows[r].size(); ++i) rows[r][i] = static_cast<uint8_t>(base + 8 * r + i);
  return rows;
}

// The counts include 0 and the limit 8, and the second hand starts at 60, clear of the first
// hand's 1 to 48, so a mix-up of the two tables shows.
bj::Hands Hands(uint16_t chair) {
  bj::Hands h;
  h.chair = chair;
  h.firstCards = Rows(1);
  h.firstCounts = {2, 3, 0, 8, 1, 4};
  h.firstPoints = 19;
  h.secondCards = Rows(60);
  h.secondCounts = {0, 1, 0, 0, 2, 0};
  h.secondPoints = 12;
  return h;
}

// One valid body of every server record, and its decoder.
struct RecordCase {
  std::string name;
  // Written out as a number and not taken from the builder or the struct, so a change in either
  // one shows as a mismatch.
  size_t size;
  Bytes body;
  std::function<bool(const Bytes&)> decodes;
};

// The six banker and seat counts are set to valid values, since one count above 8 would refuse the
// whole body and hide what the size test is after.
std::vector<RecordCase> EveryRecord() {
  bj::InitCard init;
  init.firstChair = 1;
  init.cards = Rows(1);
  init.counts = {2, 2, 2, 2, 2, 2};
  bj::SendCard send;
  send.hands = Hands(3);
  send.nextChair = 4;
  bj::Double dbl;
  dbl.hands = Hands(0);
  dbl.nextChair = 1;
  bj::StatusPlay play;
  play.currentChair = 2;
  play.firstCounts = {2, 2, 2, 2, 2, 8};
  return {
      {"GameStart", 111, bj::Build(bj::GameStart{100, 15, {1, 2, 3, 4, 5}}, kUnread), Decodes<CMD_S_GameStart>},
      {"AddGoldFail", 8, bj::BuildAddGoldFail(kUnread), Decodes<CMD_S_AddGoldFail>},
      {"AddGold", 10, bj::Build(bj::AddGold{4, 500}), Decodes<CMD_S_AddGold>},
      {"InitCard", 101, bj::Build(init, kUnread), Decodes<CMD_S_InitCard>},
      {"Surrender", 59, bj::Build(bj::Surrender{2, 3, Rows(1)}, kUnread), Decodes<CMD_S_Surrender>},
      {"Double", 156, bj::Build(dbl, kUnread), Decodes<CMD_S_Double>},
      {"SendCard", 118, bj::Build(send, kUnread), Decodes<CMD_S_SendCard>},
      {"StopCard", 5, bj::Build(bj::StopCard{1, 2, 3}), Decodes<CMD_S_StopCard>},
      {"CutCard", 113, bj::Build(bj::CutCard{0, Rows(1), 1}, kUnread), Decodes<CMD_S_CutCard>},
      {"Insurance", 3, bj::Build(bj::Insurance{3, 1}), Decodes<CMD_S_Insurance>},
      {"Register", 3, bj::Build(bj::Register{3, 1}), Decodes<CMD_S_Register>},
      {"SysBanker", 15, bj::Build(bj::SysBanker{1, {1, 2, 3}, 0, 17}, kUnread), Decodes<CMD_S_SysBanker>},
      {"GameEnd", 174, bj::Build(bj::GameEnd{}, kUnread), Decodes<CMD_S_GameEnd>},
      {"StatusFree", 107, bj::Build(bj::StatusFree{}, kUnread), Decodes<CMD_S_StatusFree>},
      {"StatusBet", 171, bj::Build(bj::StatusBet{}, kUnread), Decodes<CMD_S_StatusBet>},
      {"StatusPlay", 361, bj::Build(play, kUnread), Decodes<CMD_S_StatusPlay>},
  };
}

TEST(BlackJackRecords, EveryRecordDecodesAtItsSizeAndIsRefusedOneByteShortOrLong) {
  for (const RecordCase& c : EveryRecord()) {
    // The size is checked first. If the builder were wrong, the refusals below would prove nothing
    // about the decoder.
    EXPECT_EQ(c.body.size(), c.size) << c.name;
    EXPECT_TRUE(c.decodes(c.body)) << c.name;
    Bytes shorter(c.body.begin(), c.body.end() - 1);
    EXPECT_FALSE(c.decodes(shorter)) << c.name << " one byte short";
    // A body that is too long is refused as well, although all the fields could be read from it:
    // the length has to match exactly.
    Bytes longer = c.body;
    longer.push_back(0);
    EXPECT_FALSE(c.decodes(longer)) << c.name << " one byte long";
    EXPECT_FALSE(c.decodes(Bytes{})) << c.name << " empty";
  }
}

// Within a record the values mostly differ from each other, so a field read from a neighbour's
// offset gives a wrong number. Arrays are probed at their first or last entry, where a wrong
// element width shows.
TEST(BlackJackRecords, FieldsComeFromTheirOffsetsAndSkippedBytesAreCarried) {
  CMD_S_GameStart start{};
  // The negative score checks that the field is read as signed.
  ASSERT_TRUE(Decode(bj::Build(bj::GameStart{-7, 15, {10, 20, 30, 40, 50}}, kUnread), start));
  EXPECT_EQ(Val(start.lCellScore), -7);
  EXPECT_EQ(Val(start.cbBetTime), 15);
  EXPECT_EQ(Val(start.lMaxGold[0]), 10);
  EXPECT_EQ(Val(start.lMaxGold[4]), 50);
  EXPECT_EQ(Val(start.cbHead[33]), kUnread);
  EXPECT_EQ(Val(start.cbUnread42), kUnread);

  bj::InitCard init;
  init.firstChair = 4;
  init.cards = Rows(1);
  init.counts = {2, 0, 2, 0, 2, 3};
  init.points = {21, 0, 12, 0, 5};
  // Each of the five flag arrays has its 1 at a different seat. If two arrays were exchanged, both
  // checks would fail.
  init.canInsure = {1, 0, 0, 0, 0};
  init.canSurrender = {0, 1, 0, 0, 0};
  init.canCut = {0, 0, 1, 0, 0};
  init.canAsk = {0, 0, 0, 1, 0};
  init.canDouble = {0, 0, 0, 0, 1};
  CMD_S_InitCard card{};
  ASSERT_TRUE(Decode(bj::Build(init, kUnread), card));
  EXPECT_EQ(Val(card.wFirstChair), 4);
  // The rows start after the two bytes of the chair, so row 5 begins at 2 + 5 * 8 = 42. Rows(1)
  // puts 1 + 40 = 41 there and 42 in the byte after it.
  EXPECT_EQ(card.Cards.card(kBankerRow, 0), 41) << "the banker's hole card is byte 42";
  EXPECT_EQ(card.Cards.card(kBankerRow, 1), 42) << "its up card is byte 43";
  EXPECT_EQ(Val(card.cbCardCount[kBankerRow]), 3);
  EXPECT_EQ(Val(card.cbPoints[0]), 21);
  EXPECT_EQ(Val(card.cbCanInsure[0]), 1);
  EXPECT_EQ(Val(card.cbCanSurrender[1]), 1);
  EXPECT_EQ(Val(card.cbCanCut[2]), 1);
  EXPECT_EQ(Val(card.cbCanAsk[3]), 1);
  EXPECT_EQ(Val(card.cbCanDouble[4]), 1);
  EXPECT_EQ(Val(card.cbUnread84), kUnread);

  CMD_S_Double dbl{};
  bj::Double d;
  d.hands = Hands(2);
  d.ended = 1;
  d.nextChair = 3;
  ASSERT_TRUE(Decode(bj::Build(d, kUnread), dbl));
  EXPECT_EQ(Val(dbl.Hands.wChairID), 2);
  EXPECT_EQ(Val(dbl.Hands.cbFirstCount[3]), 8);
  EXPECT_EQ(Val(dbl.Hands.cbFirstPoints), 19);
  // Row 1, card 0 of Rows(60) is 60 + 8 = 68, a value the first hand's rows do not contain.
  EXPECT_EQ(dbl.Hands.SecondCards.card(1, 0), 68);
  EXPECT_EQ(Val(dbl.Hands.cbSecondPoints), 12);
  EXPECT_EQ(Val(dbl.cbEnded), 1);
  EXPECT_EQ(Val(dbl.wNextChair), 3);

  bj::GameEnd end;
  // Scores of both signs, with the last seat at -1, check the sign and the step from seat to seat.
  end.scores = {100, -50, 0, 7, -1};
  end.firstCards = Rows(1);
  end.firstPoints = {20, 21, 22, 0, 0, 18};
  end.secondCards = Rows(100);
  end.secondPoints = {0, 0, 0, 0, 19, 0};
  end.timeLeave = 9;
  CMD_S_GameEnd over{};
  ASSERT_TRUE(Decode(bj::Build(end, kUnread), over));
  EXPECT_EQ(Val(over.lGameScore[0]), 100);
  EXPECT_EQ(Val(over.lGameScore[4]), -1);
  EXPECT_EQ(over.FirstCards.card(kBankerRow, 0), 41) << "the banker's hole card at byte 88";
  EXPECT_EQ(Val(over.cbFirstPoints[kBankerRow]), 18);
  EXPECT_EQ(over.SecondCards.card(0, 0), 100);
  EXPECT_EQ(Val(over.cbSecondPoints[4]), 19);
  EXPECT_EQ(Val(over.cbTimeLeave), 9);

  bj::StatusPlay play;
  play.cellScore = 5;
  play.maxGold = {1, 2, 3, 4, 5};
  play.tableGold = {6, 7, 8, 9, 10};
  play.currentChair = 1;
  play.firstCards = Rows(1);
  // The counts run from 1 to 6 and the points from 11 to 16, so that each entry names its own
  // index; the sixth belongs to the banker.
  play.firstCounts = {1, 2, 3, 4, 5, 6};
  play.firstPoints = {11, 12, 13, 14, 15, 16};
  play.secondCards = Rows(70);
  play.secondCounts = {0, 0, 2, 0, 0, 0};
  play.secondPoints = {0, 0, 9, 0, 0, 0};
  play.canCut = {1, 0, 0, 0, 0};
  play.canSurrender = {0, 1, 0, 0, 0};
  play.hasCut = {0, 0, 1, 0, 0};
  play.canDouble = {0, 0, 0, 1, 0};
  play.hasDouble = {0, 0, 0, 0, 1};
  // Five seats cannot give six flag arrays a seat each, so this one sets two seats.
  play.canInsure = {1, 1, 0, 0, 0};
  CMD_S_StatusPlay scene{};
  ASSERT_TRUE(Decode(bj::Build(play, kUnread), scene));
  EXPECT_EQ(Val(scene.lCellScore), 5);
  EXPECT_EQ(Val(scene.lMaxGold[4]), 5);
  EXPECT_EQ(Val(scene.lTableGold[0]), 6);
  EXPECT_EQ(Val(scene.wCurrentChair), 1);
  EXPECT_EQ(scene.FirstCards.card(kBankerRow, 0), 41) << "the banker row at byte 213";
  EXPECT_EQ(Val(scene.cbFirstCount[kBankerRow]), 6);
  EXPECT_EQ(Val(scene.cbFirstPoints[kBankerRow]), 16);
  // Row 2, card 1 of Rows(70) is 70 + 16 + 1 = 87.
  EXPECT_EQ(scene.SecondCards.card(2, 1), 87);
  EXPECT_EQ(Val(scene.cbSecondCount[2]), 2);
  EXPECT_EQ(Val(scene.cbSecondPoints[2]), 9);
  EXPECT_EQ(Val(scene.cbCanCut[0]), 1);
  EXPECT_EQ(Val(scene.cbCanSurrender[1]), 1);
  EXPECT_EQ(Val(scene.cbHasCut[2]), 1);
  EXPECT_EQ(Val(scene.cbCanDouble[3]), 1);
  EXPECT_EQ(Val(scene.cbHasDouble[4]), 1);
  EXPECT_EQ(Val(scene.cbCanInsure[1]), 1);
  EXPECT_EQ(Val(scene.cbUnread356[4]), kUnread);

  // The three arrays each have one entry that is not zero, at seat 2 or 4, so a shift by one seat
  // reads 0.
  bj::StatusBet bet;
  bet.cellScore = 50;
  bet.timeLeave = 12;
  bet.canBet = {0, 0, 1, 0, 0};
  bet.tableGold = {0, 0, 300, 0, 0};
  bet.confirmed = {0, 0, 0, 0, 1};
  CMD_S_StatusBet betting{};
  ASSERT_TRUE(Decode(bj::Build(bet, kUnread), betting));
  EXPECT_EQ(Val(betting.lCellScore), 50);
  EXPECT_EQ(Val(betting.cbTimeLeave), 12);
  EXPECT_EQ(Val(betting.cbCanBet[2]), 1);
  EXPECT_EQ(Val(betting.lTableGold[2]), 300);
  EXPECT_EQ(Val(betting.cbBetConfirmed[4]), 1);

  CMD_S_StatusFree free{};
  ASSERT_TRUE(Decode(bj::Build(bj::StatusFree{20, 7, {0, 0, 0, 9, 0}}, kUnread), free));
  EXPECT_EQ(Val(free.lCellScore), 20);
  EXPECT_EQ(Val(free.cbTimeLeave), 7);
  EXPECT_EQ(Val(free.lMaxGold[3]), 9);

  CMD_S_SysBanker banker{};
  ASSERT_TRUE(Decode(bj::Build(bj::SysBanker{1, {40, 2, 3}, 1, 23}, kUnread), banker));
  EXPECT_EQ(Val(banker.dwAction), 1u);
  EXPECT_EQ(Val(banker.cbCards[0]), 40);
  EXPECT_EQ(Val(banker.cbBust), 1);
  EXPECT_EQ(Val(banker.cbPoints), 23);

  CMD_S_CutCard cut{};
  ASSERT_TRUE(Decode(bj::Build(bj::CutCard{3, Rows(1), 1}, kUnread), cut));
  // Row 3, card 0 of Rows(1) is 1 + 24 = 25.
  EXPECT_EQ(cut.SecondCards.card(3, 0), 25);
  EXPECT_EQ(Val(cut.cbAccepted), 1);
}

// The acting chair of each record set to a value, the rest valid.
struct ChairCase {
  std::string name;
  // Builds a whole body around the given chair and leaves the rest at the builder's defaults. A
  // refusal therefore comes from the chair alone.
  std::function<bool(uint16_t)> decodesWith;
  bool noneMeansNobody;  // 0xFFFF has a meaning here
};

// The first turn, the surrender and the double accept 0xFFFF. Code that uses them has to handle
// INVALID_CHAIR before it indexes by chair, as the deal end and the double plan do in the hands'
// tests. For the other records an acting chair that decoded is a seat from 0 to 4.
std::vector<ChairCase> ActingChairs() {
  return {
      {"AddGold", [](uint16_t c) { return Decodes<CMD_S_AddGold>(bj::Build(bj::AddGold{c, 1})); }, false},
      {"InitCard",
       [](uint16_t c) {
         bj::InitCard r;
         r.firstChair = c;
         return Decodes<CMD_S_InitCard>(bj::Build(r));
       },
       true},
      {"Surrender",
       [](uint16_t c) { return Decodes<CMD_S_Surrender>(bj::Build(bj::Surrender{c, 1, {}})); }, true},
      {"Double",
       [](uint16_t c) {
         bj::Double r;
         r.hands.chair = c;
         return Decodes<CMD_S_Double>(bj::Build(r));
       },
       true},
      {"SendCard",
       [](uint16_t c) {
         bj::SendCard r;
         r.hands.chair = c;
         return Decodes<CMD_S_SendCard>(bj::Build(r));
       },
       false},
      {"StopCard", [](uint16_t c) { return Decodes<CMD_S_StopCard>(bj::Build(bj::StopCard{c, 1, 3})); }, false},
      {"CutCard", [](uint16_t c) { return Decodes<CMD_S_CutCard>(bj::Build(bj::CutCard{c, {}, 1})); }, false},
      {"Insurance", [](uint16_t c) { return Decodes<CMD_S_Insurance>(bj::Build(bj::Insurance{c, 1})); }, false},
      {"Register", [](uint16_t c) { return Decodes<CMD_S_Register>(bj::Build(bj::Register{c, 1})); }, false},
  };
}

TEST(BlackJackRecords, AnActingChairOutsideTheSeatsIsRefusedButANobodyWithAMeaning) {
  for (const ChairCase& c : ActingChairs()) {
    for (uint16_t seat = 0; seat < 5; ++seat) EXPECT_TRUE(c.decodesWith(seat)) << c.name << " chair " << seat;
    // 5 is the banker's row in the card tables but not a seat that can act. 0xFFFE shows that just
    // the one value 0xFFFF is special, not every large number.
    EXPECT_FALSE(c.decodesWith(5)) << c.name << " chair 5";
    EXPECT_FALSE(c.decodesWith(0xFFFE)) << c.name << " chair 0xFFFE";
    EXPECT_EQ(c.decodesWith(0xFFFF), c.noneMeansNobody) << c.name << " chair 0xFFFF";
  }
}

// A row has eight cards, and code that walks a hand uses the count as its bound, so 9 would run
// into the next row or past the table. All six hands are tried, the banker's included, because a
// loop over the five seats alone would miss the last.
TEST(BlackJackRecords, ACardCountAbove8IsRefusedInEveryCountOfEveryRecord) {
  for (size_t hand = 0; hand < 6; ++hand) {
    bj::InitCard init;
    // Eight is the limit itself and must pass; this catches a comparison that is off by one.
    init.counts[hand] = 8;
    EXPECT_TRUE(Decodes<CMD_S_InitCard>(bj::Build(init)));
    init.counts[hand] = 9;
    EXPECT_FALSE(Decodes<CMD_S_InitCard>(bj::Build(init))) << "init card, hand " << hand;

    // Pass 0 spoils the first hand's count and pass 1 the second's, while the other count stays
    // valid, so each check is proved by itself.
    for (int second = 0; second < 2; ++second) {
      bj::Hands hands;
      (second ? hands.secondCounts : hands.firstCounts)[hand] = 9;
      bj::SendCard send;
      send.hands = hands;
      EXPECT_FALSE(Decodes<CMD_S_SendCard>(bj::Build(send))) << "send card, hand " << hand << " " << second;
      bj::Double dbl;
      dbl.hands = hands;
      EXPECT_FALSE(Decodes<CMD_S_Double>(bj::Build(dbl))) << "double, hand " << hand << " " << second;
      // The same scene is refused with 9 and accepted once the count is back to 8, which shows
      // that the count was the only reason for the refusal.
      bj::StatusPlay play;
      (second ? play.secondCounts : play.firstCounts)[hand] = 9;
      EXPECT_FALSE(Decodes<CMD_S_StatusPlay>(bj::Build(play))) << "play scene, hand " << hand << " " << second;
      (second ? play.secondCounts : play.firstCounts)[hand] = 8;
      EXPECT_TRUE(Decodes<CMD_S_StatusPlay>(bj::Build(play)));
    }
  }
}

// The next turn is treated more gently than the acting chair: a value outside the seats does not
// refuse the record but is turned into INVALID_CHAIR. Later code then has one value to test for.
// Even 5, the banker's row, becomes nobody.
TEST(BlackJackRecords, ANextTurnOutsideTheSeatsIsNobodys) {
  for (uint16_t next : {uint16_t{5}, uint16_t{0xFFFE}, uint16_t{0xFFFF}}) {
    CMD_S_StopCard stop{};
    ASSERT_TRUE(Decode(bj::Build(bj::StopCard{1, next, 3}), stop));
    EXPECT_EQ(Val(stop.wNextChair), INVALID_CHAIR);
    CMD_S_Surrender surrender{};
    ASSERT_TRUE(Decode(bj::Build(bj::Surrender{1, next, {}}), surrender));
    EXPECT_EQ(Val(surrender.wNextChair), INVALID_CHAIR);
    bj::Double d;
    d.hands.chair = 1;
    d.nextChair = next;
    CMD_S_Double dbl{};
    ASSERT_TRUE(Decode(bj::Build(d), dbl));
    EXPECT_EQ(Val(dbl.wNextChair), INVALID_CHAIR);
    bj::StatusPlay p;
    p.currentChair = next;
    CMD_S_StatusPlay play{};
    ASSERT_TRUE(Decode(bj::Build(p), play));
    EXPECT_EQ(Val(play.wCurrentChair), INVALID_CHAIR);
  }
  // The highest seat has to come through unchanged; otherwise a decoder that answered
  // INVALID_CHAIR every time would pass the loop above.
  CMD_S_StopCard stop{};
  ASSERT_TRUE(Decode(bj::Build(bj::StopCard{1, 4, 3}), stop));
  EXPECT_EQ(Val(stop.wNextChair), 4);
}

// A sent card's next turn above 4: the card's chair while the hand being played goes on.
TEST(BlackJackRecords, ASentCardsNextTurnOutsideTheSeatsStaysWithTheChairWhileItsHandGoesOn) {
  // The hand in play is found as in HandEnded: the second if it has two or more cards, else the
  // first. "second hand goes on" has the first hand's ended byte set and still keeps the turn at
  // chair 2, because only the second hand's byte counts there.
  struct Case {
    const char* name;
    uint16_t next;
    uint8_t secondCount, firstEnded, secondEnded;
    uint16_t turn;
  };
  // In the last case both hands have ended but the next chair is the valid seat 4. A valid seat is
  // taken as it is, without looking at the ended bytes.
  const Case cases[] = {
      {"first hand goes on", 0xFFFF, 0, 0, 0, 2},
      {"first hand bust", 0xFFFF, 0, 1, 0, INVALID_CHAIR},
      {"second hand goes on", 7, 2, 1, 0, 2},
      {"second hand bust", 0xFFFE, 2, 0, 1, INVALID_CHAIR},
      {"a seat is kept", 4, 2, 1, 1, 4},
  };
  for (const Case& c : cases) {
    bj::SendCard r;
    r.hands.chair = 2;
    // The second count is set for the card's own chair, since it is that chair's hands that
    // decide.
    r.hands.secondCounts[2] = c.secondCount;
    r.firstEnded = c.firstEnded;
    r.secondEnded = c.secondEnded;
    r.nextChair = c.next;
    CMD_S_SendCard card{};
    ASSERT_TRUE(Decode(bj::Build(r), card)) << c.name;
    EXPECT_EQ(Val(card.wNextChair), c.turn) << c.name;
  }
}

// Reads outside the table give 0, the index that stands for no card, or a null row. Callers can
// pass an unchecked position to card(), but must test the pointer from row(). The last cell inside
// is 1 + 40 + 7 = 48.
TEST(BlackJackRecords, HandRowsAreReadOnlyInsideTheTable) {
  CMD_S_Surrender surrender{};
  ASSERT_TRUE(Decode(bj::Build(bj::Surrender{1, 2, Rows(1)}), surrender));
  const HandRows& rows = surrender.Cards;
  EXPECT_EQ(rows.card(0, 0), 1);
  EXPECT_EQ(rows.card(5, 7), 48);
  EXPECT_EQ(rows.card(6, 0), 0) << "no seventh row";
  EXPECT_EQ(rows.card(0, 8), 0) << "no ninth card";
  ASSERT_NE(rows.row(kBankerRow), nullptr);
  EXPECT_EQ(rows.row(kBankerRow)[0], 41);
  EXPECT_EQ(rows.row(6), nullptr);
}

// For these subs the length tells nothing, so any is taken, even an empty body. The exit has a
// fixed length, and both neighbours of 3 are refused.
TEST(BlackJackRecords, SubsWithoutARecordTakeAnyBodyButTheExitOfThreeBytes) {
  for (WORD sub : {109, 112, 115, 116, 117, 119, 120, 121, 122})
    for (size_t size : {0, 1, 3, 400}) EXPECT_TRUE(AcceptsBodyOf(sub, size)) << sub << " " << size;
  EXPECT_TRUE(AcceptsBodyOf(SUB_S_PLAYER_EXIT, 3));
  EXPECT_FALSE(AcceptsBodyOf(SUB_S_PLAYER_EXIT, 2));
  EXPECT_FALSE(AcceptsBodyOf(SUB_S_PLAYER_EXIT, 4));
  // The size is 3 on purpose: it is the one the exit accepts, so the refusal must come from the
  // sub and not from the length.
  for (WORD sub : {100, 102, 114, 118, 123}) EXPECT_FALSE(AcceptsBodyOf(sub, 3)) << sub;
}

// A size of 0 means that the sub is not an operation with a body, as for 1 and 9. Subs 8 and 12
// carry the flag 1, the other listed operations 0.
TEST(BlackJackRecords, TheOperationsHaveTheirSizesAndFlags) {
  struct Case {
    WORD sub;
    size_t size;
    BYTE flag;
  };
  const Case cases[] = {{3, 2, 0}, {4, 3, 0}, {5, 3, 0}, {6, 3, 0}, {7, 3, 0}, {8, 3, 1}, {12, 3, 1}, {1, 0, 0},
                        {9, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(OperateSize(c.sub), c.size) << c.sub;
    // The flag is looked at only for subs that have a size; for the rest the table's 0 is just a
    // filler.
    if (c.size) {
      EXPECT_EQ(OperateFlag(c.sub), c.flag) << c.sub;
    }
  }
}

}  // namespace
