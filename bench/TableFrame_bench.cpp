// The table frame: building a big room's tables, and seat changes on the socket thread
// while the UI thread reads copies, beside the same changes on a plain unlocked array,
// the least the changes can cost. Notices are dropped so the figure is the frame's own.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "app/TableFrame.h"
#include "app/UINotificationBuffer.h"
#include "config/AppContext.h"
#include "kernel/ClientUserItem.h"

namespace {

constexpr WORD kTables = 200;
constexpr WORD kChairs = 100;
constexpr int kChanges = 10000;

void DropNotices() {
  zg::appContext().postNotice = [](const std::string&, engine::Object* object) { engine::releaseIf(object); };
}

struct User : ClientUserItem {
  explicit User(DWORD id) { GetUserInfo()->dwUserID = id; }
};

std::vector<User*> Users() {
  std::vector<User*> users;
  for (DWORD i = 0; i < 64; ++i) users.push_back(new User(i + 1));
  return users;
}

// The seat of change i: spread over every table and chair.
WORD TableOf(int i) { return static_cast<WORD>((i * 7) % kTables); }
WORD ChairOf(int i) { return static_cast<WORD>((i * 13) % kChairs); }

void BM_ConfigTableFrame(benchmark::State& state) {
  DropNotices();
  CTableFrame frame;
  for (auto _ : state) frame.ConfigTableFrame(kTables, kChairs, 0, 0, 1);
  state.SetItemsProcessed(state.iterations() * kTables * kChairs);
}
BENCHMARK(BM_ConfigTableFrame)->Unit(benchmark::kMicrosecond);

void BM_SeatChangesWhileUiReadsCopies(benchmark::State& state) {
  DropNotices();
  CTableFrame frame;
  frame.ConfigTableFrame(kTables, kChairs, 0, 0, 1);
  std::vector<User*> users = Users();
  std::atomic<bool> stop{false};
  std::atomic<long> reads{0};
  std::thread ui([&] {
    TableCopy copy;
    WORD table = 0;
    while (!stop.load(std::memory_order_relaxed)) {
      frame.GetTableCopy(table, copy);
      benchmark::DoNotOptimize(copy.userIds.data());
      table = static_cast<WORD>((table + 1) % kTables);
      reads.fetch_add(1, std::memory_order_relaxed);
    }
  });
  for (auto _ : state) {
    for (int i = 0; i < kChanges; ++i)
      frame.SetClientUserItem(TableOf(i), ChairOf(i), i % 3 ? users[i % users.size()] : nullptr);
  }
  stop = true;
  ui.join();
  state.SetItemsProcessed(state.iterations() * kChanges);
  state.counters["ui_copies"] = static_cast<double>(reads.load());
  for (User* user : users) delete user;
}
BENCHMARK(BM_SeatChangesWhileUiReadsCopies)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same changes with nobody reading: the lock and the notice without contention.
void BM_SeatChangesWithoutReaders(benchmark::State& state) {
  DropNotices();
  CTableFrame frame;
  frame.ConfigTableFrame(kTables, kChairs, 0, 0, 1);
  std::vector<User*> users = Users();
  for (auto _ : state) {
    for (int i = 0; i < kChanges; ++i)
      frame.SetClientUserItem(TableOf(i), ChairOf(i), i % 3 ? users[i % users.size()] : nullptr);
  }
  state.SetItemsProcessed(state.iterations() * kChanges);
  for (User* user : users) delete user;
}
BENCHMARK(BM_SeatChangesWithoutReaders)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SeatChangesOnAnUnlockedArray(benchmark::State& state) {
  std::vector<IClientUserItem*> seats(static_cast<size_t>(kTables) * kChairs, nullptr);
  std::vector<DWORD> ids(seats.size(), 0);
  std::vector<User*> users = Users();
  for (auto _ : state) {
    for (int i = 0; i < kChanges; ++i) {
      const size_t at = static_cast<size_t>(TableOf(i)) * kChairs + ChairOf(i);
      IClientUserItem* item = i % 3 ? users[i % users.size()] : nullptr;
      seats[at] = item;
      ids[at] = item ? item->GetUserID() : 0;
    }
    benchmark::DoNotOptimize(seats.data());
    benchmark::DoNotOptimize(ids.data());
  }
  state.SetItemsProcessed(state.iterations() * kChanges);
  for (User* user : users) delete user;
}
BENCHMARK(BM_SeatChangesOnAnUnlockedArray)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
