/*
 * Turns the plain room's answers into a Niuniu table and plays its rounds. NiuniuTableAnswers
 * wraps the answers that tell a connection's kind and chair, so that they fill a seat in a shared
 * state, and adds the answers to the table's own requests. NiuniuRoundPlayer steps that same state
 * through end, free and betting, and settles the bets the answers have put there. The state is
 * read and changed under its one lock, and the packets go out after the lock is released.
 */
#include "tools/platform-sim/NiuniuTable.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>

#include "tools/platform-sim/GameRole.h"
#include "tools/platform-sim/NiuniuRounds.h"

namespace zg::sim {

namespace {

constexpr uint16_t kNiuniuKind = 208;
constexpr uint16_t kGameMain = 200;
constexpr uint16_t kNoChair = 0xFFFF;

// What the table knows of one connection: the kind it logged on for, where it sat and
// what it has on the areas this round.
struct Seat {
  uint16_t kind = 0;
  uint16_t chair = kNoChair;
  niuniu::AreaScores bets{};
};

}  // namespace

// Shared by the room's answers and the round player. Sessions live as long as their
// server, so a seat's session stays valid while the server does.
struct NiuniuTableState {
  std::mutex lock;
  std::map<Session*, Seat> seats;
  // Starts at betting because the opening packets already end with a game start, so the first
  // Next() ends a round.
  NiuniuRoundPlayer::Phase phase = NiuniuRoundPlayer::Phase::kBetting;
  size_t rounds = 0;
  int64_t bankerWinnings = 0;

  // The caller must hold the lock. A session not met before gets a new seat of kind 0 with no
  // chair, which the Niuniu checks turn away.
  Seat& of(Session& session) { return seats[&session]; }
};

namespace {

// Little-endian. A body too short for the two bytes gives kNoChair, so a 3-byte body read at 2
// leaves the connection unseated.
uint16_t ReadU16(const Bytes& body, size_t at) {
  return at + 2 <= body.size() ? static_cast<uint16_t>(body[at] | body[at + 1] << 8) : kNoChair;
}

}  // namespace

NiuniuTable::NiuniuTable() {
  banker.userId = 40004;
  banker.gameId = 880004;
  banker.nickname = u"Banker Four";
  banker.status = 2;
  banker.table = 0;
  banker.chair = 3;
  banker.score = 500000000;
}

// The start carries the same values as the one Next() sends after a free phase, so the first
// betting phase looks to the client like the later ones.
std::vector<Packet> NiuniuOpeningPackets(const NiuniuTable& table) {
  niuniu::StatusFree free;
  free.cbTimeLeave = table.freeSeconds;
  free.wBankerUser = table.banker.chair;
  free.lBankerScore = table.banker.score;
  free.lApplyBankerCondition = table.applyMinimum;
  free.lAreaLimitScore = table.areaLimit;
  niuniu::GameStart start;
  start.wBankerUser = table.banker.chair;
  start.lBankerScore = table.banker.score;
  start.lUserMaxScore = table.areaLimit;
  start.cbTimeLeave = table.betSeconds;
  return {{100, 100, BuildGameStatus(0, 1)},
          {100, 101, niuniu::BuildStatusFree(free)},
          {kGameMain, 99, niuniu::BuildGameFree()},
          {kGameMain, 100, niuniu::BuildGameStart(start)}};
}

std::vector<ScriptRow> NiuniuTableAnswers(RoomScript room, const NiuniuTable& table,
                                          std::shared_ptr<NiuniuRoundPlayer>* player) {
  // The banker goes into this function's own copy of the room, and before the answers are built
  // from it, so that they are made with the banker among the users.
  room.users.push_back(table.banker);
  std::vector<ScriptRow> rows = RoomRoleAnswers(room);
  auto state = std::make_shared<NiuniuTableState>();
  if (player) *player = std::make_shared<NiuniuRoundPlayer>(state, table);
  // Built once and copied into the answer below: a later change to the caller's table doesn't
  // reach these packets.
  const std::vector<Packet> opening = NiuniuOpeningPackets(table);
  const std::vector<Packet> plainOption = GameOptionPackets(room);
  // Returns a copy of the seat, so the callers can send without holding the lock.
  auto seatOf = [state](Session& session) {
    std::lock_guard<std::mutex> guard(state->lock);
    return state->of(session);
  };

  for (ScriptRow& row : rows) {
    // The answer is moved out of its row here, so each branch below must put one back.
    Answer plain = std::move(row.answer);
    if (row.main == 1 && row.sub == 2) {
      // The log-on says which game the connection plays.
      row.answer = [state, plain](Session& session, const Packet& request) {
        {
          std::lock_guard<std::mutex> guard(state->lock);
          // A whole new seat replaces the old one: a second log-on on the same connection loses
          // its chair and bets. It is stored before the room replies, so the kind is known by the
          // time the client acts on that reply.
          state->seats[&session] = Seat{RoomLogonKind(request), kNoChair, {}};
        }
        plain(session, request);
      };
    } else if (row.main == 3 && row.sub == 3) {
      row.answer = [state, plain](Session& session, const Packet& request) {
        {
          std::lock_guard<std::mutex> guard(state->lock);
          // The chair is the second 16-bit field of the request. It is kept for the bet
          // confirmations, and a seat without one gets no round packets.
          state->of(session).chair = ReadU16(request.body, 2);
        }
        plain(session, request);
      };
    } else if (row.main == 100 && row.sub == 1) {
      row.answer = [seatOf, opening, plainOption](Session& session, const Packet&) {
        // Decided for each request by the kind stored at log-on, so one server can serve Niuniu
        // and other clients side by side.
        session.sendAll(seatOf(session).kind == kNiuniuKind ? opening : plainOption);
      };
    } else {
      row.answer = std::move(plain);
    }
  }

  // The client's requests, for a Niuniu connection only.
  rows.push_back({kGameMain, 1, [state](Session& session, const Packet& request) {
                    const auto bet = niuniu::ReadClientRequest(request.sub, request.body);
                    uint16_t chair = kNoChair;
                    bool open = false;
                    {
                      std::lock_guard<std::mutex> guard(state->lock);
                      Seat& seat = state->of(session);
                      // Another kind, a malformed body or an area past the last (4 or more) gets
                      // no reply at all. The refusal 107 is for a well-formed bet outside betting.
                      // After this line bet is known to hold a value.
                      if (seat.kind != kNiuniuKind || !bet || bet->cbJettonArea >= seat.bets.size()) return;
                      open = state->phase == NiuniuRoundPlayer::Phase::kBetting;
                      // The phase check and the addition share one hold of the lock, so Next()
                      // can't settle the round between them. Bets on the same area add up: 100 and
                      // then 50 on area 2 stand as 150.
                      if (open) seat.bets[bet->cbJettonArea] += bet->lJettonScore;
                      chair = seat.chair;
                    }
                    if (!open) {
                      session.send(kGameMain, 107, niuniu::BuildPlaceJettonFail(bet->cbJettonArea, bet->lJettonScore));
                      return;
                    }
                    session.send(kGameMain, 101, niuniu::BuildPlaceJetton(chair, bet->cbJettonArea, bet->lJettonScore));
                  }});
  rows.push_back({kGameMain, 2, [seatOf](Session& session, const Packet&) {
                    const Seat seat = seatOf(session);
                    if (seat.kind == kNiuniuKind) session.send(kGameMain, 103, niuniu::BuildApplyBanker(seat.chair));
                  }});
  rows.push_back({kGameMain, 3, [seatOf](Session& session, const Packet&) {
                    const Seat seat = seatOf(session);
                    if (seat.kind == kNiuniuKind)
                      session.send(kGameMain, 108, niuniu::BuildCancelBanker(u"", seat.chair));
                  }});
  rows.push_back({kGameMain, 7, [state](Session& session, const Packet&) {
                    Seat seat;
                    {
                      std::lock_guard<std::mutex> guard(state->lock);
                      Seat& mine = state->of(session);
                      // Copied before the bets are cleared, in one hold of the lock: the reply
                      // tells what was taken back, and a round ending at that moment can't settle
                      // the same bets as well.
                      seat = mine;
                      mine.bets.fill(0);
                    }
                    if (seat.kind == kNiuniuKind)
                      session.send(kGameMain, 112, niuniu::BuildCancelPlaceBet(seat.chair, seat.bets));
                  }});
  return rows;
}

std::shared_ptr<NiuniuRoundPlayer> InstallNiuniuTable(SimServer& server, const RoomScript& room,
                                                      const NiuniuTable& table) {
  std::shared_ptr<NiuniuRoundPlayer> player;
  // The rows live until the loop ends, so their answers can be moved out. The answers and the
  // returned player keep the one state alive between them.
  for (ScriptRow& row : NiuniuTableAnswers(room, table, &player)) server.on(row.main, row.sub, std::move(row.answer));
  return player;
}

// ---- whole rounds ----

NiuniuRoundPlayer::NiuniuRoundPlayer(std::shared_ptr<NiuniuTableState> state, NiuniuTable table)
    : state_(std::move(state)), table_(std::move(table)) {}

// Destroying a std::thread that is still joinable ends the program, so the thread is joined first.
NiuniuRoundPlayer::~NiuniuRoundPlayer() { Stop(); }

NiuniuRoundPlayer::Phase NiuniuRoundPlayer::phase() const {
  std::lock_guard<std::mutex> guard(state_->lock);
  return state_->phase;
}

size_t NiuniuRoundPlayer::rounds() const {
  std::lock_guard<std::mutex> guard(state_->lock);
  return state_->rounds;
}

// Makes one step: under the state's lock it settles or prepares the packets and moves the phase
// on, then sends them with the lock released, so a slow send doesn't hold up the answers.
uint16_t NiuniuRoundPlayer::Next() {
  struct Out {
    Session* session;
    Bytes body;
  };
  std::vector<Out> out;
  uint16_t sub = 0;
  {
    std::lock_guard<std::mutex> guard(state_->lock);
    switch (state_->phase) {
      case Phase::kBetting: {
        // The game end: the round's deal, each player's own bets settled against it.
        const niuniu::DemoDeal& deal = niuniu::DemoDealOf(state_->rounds);
        niuniu::AreaScores all{};
        // A first pass adds up the bets, since the banker's result goes into each player's packet
        // and the second pass clears the bets as it goes. With mask 0x0A, 100 on area 1 and 50 on
        // area 0 give the players +50 and the banker -50.
        for (const auto& [session, seat] : state_->seats)
          if (seat.kind == kNiuniuKind)
            for (size_t area = 0; area < all.size(); ++area) all[area] += seat.bets[area];
        const int64_t banker = niuniu::BankerRoundScore(all, deal.winMask);
        state_->bankerWinnings += banker;
        ++state_->rounds;
        for (auto& [session, seat] : state_->seats) {
          if (seat.kind != kNiuniuKind || seat.chair == kNoChair) continue;
          niuniu::GameEnd end;
          end.cbTimeLeave = table_.endSeconds;
          end.cbTableCardArray = deal.cards;
          end.lBankerScore = banker;
          end.lBankerTotallScore = state_->bankerWinnings;
          end.nBankerTime = static_cast<uint16_t>(state_->rounds);
          end.lUserScore = niuniu::PlayerRoundScore(seat.bets, deal.winMask);
          // Cleared only after the score is taken, so that the next round starts without bets.
          seat.bets.fill(0);
          out.push_back({session, niuniu::BuildGameEnd(end)});
        }
        state_->phase = Phase::kEnd;
        sub = 102;
        break;
      }
      case Phase::kEnd:
        for (auto& [session, seat] : state_->seats)
          if (seat.kind == kNiuniuKind && seat.chair != kNoChair) out.push_back({session, niuniu::BuildGameFree()});
        state_->phase = Phase::kFree;
        sub = 99;
        break;
      case Phase::kFree: {
        niuniu::GameStart start;
        start.wBankerUser = table_.banker.chair;
        start.lBankerScore = table_.banker.score;
        start.lUserMaxScore = table_.areaLimit;
        start.cbTimeLeave = table_.betSeconds;
        for (auto& [session, seat] : state_->seats)
          if (seat.kind == kNiuniuKind && seat.chair != kNoChair) out.push_back({session, niuniu::BuildGameStart(start)});
        state_->phase = Phase::kBetting;
        sub = 100;
        break;
      }
    }
  }
  for (Out& o : out)
    if (!o.session->closed()) o.session->send(kGameMain, sub, o.body);
  return sub;
}

void NiuniuRoundPlayer::Play() {
  std::lock_guard<std::mutex> guard(playLock_);
  // A second call while the thread exists does nothing. After Stop has joined it, Play can start a
  // new one.
  if (player_.joinable()) return;
  stopping_ = false;
  player_ = std::thread([this] {
    // The thread holds playLock_ except while it waits and while it runs Next(), so stopping_ is
    // read under the lock that Stop sets it under.
    std::unique_lock<std::mutex> wait(playLock_);
    while (!stopping_) {
      Phase now;
      {
        std::lock_guard<std::mutex> guard(state_->lock);
        now = state_->phase;
      }
      // With the default table this waits 30 seconds in betting, 15 + 5 = 20 after the game end
      // and 3 in the free phase. The phase is read once before the wait, so a Next() called from
      // elsewhere meanwhile doesn't change the length.
      const int seconds = now == Phase::kBetting ? table_.betSeconds
                          : now == Phase::kEnd   ? table_.endSeconds + 5
                                                 : table_.freeSeconds;
      // True means that stopping_ was set, false that the time ran out. The predicate also covers
      // spurious wake-ups.
      if (wake_.wait_for(wait, std::chrono::seconds(seconds), [this] { return stopping_; })) break;
      // Released during the step so that Stop can set its flag without waiting for the sends.
      wait.unlock();
      Next();
      wait.lock();
    }
  });
}

void NiuniuRoundPlayer::Stop() {
  {
    std::lock_guard<std::mutex> guard(playLock_);
    stopping_ = true;
  }
  wake_.notify_all();
  // The join comes after playLock_ is released, because the thread needs that lock to leave its
  // wait. A thread can't join itself, so a call from the player's own thread only sets the flag.
  if (player_.joinable() && player_.get_id() != std::this_thread::get_id()) player_.join();
}

}  // namespace zg::sim
