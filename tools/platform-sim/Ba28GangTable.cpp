/*
 * Builds the room script for one scripted table and wires up the handlers that answer the client's
 * requests there. Room() turns the table's plain fields into users, a status and a scene, and
 * InstallBa28GangTable() gives that script to the room role before adding its own handlers. The
 * bet and clear handlers share one locked set of sums, so a clear gives back what the echoed bets
 * added up to. The two banker requests are answered without keeping any state.
 */
#include "tools/platform-sim/Ba28GangTable.h"

#include <array>
#include <mutex>

namespace zg::sim {

namespace {

constexpr uint16_t kGameMain = 200;
constexpr uint32_t kFirstOtherId = 20001;

// Other player n (0-based) sits on the n-th chair that is not the own one.
uint16_t ChairOfOther(const Ba28GangTable& table, int n) {
  // With ownChair 2, n = 1 stays on chair 1, while n = 2 reaches the own chair and moves on to 3.
  uint16_t chair = static_cast<uint16_t>(n);
  if (chair >= table.ownChair) ++chair;
  return chair;
}

// What the table remembers of my bets this round, for the withdrawal.
struct OwnBets {
  std::mutex lock;
  // Area 1 is at index 0. The sums belong to the installed table, not to one session.
  std::array<int64_t, 3> byArea = {};
};

}  // namespace

RoomScript Ba28GangTable::Room() const {
  RoomScript script = DefaultRoomScript();
  script.chairCount = chairs;
  script.users.clear();
  RoomUser own;
  own.userId = 10001;
  own.gameId = 880001;
  own.nickname = u"Player One";
  own.score = ownScore;
  own.bank = 700;
  script.users.push_back(own);
  for (int n = 0; n < players; ++n) {
    RoomUser other;
    other.userId = kFirstOtherId + static_cast<uint32_t>(n);
    other.gameId = 890001 + static_cast<uint32_t>(n);
    other.nickname = u"Player " + std::u16string(1, static_cast<char16_t>(u'A' + n));
    other.status = 2;
    other.table = 0;
    other.chair = ChairOfOther(*this, n);
    other.score = otherScore;
    other.vipLevel = static_cast<uint16_t>(n % 4);
    other.loginType = othersSocial ? 1 : 0;
    script.users.push_back(other);
  }
  script.tables = {{0, 0}};
  // Status and scene hang on the same flag, so the client is not told of one phase and shown the
  // other.
  script.gameStatus = playing ? play.status : 0;
  script.scene = playing ? BuildBa28GangPlayScene(play) : BuildBa28GangFreeScene(free);
  return script;
}

uint32_t Ba28GangTable::UserAt(uint16_t chair) const {
  if (chair == ownChair) return 10001;
  // Goes through the same seating rule as Room(), so both agree: with ownChair 2 and two others,
  // chair 1 gives 20002 and chair 3 gives 0.
  for (int n = 0; n < players; ++n)
    if (ChairOfOther(*this, n) == chair) return kFirstOtherId + static_cast<uint32_t>(n);
  return 0;
}

void InstallBa28GangTable(SimServer& server, const Ba28GangTable& table) {
  InstallRoomRole(server, table.Room());
  // Each lambda that needs the sums holds its own shared pointer, which keeps them alive after
  // this function returns.
  auto bets = std::make_shared<OwnBets>();
  const uint16_t own = table.ownChair;
  if (table.echoBets)
    server.on(kGameMain, 1, [bets, own](Session& session, const Packet& request) {
      const auto bet = ParseBa28GangPlaceJetton(request.body);
      // The range check must come before the index below, since area 0 would give -1. A rejected
      // bet gets no answer.
      if (!bet || bet->area < 1 || bet->area > 3) return;
      {
        std::lock_guard<std::mutex> guard(bets->lock);
        bets->byArea[bet->area - 1] += bet->amount;
      }
      session.send(kGameMain, 101, BuildBa28GangPlaceJetton(own, bet->area, bet->amount));
    });
  server.on(kGameMain, 2, [own](Session& session, const Packet&) {
    session.send(kGameMain, 103, BuildBa28GangApplyBanker(own, 0));
  });
  server.on(kGameMain, 3, [own](Session& session, const Packet&) {
    session.send(kGameMain, 108, BuildBa28GangCancelBanker(own));
  });
  server.on(kGameMain, 6, [bets, own](Session& session, const Packet& request) {
    if (!IsBa28GangClearJetton(request.body)) return;
    std::array<int64_t, 3> back;
    {
      std::lock_guard<std::mutex> guard(bets->lock);
      // Copy and reset happen under one lock, so a bet arriving meanwhile counts for this clear or
      // the next, not both. Bets of 100 and 50 on area 2 come back as {0, 150, 0}.
      back = bets->byArea;
      bets->byArea = {};
    }
    session.send(kGameMain, 110, BuildBa28GangCancelPlaceBet(own, back));
  });
}

}  // namespace zg::sim
