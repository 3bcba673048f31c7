/*
 * Deals baccarat hands from a seeded shoe and derives points and history entries from them.
 * DealBaccarat() draws through the shoe, scores the first two cards of each side, and lets those
 * totals decide on third cards. HistoryEntryOf() then condenses the finished deal, and
 * DealHistory() repeats both steps on one shoe. The shoe's position and random generator carry
 * over from hand to hand, so the order of draws determines every later card.
 */
#include "tools/platform-sim/BaccaratDealer.h"

#include <algorithm>
#include <utility>

namespace zg::sim {

namespace {

constexpr int kDecks = 8;
constexpr uint8_t kPlayer = 0;
constexpr uint8_t kBanker = 1;

uint8_t PointOf(uint8_t card) {
  // The low four bits hold the card's value: 0x29 counts 9, and 0x1D (13) counts 0.
  const uint8_t value = card & 0x0F;
  return value >= 10 ? 0 : value;
}

// Whether the banker takes a third card: total is the banker's two-card total, third the
// player's third card's points, or -1 when the player stood.
bool BankerDraws(uint8_t total, int third) {
  // A player who stood needs his own mark, because 0 is a real third-card value (a ten or a face).
  if (third < 0) return total <= 5;
  switch (total) {
    case 0: case 1: case 2: return true;
    case 3: return third != 8;
    case 4: return third >= 2 && third <= 7;
    case 5: return third >= 4 && third <= 7;
    case 6: return third == 6 || third == 7;
    default: return false;
  }
}

}  // namespace

BaccaratShoe::BaccaratShoe(uint32_t seed) : random_(seed) { refill(); }

BaccaratShoe BaccaratShoe::Stacked(std::vector<uint8_t> cards, uint32_t seed) {
  BaccaratShoe shoe(seed);
  // The given cards go in front of the 416 shuffled ones, so four stacked cards leave 420 to draw.
  // A later refill brings back the eight decks only.
  cards.insert(cards.end(), shoe.cards_.begin(), shoe.cards_.end());
  shoe.cards_ = std::move(cards);
  return shoe;
}

void BaccaratShoe::refill() {
  cards_.clear();
  next_ = 0;
  for (int deck = 0; deck < kDecks; ++deck)
    for (uint8_t colour = 0; colour < 4; ++colour)
      for (uint8_t value = 1; value <= 13; ++value) cards_.push_back(static_cast<uint8_t>(colour << 4 | value));
  // The generator runs on from its last state, so a refilled shoe gets a new order that still
  // follows from the seed.
  std::shuffle(cards_.begin(), cards_.end(), random_);
}

uint8_t BaccaratShoe::draw() {
  // Refilling before the read keeps the index valid. It can happen in the middle of a hand, which
  // then spans two shoes.
  if (next_ == cards_.size()) refill();
  return cards_[next_++];
}

uint8_t BaccaratPoints(const uint8_t* cards, uint8_t count) {
  unsigned total = 0;
  for (uint8_t i = 0; i < count; ++i) total += PointOf(cards[i]);
  // Only the last digit counts: 7 and 8 make 15, hence 5. No cards give 0.
  return static_cast<uint8_t>(total % 10);
}

BaccaratDeal DealBaccarat(BaccaratShoe& shoe) {
  BaccaratDeal deal;
  auto& cards = deal.hands.cards;
  auto& count = deal.hands.count;
  // The counts start at zero and double as the next free slot. In a stacked shoe, cards 1 and 3
  // therefore go to the player, 2 and 4 to the banker.
  for (int round = 0; round < 2; ++round)
    for (uint8_t hand : {kPlayer, kBanker}) cards[hand][count[hand]++] = shoe.draw();
  const uint8_t player = BaccaratPoints(cards[kPlayer].data(), 2);
  const uint8_t banker = BaccaratPoints(cards[kBanker].data(), 2);
  if (player < 8 && banker < 8) {
    int third = -1;
    if (player <= 5) {
      cards[kPlayer][count[kPlayer]++] = shoe.draw();
      third = PointOf(cards[kPlayer][2]);
    }
    // The banker's choice rests on his two-card total and the player's third card, not on the
    // player's new total. With banker 3 and a third card of 8, he stands.
    if (BankerDraws(banker, third)) cards[kBanker][count[kBanker]++] = shoe.draw();
  }
  deal.playerPoints = BaccaratPoints(cards[kPlayer].data(), count[kPlayer]);
  deal.bankerPoints = BaccaratPoints(cards[kBanker].data(), count[kBanker]);
  return deal;
}

BaccaratHistoryEntry HistoryEntryOf(const BaccaratDeal& deal) {
  const auto pair = [&](uint8_t hand) {
    // Pairs compare card values, not points: 0x0C and 0x2C pair, but a ten and a king do not,
    // though both count 0.
    return static_cast<uint8_t>((deal.hands.cards[hand][0] & 0x0F) == (deal.hands.cards[hand][1] & 0x0F));
  };
  BaccaratHistoryEntry entry;
  entry.playerPoints = deal.playerPoints;
  entry.bankerPoints = deal.bankerPoints;
  entry.playerPair = pair(kPlayer);
  entry.bankerPair = pair(kBanker);
  // The king code as a table keeps it: the winner's natural, or a tie card for card.
  if (deal.playerPoints == deal.bankerPoints && deal.hands.count[kPlayer] == deal.hands.count[kBanker]) {
    // Cards are compared by position and without colour, so the same values in another order leave
    // king at 0.
    bool same = true;
    for (uint8_t i = 0; i < deal.hands.count[kPlayer]; ++i)
      same = same && (deal.hands.cards[kPlayer][i] & 0x0F) == (deal.hands.cards[kBanker][i] & 0x0F);
    if (same) entry.king = 5;
  } else if (deal.playerPoints > deal.bankerPoints && deal.playerPoints >= 8) {
    entry.king = 3;
  } else if (deal.bankerPoints > deal.playerPoints && deal.bankerPoints >= 8) {
    entry.king = 4;
  }
  return entry;
}

std::vector<BaccaratHistoryEntry> DealHistory(uint32_t seed, size_t hands) {
  // With hands 0 the loop stops below six cards, the most one hand can take, so no refill occurs.
  // A given number of hands may run past the shoe's end into a refill.
  BaccaratShoe shoe(seed);
  std::vector<BaccaratHistoryEntry> entries;
  while (hands ? entries.size() < hands : shoe.left() >= 6) entries.push_back(HistoryEntryOf(DealBaccarat(shoe)));
  return entries;
}

Bytes BuildBaccaratGameEnd(const BaccaratDeal& deal, BaccaratEnd end) {
  // Only the hands are taken from the deal; scores in end are not worked out from it.
  end.hands = deal.hands;
  return BuildBaccaratGameEnd(end);
}

}  // namespace zg::sim
