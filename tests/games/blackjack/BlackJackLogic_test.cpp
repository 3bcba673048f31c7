// The BlackJack card rules: faces, values, totals against a brute force over every rank
// multiset of up to five cards, the blackjack and split tests, the winner, the sort and
// the deal.
#include "games/blackjack/BlackJackLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

namespace {

using Cards = std::vector<BYTE>;

// The instance is fetched on each call rather than kept in a static reference, because one test
// destroys it and a kept reference would then dangle.
BlackJackLogic& Logic() { return *BlackJackLogic::getInstance(); }

// An empty vector may hand over a null pointer with count 0, so the functions must not read a card
// before they look at the count. The cast to BYTE is harmless at the sizes used here.
BYTE Sum(const Cards& c) { return Logic().GetCardSum(c.data(), static_cast<BYTE>(c.size())); }
bool Jack(const Cards& c) { return Logic().IsBlackJack(c.data(), static_cast<BYTE>(c.size())); }

// A face byte holds the suit in its high four bits and the rank in its low four. Index 0 and the
// indices above 52 are told apart: 0 means no card, the others show a back and must not be looked
// up in the table.
TEST(BlackJackLogic, AWireIndexShowsItsTableFaceAndAnIndexWithoutOneShowsABack) {
  struct Case {
    BYTE index;
    BYTE face;
  };
  const Case cases[] = {
      {1, 0x01}, {10, 0x0A}, {13, 0x0D}, {14, 0x11}, {27, 0x21}, {39, 0x2D}, {40, 0x31}, {52, 0x3D},
      {0, BlackJackLogic::kNoCard}, {53, BlackJackLogic::kCardBack}, {200, BlackJackLogic::kCardBack},
      {255, BlackJackLogic::kCardBack},
  };
  for (const Case& c : cases) EXPECT_EQ(Logic().GetCardFace(c.index), c.face) << int(c.index);
  // The sample above checks single entries; this loop ties all 52 to the formula. Index 27 gives
  // 26 / 13 = 2 and 26 % 13 + 1 = 1, the face 0x21.
  for (BYTE i = 1; i <= 52; ++i) {
    const BYTE face = Logic().GetCardFace(i);
    EXPECT_EQ(face >> 4, (i - 1) / 13) << "suit of " << int(i);
    EXPECT_EQ(face & 0x0F, (i - 1) % 13 + 1) << "value of " << int(i);
  }
}

// A single card's ace is worth 11; lowering it to 1 is left to the total of a hand. Index 22 is
// rank 21 % 13 + 1 = 9. Indices without a face are worth 0, so they add nothing to a sum.
TEST(BlackJackLogic, ValuesOfAcesTensAndCardsWithoutAFace) {
  struct Case {
    BYTE card;
    BYTE value;
  };
  const Case cases[] = {
      {1, 11},  {14, 11}, {27, 11}, {40, 11},                       // aces
      {13, 10}, {26, 10}, {39, 10}, {52, 10}, {11, 10}, {12, 10},   // kings, jack, queen
      {2, 2},   {10, 10}, {22, 9},  {49, 10},                       // numbers, a jack
      {0, 0},   {53, 0},  {255, 0},                                 // no face
  };
  for (const Case& c : cases) EXPECT_EQ(Logic().GetCardValue(c.card), c.value) << int(c.card);
}

// The order of the two cards does not matter, but the count must be exactly two. {1, 53} stays at
// 11, because index 53 has no value.
TEST(BlackJackLogic, BlackjackIsAnAceAndATenCardInTwoCards) {
  struct Case {
    Cards cards;
    bool blackjack;
  };
  const std::vector<Case> cases = {
      {{1, 14}, false},      // two aces: 12
      {{1, 10}, true},       {{11, 27}, true}, {{40, 12}, true}, {{13, 1}, true},
      {{10, 13}, false},     // twenty
      {{1, 5, 5}, false},    // 21 in three cards
      {{1}, false},          {{}, false},
      {{1, 53}, false},      // a card without a face counts 0
  };
  for (const Case& c : cases) EXPECT_EQ(Jack(c.cards), c.blackjack) << testing::PrintToString(c.cards);
}

// The split compares ranks, not values: ten and king are both worth 10 and still do not split.
// Plain modulo arithmetic would mislead here, since 0 and 13 have the same remainder and 53 would
// come out as an ace, so indices without a face have to be refused first.
TEST(BlackJackLogic, OnlyTwoCardsOfOneRankSplit) {
  struct Case {
    BYTE a, b;
    bool split;
  };
  const Case cases[] = {
      {10, 11, false},  // ten and jack
      {10, 13, false},  // ten and king
      {7, 20, true},    // sevens of two suits
      {13, 52, true},   // kings
      {1, 40, true},    // aces
      {0, 13, false},   // no card is no king
      {53, 1, false},   // no face
  };
  for (const Case& c : cases) EXPECT_EQ(Logic().CanCutCard(c.a, c.b), c.split) << int(c.a) << " " << int(c.b);
  // CompareOnlyOne goes by value and is strict: an ace (11) beats a king (10), while equal values
  // give false in either order.
  EXPECT_TRUE(Logic().CompareOnlyOne(1, 13));
  EXPECT_FALSE(Logic().CompareOnlyOne(13, 12)) << "two ten-valued cards are equal";
  EXPECT_FALSE(Logic().CompareOnlyOne(9, 1));
}

// The best total by trying every ace as 1 and as 11.
unsigned BruteBest(const Cards& ranks) {
  // Each ace starts as 1 and is kept out of base, so the loop below only adds 10 for each one that
  // is raised.
  unsigned aces = 0, base = 0;
  for (BYTE r : ranks) {
    if (r == 1) ++aces;
    else base += r >= 10 ? 10 : r;
  }
  // A separate flag is needed because best = 0 is also the true total of an empty hand. When
  // nothing fits, the lowest total is returned: 10, 10, 5 gives 25.
  bool fits = false;
  unsigned best = 0;
  // For A, A, 9 the base is 9 with two aces: the totals tried are 11, 21 and 31, and 21 is the
  // best that fits.
  for (unsigned eleven = 0; eleven <= aces; ++eleven) {
    const unsigned total = base + aces + 10 * eleven;
    if (total <= 21) {
      fits = true;
      best = std::max(best, total);
    }
  }
  return fits ? best : base + aces;
}

TEST(BlackJackLogic, TheTotalIsTheBestNotOver21ForEveryRankMultisetOfUpToFiveCards) {
  size_t hands = 0;
  Cards ranks;
  // Ranks in non-decreasing order: each multiset once.
  std::function<void(BYTE)> grow = [&](BYTE from) {
    // Four suits repeat, so a fifth card is in the first suit again, and five aces use index 1
    // twice. That does not matter for a total. The highest index is 13 + 39 = 52.
    Cards cards;
    // Rank r of suit k is index r + 13k: the suits vary along the hand.
    for (size_t i = 0; i < ranks.size(); ++i) cards.push_back(static_cast<BYTE>(ranks[i] + 13 * (i % 4)));
    const unsigned best = BruteBest(ranks);
    // A failed ASSERT leaves only this call of grow, not the whole test. It also skips the counter
    // and the hands below it, so the count at the end fails too.
    ASSERT_EQ(Sum(cards), best) << testing::PrintToString(ranks);
    // With aces as 1 this is the lowest possible total. A hand is over only when even that exceeds
    // 21, so an ace that can be lowered saves it.
    unsigned hard = 0;
    for (BYTE r : ranks) hard += r >= 10 ? 10 : r;
    ASSERT_EQ(Logic().IsBurst(cards.data(), static_cast<BYTE>(cards.size())), hard > 21);
    ++hands;
    if (ranks.size() == 5) return;
    for (BYTE r = from; r <= 13; ++r) {
      ranks.push_back(r);
      // Passing r, not r + 1, allows the same rank again; starting from r keeps the ranks in
      // order, so no multiset comes up twice.
      grow(r);
      ranks.pop_back();
    }
  };
  grow(1);
  // There are C(12 + n, n) multisets of n cards, for example C(17, 5) = 6188 for five. The sum of
  // 8568 proves that the recursion skipped nothing.
  EXPECT_EQ(hands, 1u + 13 + 91 + 455 + 1820 + 6188) << "every multiset of 0 to 5 of 13 ranks";
  EXPECT_EQ(Sum({1, 14, 9}), 21) << "A, A, 9: one ace as 11";
  EXPECT_EQ(Sum({1, 14, 27, 40, 10}), 14) << "four aces and a ten: all aces 1";
}

// The result is 1 or 2 for the winning hand and 0 for none. A total over 21 loses to one that is
// not, a blackjack beats a longer 21, and otherwise the higher total wins. 13 and 22 make 10 + 9 =
// 19, so they tie with {10, 9}.
TEST(BlackJackLogic, NoHandOver21Wins) {
  struct Case {
    Cards first, second;
    BYTE winner;
  };
  const std::vector<Case> cases = {
      {{1, 13}, {14, 12}, 0},        // two blackjacks
      {{1, 13}, {5, 6, 10}, 1},      // a blackjack beats 21 in three cards
      {{7, 8, 9}, {1, 10}, 2},
      {{10, 13, 5}, {10, 8}, 2},     // 25 loses to 18
      {{10, 8}, {10, 13, 5}, 1},
      {{10, 13, 5}, {10, 12, 9}, 0}, // both over: nobody wins
      {{10, 13}, {10, 9}, 1},
      {{10, 9}, {13, 22}, 0},        // 19 and 19
      {{1, 14, 9}, {10, 13}, 1},     // A, A, 9 is 21
  };
  for (const Case& c : cases)
    EXPECT_EQ(Logic().DeduceWiner(c.first.data(), static_cast<BYTE>(c.first.size()), c.second.data(),
                                  static_cast<BYTE>(c.second.size())),
              c.winner)
        << testing::PrintToString(c.first) << " vs " << testing::PrintToString(c.second);
}

// The order goes by value, so the ace (11) comes before the king (10). Equal values must not be
// swapped: a sort that repeats until nothing moves would not end on a hand of tens.
TEST(BlackJackLogic, TheSortPutsHighValuesFirstAndEndsOnEqualValuesAndShortCounts) {
  Cards cards = {2, 13, 1, 9};
  Logic().SortCard(cards.data(), static_cast<BYTE>(cards.size()));
  EXPECT_EQ(cards, (Cards{1, 13, 9, 2}));

  Cards tens = {10, 11, 12, 13, 26};  // one value: nothing moves
  Logic().SortCard(tens.data(), static_cast<BYTE>(tens.size()));
  EXPECT_EQ(tens, (Cards{10, 11, 12, 13, 26}));

  // The vector holds two cards in the wrong order while the count says one. A sort that went past
  // its count would move the ace and be seen.
  Cards one = {5, 1};
  Logic().SortCard(one.data(), 1);
  EXPECT_EQ(one, (Cards{5, 1})) << "a count of 1 leaves the cards";
  Logic().SortCard(one.data(), 0);
  EXPECT_EQ(one, (Cards{5, 1})) << "a count of 0 leaves the cards";
  // With a count of 0 the pointer must not be touched, so null is allowed.
  Logic().SortCard(nullptr, 0);
}

TEST(BlackJackLogic, TheDealGivesDifferentFacesAndRefusesMoreThanTheDeck) {
  // RandCard fills the buffer with faces, not wire indices, so the result is compared with the
  // face table. A set drops duplicates: 52 cards dealt and all 52 faces present means each came
  // exactly once.
  Cards deck(52, 0);
  ASSERT_TRUE(Logic().RandCard(deck.data(), 52));
  std::set<BYTE> faces(deck.begin(), deck.end());
  EXPECT_EQ(faces, std::set<BYTE>(BlackJackLogic::m_bCardArray, BlackJackLogic::m_bCardArray + 52));

  Cards five(5, 0);
  ASSERT_TRUE(Logic().RandCard(five.data(), 5));
  EXPECT_EQ(std::set<BYTE>(five.begin(), five.end()).size(), 5u);

  // The buffer is larger than the 53 cards asked for, so a deal that wrongly went ahead would stay
  // inside it and show as changed bytes instead of damaging memory.
  Cards past(60, 7);
  EXPECT_FALSE(Logic().RandCard(past.data(), 53));
  EXPECT_EQ(past, Cards(60, 7)) << "nothing dealt";
  EXPECT_TRUE(Logic().RandCard(nullptr, 0));
}

TEST(BlackJackLogic, TheInstanceLivesUntilDestroyedAndComesBack) {
  BlackJackLogic* first = BlackJackLogic::getInstance();
  EXPECT_EQ(BlackJackLogic::getInstance(), first);
  // From here `first` dangles. It is not compared with the new pointer, because the allocator may
  // hand out the same address again.
  BlackJackLogic::destoryInstance();
  BlackJackLogic* again = BlackJackLogic::getInstance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetCardValue(1), 11);
}

}  // namespace
