// The score roads of a shoe worked out without a screen: a table of short histories and
// the cells each road draws, the forecast records, and every shoe of the stand-in dealer
// drawn with no two cells on one place and nothing outside the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "games/baccarat/BaccaratRoads.h"
#include "tools/platform-sim/BaccaratDealer.h"

namespace {

using Cell = BaccaratRoads::Cell;
using Place = std::pair<int, int>;  // row, column
using Places = std::vector<Place>;

// 'B' a banker win, 'P' a player win, 'T' a tie; 'b' and 'p' a banker win with a banker
// pair and a player win with a player pair.
tagClientGameRecord Hand(char c) {
  tagClientGameRecord record{};
  switch (c) {
    case 'B': case 'b': record.cbPlayerPoints = 1; record.cbBankerPoints = 5; break;
    case 'P': case 'p': record.cbPlayerPoints = 5; record.cbBankerPoints = 1; break;
    default: record.cbPlayerPoints = 3; record.cbBankerPoints = 3; break;
  }
  record.bBankerPair = c == 'b';
  record.bPlayerPair = c == 'p';
  return record;
}

BaccaratRoads Roads(const std::string& history) {
  BaccaratRoads roads;
  for (char c : history) roads.SetGameHistory(Hand(c));
  return roads;
}

std::string Repeat(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

Places PlacesOf(const std::vector<Cell>& cells) {
  Places places;
  for (const Cell& cell : cells) places.emplace_back(cell.row, cell.column);
  return places;
}

std::string ColoursOf(const std::vector<Cell>& cells) {
  std::string colours;
  for (const Cell& cell : cells) colours += cell.kind == BaccaratRoads::kRed ? 'R' : 'U';
  return colours;
}

// The road board of the table's layout.
const engine::Size kPanel(1400, 820);
const int kBigShown = BaccaratRoads::BigColumnsFor(kPanel.width);

TEST(BaccaratRoads, ShortHistoriesDrawTheirCells) {
  struct Case {
    const char* name;
    std::string history;
    Places big;
    std::vector<std::pair<Place, int>> ties;  // place, count
    std::string daYan;                        // R red, U blue
    Places daYanAt;
  };
  const std::vector<Case> cases = {
      {"two bankers then a player", "BBP", {{0, 0}, {1, 0}, {0, 1}}, {}, "", {}},
      {"a leading tie takes column 0", "TB", {{0, 1}}, {{{0, 0}, 1}}, "", {}},
      // The roads start one column later after a leading tie: the player at column 2 is
      // the start column, the banker at 3 the first cell.
      {"after a leading tie the roads start at column 2", "TBPB", {{0, 1}, {0, 2}, {0, 3}}, {{{0, 0}, 1}}, "R",
       {{0, 0}}},
      {"three ties after a banker: one label of 3", "BTTT", {{0, 0}}, {{{0, 0}, 3}}, "", {}},
      {"ties between runs label their own cell", "BTPTTB", {{0, 0}, {0, 1}, {0, 2}}, {{{0, 0}, 1}, {{0, 1}, 2}}, "R",
       {{0, 0}}},
      {"seven bankers: the tail turns at the bottom", "BBBBBBB",
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}}, {}, "", {}},
      {"eight bankers", "BBBBBBBB", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2}}, {}, "", {}},
      {"the big eye skips a new column's first cell, then compares depth 2", "BBPP",
       {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {}, "R", {{0, 0}}},
      {"the compared column one shorter is blue", "BBPPPB", {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}}, {},
       "RUU", {{0, 0}, {0, 1}, {1, 1}}},
      // A tie after a tail keeps the tail going: its label sits on the last cell drawn and
      // the next banker takes the next place along the bottom row.
      {"a tie after a tail", "BBBBBBBTB", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2}},
       {{{5, 1}, 1}}, "", {}},
      // A tie after the first cell does not shift the roads: the banker at column 2 is the
      // big eye's first cell.
      {"a tie after the first cell shifts nothing", "BTPB", {{0, 0}, {0, 1}, {0, 2}}, {{{0, 0}, 1}}, "R", {{0, 0}}},
      // A column blocked by the tail beside it turns right one row higher; the turned
      // tail goes back to the bottom row once that is free.
      {"a run blocked by a tail turns", "BBBBBBBBPPPPPPPP",
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2},
        {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}, {5, 3}},
       {}, "RRRRRRR", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BaccaratRoads::Drawing drawing = Roads(c.history).Draw(kPanel);
    EXPECT_EQ(PlacesOf(drawing.big), c.big);
    std::vector<std::pair<Place, int>> ties;
    for (const Cell& label : drawing.ties) ties.push_back({{label.row, label.column}, label.count});
    EXPECT_EQ(ties, c.ties);
    EXPECT_EQ(ColoursOf(drawing.derived[BaccaratRoads::kDaYan]), c.daYan);
    EXPECT_EQ(PlacesOf(drawing.derived[BaccaratRoads::kDaYan]), c.daYanAt);
    EXPECT_EQ(drawing.beads.size(), c.history.size()) << "every hand is a bead";
  }
}

TEST(BaccaratRoads, CellsStandWhereThePanelPlacesThem) {
  const BaccaratRoads::Drawing drawing = Roads("bTpBBPPPBPBPB").Draw(kPanel);
  // Bead plate from (w/2 - 676, h/2 + 384): 62.5 a column, 60 a row.
  ASSERT_GE(drawing.beads.size(), 2u);
  EXPECT_EQ(drawing.beads[0].at, engine::Point(24, 794));
  EXPECT_EQ(drawing.beads[0].pair, PAIR_BANKER);
  EXPECT_EQ(drawing.beads[1].kind, enFrontResult_Tie);
  EXPECT_EQ(drawing.beads[1].at, engine::Point(24, 734));
  EXPECT_EQ(drawing.beads[6].at, engine::Point(86.5f, 794));
  // Big road from (w/2 - 656, h/2 + 22), 36 by 35, truncated.
  EXPECT_EQ(drawing.big[0].at, engine::Point(44, 432));
  EXPECT_EQ(drawing.big[1].at, engine::Point(80, 432));
  EXPECT_EQ(drawing.big[1].pair, PAIR_PLAYER);
  // Derived roads: 17 a column plus a point every second column, 16 a row.
  const auto& daYan = drawing.derived[BaccaratRoads::kDaYan];
  ASSERT_GE(daYan.size(), 2u);
  EXPECT_EQ(daYan[0].at, engine::Point(36, 232));
  for (const Cell& cell : daYan)
    EXPECT_EQ(cell.at, engine::Point(36 + cell.shownColumn * 17 + (cell.shownColumn + 1) / 2, 232 - cell.row * 16));
  for (const Cell& cell : drawing.derived[BaccaratRoads::kSmall])
    EXPECT_EQ(cell.at.x, 687 + cell.shownColumn * 17 + (cell.shownColumn + 1) / 2);
  for (const Cell& cell : drawing.derived[BaccaratRoads::kXiaoQ]) EXPECT_EQ(cell.at.y, 94 - cell.row * 16);
  // The strip: 54 a column, 52 a row, from (30, 287).
  ASSERT_EQ(drawing.strip.size(), 7u);
  EXPECT_EQ(drawing.strip[0].record, 6);
  EXPECT_EQ(drawing.strip[0].at, engine::Point(30, 287));
  EXPECT_EQ(drawing.strip[6].at, engine::Point(84, 287));
  EXPECT_EQ(drawing.strip[5].at, engine::Point(30, 27));
}

TEST(BaccaratRoads, ThePanelShowsTheNewestColumnsThatFit) {
  EXPECT_EQ(BaccaratRoads::BigColumnsFor(1400), 38);
  EXPECT_EQ(BaccaratRoads::BigColumnsFor(1800), 40);
  // 45 single columns: the first seven scroll off, the newest is the panel's last.
  const BaccaratRoads::Drawing drawing = Roads(Repeat("BP", 23).substr(0, 45)).Draw(kPanel);
  ASSERT_EQ(drawing.big.size(), 38u);
  EXPECT_EQ(drawing.big.front().column, 7);
  EXPECT_EQ(drawing.big.front().shownColumn, 0);
  EXPECT_EQ(drawing.big.back().shownColumn, 37);
  EXPECT_EQ(drawing.big.back().at.x, 44 + 37 * 36);
  // Beads: 45 hands are 8 columns, all shown; 90 are 15, the newest 13 shown.
  EXPECT_EQ(drawing.beads.size(), 45u);
  const BaccaratRoads::Drawing longer = Roads(Repeat("B", 90)).Draw(kPanel);
  ASSERT_EQ(longer.beads.size(), 78u);
  EXPECT_EQ(longer.beads.front().record, 12);
  EXPECT_EQ(longer.beads.front().at, engine::Point(24, 794));
}

TEST(BaccaratRoads, TheStripRestartsFromTheLastSixAfterTwelve) {
  struct Case {
    int hands;
    int first;  // first record shown
    size_t shown;
  };
  for (const Case& c : {Case{1, 0, 1}, Case{12, 0, 12}, Case{13, 6, 7}, Case{18, 6, 12}, Case{19, 12, 7}}) {
    const BaccaratRoads::Drawing drawing = Roads(Repeat("BP", c.hands).substr(0, c.hands)).Draw(kPanel);
    ASSERT_EQ(drawing.strip.size(), c.shown) << c.hands << " hands";
    EXPECT_EQ(drawing.strip.front().record, c.first) << c.hands << " hands";
    EXPECT_EQ(drawing.strip.back().record, c.hands - 1);
  }
}

TEST(BaccaratRoads, CountsCoverTheWholeHistory) {
  const BaccaratRoads::Drawing drawing = Roads("bbPpTTBp" + Repeat("B", 20)).Draw(kPanel);
  EXPECT_EQ(drawing.counts.banker, 23);
  EXPECT_EQ(drawing.counts.player, 3);
  EXPECT_EQ(drawing.counts.tie, 2);
  EXPECT_EQ(drawing.counts.bankerPair, 2);
  EXPECT_EQ(drawing.counts.playerPair, 2);
  EXPECT_EQ(drawing.counts.total, 28);
}

TEST(BaccaratRoads, ADerivedRoadTurnsRightWhenThePlaceBelowIsTaken) {
  // Single-cell columns give the big eye a run of reds (a tail along the bottom row);
  // then alternating column lengths give a run of blues, which meets the red tail one row
  // down and turns right above it instead of wrapping back onto used places.
  const std::string history = "BPBPBPBPBP" + Repeat("BBP", 5);
  const BaccaratRoads::Drawing drawing = Roads(history).Draw(kPanel);
  const auto& daYan = drawing.derived[BaccaratRoads::kDaYan];
  EXPECT_EQ(ColoursOf(daYan), "RRRRRRRRR" + std::string(14, 'U'));
  const Places expected = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2}, {5, 3},
                           {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5},
                           {4, 6}, {4, 7}, {4, 8}, {4, 9}, {4, 10}};
  EXPECT_EQ(PlacesOf(daYan), expected);
}

TEST(BaccaratRoads, TheForecastAppendsOneRecordThatTheNextHandReplaces) {
  BaccaratRoads roads = Roads("BBPPB");
  const size_t before = roads.records().size();
  const std::array<BYTE, 6> slots = roads.Forecast();
  ASSERT_EQ(roads.records().size(), before + 1);
  EXPECT_TRUE(roads.playerForecast());
  EXPECT_FALSE(roads.bankerForecast());
  EXPECT_EQ(FrontResultOf(roads.records().back()), enFrontResult_Player);
  // Next banker: column 2 goes on to depth 2 where column 1 has a cell: red; the small
  // road compares column 0: red; the cockroach has nothing to compare yet.
  // Next player: a new column 3 compares columns 2 and 1 (1 against 2): blue; the small
  // road compares 2 and 0: blue.
  EXPECT_EQ(slots, (std::array<BYTE, 6>{BaccaratRoads::kRed, BaccaratRoads::kRed, BaccaratRoads::kNoColour,
                                         BaccaratRoads::kBlue, BaccaratRoads::kBlue, BaccaratRoads::kNoColour}));
  // A forecast draws nothing of its own and counts for nothing.
  const BaccaratRoads::Drawing pending = roads.Draw(kPanel);
  EXPECT_EQ(pending.beads.size(), before);
  EXPECT_EQ(pending.big.size(), before);
  EXPECT_EQ(pending.counts.total, static_cast<int>(before));
  // A second game start forecasts again from the same history.
  EXPECT_EQ(roads.Forecast(), slots);
  EXPECT_EQ(roads.records().size(), before + 1);

  roads.SetGameHistory(Hand('T'));
  ASSERT_EQ(roads.records().size(), before + 1);
  EXPECT_EQ(FrontResultOf(roads.records().back()), enFrontResult_Tie) << "the real hand took its place";
  EXPECT_FALSE(roads.playerForecast());
  EXPECT_FALSE(roads.DropForecast());
  roads.BankerForecast();
  roads.BankerForecast();
  EXPECT_EQ(roads.records().size(), before + 2) << "one banker forecast at most";
  roads.PlayerForecast();
  EXPECT_EQ(roads.records().size(), before + 2);
  EXPECT_TRUE(roads.DropForecast());
  EXPECT_EQ(roads.records().size(), before + 1);
  roads.Clear();
  EXPECT_TRUE(roads.records().empty());
  EXPECT_EQ(roads.Forecast()[0], BaccaratRoads::kNoColour) << "nothing to compare in a new shoe";
}

TEST(BaccaratRoads, AForecastSlotStandsBesideTheAskCaption) {
  EXPECT_EQ(BaccaratRoads::ForecastSlotAt(0, 900, 800), engine::Point(930, 600));
  EXPECT_EQ(BaccaratRoads::ForecastSlotAt(2, 900, 800), engine::Point(1014, 600));
  EXPECT_EQ(BaccaratRoads::ForecastSlotAt(4, 900, 800), engine::Point(972, 540));
}

// What a derived road must show, worked out from the big road's run lengths alone.
std::vector<std::string> ReferenceColours(const std::vector<tagClientGameRecord>& records) {
  std::vector<int> lengths;
  std::vector<std::pair<int, int>> cells;  // column, depth
  bool leadingTie = false;
  BYTE last = 0;
  for (const tagClientGameRecord& record : records) {
    const BYTE kind = FrontResultOf(record);
    if (kind == enFrontResult_Tie) {
      if (lengths.empty() && !leadingTie) {
        leadingTie = true;
        lengths.push_back(1);
      }
      continue;
    }
    if (kind != last || lengths.empty() || (leadingTie && lengths.size() == 1)) {
      lengths.push_back(0);
    }
    last = kind;
    ++lengths.back();
    cells.push_back({static_cast<int>(lengths.size()) - 1, lengths.back()});
  }
  const int start = leadingTie ? 2 : 1;
  std::vector<std::string> roads(3);
  for (int k = 1; k <= 3; ++k) {
    for (auto [column, depth] : cells) {
      if (column < start + k - 1 || (depth == 1 && column == start + k - 1)) continue;
      bool red;
      if (depth == 1) {
        red = lengths[column - 1] == lengths[column - 1 - k];
      } else {
        red = lengths[column - k] != depth - 1;
      }
      roads[k - 1] += red ? 'R' : 'U';
    }
  }
  return roads;
}

// Every hand of a shoe until fewer than six cards are left, as the server's history
// carries it.
std::vector<tagClientGameRecord> Shoe(uint32_t seed) {
  const zg::sim::Bytes body = zg::sim::BuildBaccaratGameRecords(zg::sim::DealHistory(seed));
  std::vector<NS_CoBaccarat::tagServerGameRecord> entries;
  EXPECT_TRUE(NS_CoBaccarat::DecodeGameRecords(body.data(), body.size(), entries));
  std::vector<tagClientGameRecord> records;
  for (const auto& entry : entries) records.push_back(BaccaratRoads::RecordOf(entry));
  return records;
}

// Fails on the first cell that shares a place with another or lies outside its road.
void ExpectApart(const std::vector<Cell>& cells, int columns, const char* road) {
  int last = 0;
  for (const Cell& cell : cells) last = std::max(last, cell.column);
  std::vector<char> grid(static_cast<size_t>(last + 1) * BaccaratRoads::kRows, 0);
  std::vector<char> shown(static_cast<size_t>(columns) * BaccaratRoads::kRows, 0);
  for (const Cell& cell : cells) {
    if (cell.row < 0 || cell.row >= BaccaratRoads::kRows || cell.column < 0 || cell.shownColumn < 0 ||
        cell.shownColumn >= columns) {
      FAIL() << road << ": a cell outside the road at " << cell.row << "," << cell.column << " (shown "
             << cell.shownColumn << ")";
    }
    if (grid[static_cast<size_t>(cell.column) * BaccaratRoads::kRows + cell.row]++ ||
        shown[static_cast<size_t>(cell.shownColumn) * BaccaratRoads::kRows + cell.row]++) {
      FAIL() << road << ": two cells at " << cell.row << "," << cell.column;
    }
  }
}

void ExpectInsideThePanel(const BaccaratRoads::Drawing& drawing) {
  const engine::Rect panel(0, 0, kPanel.width, kPanel.height);
  for (const auto* cells : {&drawing.beads, &drawing.big, &drawing.ties, &drawing.derived[0], &drawing.derived[1],
                            &drawing.derived[2]})
    for (const Cell& cell : *cells)
      if (!panel.contains(cell.at)) FAIL() << "a cell outside the panel at " << cell.at.x << "," << cell.at.y;
}

// One shoe of the dealer: every road apart and inside, the derived roads' colours those
// of the run lengths, and the player forecast the colour a player hand would add.
void CheckShoe(uint32_t seed) {
  BaccaratRoads roads;
  for (const tagClientGameRecord& record : Shoe(seed)) roads.SetGameHistory(record);
  const BaccaratRoads::Drawing drawing = roads.Draw(kPanel);
  ASSERT_NO_FATAL_FAILURE(ExpectApart(drawing.big, kBigShown, "big road"));
  ASSERT_NO_FATAL_FAILURE(ExpectApart(drawing.beads, BaccaratRoads::kBeadColumns, "beads"));
  const char* names[] = {"big eye", "small road", "cockroach road"};
  for (int road = 0; road < BaccaratRoads::kDerivedCount; ++road)
    ASSERT_NO_FATAL_FAILURE(ExpectApart(drawing.derived[road], BaccaratRoads::kDerivedColumns, names[road]));
  ASSERT_NO_FATAL_FAILURE(ExpectInsideThePanel(drawing));
  ASSERT_LE(drawing.strip.size(), BaccaratRoads::kStripMost);
  // Where nothing scrolled off, every cell is there to compare.
  const std::vector<std::string> reference = ReferenceColours(roads.records());
  for (int road = 0; road < BaccaratRoads::kDerivedCount; ++road) {
    int lastColumn = 0;
    for (const Cell& cell : drawing.derived[road]) lastColumn = std::max(lastColumn, cell.column);
    if (lastColumn >= BaccaratRoads::kDerivedColumns) continue;
    ASSERT_EQ(ColoursOf(drawing.derived[road]), reference[road]) << names[road];
  }
  if (seed % 50 != 0) return;
  const std::array<BYTE, 6> slots = roads.Forecast();
  const std::vector<std::string> withPlayer = ReferenceColours(roads.records());
  for (int road = 0; road < BaccaratRoads::kDerivedCount; ++road) {
    if (withPlayer[road].empty()) continue;
    ASSERT_EQ(slots[3 + road] == BaccaratRoads::kRed ? 'R' : 'U', withPlayer[road].back()) << names[road];
  }
}

TEST(BaccaratRoads, EveryDealtShoeDrawsEachCellOnItsOwnPlaceInsideItsRoad) {
  for (uint32_t seed = 1; seed <= 20000; ++seed) ASSERT_NO_FATAL_FAILURE(CheckShoe(seed)) << "shoe " << seed;
}

TEST(BaccaratRoads, AHugeHistoryKeepsEveryRoadInsideItsGrid) {
  struct Case {
    const char* name;
    std::string history;
  };
  const std::vector<Case> cases = {
      {"a run of 3275 bankers", Repeat("B", 3275)},
      {"3275 single columns", Repeat("BP", 1638).substr(0, 3275)},
      {"long runs of every length", [] {
         std::string h;
         for (int run = 1; h.size() < 3275; ++run) h += Repeat(run % 2 ? "B" : "P", run % 27 + 1) + "T";
         return h.substr(0, 3275);
       }()},
      {"3275 ties", Repeat("T", 3275)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BaccaratRoads roads = Roads(c.history);
    const BaccaratRoads::Drawing drawing = roads.Draw(kPanel);
    ASSERT_NO_FATAL_FAILURE(ExpectApart(drawing.big, kBigShown, "big road"));
    ASSERT_NO_FATAL_FAILURE(ExpectApart(drawing.beads, BaccaratRoads::kBeadColumns, "beads"));
    for (int road = 0; road < BaccaratRoads::kDerivedCount; ++road)
      ASSERT_NO_FATAL_FAILURE(ExpectApart(drawing.derived[road], BaccaratRoads::kDerivedColumns, "derived"));
    ASSERT_NO_FATAL_FAILURE(ExpectInsideThePanel(drawing));
    EXPECT_EQ(drawing.counts.total, 3275);
    roads.Forecast();
  }
}

}  // namespace
