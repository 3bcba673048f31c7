// The Niuniu card rules: the edge cases as tables, every five-card hand of the 54 against
// a reference written from the rules with triples (the rule itself looks for pairs), and
// the comparison of hands that share no card.
#include "games/niuniu/NiuniuLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Hand = std::array<BYTE, 5>;

constexpr BYTE SJ = CNiuniuLogic::kSmallJoker;
constexpr BYTE BJ = CNiuniuLogic::kBigJoker;

// Cards by colour (0 diamonds .. 3 spades, as the high nibble) and value.
constexpr BYTE C(BYTE colour, BYTE value) { return static_cast<BYTE>(colour << 4 | value); }

// Writes each card as two hex digits, so spades 13 becomes 3D. Hands are compared through this
// text because a failed check then prints readable cards.
std::string Show(const Hand& hand) {
  std::string out;
  char buffer[8];
  for (BYTE card : hand) {
    std::snprintf(buffer, sizeof buffer, "%02X ", card);
    out += buffer;
  }
  return out;
}

// ---- the reference: the rules as written, with three cards that make ten ----

int Value(BYTE card) { return CNiuniuLogic::GetCardLogicValue(card); }
bool Joker(BYTE card) { return card == SJ || card == BJ; }

// Works out the type from triples, so that it shares no method with the rule under test except the
// card value, where a joker counts as ten. The order of the checks matters: a bomb comes before
// five faces, and both come before any niu.
BYTE ReferenceType(const Hand& h) {
  int count[16] = {};
  // Jokers are left out so that their low nibble is not counted as a card value; the sixteen
  // counters cover every nibble.
  for (BYTE c : h)
    if (!Joker(c)) ++count[c & 0x0F];
  // Four kings and a queen are also five faces, so this has to return first.
  for (int v = 1; v <= 13; ++v)
    if (count[v] >= 4) return 15;
  bool faces = true;
  for (BYTE c : h) faces = faces && !Joker(c) && (c & 0x0F) >= 11 && (c & 0x0F) <= 13;
  if (faces) return 14;

  int sum = 0, jokers = 0;
  for (BYTE c : h) {
    sum += Value(c);
    jokers += Joker(c) ? 1 : 0;
  }
  bool triple = false;        // three cards making a multiple of ten
  bool tripleAndTwo = false;  // ... and the other two as well
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 5; ++j)
      for (int k = j + 1; k < 5; ++k) {
        const int three = Value(h[i]) + Value(h[j]) + Value(h[k]);
        if (three % 10 != 0) continue;
        triple = true;
        tripleAndTwo = tripleAndTwo || (sum - three) % 10 == 0;
      }
  // Without a joker the sum alone is not enough. 1 2 4 1 2 adds up to 10, yet no three of them
  // make ten, so the type is 0. 2 8 10 4 5 has 2 + 8 + 10 and a sum of 29, so it is 9.
  if (jokers == 0) {
    if (!triple) return 0;
    return sum % 10 == 0 ? 11 : static_cast<BYTE>(sum % 10);
  }
  // With each joker counted as ten, both groups already come out even. The first joker in the hand
  // decides between 12 and 13, so the same five cards can change type with their order.
  if (tripleAndTwo) {
    for (BYTE c : h)
      if (Joker(c)) return c == BJ ? 13 : 12;
  }
  // Any triple is enough with one joker. If the triple has no joker in it, the joker completes the
  // other two. If it has, its two plain cards make ten and become the pair, while the joker
  // completes the other three: joker 2 8 4 1 becomes 2 + 8 and 4 + 1 + joker. Two jokers can
  // complete one group each.
  if (triple || jokers == 2) return 10;
  // The joker completes three cards with any two plain ones, so the two plain cards left over set
  // the type. From 1 1 3 4 the best is 3 + 4 = 7. A pair of 10 or 20 cannot get here, since with
  // the joker it would have been a triple, so subtracting ten once gives 1 to 9.
  int best = 0;
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 5; ++j) {
      if (Joker(h[i]) || Joker(h[j])) continue;
      const int pair = Value(h[i]) + Value(h[j]);
      best = std::max(best, pair > 10 ? pair - 10 : pair);
    }
  return static_cast<BYTE>(best);
}

// ---- edge cases ----

TEST(NiuniuLogic, TypesOfTheNamedHands) {
  const CNiuniuLogic logic;
  struct Case {
    const char* name;
    Hand hand;
    BYTE type;
  };
  const Case cases[] = {
      {"four kings and a queen: a bomb, not five faces", {C(0, 13), C(1, 13), C(2, 13), C(3, 13), C(0, 12)}, 15},
      {"four aces and a joker: a bomb", {C(0, 1), SJ, C(1, 1), C(2, 1), C(3, 1)}, 15},
      {"five faces", {C(0, 11), C(1, 12), C(2, 13), C(3, 11), C(0, 12)}, 14},
      {"J Q K K small joker: jokers as ten, not five faces", {C(0, 11), C(1, 12), C(2, 13), C(3, 13), SJ}, 12},
      {"the big joker first", {BJ, C(0, 10), C(1, 10), C(2, 5), C(3, 5)}, 13},
      {"both jokers, the small one first", {C(0, 5), SJ, C(1, 5), BJ, C(2, 10)}, 12},
      {"10 J Q K A: niu 1", {C(0, 10), C(1, 11), C(2, 12), C(3, 13), C(0, 1)}, 1},
      {"3 7 10 5 5: niu-niu", {C(0, 3), C(1, 7), C(2, 10), C(3, 5), C(0, 5)}, 11},
      {"no three make ten: no niu", {C(0, 1), C(1, 2), C(2, 4), C(3, 1), C(0, 2)}, 0},
      {"niu 9", {C(0, 2), C(1, 8), C(2, 10), C(3, 4), C(0, 5)}, 9},
      {"a wild joker makes niu-niu", {SJ, C(0, 2), C(1, 8), C(2, 4), C(3, 1)}, 10},
      {"one joker, no way to ten: the best pair", {SJ, C(0, 1), C(1, 1), C(2, 3), C(3, 4)}, 7},
      {"two jokers that reach the last step", {SJ, BJ, C(0, 1), C(1, 1), C(2, 3)}, 10},
  };
  // Each row also checks the reference, which the test over all hands later relies on.
  for (const Case& c : cases) {
    EXPECT_EQ(logic.GetCardType(c.hand.data(), 5), c.type) << c.name;
    EXPECT_EQ(ReferenceType(c.hand), c.type) << "reference: " << c.name;
  }
  const Hand four = {C(0, 13), C(1, 13), C(2, 13), C(3, 13), C(0, 12)};
  // Both predicates hold for this hand, so only the order in which GetCardType asks them makes it
  // a bomb.
  EXPECT_TRUE(logic.GetBoom(four.data(), 5));
  EXPECT_TRUE(logic.GetFiveMale(four.data(), 5)) << "the predicate alone: every card is a face";
  const Hand withJoker = {C(0, 11), C(1, 12), C(2, 13), C(3, 13), SJ};
  EXPECT_FALSE(logic.GetFiveMale(withJoker.data(), 5)) << "a joker breaks five faces";
  // A wrong length or a null hand gives 0, the same value as a hand with no niu, so callers cannot
  // tell the two apart by the type.
  EXPECT_EQ(logic.GetCardType(four.data(), 4), 0) << "not a hand of five";
  EXPECT_EQ(logic.GetCardType(nullptr, 5), 0);
}

TEST(NiuniuLogic, ValuesPipsAndDisplayTypes) {
  struct Card {
    BYTE card, logic, pip;
  };
  // The logic value keeps a ten as 10, while the pip is that value modulo ten, so tens, faces and
  // jokers drop to 0. The last row is the byte 0, which is no card.
  const Card cards[] = {{C(0, 1), 1, 1}, {C(1, 9), 9, 9}, {C(2, 10), 10, 0}, {C(3, 13), 10, 0},
                        {SJ, 10, 0},     {BJ, 10, 0},     {0, 0, 0}};
  for (const Card& c : cards) {
    EXPECT_EQ(CNiuniuLogic::GetCardLogicValue(c.card), c.logic) << int{c.card};
    EXPECT_EQ(CNiuniuLogic::GetCardPip(c.card), c.pip) << int{c.card};
  }
  // The display folds types 10 to 13 into one picture, so niu-niu looks alike with or without
  // jokers; five faces become 11 and a bomb 12.
  const BYTE shown[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 11, 12};
  for (BYTE type = 0; type < 16; ++type) EXPECT_EQ(NiuniuDisplayType(type), shown[type]) << int{type};
}

// The type decides first, then the value of the top card, then its colour. In the second row both
// hands add up to 28, niu 8, and a top card of 10 beats a 9. In the joker row both are type 7, and
// the joker counts below the king it meets.
TEST(NiuniuLogic, CompareCardByTypeThenTopCard) {
  const CNiuniuLogic logic;
  struct Case {
    const char* name;
    Hand first, next;
    bool firstWins;
  };
  const Case cases[] = {
      {"a higher type wins",
       {C(0, 3), C(1, 7), C(2, 10), C(3, 5), C(0, 5)},
       {C(1, 2), C(2, 8), C(3, 10), C(0, 4), C(1, 5)},
       true},
      {"two niu 8: the higher top card",
       {C(0, 3), C(1, 7), C(2, 10), C(3, 4), C(0, 4)},
       {C(1, 1), C(2, 9), C(3, 2), C(0, 7), C(1, 9)},
       true},
      {"two niu 8, top cards of one value: the higher colour",
       {C(3, 10), C(0, 2), C(1, 8), C(2, 3), C(0, 5)},
       {C(0, 10), C(1, 1), C(2, 9), C(3, 4), C(1, 4)},
       true},
      {"a joker on top loses to an ordinary top card",
       {SJ, C(0, 2), C(1, 3), C(2, 4), C(3, 1)},
       {C(0, 12), C(1, 11), C(2, 13), C(3, 3), C(0, 4)},
       false},
      {"the big joker on top beats the small one",
       {BJ, C(0, 2), C(1, 3), C(2, 4), C(3, 1)},
       {SJ, C(1, 2), C(2, 3), C(3, 4), C(0, 1)},
       true},
      {"identical hands: first does not win",
       {C(0, 3), C(1, 7), C(2, 10), C(3, 5), C(0, 5)},
       {C(0, 3), C(1, 7), C(2, 10), C(3, 5), C(0, 5)},
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(logic.CompareCard(c.first.data(), c.next.data(), 5), c.firstWins) << c.name;
    // The area's hand goes first and the banker's second. A win is strict, so a tie is false and
    // falls to the banker.
    EXPECT_EQ(logic.AreaBeatsBanker(c.first.data(), c.next.data()), c.firstWins) << c.name;
  }
  EXPECT_FALSE(logic.CompareCard(cases[0].first.data(), cases[0].next.data(), 4)) << "not hands of five";
}

TEST(NiuniuLogic, ATieThatOnlyARepeatedCardMakesGoesToTheBanker) {
  const CNiuniuLogic logic;
  const Hand banker = {C(0, 3), C(1, 7), C(2, 10), C(3, 5), C(0, 5)};
  const Hand area = {C(2, 10), C(0, 5), C(3, 5), C(0, 3), C(1, 7)};  // the same cards
  EXPECT_FALSE(logic.CompareCard(banker.data(), area.data(), 5));
  // Neither order wins, so a false answer from CompareCard does not mean that the second hand is
  // higher.
  EXPECT_FALSE(logic.CompareCard(area.data(), banker.data(), 5));
  EXPECT_FALSE(logic.AreaBeatsBanker(area.data(), banker.data()));
}

// Sorts the hand in place for display, three cards in front and two behind. In the first row 10 +
// 5 + 5 make twenty, so 3 and 7 go last; in the second the first pair that works is 2 and 9, since
// 6 + 4 + 10 is twenty. With one joker in third place it completes the front three and the last
// two cards show the niu.
TEST(NiuniuLogic, GetOxCardPutsTheTenFirstAndTheNiuPairLast) {
  const CNiuniuLogic logic;
  struct Case {
    const char* name;
    Hand hand, shown;
    bool found;
  };
  const Case cases[] = {
      {"no joker: the first pair whose others make ten goes last",
       {C(0, 3), C(1, 7), C(2, 10), C(3, 5), C(0, 5)},
       {C(2, 10), C(3, 5), C(0, 5), C(0, 3), C(1, 7)},
       true},
      {"no joker: the pair moves, the three keep their order",
       {C(0, 6), C(1, 2), C(2, 4), C(3, 9), C(0, 10)},
       {C(0, 6), C(2, 4), C(0, 10), C(1, 2), C(3, 9)},
       true},
      {"no niu: unchanged",
       {C(0, 1), C(1, 2), C(2, 4), C(3, 1), C(0, 2)},
       {C(0, 1), C(1, 2), C(2, 4), C(3, 1), C(0, 2)},
       false},
      {"a plain pair making ten: the others, the joker, the pair",
       {C(0, 3), SJ, C(1, 7), C(2, 2), C(3, 4)},
       {C(2, 2), C(3, 4), SJ, C(0, 3), C(1, 7)},
       true},
      {"three plain cards making ten: them, the rest, the joker",
       {C(0, 1), C(1, 2), SJ, C(2, 7), C(3, 4)},
       {C(0, 1), C(1, 2), C(2, 7), C(3, 4), SJ},
       true},
      {"one joker, nothing makes ten: the best pair last, the joker between",
       {C(0, 1), C(1, 1), BJ, C(2, 3), C(3, 4)},
       {C(0, 1), C(1, 1), BJ, C(2, 3), C(3, 4)},
       true},
      {"one joker, the best pair is the first and last",
       {C(0, 4), C(1, 1), C(2, 1), BJ, C(3, 4)},
       {C(1, 1), C(2, 1), BJ, C(0, 4), C(3, 4)},
       true},
      {"two jokers, nothing makes ten: the three, then the jokers",
       {BJ, C(0, 1), SJ, C(1, 1), C(2, 3)},
       {C(0, 1), C(1, 1), C(2, 3), BJ, SJ},
       true},
  };
  for (const Case& c : cases) {
    // GetOxCard writes into its argument, so each row works on a copy and can still print the hand
    // as it was given.
    Hand hand = c.hand;
    EXPECT_EQ(logic.GetOxCard(hand.data(), 5), c.found) << c.name;
    EXPECT_EQ(Show(hand), Show(c.shown)) << c.name;
  }
}

TEST(NiuniuLogic, TimesJokersSortingAndLists) {
  const CNiuniuLogic logic;
  struct Times {
    Hand hand;
    BYTE times;
  };
  // The factors follow the type: bomb 10, five faces 5, types 10 and 11 pay 3, niu 9 and niu 8 pay
  // 2, niu 7 pays 1. A hand with no niu still pays 1; only a hand of the wrong length gives 0.
  const Times times[] = {
      {{C(0, 13), C(1, 13), C(2, 13), C(3, 13), C(0, 12)}, 10}, {{C(0, 11), C(1, 12), C(2, 13), C(3, 11), C(0, 12)}, 5},
      {{C(0, 3), C(1, 7), C(2, 10), C(3, 5), C(0, 5)}, 3},      {{C(0, 2), C(1, 8), C(2, 10), C(3, 4), C(0, 5)}, 2},
      {{C(0, 3), C(1, 7), C(2, 10), C(3, 4), C(0, 4)}, 2},      {{C(0, 3), C(1, 7), C(2, 10), C(3, 4), C(2, 3)}, 1},
      {{C(0, 1), C(1, 2), C(2, 4), C(3, 1), C(0, 2)}, 1},       {{SJ, C(0, 2), C(1, 8), C(2, 4), C(3, 1)}, 3},
  };
  for (const Times& t : times) EXPECT_EQ(logic.GetTimes(t.hand.data(), 5), t.times) << Show(t.hand);
  EXPECT_EQ(logic.GetTimes(times[0].hand.data(), 4), 0);

  const Hand jokers = {SJ, C(0, 2), BJ, C(2, 4), C(3, 1)};
  EXPECT_EQ(logic.GetJokerCard(jokers.data(), 5), 2);
  EXPECT_EQ(logic.GetJokerCard(nullptr, 5), 0) << "a null hand";
  EXPECT_EQ(logic.GetJokerCard(jokers.data(), 0), 0) << "an empty hand";

  // Both jokers come first, the big one ahead, then the cards by falling value and, within a
  // value, by falling colour: spades 13 before clubs or hearts of the same rank, whichever colour
  // number is lower.
  Hand sorted = {C(0, 2), BJ, C(3, 13), C(1, 13), SJ};
  logic.SortCardList(sorted.data(), 5);
  EXPECT_EQ(Show(sorted), Show({BJ, SJ, C(3, 13), C(1, 13), C(0, 2)}));

  const Hand ten = {C(0, 3), C(1, 7), C(2, 13), C(3, 5), C(0, 2)};
  // The length limits the sum: the first three make 3 + 7 + 10 = 20, but all five make 27.
  EXPECT_TRUE(logic.IsIntValue(ten.data(), 3));
  EXPECT_FALSE(logic.IsIntValue(ten.data(), 5));
  EXPECT_EQ(logic.GetCardListPip(ten.data(), 5), (3 + 7 + 0 + 5 + 2) % 10);
  // The whole byte is compared, colour included, so a 13 of another colour is still free to use.
  EXPECT_FALSE(logic.CheckCanUse(C(2, 13), ten.data(), 5));
  EXPECT_TRUE(logic.CheckCanUse(C(1, 13), ten.data(), 5));
  EXPECT_EQ(logic.GetMaxCardPos(), 1);
}

// Jokers change places with plain cards from the end, so the plain cards may lose their order: a
// leading joker before 2 3 4 5 leaves 5 2 3 4. The result is the place of the first joker, 4 with
// one and 3 with two; it is 0 when the hand has none.
TEST(NiuniuLogic, SortByWangPutsEveryJokerInTheLastPlaces) {
  const CNiuniuLogic logic;
  struct Case {
    Hand hand, after;
    BYTE result;
  };
  const Case cases[] = {
      {{C(0, 1), C(0, 2), C(0, 3), C(0, 4), C(0, 5)}, {C(0, 1), C(0, 2), C(0, 3), C(0, 4), C(0, 5)}, 0},
      {{SJ, C(0, 2), C(0, 3), C(0, 4), C(0, 5)}, {C(0, 5), C(0, 2), C(0, 3), C(0, 4), SJ}, 4},
      {{SJ, BJ, C(0, 3), C(0, 4), C(0, 5)}, {C(0, 4), C(0, 5), C(0, 3), SJ, BJ}, 3},
      {{C(0, 1), SJ, C(0, 3), C(0, 4), BJ}, {C(0, 1), C(0, 4), C(0, 3), SJ, BJ}, 3},
      {{C(0, 1), C(0, 2), C(0, 3), SJ, BJ}, {C(0, 1), C(0, 2), C(0, 3), SJ, BJ}, 3},
  };
  for (const Case& c : cases) {
    Hand hand = c.hand;
    EXPECT_EQ(logic.SortByWang(hand.data(), 5), c.result) << Show(c.hand);
    EXPECT_EQ(Show(hand), Show(c.after)) << Show(c.hand);
  }
}

TEST(NiuniuLogic, JokerReplacementValuesStayInTheirTwoBytes) {
  const CNiuniuLogic logic;
  struct Case {
    const char* name;
    Hand hand;
    int jokers;
    BYTE out0, out1;
    int result;
  };
  // In the last row the smallest plain card, 2, takes 8 to make ten, and 7 + 9 = 16 takes 4 to
  // make twenty. With a ten in the hand, one joker becomes 10 and the other fills 7 + 2 up with 1.
  // One joker writes only the first byte, so the second keeps its 0xEE.
  const Case cases[] = {
      // Pairs of the plain cards 7 8 4 6: 7+8 -> 5, 7+4 -> 1, 7+6 -> 3, 8+4 -> 2, 8+6 -> 4,
      // 4+6 -> ten: 4 and 6 are the niu, the rest is 15.
      {"one joker", {C(0, 7), C(1, 8), SJ, C(2, 4), C(3, 6)}, 1, 5, 0xEE, 1},
      {"two jokers, a multiple of ten", {C(0, 7), C(1, 3), SJ, BJ, C(2, 10)}, 2, 10, 10, 4},
      {"two jokers and a ten", {C(0, 7), C(1, 2), SJ, BJ, C(2, 10)}, 2, 10, 1, 1},
      {"two jokers: the smallest card", {C(0, 7), C(1, 2), SJ, BJ, C(2, 9)}, 2, 8, 4, 1},
  };
  for (const Case& c : cases) {
    BYTE out[2] = {0xEE, 0xEE};
    EXPECT_EQ(logic.JokerCardReplaceValue(c.hand.data(), 5, out, c.jokers), c.result) << c.name;
    EXPECT_EQ(out[0], c.out0) << c.name;
    EXPECT_EQ(out[1], c.out1) << c.name;
  }
  // A joker count other than 1 or 2 marks the bytes it names, never more than two.
  struct Guard {
    BYTE out[2];
    BYTE after[4];
  };
  const Hand hand = {C(0, 7), C(1, 2), SJ, BJ, C(2, 9)};
  for (int count : {0, 3, 7, -1}) {
    Guard g;
    // Byte arrays have no padding between them, so after starts right behind out. Filling
    // everything with 0xEE makes any write past the second byte visible there.
    std::memset(&g, 0xEE, sizeof g);
    EXPECT_EQ(logic.JokerCardReplaceValue(hand.data(), 5, g.out, count), 0) << count;
    EXPECT_EQ(g.out[0], count > 0 ? 0xFF : 0xEE) << count;
    EXPECT_EQ(g.out[1], count > 1 ? 0xFF : 0xEE) << count;
    for (BYTE b : g.after) EXPECT_EQ(b, 0xEE) << "nothing past the two bytes, count " << count;
  }
}

TEST(NiuniuLogic, DrawsAndDealsUseDistinctCardsOfTheTable) {
  const CNiuniuLogic logic;
  srand48(7);
  BYTE deal[54];
  ASSERT_TRUE(logic.RandCardList(deal, 54));
  std::vector<BYTE> drawn(deal, deal + 54), table(CNiuniuLogic::m_cbCardListData, CNiuniuLogic::m_cbCardListData + 54);
  std::sort(drawn.begin(), drawn.end());
  std::sort(table.begin(), table.end());
  // Comparing both lists sorted finds a repeated card as well as a missing one, which a check of
  // the length would not.
  EXPECT_EQ(drawn, table) << "all 54, each once";
  BYTE more[56];
  std::memset(more, 0xAB, sizeof more);
  EXPECT_FALSE(logic.RandCardList(more, 55)) << "more than the table holds";
  EXPECT_EQ(more[0], 0xAB) << "nothing drawn";

  // A deal is exactly five hands of five cards, so 24 valid cards are refused too.
  EXPECT_TRUE(logic.IsValidDeal(deal, 25));
  EXPECT_FALSE(logic.IsValidDeal(deal, 24));
  EXPECT_FALSE(logic.IsValidDeal(nullptr, 25));
  BYTE twice[25];
  std::memcpy(twice, deal, 25);
  twice[24] = twice[3];
  EXPECT_FALSE(logic.IsValidDeal(twice, 25)) << "a card dealt twice";
  BYTE foreign[25];
  std::memcpy(foreign, deal, 25);
  // A byte has to be one of the table's 54 cards. A value of 0 or 14 within a colour fails just
  // like a nibble beyond the colours, so checking the two nibbles loosely would not be enough.
  for (BYTE bad : {BYTE{0x00}, BYTE{0x0E}, BYTE{0x3E}, BYTE{0x4D}, BYTE{0x50}, BYTE{0xFF}}) {
    foreign[10] = bad;
    EXPECT_FALSE(logic.IsValidDeal(foreign, 25)) << "not a card: " << int{bad};
  }
}

// ---- every hand ----

// All C(54, 5) hands, in table order: the type against the reference, the type counts,
// and the display order keeping the hand's cards and its type.
TEST(NiuniuLogic, EveryHandAgreesWithTheReference) {
  const CNiuniuLogic logic;
  const BYTE* table = CNiuniuLogic::m_cbCardListData;
  std::array<long, 16> counts{};
  long hands = 0, mismatches = 0, reorderFaults = 0;
  // 54 cards fit into 64 bits. A hand has five different bits, so five shown cards that give the
  // same mask must be the same cards, each once. A byte outside the table has no bit and would
  // leave one missing.
  uint64_t bitOf[256] = {};  // one bit per card of the table
  for (int i = 0; i < 54; ++i) bitOf[table[i]] = uint64_t{1} << i;
  Hand hand;
  for (int a = 0; a < 54; ++a)
    for (int b = a + 1; b < 54; ++b)
      for (int c = b + 1; c < 54; ++c)
        for (int d = c + 1; d < 54; ++d)
          for (int e = d + 1; e < 54; ++e) {
            hand = {table[a], table[b], table[c], table[d], table[e]};
            const BYTE type = logic.GetCardType(hand.data(), 5);
            ++counts[type];
            ++hands;
            // The counter only moves on a mismatch, and only the first five are printed, so a
            // broken rule does not flood the log with millions of lines; the total is still
            // checked at the end.
            if (type != ReferenceType(hand) && ++mismatches <= 5) ADD_FAILURE() << Show(hand) << "type " << int{type};
            // The display order: a permutation whose type is the same, the three cards in
            // front making ten whenever a joker-free hand has a niu.
            Hand shown = hand;
            const bool found = logic.GetOxCard(shown.data(), 5);
            uint64_t cardsShown = 0;
            for (BYTE card : shown) cardsShown |= bitOf[card];
            bool fault =
                cardsShown != (bitOf[hand[0]] | bitOf[hand[1]] | bitOf[hand[2]] | bitOf[hand[3]] | bitOf[hand[4]]) ||
                logic.GetCardType(shown.data(), 5) != type;
            // Looking at the last card is enough because the indices rise and the table keeps its
            // jokers at the end: a hand with any joker ends in one. Moving the jokers within the
            // table would break this test.
            const bool jokers = hand[4] == SJ || hand[4] == BJ;
            if (!jokers) fault = fault || found != ((Value(shown[0]) + Value(shown[1]) + Value(shown[2])) % 10 == 0);
            if (fault && ++reorderFaults <= 5)
              ADD_FAILURE() << "display order of " << Show(hand) << "-> " << Show(shown);
          }
  // 54 x 53 x 52 x 51 x 50 / 120 hands, which shows that the loops skipped none.
  EXPECT_EQ(hands, 3162510);
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(reorderFaults, 0);
  // Four of one value and any fifth card; five of the twelve faces without four alike.
  EXPECT_EQ(counts[15], 13 * 50);
  // Five of the twelve faces give 792 hands. Each of the three face values can appear four times
  // with one of 8 other faces, and those 24 hands are bombs, which leaves 768.
  EXPECT_EQ(counts[14], 792 - 3 * 8);
  // Types 0-13 as this table order deals them (the small joker before the big one).
  const std::array<long, 16> pinned = {871744, 171288, 168232, 172312, 169968, 181888, 176584, 190112,
                                       209256, 260456, 348804, 190976, 25928,  23544,  768,    650};
  // Type 12 exceeds 13 by 2384. A hand with one joker is as likely to hold either, so the
  // difference comes from hands with both, where the small joker stands first and decides.
  for (int type = 0; type < 16; ++type) EXPECT_EQ(counts[type], pinned[type]) << "type " << type;
}

// Two hands that share no card are never equal: exactly one of them wins.
TEST(NiuniuLogic, OfTwoDisjointHandsExactlyOneWins) {
  const CNiuniuLogic logic;
  // The standard fixes the output of mt19937 for a given seed, so every run deals the same hands
  // and a failure can be repeated.
  std::mt19937 random(2026);
  std::array<BYTE, 54> deck;
  std::copy(CNiuniuLogic::m_cbCardListData, CNiuniuLogic::m_cbCardListData + 54, deck.begin());
  std::map<BYTE, int> typesSeen;
  int faults = 0;
  for (int round = 0; round < 200000; ++round) {
    // Ten distinct cards: a partial shuffle of the deck.
    for (int i = 0; i < 10; ++i) std::swap(deck[i], deck[i + random() % (54 - i)]);
    const BYTE* first = deck.data();
    const BYTE* next = deck.data() + 5;
    const bool ab = logic.CompareCard(first, next, 5);
    const bool ba = logic.CompareCard(next, first, 5);
    ++typesSeen[logic.GetCardType(first, 5)];
    // Equal answers are the fault in either form: both hands winning or neither.
    if (ab == ba && ++faults <= 5)
      ADD_FAILURE() << Show({first[0], first[1], first[2], first[3], first[4]}) << "vs "
                    << Show({next[0], next[1], next[2], next[3], next[4]});
  }
  EXPECT_EQ(faults, 0);
  // The round count must be high enough for the rare types. A bomb is 650 hands in 3162510, so
  // about 41 are expected among 200000 first hands.
  EXPECT_EQ(typesSeen.size(), 16u) << "every type took part";
}

}  // namespace
