/*
 * Computes card values, hand totals and comparisons from wire indexes, and deals random faces from
 * a fixed table. Totals are built in two steps: Count adds the hand with every ace as 1 and counts
 * the aces, then Best raises aces while 21 allows it. The bust test needs the first step alone,
 * while the sum and the winner use both. The one instance is created without a lock, so calls must
 * stay on one thread.
 */
#include "games/blackjack/BlackJackLogic.h"

#include <cstring>
#include <ctime>
#include <random>
#include <utility>

namespace {

constexpr BYTE kAceRank = 1;
constexpr unsigned kBest = 21;
constexpr unsigned kAceExtra = 10;  // an ace counted 11 instead of 1
constexpr unsigned kByteMax = 255;

bool HasFace(BYTE card) { return card >= 1 && card <= BlackJackLogic::kCardCount; }

// The value with every ace 1.
unsigned HardValue(BYTE card) {
  if (!HasFace(card)) return 0;
  const unsigned rank = card % 13;
  // A king has rank 0 (26 % 13), so zero must be caught here or it would count nothing.
  if (rank == 0 || rank > 10) return 10;
  return rank;
}

struct Totals {
  unsigned hard = 0;  // every ace 1
  unsigned aces = 0;
};

Totals Count(const BYTE* cards, BYTE count) {
  Totals totals;
  if (!cards) return totals;
  for (BYTE i = 0; i < count; ++i) {
    totals.hard += HardValue(cards[i]);
    if (HasFace(cards[i]) && cards[i] % 13 == kAceRank) ++totals.aces;
  }
  return totals;
}

unsigned Best(const Totals& totals) {
  unsigned sum = totals.hard;
  // Ace, ace, 9 is 11 hard; one ace raised makes 21 and the second stays 1. A hard total above 21
  // is never raised.
  for (unsigned a = 0; a < totals.aces && sum + kAceExtra <= kBest; ++a) sum += kAceExtra;
  return sum;
}

}  // namespace

const BYTE BlackJackLogic::m_bCardArray[kCardCount] = {
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D,
    0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D,
    0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D,
};

BlackJackLogic* BlackJackLogic::s_instance = nullptr;

BlackJackLogic* BlackJackLogic::getInstance() {
  if (!s_instance) s_instance = new BlackJackLogic();
  return s_instance;
}

// Pointers taken earlier dangle after this. The next getInstance builds a new object whose deal
// counter starts at 0 again.
void BlackJackLogic::destoryInstance() {
  delete s_instance;
  s_instance = nullptr;
}

BYTE BlackJackLogic::GetCardFace(BYTE card) const {
  if (card == kNoCard) return kNoCard;
  // Index 14 reads entry 13, which is 0x11. The face test must come first, as it keeps card - 1
  // inside the table.
  return HasFace(card) ? m_bCardArray[card - 1] : kCardBack;
}

BYTE BlackJackLogic::GetCardValue(BYTE card) const {
  if (!HasFace(card)) return 0;
  return card % 13 == kAceRank ? static_cast<BYTE>(1 + kAceExtra) : static_cast<BYTE>(HardValue(card));
}

BYTE BlackJackLogic::GetCardSum(const BYTE* cards, BYTE count) const {
  const unsigned sum = Best(Count(cards, count));
  // Without the cap a long row totalling 260 would wrap to 4 and pass for a small hand.
  return static_cast<BYTE>(sum > kByteMax ? kByteMax : sum);
}

bool BlackJackLogic::IsBurst(const BYTE* cards, BYTE count) const { return Count(cards, count).hard > kBest; }

bool BlackJackLogic::IsBlackJack(const BYTE* cards, BYTE count) const {
  return count == 2 && GetCardSum(cards, count) == kBest;
}

bool BlackJackLogic::CanCutCard(BYTE a, BYTE b) const { return HasFace(a) && HasFace(b) && a % 13 == b % 13; }

bool BlackJackLogic::CompareOnlyOne(BYTE a, BYTE b) const { return GetCardValue(a) > GetCardValue(b); }

BYTE BlackJackLogic::DeduceWiner(const BYTE* first, BYTE firstCount, const BYTE* second, BYTE secondCount) const {
  const bool firstJack = IsBlackJack(first, firstCount);
  const bool secondJack = IsBlackJack(second, secondCount);
  // Blackjacks are settled before totals, since a three-card 21 would otherwise tie with one.
  if (firstJack || secondJack) return firstJack == secondJack ? 0 : (firstJack ? 1 : 2);
  const unsigned a = Best(Count(first, firstCount));
  const unsigned b = Best(Count(second, secondCount));
  const bool aIn = a <= kBest;
  const bool bIn = b <= kBest;
  if (!aIn && !bIn) return 0;
  if (aIn != bIn) return aIn ? 1 : 2;
  if (a == b) return 0;
  return a > b ? 1 : 2;
}

// The output holds face bytes from the table, not wire indexes, so it must not be fed to
// GetCardValue. A count of 0 succeeds even with a null out.
bool BlackJackLogic::RandCard(BYTE* out, BYTE count) {
  if (count > kCardCount || (count > 0 && !out)) return false;
  BYTE deck[kCardCount];
  std::memcpy(deck, m_bCardArray, sizeof(deck));
  // Two deals in one second still differ.
  std::mt19937 random(static_cast<uint32_t>(std::time(nullptr)) + m_dwRandCalls++);
  for (BYTE i = 0; i < count; ++i) {
    const unsigned left = kCardCount - i;
    const unsigned r = (random() & 0xFF) % left;
    out[i] = deck[r];
    // The last undrawn card fills the gap, so no face comes twice. As count is at most 52, left
    // never reaches 0 in the modulo above.
    deck[r] = deck[left - 1];
  }
  return true;
}

void BlackJackLogic::SortCard(BYTE* cards, BYTE count) const {
  if (!cards || count < 2) return;
  for (unsigned pass = count - 1u; pass > 0; --pass) {
    bool swapped = false;
    for (unsigned i = 0; i < pass; ++i) {
      // The strict comparison leaves equal values alone: a ten and a king, both worth 10, are
      // never swapped.
      if (GetCardValue(cards[i]) < GetCardValue(cards[i + 1])) {
        std::swap(cards[i], cards[i + 1]);
        swapped = true;
      }
    }
    if (!swapped) return;
  }
}
