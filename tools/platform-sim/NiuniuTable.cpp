#include "tools/platform-sim/NiuniuTable.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>

#include "tools/platform-sim/GameRole.h"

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

struct TableState {
  std::mutex lock;
  std::map<const Session*, Seat> seats;

  Seat& of(const Session& session) { return seats[&session]; }
};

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

std::vector<ScriptRow> NiuniuTableAnswers(RoomScript room, const NiuniuTable& table) {
  room.users.push_back(table.banker);
  std::vector<ScriptRow> rows = RoomRoleAnswers(room);
  auto state = std::make_shared<TableState>();
  const std::vector<Packet> opening = NiuniuOpeningPackets(table);
  const std::vector<Packet> plainOption = GameOptionPackets(room);
  auto seatOf = [state](const Session& session) {
    std::lock_guard<std::mutex> guard(state->lock);
    return state->of(session);
  };

  for (ScriptRow& row : rows) {
    Answer plain = std::move(row.answer);
    if (row.main == 1 && row.sub == 2) {
      // The log-on says which game the connection plays.
      row.answer = [state, plain](Session& session, const Packet& request) {
        {
          std::lock_guard<std::mutex> guard(state->lock);
          state->seats[&session] = Seat{RoomLogonKind(request), kNoChair, {}};
        }
        plain(session, request);
      };
    } else if (row.main == 3 && row.sub == 3) {
      row.answer = [state, plain](Session& session, const Packet& request) {
        {
          std::lock_guard<std::mutex> guard(state->lock);
          state->of(session).chair = ReadU16(request.body, 2);
        }
        plain(session, request);
      };
    } else if (row.main == 100 && row.sub == 1) {
      row.answer = [seatOf, opening, plainOption](Session& session, const Packet&) {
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
                    {
                      std::lock_guard<std::mutex> guard(state->lock);
                      Seat& seat = state->of(session);
                      if (seat.kind != kNiuniuKind || !bet || bet->cbJettonArea >= seat.bets.size()) return;
                      seat.bets[bet->cbJettonArea] += bet->lJettonScore;
                      chair = seat.chair;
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
                      seat = mine;
                      mine.bets.fill(0);
                    }
                    if (seat.kind == kNiuniuKind)
                      session.send(kGameMain, 112, niuniu::BuildCancelPlaceBet(seat.chair, seat.bets));
                  }});
  return rows;
}

void InstallNiuniuTable(SimServer& server, const RoomScript& room, const NiuniuTable& table) {
  for (ScriptRow& row : NiuniuTableAnswers(room, table)) server.on(row.main, row.sub, std::move(row.answer));
}

}  // namespace zg::sim
