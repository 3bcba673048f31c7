// The baccarat rules the client computes: card and hand points, the verdict of a hand
// (winner, natural, pairs), the record the roads keep, and the eight-deck shoe.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "games/baccarat/CoBaccaratLogic.h"
#include "games/baccarat/CoBaccaratVerdict.h"

namespace {

// Index 0 is the player and index 1 the banker, the layout DeduceWinner and setRecordValue take.
// Slots beyond a side's count stay 0. A side holds at most three cards: std::copy checks no
// bounds, so a fourth would be written past its row.
struct Table {
  BYTE count[2] = {};
  BYTE cards[2][3] = {};
  Table(const std::vector<BYTE>& player, const std::vector<BYTE>& banker) {
    count[0] = static_cast<BYTE>(player.size());
    count[1] = static_cast<BYTE>(banker.size());
    std::copy(player.begin(), player.end(), cards[0]);
    std::copy(banker.begin(), banker.end(), cards[1]);
  }
};

TEST(CoBaccaratLogic, CardsAndHandsCountTheirPoints) {
  struct Case {
    const char* name;
    std::vector<BYTE> cards;
    BYTE points;
  };
  // The low four bits of a card are its value, the high bits its colour. Values from ten up score
  // 0 and a hand keeps the last digit of its sum: 7 and 8 make 15, so 5; 0x35, 0x24, 0x13 are 5 +
  // 4 + 3 = 12, so 2.
  const std::vector<Case> cases = {
      {"ace and nine", {0x01, 0x09}, 0},
      {"ten, jack, queen", {0x0A, 0x1B, 0x2C}, 0},
      {"seven and eight", {0x07, 0x18}, 5},
      {"a king counts nothing", {0x3D}, 0},
      {"a nine alone", {0x29}, 9},
      {"colours do not count", {0x35, 0x24, 0x13}, 2},
      {"no cards", {}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CoBaccaratLogic::GetCardListPip(c.cards.data(), static_cast<BYTE>(c.cards.size())), c.points) << c.name;
  // Builds the 52 card codes from colour and value, for example colour 3 and value 13 give 0x3D,
  // and checks that 1 to 9 score themselves and 10 to 13 score 0.
  for (BYTE colour = 0; colour < 4; ++colour)
    for (BYTE value = 1; value <= 13; ++value)
      EXPECT_EQ(CoBaccaratLogic::GetCardPip(static_cast<BYTE>(colour << 4 | value)), value <= 9 ? value : 0);
}

TEST(CoBaccaratLogic, TheShoeIsEightDecksInOrder) {
  for (size_t i = 0; i < CoBaccaratLogic::FULL_COUNT; ++i) {
    const size_t inDeck = i % 52;
    // Each deck runs through the thirteen values of one colour before the next: index 0 is 0x01,
    // 13 is 0x11, 51 is 0x3D, and 52 starts over at 0x01.
    EXPECT_EQ(CoBaccaratLogic::m_cbCardListData[i], (inDeck / 13) << 4 | (inDeck % 13 + 1)) << "card " << i;
  }
}

TEST(CoBaccaratLogic, RandCardListDrawsEveryCardOnceAndRefusesMoreThanTheShoe) {
  std::mt19937 random(7);
  std::vector<BYTE> drawn(CoBaccaratLogic::FULL_COUNT);
  ASSERT_TRUE(CoBaccaratLogic::RandCardList(drawn.data(), drawn.size(), random));
  // Both lists are compared sorted, so the order drawn does not matter but the number of copies
  // does. A set would not do: a card drawn nine times while another came up seven times would go
  // unnoticed.
  std::vector<BYTE> sortedDrawn = drawn;
  std::vector<BYTE> shoe(std::begin(CoBaccaratLogic::m_cbCardListData), std::end(CoBaccaratLogic::m_cbCardListData));
  std::sort(sortedDrawn.begin(), sortedDrawn.end());
  std::sort(shoe.begin(), shoe.end());
  EXPECT_EQ(sortedDrawn, shoe) << "the whole shoe, each card as often as it is in it";

  // The first card drawn comes from anywhere in the shoe, past index 255 too: each of the
  // last 52 (the eighth deck) turns up as a first card over enough draws.
  std::set<size_t> firstFromTheTail;
  // Stops as soon as two different indices above 255 have come up; 4000 seeds are the upper bound
  // if they do not.
  for (int round = 0; round < 4000 && firstFromTheTail.size() < 2; ++round) {
    BYTE first = 0;
    std::mt19937 seeded(static_cast<unsigned>(round));
    ASSERT_TRUE(CoBaccaratLogic::RandCardList(&first, 1, seeded));
    // A second generator with the same seed repeats the first number RandCardList draws, which
    // tells the index it picked. This holds while the function's first use of the generator is a
    // uniform_int_distribution<size_t> over the whole shoe; a number taken before that would shift
    // the sequence and fail the comparison below.
    std::mt19937 again(static_cast<unsigned>(round));
    const size_t index = std::uniform_int_distribution<size_t>(0, CoBaccaratLogic::FULL_COUNT - 1)(again);
    EXPECT_EQ(first, CoBaccaratLogic::m_cbCardListData[index]);
    // 255 is the largest value of a BYTE, so an index held in one could not reach these cards.
    if (index > 255) firstFromTheTail.insert(index);
  }
  EXPECT_FALSE(firstFromTheTail.empty()) << "an index above 255 was drawn";

  // One card more than the shoe holds. 0xEE is no card code (its value part would be 14), so a
  // single card written before the refusal would show up in the check below.
  std::vector<BYTE> untouched(CoBaccaratLogic::FULL_COUNT + 1, 0xEE);
  EXPECT_FALSE(CoBaccaratLogic::RandCardList(untouched.data(), untouched.size(), random));
  EXPECT_TRUE(std::all_of(untouched.begin(), untouched.end(), [](BYTE b) { return b == 0xEE; }));
  BYTE none = 0xEE;
  // A count of zero is a success that writes nothing, unlike a count that is too large.
  EXPECT_TRUE(CoBaccaratLogic::RandCardList(&none, 0));
  EXPECT_EQ(none, 0xEE);
  std::vector<BYTE> some(6);
  EXPECT_TRUE(CoBaccaratLogic::RandCardList(some.data(), some.size()));
  // No generator is passed here, so the cards are not known beforehand and just their form is
  // checked: value 1 to 13, colour 0 to 3.
  for (BYTE card : some) EXPECT_TRUE((card & 0x0F) >= 1 && (card & 0x0F) <= 13 && card >> 4 <= 3);
}

TEST(CoBaccaratVerdict, DeduceWinnerNamesTheWinnerTheNaturalAndThePairs) {
  struct Case {
    const char* name;
    std::vector<BYTE> player, banker;
    BYTE winner, king;
    bool playerPair, bankerPair;
  };
  // The king code is the winner's natural when the winning side has 8 or 9 points, on three cards
  // too: 1 + 2 + 5 = 8 beats 1 + 2 + 3 = 6 as a banker natural. On a tie it is KING_SAME_TIE if
  // both sides have as many cards with the same values in the same places, colours aside;
  // otherwise KING_NONE, even for 9 against 9.
  const std::vector<Case> cases = {
      {"8 against 7: player natural", {0x08, 0x1A}, {0x27, 0x3C}, WINNER_PLAYER, KING_PLAYER, false, false},
      {"identical tie", {0x05, 0x25}, {0x15, 0x35}, WINNER_TIE, KING_SAME_TIE, true, true},
      {"tie, values in another order", {0x05, 0x04}, {0x04, 0x05}, WINNER_TIE, KING_NONE, false, false},
      {"9 against 9: a tie, no natural", {0x09, 0x1A}, {0x2B, 0x39}, WINNER_TIE, KING_NONE, false, false},
      {"banker natural 9", {0x02, 0x03}, {0x04, 0x15}, WINNER_BANKER, KING_BANKER, false, false},
      {"banker 8 on three cards", {0x01, 0x02, 0x03}, {0x01, 0x02, 0x05}, WINNER_BANKER, KING_BANKER, false, false},
      {"banker 7 wins without a natural", {0x01, 0x02}, {0x03, 0x04}, WINNER_BANKER, KING_NONE, false, false},
      {"player 6 wins without a natural", {0x03, 0x13}, {0x01, 0x01, 0x02}, WINNER_PLAYER, KING_NONE, true, true},
      {"pairs by value, not colour", {0x0C, 0x3C}, {0x1D, 0x2D}, WINNER_TIE, KING_NONE, true, true},
      {"queens against queens: identical", {0x0C, 0x3C}, {0x1C, 0x2C}, WINNER_TIE, KING_SAME_TIE, true, true},
      {"a pair is the first two cards", {0x02, 0x03, 0x02}, {0x07, 0x17, 0x01}, WINNER_PLAYER, KING_NONE, false,
       true},
      {"same values, other counts: plain tie", {0x0A, 0x0B}, {0x0A, 0x0B, 0x0C}, WINNER_TIE, KING_NONE, false, false},
      {"ten and jack tie card for card only by value", {0x0A, 0x0B}, {0x0B, 0x0A}, WINNER_TIE, KING_NONE, false,
       false},
  };
  for (const Case& c : cases) {
    const Table t(c.player, c.banker);
    // The codes start at 0xFF rather than 0, so an output left unwritten cannot pass for a code of
    // 0.
    BYTE winner = 0xFF, king = 0xFF;
    bool playerPair = false, bankerPair = false;
    DeduceWinner(t.count, t.cards, winner, king, playerPair, bankerPair);
    EXPECT_EQ(winner, c.winner) << c.name;
    EXPECT_EQ(king, c.king) << c.name;
    EXPECT_EQ(playerPair, c.playerPair) << c.name;
    EXPECT_EQ(bankerPair, c.bankerPair) << c.name;
  }
}

TEST(CoBaccaratVerdict, TheRecordCarriesTheLocalResultThePointsAndTheSideResults) {
  struct Case {
    SCORE total;
    enOperateResult result;
  };
  const Table t({0x05, 0x25}, {0x15, 0x35});
  // The sign of the total decides the local result. INT64_MIN is the edge case: it has no positive
  // counterpart to negate to, and its low 32 bits are all zero, so a total cut to an int would
  // read as no result instead of a loss.
  for (const Case& c : {Case{1, enOperateResult_Win}, Case{-1, enOperateResult_Lost}, Case{0, enOperateResult_NULL},
                        Case{INT64_MIN, enOperateResult_Lost}}) {
    const tagClientGameRecord record = setRecordValue(t.count, t.cards, c.total);
    EXPECT_EQ(record.enResult, c.result) << c.total;
    // Two fives on either side make 10, which counts as 0 points.
    EXPECT_EQ(record.cbPlayerPoints, 0);
    EXPECT_EQ(record.cbBankerPoints, 0);
    EXPECT_EQ(record.cbKingCode, KING_SAME_TIE);
    EXPECT_EQ(record.bPlayerPair, 1);
    EXPECT_EQ(record.bBankerPair, 1);
    EXPECT_EQ(PairKindOf(record), PAIR_BOTH);
  }
  // From here on one record is changed step by step, so the player's flag has to be cleared again
  // before the banker's is tested alone.
  tagClientGameRecord record{};
  EXPECT_EQ(PairKindOf(record), PAIR_NONE);
  record.bPlayerPair = 1;
  EXPECT_EQ(PairKindOf(record), PAIR_PLAYER);
  record.bPlayerPair = 0;
  record.bBankerPair = 1;
  EXPECT_EQ(PairKindOf(record), PAIR_BANKER);
}

// Every hand of two or three cards on each side over the values ace to jack (a ten and a
// jack score alike and differ in value, as the faces do; colours aside): the
// road kind of the record agrees with the verdict's winner code, and the natural and the
// identical tie only come with their winner.
TEST(CoBaccaratVerdict, TheRoadKindMatchesTheWinnerCodeForEveryHand) {
  constexpr int kValues = 11;
  const std::map<BYTE, enFrontResult> road = {
      {WINNER_PLAYER, enFrontResult_Player}, {WINNER_TIE, enFrontResult_Tie}, {WINNER_BANKER, enFrontResult_Banker}};
  std::map<std::pair<BYTE, BYTE>, int> seen;  // (winner, king) -> hands
  Table t({}, {});
  size_t hands = 0;
  for (BYTE pc = 2; pc <= 3; ++pc)
    for (BYTE bc = 2; bc <= 3; ++bc) {
      t.count[0] = pc;
      t.count[1] = bc;
      const int playerHands = pc == 3 ? kValues * kValues * kValues : kValues * kValues;
      const int bankerHands = bc == 3 ? kValues * kValues * kValues : kValues * kValues;
      for (int p = 0; p < playerHands; ++p)
        for (int b = 0; b < bankerHands; ++b) {
          // The loop number is read as base-11 digits, lowest first, each digit plus one being a
          // value: p = 12 gives 2, 2 and 1. For a two-card hand the third digit is 0 and leaves an
          // ace behind the count, so the functions under test must go by the count and not by the
          // contents of the slot.
          for (int i = 0, v = p; i < 3; ++i, v /= kValues) t.cards[0][i] = static_cast<BYTE>(v % kValues + 1);
          // The banker's cards get colour 1 and the player's colour 0, so no two cards across the
          // table are the same byte. An identical tie found by comparing whole bytes would be
          // missed here.
          for (int i = 0, v = b; i < 3; ++i, v /= kValues)
            t.cards[1][i] = static_cast<BYTE>(0x10 | (v % kValues + 1));
          BYTE winner = 0, king = 0;
          bool pp = false, bp = false;
          DeduceWinner(t.count, t.cards, winner, king, pp, bp);
          const tagClientGameRecord record = setRecordValue(t.count, t.cards, 0);
          ++hands;
          // road.at throws for a winner code outside the map. The first mismatch ends the test,
          // since one error could otherwise repeat over two million hands.
          if (FrontResultOf(record) != road.at(winner) || record.cbKingCode != king) {
            ADD_FAILURE() << "hand " << hands << " winner " << int(winner);
            return;
          }
          ++seen[{winner, king}];
        }
    }
  // 121 two-card and 1331 three-card hands make 1452 a side, so 1452 * 1452 = 2108304 tables; the
  // count proves that no loop was cut short.
  constexpr size_t kSide = kValues * kValues + kValues * kValues * kValues;
  EXPECT_EQ(hands, kSide * kSide);
  // The comparison works both ways: a pair outside this list fails, such as a tie with a natural,
  // and so does a listed pair that no hand produced.
  const std::set<std::pair<BYTE, BYTE>> kinds = {{WINNER_PLAYER, KING_NONE}, {WINNER_PLAYER, KING_PLAYER},
                                                 {WINNER_TIE, KING_NONE},    {WINNER_TIE, KING_SAME_TIE},
                                                 {WINNER_BANKER, KING_NONE}, {WINNER_BANKER, KING_BANKER}};
  std::set<std::pair<BYTE, BYTE>> got;
  for (const auto& [kind, n] : seen) got.insert(kind);
  EXPECT_EQ(got, kinds) << "no other (winner, king) pair, and all of these";
}

}  // namespace
