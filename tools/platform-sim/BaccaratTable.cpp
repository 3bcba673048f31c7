/*
 * Plays the table's side of a baccarat game, both answering the client and making records for a
 * test to send. The installed handlers parse a request, note it, and answer through the same Bet()
 * and Cancel() that tests call for other chairs, so all stakes land in one map. End() without
 * given hands deals from the shoe and empties that map for the next hand. One mutex guards the
 * shoe, the stakes and the notes on client requests.
 */
#include "tools/platform-sim/BaccaratTable.h"

namespace zg::sim {

namespace {
constexpr uint16_t kGame = 200;
enum : uint16_t {
  kPlaceBet = 1,
  kCancelBet = 7,
  kFree = 99,
  kStart = 100,
  kBetHeard = 101,
  kEnd = 102,
  kHistory = 106,
  kCancelHeard = 111,
  kNewShoe = 112,
};
}  // namespace

BaccaratTable::BaccaratTable(uint16_t ownChair, uint32_t seed) : ownChair_(ownChair), shoe_(seed) {}

void BaccaratTable::UseFreeScene(RoomScript& script, const BaccaratFreeScene& scene) {
  script.gameStatus = 0;
  script.scene = BuildBaccaratFreeScene(scene);
}

void BaccaratTable::UsePlayScene(RoomScript& script, const BaccaratPlayScene& scene) {
  // The same status also goes into the scene's second byte, so the two agree.
  script.gameStatus = scene.status;
  script.scene = BuildBaccaratPlayScene(scene);
}

void BaccaratTable::Install(SimServer& room) {
  // The handlers keep a bare pointer to the table, so it must outlive their use by the room.
  room.on(kGame, kPlaceBet, [this](Session& session, const Packet& request) {
    const auto bet = ParseBaccaratPlaceBet(request.body);
    if (!bet) return;
    {
      // The lock must be released before Bet() below, which takes the same non-recursive mutex.
      std::lock_guard<std::mutex> guard(lock_);
      taken_.push_back(*bet);
    }
    session.send(kGame, kBetHeard, Bet(ownChair_, bet->area, bet->amount).body);
  });
  room.on(kGame, kCancelBet, [this](Session& session, const Packet& request) {
    if (!ParseBaccaratCancelBet(request.body)) return;
    {
      std::lock_guard<std::mutex> guard(lock_);
      ++withdrawals_;
    }
    session.send(kGame, kCancelHeard, Cancel(ownChair_).body);
  });
}

Packet BaccaratTable::Free(uint8_t seconds) { return {kGame, kFree, BuildBaccaratGameFree(seconds)}; }

Packet BaccaratTable::Start(const BaccaratStart& start) { return {kGame, kStart, BuildBaccaratGameStart(start)}; }

void BaccaratTable::Count(uint16_t chair, uint8_t area, int64_t amount) {
  // The caller holds lock_. The check keeps the index inside the eight areas, and a chair's first
  // bet creates its row of zeros.
  if (area < 8) onTable_[chair][area] += amount;
}

Packet BaccaratTable::Bet(uint16_t chair, uint8_t area, int64_t amount) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    // The stake counts as soon as the packet is made, whether or not it is sent.
    Count(chair, area, amount);
  }
  return {kGame, kBetHeard, BuildBaccaratPlaceBet(chair, area, amount)};
}

Packet BaccaratTable::Cancel(uint16_t chair) {
  BaccaratAreas withdrawn{};
  {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = onTable_.find(chair);
    if (it != onTable_.end()) {
      withdrawn = it->second;
      // Erasing makes a second withdrawal come back as zeros, as for a chair that never bet. Bets
      // of 1000 and 500 on area 2 are returned once, as 1500.
      onTable_.erase(it);
    }
  }
  return {kGame, kCancelHeard, BuildBaccaratCancelBet(chair, withdrawn)};
}

Packet BaccaratTable::End(BaccaratEnd end) {
  BaccaratDeal deal;
  {
    std::lock_guard<std::mutex> guard(lock_);
    deal = DealBaccarat(shoe_);
    onTable_.clear();
  }
  return {kGame, kEnd, BuildBaccaratGameEnd(deal, end)};
}

Packet BaccaratTable::End(const BaccaratHands& hands, BaccaratEnd end) {
  // Fixed hands draw nothing from the shoe and leave the stakes on the table.
  end.hands = hands;
  return {kGame, kEnd, BuildBaccaratGameEnd(end)};
}

Packet BaccaratTable::History(const std::vector<BaccaratHistoryEntry>& entries) {
  return {kGame, kHistory, BuildBaccaratGameRecords(entries)};
}

Packet BaccaratTable::NewShoe() { return {kGame, kNewShoe, {}}; }

std::vector<BaccaratBet> BaccaratTable::Taken() const {
  std::lock_guard<std::mutex> guard(lock_);
  // Returns a copy, so the caller can go through it while handlers add more.
  return taken_;
}

size_t BaccaratTable::Withdrawals() const {
  std::lock_guard<std::mutex> guard(lock_);
  return withdrawals_;
}

}  // namespace zg::sim
