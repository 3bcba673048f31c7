// A room filling up: a burst of 500 user-enter packets read, activated in the user
// manager and seated in the table frame, as the socket thread does when a busy room
// announces its users. The figure to hold it against is one frame, 16.7 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "kernel/GameListData.h"
#include "kernel/GameServerItem.h"
#include "kernel/GlobalUserInfo.h"
#include "tests/support/RecordingRoomSink.h"
#include "tools/platform-sim/RoomRole.h"

namespace {

// Times a GameServerItem taking in 500 user-enter packets, handed straight to its socket read
// callback with no network. Room builds the packets once and owns everything the game room points
// to, and Open brings it back to a configured, empty state before each burst, outside the timing.
// The table frame remembers who sits where, which lets the benchmark check at the end that the
// burst was really seated.
constexpr DWORD kOwn = 10001;
constexpr int kBurst = 500;
constexpr WORD kChairs = 4;
// 500 / 4 + 1 = 126: the users fill tables 0 to 124 and the last table stays empty.
constexpr WORD kTables = kBurst / kChairs + 1;

// Keeps the seats and says nothing, so the figure is the room's own work.
class QuietTableFrame : public ITableFrame {
 public:
  void Release() override {}
  void* QueryInterface(const GUID&, DWORD) override { return nullptr; }
  bool ConfigTableFrame(WORD tables, WORD chairs, DWORD, WORD, WORD) override {
    tables_ = tables;
    chairs_ = chairs;
    // One flat row of seats, indexed by table * chairs + chair. Configuring again sets every seat
    // to null, and the pointers are not owned here.
    seats_.assign(static_cast<size_t>(tables) * chairs, nullptr);
    return true;
  }
  WORD GetTableCount() override { return tables_; }
  WORD GetChairCount() override { return chairs_; }
  IClientUserItem* GetClientUserItem(WORD t, WORD c) override {
    return t < tables_ && c < chairs_ ? seats_[static_cast<size_t>(t) * chairs_ + c] : nullptr;
  }
  bool SetClientUserItem(WORD t, WORD c, IClientUserItem* item) override {
    if (t >= tables_ || c >= chairs_) return false;
    seats_[static_cast<size_t>(t) * chairs_ + c] = item;
    return true;
  }
  bool GetPlayFlag(WORD) override { return false; }
  bool GetLockerFlag(WORD) override { return false; }
  void SetFocusFrame(WORD, bool) override {}
  void SetTableStatus(WORD, bool, bool) override {}
  void SetTableStatus(bool) override {}
  bool VisibleTable(WORD) override { return true; }
  void UpdateTableView(WORD) override {}
  ITableView* GetTableViewItem(WORD) override { return nullptr; }
  WORD GetNullChairCount(WORD, WORD&) override { return 0xFFFF; }

 private:
  WORD tables_ = 0;
  WORD chairs_ = 0;
  std::vector<IClientUserItem*> seats_;
};

class QuietRoomSink : public testsupport::RecordingRoomSink {
 public:
  void OnUserItemAcitve(IClientUserItem*) override {}
  void OnUserFaceUpdate(IClientUserItem*) override {}
};

struct Room {
  Room() {
    user.ModifyUserInfo([](tagGlobalUserInfo& u) { u.UserData.dwUserID = kOwn; });
    server.wKindID = 208;
    server.wServerID = 11;
    lists.InsertGameServer(&server);
    for (int i = 0; i < kBurst; ++i) {
      zg::sim::RoomUser u;
      u.userId = 20000 + static_cast<uint32_t>(i);
      u.gameId = 90000 + static_cast<uint32_t>(i);
      u.nickname = u"Player";
      u.status = 2;
      // Fills table after table: user 5 gets table 1, chair 1, and user 499 gets table 124, chair
      // 3. No two users share a seat.
      u.table = static_cast<uint16_t>(i / kChairs);
      u.chair = static_cast<uint16_t>(i % kChairs);
      u.score = 1000 + i;
      u.vipLevel = 1;
      packets.push_back(zg::sim::BuildUserEnter(u));
    }
  }
  void Feed(WORD main, WORD sub, std::vector<uint8_t>& body) {
    room.OnEventTCPSocketRead(ROOM_SOCKET_ID, TCP_Command{main, sub}, body.empty() ? nullptr : body.data(),
                              static_cast<WORD>(body.size()));
  }
  // Logged on and configured, with nobody in the room yet.
  void Open() {
    room.CloseGameRoom();
    room.InitGameRoom(&server, &frame, &sink, nullptr);
    std::vector<uint8_t> success(8, 0);
    Feed(1, 100, success);
    std::vector<uint8_t> config = zg::sim::BuildRoomConfig(kTables, kChairs, 0, 0);
    // The layout must come before the users: until ConfigTableFrame is called, the frame has no
    // tables and SetClientUserItem refuses every seat.
    Feed(2, 101, config);
    std::vector<uint8_t> none;
    Feed(1, 103, none);
  }

  CGlobalUserInfo user;
  GameListData lists;
  tagGameServer server{};
  QuietRoomSink sink;
  QuietTableFrame frame;
  // Declared after the server, sink and frame it is given pointers to, so it is destroyed before
  // them.
  GameServerItem room;
  std::vector<std::vector<uint8_t>> packets;
};

void BM_UserEnterBurst(benchmark::State& state) {
  Room r;
  for (auto _ : state) {
    state.PauseTiming();
    r.Open();
    // The sink lives through all iterations, so its log is emptied here, untimed, rather than
    // carried from burst to burst.
    r.sink.log.Clear();
    state.ResumeTiming();
    for (std::vector<uint8_t>& packet : r.packets) r.Feed(3, 100, packet);
    benchmark::DoNotOptimize(r.room.GetClientUserManager()->GetActiveUserCount());
  }
  // Table 124, chair 3 is the seat of the last user sent, so a null there means the burst did not
  // get through to its end. Only the final iteration is checked.
  if (r.frame.GetClientUserItem(kTables - 2, kChairs - 1) == nullptr) state.SkipWithError("the burst was not seated");
  state.SetItemsProcessed(state.iterations() * kBurst);
}
BENCHMARK(BM_UserEnterBurst)->Unit(benchmark::kMillisecond);

}  // namespace
