/*
 * Ranks five-card hands, compares them and puts their cards in order, with jokers able to complete
 * a sum. The ranking starts from GetCardType, which tests the special hands first and then looks
 * for three cards adding up to a multiple of ten, the other two giving the niu. CompareCard and
 * GetTimes build on that type, and AreaBeatsBanker on CompareCard. GetOxCard and
 * JokerCardReplaceValue search the same card values on their own, so a change to the joker rules
 * has to reach them as well.
 */
#include "games/niuniu/NiuniuLogic.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Each card stands here once, since IsValidDeal uses a card's position as its slot for finding
// duplicates and RandCardList deals from a copy.
const BYTE CNiuniuLogic::m_cbCardListData[CNiuniuLogic::kFullCount] = {
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D,
    0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D,
    0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D,
    CNiuniuLogic::kSmallJoker, CNiuniuLogic::kBigJoker,
};

namespace {

constexpr BYTE N = CNiuniuLogic::kHandCards;

bool IsHand(const BYTE cards[], BYTE count) { return cards != nullptr && count == N; }

// A pair's niu: its sum less ten when above ten (1..10).
int PairNiu(int sum) { return sum > 10 ? sum - 10 : sum; }

int Sum(const BYTE cards[], BYTE count) {
  int sum = 0;
  for (BYTE i = 0; i < count; ++i) sum += CNiuniuLogic::GetCardLogicValue(cards[i]);
  return sum;
}

// The top card of a sorted hand as CompareCard weighs it: a joker 0 (small) or 1 (big).
int TopWeight(BYTE card) {
  if (card == CNiuniuLogic::kSmallJoker) return 0;
  if (card == CNiuniuLogic::kBigJoker) return 1;
  return CNiuniuLogic::GetCardValue(card);
}

}  // namespace

BYTE CNiuniuLogic::GetCardLogicValue(BYTE card) {
  const BYTE value = GetCardValue(card);
  return value > 10 ? 10 : value;
}

// Tens and faces give 0 here but 10 in GetCardLogicValue.
BYTE CNiuniuLogic::GetCardPip(BYTE card) {
  const BYTE value = GetCardValue(card);
  return value <= 9 ? value : 0;
}

bool CNiuniuLogic::GetBoom(const BYTE cards[], BYTE count) const {
  if (!IsHand(cards, count)) return false;
  for (BYTE i = 0; i < N; ++i) {
    const BYTE value = GetCardValue(cards[i]);
    if (IsJoker(cards[i]) || value < 1 || value > 13) continue;
    // Counts the other cards of this value, so three means four alike. A joker does not stand in
    // for a missing card: 7 7 7 2 and a joker is no bomb.
    int same = 0;
    for (BYTE j = 0; j < N; ++j)
      if (j != i && GetCardValue(cards[j]) == value && !IsJoker(cards[j])) ++same;
    if (same >= 3) return true;
  }
  return false;
}

bool CNiuniuLogic::GetFiveMale(const BYTE cards[], BYTE count) const {
  if (!IsHand(cards, count)) return false;
  for (BYTE i = 0; i < N; ++i) {
    const BYTE value = GetCardValue(cards[i]);
    if (IsJoker(cards[i]) || value < 11 || value > 13) return false;
  }
  return true;
}

BYTE CNiuniuLogic::GetJokerCard(const BYTE cards[], BYTE count) const {
  if (!cards) return 0;
  BYTE jokers = 0;
  for (BYTE i = 0; i < count; ++i) jokers += IsJoker(cards[i]) ? 1 : 0;
  return jokers;
}

BYTE CNiuniuLogic::GetCardType(const BYTE cards[], BYTE count) const {
  if (!IsHand(cards, count)) return NIU_NONE;
  // Tested before the faces, because four kings and a queen pass both tests and have to count as a
  // bomb.
  if (GetBoom(cards, count)) return NIU_BOMB;
  if (GetFiveMale(cards, count)) return NIU_FIVE_FACES;
  int v[N];
  for (BYTE i = 0; i < N; ++i) v[i] = GetCardLogicValue(cards[i]);
  const int sum = Sum(cards, count);
  const BYTE jokers = GetJokerCard(cards, count);

  if (jokers == 0) {
    // The first pair whose other three make a multiple of ten is the niu.
    for (BYTE i = 0; i < N; ++i)
      for (BYTE j = i + 1; j < N; ++j)
        if ((sum - v[i] - v[j]) % 10 == 0) {
          // The first match is enough: all pairs that fit have the same remainder as the total and
          // so the same niu. For 3 7 K 4 5 the total is 29, 4 and 5 leave 20, and the niu is 9.
          const int niu = PairNiu(v[i] + v[j]);
          return niu == 10 ? static_cast<BYTE>(NIU_NIU) : static_cast<BYTE>(niu);
        }
    return NIU_NONE;
  }

  // Kept for a hand with one joker that fits nothing below: the joker completes the other three.
  // Plain cards 2 6 9 K give 9, from 9 and K.
  int best = 0;
  for (BYTE i = 0; i < N; ++i)
    for (BYTE j = i + 1; j < N; ++j)
      if (!IsJoker(cards[i]) && !IsJoker(cards[j])) best = std::max(best, PairNiu(v[i] + v[j]));
  // Jokers as plain tens: three cards and the other two both make multiples of ten.
  for (BYTE i = 0; i < N; ++i)
    for (BYTE j = i + 1; j < N; ++j)
      for (BYTE k = 0; k < N; ++k) {
        if (k == i || k == j) continue;
        const int three = v[i] + v[j] + v[k];
        if (three % 10 != 0 || (sum - three) % 10 != 0) continue;
        for (BYTE c = 0; c < N; ++c)
          if (IsJoker(cards[c])) return static_cast<BYTE>(cards[c] == kBigJoker ? NIU_JOKERS_BIG : NIU_JOKERS_SMALL);
      }
  // Jokers still count as ten here, and only the three have to fit; the pair may have any sum.
  for (BYTE i = 0; i < N; ++i)
    for (BYTE j = i + 1; j < N; ++j)
      if ((sum - v[i] - v[j]) % 10 == 0) return NIU_JOKER_WILD;
  // One joker can complete the three and the other the pair, whatever the plain cards are.
  if (jokers >= 2) return NIU_JOKER_WILD;
  return static_cast<BYTE>(best);
}

void CNiuniuLogic::SortCardList(BYTE cards[], BYTE count) const {
  if (!cards) return;
  // Equal values are ordered by the whole byte, so 0x3D comes before 0x1D and the first card is
  // the one CompareCard has to weigh.
  std::stable_sort(cards, cards + count, [](BYTE a, BYTE b) {
    if (GetCardValue(a) != GetCardValue(b)) return GetCardValue(a) > GetCardValue(b);
    return a > b;
  });
}

bool CNiuniuLogic::CompareCard(const BYTE first[], const BYTE next[], BYTE count) const {
  if (!IsHand(first, count) || !IsHand(next, count)) return false;
  const BYTE firstType = GetCardType(first, count);
  const BYTE nextType = GetCardType(next, count);
  if (firstType != nextType) return firstType > nextType;
  BYTE a[N], b[N];
  std::memcpy(a, first, N);
  std::memcpy(b, next, N);
  SortCardList(a, N);
  SortCardList(b, N);
  const int weightA = TopWeight(a[0]);
  const int weightB = TopWeight(b[0]);
  if (weightA != weightB) return weightA > weightB;
  return GetCardColor(a[0]) > GetCardColor(b[0]);
}

bool CNiuniuLogic::GetOxCard(BYTE cards[], BYTE count) const {
  if (!IsHand(cards, count)) return false;
  // Filled apart from cards, which are still being read while put writes; three go first and the
  // niu pair last.
  BYTE out[N];
  BYTE used = 0;
  auto put = [&](BYTE card) { out[used++] = card; };

  if (GetJokerCard(cards, count) == 0) {
    const int sum = Sum(cards, count);
    for (BYTE i = 0; i < N; ++i)
      for (BYTE j = i + 1; j < N; ++j) {
        const int pair = GetCardLogicValue(cards[i]) + GetCardLogicValue(cards[j]);
        if ((sum - pair) % 10 != 0) continue;
        for (BYTE k = 0; k < N; ++k)
          if (k != i && k != j) put(cards[k]);
        put(cards[i]);
        put(cards[j]);
        std::memcpy(cards, out, N);
        return true;
      }
    return false;
  }

  BYTE plain[N], jokers[N];
  BYTE plainCount = 0, jokerCount = 0;
  for (BYTE i = 0; i < N; ++i) {
    if (IsJoker(cards[i]))
      jokers[jokerCount++] = cards[i];
    else
      plain[plainCount++] = cards[i];
  }
  auto value = [&](BYTE i) { return GetCardLogicValue(plain[i]); };
  auto putJokers = [&] {
    for (BYTE i = 0; i < jokerCount; ++i) put(jokers[i]);
  };
  auto putPlainBut = [&](BYTE a, BYTE b, BYTE c) {
    for (BYTE i = 0; i < plainCount; ++i)
      if (i != a && i != b && i != c) put(plain[i]);
  };
  constexpr BYTE kNone = 0xFF;

  // Only one arrangement may be written, as a second would run past the five places of out.
  bool done = false;
  // A pair of plain cards making ten is the niu; the jokers make up the three.
  for (BYTE i = 0; i < plainCount && !done; ++i)
    for (BYTE j = i + 1; j < plainCount && !done; ++j)
      if ((value(i) + value(j)) % 10 == 0) {
        putPlainBut(i, j, kNone);
        putJokers();
        put(plain[i]);
        put(plain[j]);
        done = true;
      }
  // Three plain cards making ten; the rest with the jokers is the niu.
  for (BYTE i = 0; i < plainCount && !done; ++i)
    for (BYTE j = i + 1; j < plainCount && !done; ++j)
      for (BYTE k = j + 1; k < plainCount && !done; ++k)
        if ((value(i) + value(j) + value(k)) % 10 == 0) {
          put(plain[i]);
          put(plain[j]);
          put(plain[k]);
          putPlainBut(i, j, k);
          putJokers();
          done = true;
        }
  if (!done && jokerCount == 1) {
    // The best pair is the niu, the joker completes the three.
    BYTE bestI = 0, bestJ = 1;
    // The loops above took every pair with remainder 0, so the remainder here is the niu itself, 1
    // to 9.
    int best = -1;
    for (BYTE i = 0; i < plainCount; ++i)
      for (BYTE j = i + 1; j < plainCount; ++j)
        if ((value(i) + value(j)) % 10 > best) {
          best = (value(i) + value(j)) % 10;
          bestI = i;
          bestJ = j;
        }
    putPlainBut(bestI, bestJ, kNone);
    putJokers();
    put(plain[bestI]);
    put(plain[bestJ]);
    done = true;
  }
  // Left are two jokers with three plain cards that do not fit: the plain ones keep their order
  // and the jokers go last.
  if (!done) {
    putPlainBut(kNone, kNone, kNone);
    putJokers();
  }
  std::memcpy(cards, out, N);
  return true;
}

BYTE CNiuniuLogic::GetTimes(const BYTE cards[], BYTE count) const {
  if (!IsHand(cards, count)) return 0;
  const BYTE type = GetCardType(cards, count);
  if (type == NIU_BOMB) return 10;
  if (type == NIU_FIVE_FACES) return 5;
  if (type >= NIU_JOKER_WILD) return 3;
  if (type >= 8) return 2;
  return 1;
}

bool CNiuniuLogic::IsIntValue(const BYTE cards[], BYTE count) const {
  if (!cards) return false;
  return Sum(cards, count) % 10 == 0;
}

BYTE CNiuniuLogic::GetCardListPip(const BYTE cards[], BYTE count) const {
  if (!cards) return 0;
  int pips = 0;
  for (BYTE i = 0; i < count; ++i) pips += GetCardPip(cards[i]);
  return static_cast<BYTE>(pips % 10);
}

bool CNiuniuLogic::CheckCanUse(BYTE card, const BYTE list[], BYTE count) const {
  if (!list) return true;
  return std::find(list, list + count, card) == list + count;
}

bool CNiuniuLogic::RandCardList(BYTE out[], BYTE count) const {
  if (!out || count > kFullCount) return false;
  BYTE deck[kFullCount];
  std::memcpy(deck, m_cbCardListData, kFullCount);
  BYTE left = kFullCount;
  for (BYTE i = 0; i < count; ++i) {
    const BYTE at = static_cast<BYTE>(lrand48() % left);
    out[i] = deck[at];
    // The last card left fills the gap, so no card is drawn twice: after the first draw from 54
    // the next picks among 53.
    deck[at] = deck[--left];
  }
  return true;
}

BYTE CNiuniuLogic::SortByWang(BYTE cards[], BYTE count) const {
  const BYTE jokers = GetJokerCard(cards, count);
  if (jokers == 0) return 0;
  const BYTE front = static_cast<BYTE>(count - jokers);
  // Each joker in front trades places with a plain card from the tail, so every joker
  // ends in the tail.
  BYTE tail = front;
  for (BYTE i = 0; i < front; ++i) {
    if (!IsJoker(cards[i])) continue;
    while (IsJoker(cards[tail])) ++tail;
    std::swap(cards[i], cards[tail]);
  }
  return front;
}

int CNiuniuLogic::JokerCardReplaceValue(const BYTE cards[], BYTE count, BYTE out[2], int jokerCount) const {
  if (!out) return 0;
  // Counts of three and more mark both entries with 0xFF; zero and below write nothing.
  if (jokerCount != 1 && jokerCount != 2) {
    for (int i = 0; i < jokerCount && i < 2; ++i) out[i] = 0xFF;
    return 0;
  }
  if (!IsHand(cards, count)) return 0;
  int plain[N];
  BYTE plainCount = 0;
  for (BYTE i = 0; i < N; ++i)
    if (!IsJoker(cards[i])) plain[plainCount++] = GetCardLogicValue(cards[i]);

  if (jokerCount == 1) {
    // The pair with the largest niu (ten counted as ten) is the niu; the joker makes the
    // others up to ten.
    int bestI = -1, bestJ = -1, best = -1;
    for (int i = 0; i < plainCount; ++i)
      for (int j = i + 1; j < plainCount; ++j) {
        const int niu = (plain[i] + plain[j]) % 10 == 0 ? 10 : (plain[i] + plain[j]) % 10;
        if (niu > best) {
          best = niu;
          bestI = i;
          bestJ = j;
        }
      }
    int rest = 0;
    for (int i = 0; i < plainCount; ++i)
      if (i != bestI && i != bestJ) rest += plain[i];
    // For plain cards 3 4 8 9 the niu is 3 and 4, the rest is 17, the joker becomes 3 and the
    // result is 1. A rest ending in 0 makes the joker a 10, never a 0.
    out[0] = static_cast<BYTE>(10 - rest % 10);
    return rest / 10;
  }

  const int sum = Sum(cards, count);
  if (sum % 10 == 0) {
    out[0] = 10;
    out[1] = 10;
    return sum / 10;
  }
  for (int i = 0; i < plainCount; ++i)
    if (plain[i] % 10 == 0) {
      out[0] = 10;
      // For plain K 4 9 the sum with both jokers as ten is 43, so the second joker becomes 7, and
      // 4, 9 and 7 make 20.
      out[1] = static_cast<BYTE>(10 - sum % 10);
      return 1;
    }
  int smallest = 0;
  for (int i = 1; i < plainCount; ++i)
    if (plain[i] < plain[smallest]) smallest = i;
  const int low = plainCount > 0 ? plain[smallest] : 0;
  out[0] = static_cast<BYTE>(10 - low % 10);
  int rest = 0;
  for (int i = 0; i < plainCount; ++i)
    if (i != smallest) rest += plain[i];
  out[1] = static_cast<BYTE>(10 - rest % 10);
  return rest / 10;
}

bool CNiuniuLogic::IsValidDeal(const BYTE cards[], size_t count) const {
  if (!cards || count != size_t{kHands} * kHandCards) return false;
  bool seen[kFullCount] = {};
  for (size_t i = 0; i < count; ++i) {
    const BYTE* at = std::find(m_cbCardListData, m_cbCardListData + kFullCount, cards[i]);
    if (at == m_cbCardListData + kFullCount) return false;
    const size_t slot = static_cast<size_t>(at - m_cbCardListData);
    // A slot met twice means the same card was dealt twice.
    if (seen[slot]) return false;
    seen[slot] = true;
  }
  return true;
}

bool CNiuniuLogic::AreaBeatsBanker(const BYTE area[kHandCards], const BYTE banker[kHandCards]) const {
  // A complete tie gives false, so the banker keeps it.
  return CompareCard(area, banker, kHandCards);
}

BYTE NiuniuDisplayType(BYTE type) {
  if (type == NIU_BOMB) return 12;
  if (type == NIU_FIVE_FACES) return 11;
  if (type >= NIU_NIU && type <= NIU_JOKERS_BIG) return 10;
  return type;
}
