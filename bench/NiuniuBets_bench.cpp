// A Niuniu betting phase at its busiest: 1,000 place-bet records of 9,999,900 (41 chips
// each) handed out in one drain of the notification queue to the table view, and, in the
// same run, the same records through the plain bet table alone (decoder, totals and chip
// split, no sprites). One frame at 60 frames a second is 16.7 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/Notices.h"
#include "app/UINotificationCenter.h"
#include "games/niuniu/NiuniuBetTable.h"
#include "games/niuniu/NiuniuClientView.h"
#include "games/niuniu/NiuniuNotices.h"
#include "games/niuniu/NiuniuRecords.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/UiThread.h"
#include "platform/engine/services/FileUtils.h"
#include "tools/platform-sim/NiuniuRecords.h"

namespace {

constexpr int kBets = 1000;
constexpr SCORE kAmount = 9999900;
constexpr WORD kOtherChair = 5;

std::string projectAssets() {
  std::string here = __FILE__;  // .../bench/NiuniuBets_bench.cpp
  for (int i = 0; i < 2; ++i) here = here.substr(0, here.find_last_of('/'));
  return here + "/assets/";
}

std::vector<zg::sim::Bytes> Records(SCORE amount = kAmount) {
  std::vector<zg::sim::Bytes> records;
  for (int i = 0; i < kBets; ++i)
    records.push_back(zg::sim::niuniu::BuildPlaceJetton(kOtherChair, static_cast<uint8_t>(i % 4), amount));
  return records;
}

void Queue(const std::vector<zg::sim::Bytes>& records) {
  for (const zg::sim::Bytes& record : records)
    notice::post(niuniu::kGameMessage, NS_Niuniu::SUB_S_PLACE_JETTON, 0, record.data(),
                 static_cast<unsigned>(record.size()));
}

// The table view on a running scene, without a room (every bet is another player's).
struct Table {
  Table() {
    engine::declareUiThread();
    engine::FileUtils::instance()->setAssetRoot(projectAssets());
    CUINotificationCenter::destroyInstance();
    center = CUINotificationCenter::getInstance();
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = engine::Scene::create();
    director.runScene(scene);
    view = NiuniuClientView::create();
    if (view) scene->addChild(view);
    director.tick(0);
  }
  ~Table() {
    engine::Director::instance().reset();
    CUINotificationCenter::destroyInstance();
  }
  void Drain() { center->scheduleSelector(CUINotificationCenter::kDrainInterval); }

  CUINotificationCenter* center = nullptr;
  NiuniuClientView* view = nullptr;
};

void BM_ThousandBetsInOneDrainThroughTheView(benchmark::State& state) {
  Table table;
  if (!table.view) {
    state.SkipWithError("the table view could not be made (assets?)");
    return;
  }
  // The amount is the argument: 9,999,900 (41 chips), or 100 (one chip) for scale.
  const std::vector<zg::sim::Bytes> records = Records(state.range(0));
  const zg::sim::Bytes free = zg::sim::niuniu::BuildGameFree();
  size_t chips = 0;
  for (auto _ : state) {
    // A new round each time: the chips and totals of the last one go (not timed).
    notice::post(niuniu::kGameMessage, NS_Niuniu::SUB_S_GAME_FREE, 0, free.data(), static_cast<unsigned>(free.size()));
    table.Drain();
    Queue(records);
    const auto start = std::chrono::steady_clock::now();
    table.Drain();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    chips = table.view->otherChips().size();
    benchmark::DoNotOptimize(table.view->bets().AreaTotal(0));
  }
  state.SetItemsProcessed(state.iterations() * kBets);
  state.counters["chips_drawn"] = benchmark::Counter(static_cast<double>(chips));
}
BENCHMARK(BM_ThousandBetsInOneDrainThroughTheView)->Arg(kAmount)->Arg(100)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ThousandBetsThroughTheBetTableAlone(benchmark::State& state) {
  const std::vector<zg::sim::Bytes> records = Records();
  SCORE chips = 0;
  for (auto _ : state) {
    niuniu::BetTable table;
    chips = 0;
    for (const zg::sim::Bytes& record : records) {
      const auto bet = NS_Niuniu::ReadPlaceJetton(record.data(), record.size());
      if (!bet || !table.PlaceJetton(false, bet->cbJettonArea, bet->lJettonScore)) continue;
      for (SCORE count : niuniu::SplitChips(bet->lJettonScore)) chips += count;
    }
    benchmark::DoNotOptimize(table.AreaTotal(0));
  }
  state.SetItemsProcessed(state.iterations() * kBets);
  state.counters["chips_split"] = benchmark::Counter(static_cast<double>(chips));
}
BENCHMARK(BM_ThousandBetsThroughTheBetTableAlone)->Unit(benchmark::kMillisecond);

}  // namespace
