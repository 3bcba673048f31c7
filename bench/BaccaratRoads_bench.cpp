// The baccarat score roads: the redraw pass with both forecast passes, as a game start and
// the result popup run them, over a shoe's worth of hands (80) and over the longest
// history a server sends in one record (3,275 hands), beside a pass that only classifies
// the same records (winner and pairs), the least any road pass must do.
#include <benchmark/benchmark.h>

#include <vector>

#include "games/baccarat/BaccaratRoads.h"
#include "tools/platform-sim/BaccaratDealer.h"

namespace {

std::vector<tagClientGameRecord> Dealt(size_t hands) {
  const zg::sim::Bytes body = zg::sim::BuildBaccaratGameRecords(zg::sim::DealHistory(2026, hands));
  std::vector<NS_CoBaccarat::tagServerGameRecord> entries;
  NS_CoBaccarat::DecodeGameRecords(body.data(), body.size(), entries);
  std::vector<tagClientGameRecord> records;
  for (const auto& entry : entries) records.push_back(BaccaratRoads::RecordOf(entry));
  return records;
}

const engine::Size kPanel(1400, 820);  // the table layout's road board

void BM_RoadPassWithForecasts(benchmark::State& state) {
  BaccaratRoads roads;
  for (const tagClientGameRecord& record : Dealt(static_cast<size_t>(state.range(0)))) roads.SetGameHistory(record);
  for (auto _ : state) {
    benchmark::DoNotOptimize(roads.Forecast());
    roads.DropForecast();
    BaccaratRoads::Drawing drawing = roads.Draw(kPanel);
    benchmark::DoNotOptimize(drawing);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoadPassWithForecasts)->Arg(80)->Arg(3275);

void BM_ClassifyOnly(benchmark::State& state) {
  const std::vector<tagClientGameRecord> records = Dealt(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    int kinds[4] = {};
    int pairs = 0;
    for (const tagClientGameRecord& record : records) {
      ++kinds[FrontResultOf(record)];
      pairs += PairKindOf(record);
    }
    benchmark::DoNotOptimize(kinds);
    benchmark::DoNotOptimize(pairs);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClassifyOnly)->Arg(80)->Arg(3275);

}  // namespace
