#include "games/baccarat/BaccaratRoads.h"

#include <algorithm>

namespace {

using Cell = BaccaratRoads::Cell;
constexpr int kRows = BaccaratRoads::kRows;

// Which places of a road are taken: six rows, as many columns as the shoe needs.
class Occupancy {
 public:
  bool taken(int row, int column) const {
    return column >= 0 && static_cast<size_t>(column) < m_Columns.size() && m_Columns[column][row];
  }
  // The place itself when free, else the first free one to its right in its row (a row
  // above the grid counts as row 0): what every road falls back on so no two cells meet.
  void settle(int& row, int& column) const {
    row = std::clamp(row, 0, kRows - 1);
    column = std::max(column, 0);
    while (taken(row, column)) ++column;
  }
  void mark(int row, int column) {
    if (static_cast<size_t>(column) >= m_Columns.size()) m_Columns.resize(column + 1);
    m_Columns[column][row] = true;
    m_nLast = std::max(m_nLast, column);
  }
  int lastColumn() const { return m_nLast; }

 private:
  std::vector<std::array<bool, kRows>> m_Columns;
  int m_nLast = 0;
};

// The first column the panel shows so that the newest one fits.
int FirstShown(int lastColumn, int shown) { return std::max(0, lastColumn - (shown - 1)); }

// Keeps the cells of the newest columns that fit and numbers their columns on the panel.
void KeepShown(std::vector<Cell>& cells, int lastColumn, int shown) {
  const int first = FirstShown(lastColumn, shown);
  cells.erase(std::remove_if(cells.begin(), cells.end(), [&](const Cell& cell) { return cell.column < first; }),
              cells.end());
  for (Cell& cell : cells) cell.shownColumn = cell.column - first;
}

float Truncated(float value) { return static_cast<float>(static_cast<int>(value)); }

// Origins of the road panel's parts, from its centre.
constexpr float kBeadDx = -676, kBeadDy = 384;
constexpr float kBigDx = -656, kBigDy = 22;
constexpr float kDerivedOrigin[BaccaratRoads::kDerivedCount][2] = {{-664, -178}, {-13, -177}, {-664, -316}};

// A derived road over the run lengths of the big road's columns: the big eye (k = 1), the
// small road (2) and the cockroach road (3) compare a column with the one k to its left.
class DerivedRoad {
 public:
  explicit DerivedRoad(int distance) : m_nDistance(distance) {}

  // The colour of a big-road cell at column c, run length n (1 for a column's first
  // cell), with the roads starting at column s; kNoColour when the road has none yet.
  BYTE ColourOf(const std::vector<int>& lengths, int s, int c, int n) const {
    const int k = m_nDistance;
    if (c < s + k - 1) return BaccaratRoads::kNoColour;
    const auto length = [&](int column) {
      return column >= 0 && static_cast<size_t>(column) < lengths.size() ? lengths[column] : 0;
    };
    if (n == 1) {
      if (c == s + k - 1) return BaccaratRoads::kNoColour;
      return length(c - 1) == length(c - 1 - k) ? BaccaratRoads::kRed : BaccaratRoads::kBlue;
    }
    // Blue only where the compared column ended exactly one cell higher.
    const int compared = length(c - k);
    return compared >= n || compared < n - 1 ? BaccaratRoads::kRed : BaccaratRoads::kBlue;
  }

  // The place of a cell of that colour: down the column while the colour holds and the
  // place below is free, else right along the row; a new colour opens the next column.
  Cell Place(BYTE colour) {
    int row = 0;
    int column = 0;
    if (m_cbLast == BaccaratRoads::kNoColour) {
      m_nStart = 0;
    } else if (colour == m_cbLast) {
      if (!m_bTurned && m_nRow + 1 < kRows && !m_Grid.taken(m_nRow + 1, m_nColumn)) {
        row = m_nRow + 1;
        column = m_nColumn;
      } else {
        m_bTurned = true;
        row = m_nRow;
        column = m_nColumn + 1;
      }
    } else {
      ++m_nStart;
      m_bTurned = false;
      column = m_nStart;
    }
    m_Grid.settle(row, column);
    m_Grid.mark(row, column);
    m_nRow = row;
    m_nColumn = column;
    m_cbLast = colour;
    Cell cell;
    cell.row = row;
    cell.column = column;
    cell.kind = colour;
    return cell;
  }
  int lastColumn() const { return m_Grid.lastColumn(); }

 private:
  int m_nDistance;
  BYTE m_cbLast = BaccaratRoads::kNoColour;
  int m_nStart = 0;
  int m_nRow = 0;
  int m_nColumn = 0;
  bool m_bTurned = false;
  Occupancy m_Grid;
};

// One walk over the history, as the redraw pass and the forecast pass share it. The
// forecast pass (no drawing) only keeps each derived road's colour of the last record.
struct RoadWalk {
  const std::vector<tagClientGameRecord>& records;
  bool forecastLast;  // the last record is a pending forecast: it draws nothing
  BaccaratRoads::Drawing* drawing;  // null in a forecast pass
  int bigColumns;
  std::array<BYTE, BaccaratRoads::kDerivedCount> colours{};

  void Run() {
    BYTE K = 0;   // the last cell's kind: 0 none, 1 banker, 2 player, 3 tie
    BYTE K0 = 0;  // the kind a run of ties follows
    int c = 0, r = 0, n = 1, t = 0, u = 0, v = 0;
    bool shifted = false;  // a tie before any banker or player cell took column 0
    bool anyCell = false;
    int lastRow = 0, lastColumn = 0;  // the last big-road cell drawn
    std::vector<int> lengths(1, 0);   // run length of each big-road column
    Occupancy big;
    DerivedRoad derived[] = {DerivedRoad(1), DerivedRoad(2), DerivedRoad(3)};

    const size_t count = records.size();
    lengths.reserve(count + 1);
    if (drawing) {
      drawing->beads.reserve(count);
      drawing->big.reserve(count);
      for (auto& road : drawing->derived) road.reserve(count);
    }
    for (size_t i = 0; i < count; ++i) {
      const tagClientGameRecord& record = records[i];
      const BYTE kind = FrontResultOf(record);
      BYTE pair = PairKindOf(record);
      if (c == 0 && r == 0) {
        if (kind == enFrontResult_Tie && !anyCell) shifted = true;
        lengths[0] = std::max(lengths[0], 1);
      }
      if (kind == enFrontResult_Tie) {
        if (K == enFrontResult_Tie) {
          ++t;
        } else {
          if (K != 0) K0 = K;
          K = enFrontResult_Tie;
        }
      } else {
        if (K == kind || (K == enFrontResult_Tie && K0 == kind)) {
          ++r;
          ++n;
        } else {
          ++c;
          n = 1;
          r = 0;
        }
        if (K == 0) c = 0;
        K = kind;
        if (static_cast<size_t>(c) >= lengths.size()) lengths.resize(c + 1, 0);
        lengths[c] = std::max(lengths[c], n);
        t = 0;
        anyCell = true;
        PlaceBigCell(big, c, r, u, v, lastRow, lastColumn);
      }
      const bool last = i + 1 == count;
      if (last && forecastLast) {
        pair = 0;
        K = 0;
      }
      if (drawing) {
        Cell bead;
        bead.record = static_cast<int>(i);
        bead.row = static_cast<int>(i % kRows);
        bead.column = static_cast<int>(i / kRows);
        bead.kind = K;
        bead.pair = pair;
        if (K != 0) drawing->beads.push_back(bead);
        if (K == enFrontResult_Banker || K == enFrontResult_Player) {
          Cell cell = bead;
          cell.row = lastRow;
          cell.column = lastColumn;
          drawing->big.push_back(cell);
        } else if (K == enFrontResult_Tie &&
                   (last || FrontResultOf(records[i + 1]) != enFrontResult_Tie)) {
          Cell label = bead;
          label.row = anyCell ? lastRow : 0;
          label.column = anyCell ? lastColumn : 0;
          label.count = t + 1;
          label.pair = 0;
          drawing->ties.push_back(label);
        }
      }
      const int s = shifted ? 2 : 1;
      if (s <= c && K != enFrontResult_Tie) {
        for (int road = 0; road < BaccaratRoads::kDerivedCount; ++road) {
          const BYTE colour = derived[road].ColourOf(lengths, s, c, n);
          if (colour == BaccaratRoads::kNoColour) continue;
          colours[road] = colour;
          if (drawing) {
            Cell cell = derived[road].Place(colour);
            cell.record = static_cast<int>(i);
            drawing->derived[road].push_back(cell);
          }
        }
      }
    }
    if (drawing) Finish(big, derived);
  }

  // The big road's place of a banker or player cell: down its column; a run past the
  // sixth row goes right along the bottom row; a column blocked by an earlier run's tail
  // turns right one row higher. u and v are the turn's offsets, kept between records.
  static void PlaceBigCell(Occupancy& grid, int c, int& r, int& u, int& v, int& row, int& column) {
    const bool longRun = r > kRows - 1;
    if (longRun) r = kRows - 1;
    if (!grid.taken(r, c)) {
      row = r;
      column = c;
      u = 0;
      v = 0;
    } else if (longRun) {
      ++v;
      row = kRows - 1;
      column = c + v;
    } else {
      ++v;
      --r;
      if (r + u + 1 < kRows) ++u;
      row = r + u;
      column = c + v - u;
      if (row < 0 || row >= kRows || grid.taken(row, column)) {
        --u;
        row = r + u;
        column = c + v - u;
      }
    }
    grid.settle(row, column);
    grid.mark(row, column);
  }

  void Finish(const Occupancy& big, DerivedRoad derived[]) {
    const int bigLast = big.lastColumn();
    KeepShown(drawing->big, bigLast, bigColumns);
    KeepShown(drawing->ties, bigLast, bigColumns);
    const int beadLast = drawing->beads.empty() ? 0 : drawing->beads.back().column;
    KeepShown(drawing->beads, beadLast, BaccaratRoads::kBeadColumns);
    for (int road = 0; road < BaccaratRoads::kDerivedCount; ++road)
      KeepShown(drawing->derived[road], derived[road].lastColumn(), BaccaratRoads::kDerivedColumns);
  }
};

}  // namespace

tagClientGameRecord BaccaratRoads::RecordOf(const NS_CoBaccarat::tagServerGameRecord& entry) {
  tagClientGameRecord record{};
  record.enResult = enOperateResult_NULL;
  record.cbPlayerPoints = entry.cbPlayerPoints;
  record.cbBankerPoints = entry.cbBankerPoints;
  record.cbKingCode = entry.cbKingCode;
  record.bPlayerPair = entry.bPlayerPair ? 1 : 0;
  record.bBankerPair = entry.bBankerPair ? 1 : 0;
  return record;
}

void BaccaratRoads::SetGameHistory(const tagClientGameRecord& record) {
  DropForecast();
  m_Records.push_back(record);
}

void BaccaratRoads::Clear() {
  m_Records.clear();
  m_bBankerForecast = false;
  m_bPlayerForecast = false;
}

bool BaccaratRoads::DropForecast() {
  if (!forecastPending()) return false;
  if (!m_Records.empty()) m_Records.pop_back();
  m_bBankerForecast = false;
  m_bPlayerForecast = false;
  return true;
}

void BaccaratRoads::AppendForecast(BYTE playerPoints, BYTE bankerPoints, bool banker) {
  if (banker ? m_bPlayerForecast : m_bBankerForecast) {
    if (!m_Records.empty()) m_Records.pop_back();
  }
  if (banker ? m_bBankerForecast : m_bPlayerForecast) return;
  tagClientGameRecord record{};
  record.enResult = enOperateResult_NULL;
  record.cbPlayerPoints = playerPoints;
  record.cbBankerPoints = bankerPoints;
  m_Records.push_back(record);
  m_bBankerForecast = banker;
  m_bPlayerForecast = !banker;
}

void BaccaratRoads::BankerForecast() { AppendForecast(1, 5, true); }
void BaccaratRoads::PlayerForecast() { AppendForecast(5, 1, false); }

std::array<BYTE, BaccaratRoads::kDerivedCount> BaccaratRoads::ForecastColours() const {
  RoadWalk walk{m_Records, forecastPending(), nullptr, kBigColumns, {}};
  walk.Run();
  return walk.colours;
}

std::array<BYTE, BaccaratRoads::kForecastSlots> BaccaratRoads::Forecast() {
  std::array<BYTE, kForecastSlots> slots{};
  BankerForecast();
  const auto banker = ForecastColours();
  PlayerForecast();
  const auto player = ForecastColours();
  for (int road = 0; road < kDerivedCount; ++road) {
    slots[road] = banker[road];
    slots[kDerivedCount + road] = player[road];
  }
  return slots;
}

BaccaratRoads::Drawing BaccaratRoads::Draw(engine::Size panel) const {
  Drawing drawing;
  RoadWalk walk{m_Records, forecastPending(), &drawing, BigColumnsFor(panel.width), {}};
  walk.Run();

  const float cx = panel.width / 2;
  const float cy = panel.height / 2;
  for (Cell& cell : drawing.big)
    cell.at = {Truncated(cx + kBigDx + cell.shownColumn * 36.0f), Truncated(cy + kBigDy - cell.row * 35.0f)};
  for (Cell& cell : drawing.ties)
    cell.at = {Truncated(cx + kBigDx + cell.shownColumn * 36.0f), Truncated(cy + kBigDy - cell.row * 35.0f)};
  for (Cell& cell : drawing.beads) {
    const int shownIndex = cell.shownColumn * kRows + cell.row;
    const float width = shownIndex < 54 ? 62.5f : 62.0f;
    cell.at = {cx + kBeadDx + cell.shownColumn * width, cy + kBeadDy - cell.row * 60.0f};
  }
  for (int road = 0; road < kDerivedCount; ++road) {
    for (Cell& cell : drawing.derived[road]) {
      const int C = cell.shownColumn;
      cell.at = {Truncated(cx + kDerivedOrigin[road][0] + C * 17.0f + static_cast<float>((C + 1) / 2)),
                 Truncated(cy + kDerivedOrigin[road][1] - cell.row * 16.0f)};
    }
  }

  // The strip: the last hands, restarting from the last six once twelve are shown.
  size_t first = 0;
  size_t held = 0;
  const size_t count = m_Records.size() - (forecastPending() && !m_Records.empty() ? 1 : 0);
  for (size_t i = 0; i < count; ++i) {
    if (held == kStripMost) {
      first += kStripDrop;
      held -= kStripDrop;
    }
    ++held;
  }
  for (size_t j = 0; j < held; ++j) {
    const tagClientGameRecord& record = m_Records[first + j];
    Cell cell;
    cell.record = static_cast<int>(first + j);
    cell.row = static_cast<int>(j % kRows);
    cell.column = cell.shownColumn = static_cast<int>(j / kRows);
    cell.kind = FrontResultOf(record);
    cell.pair = PairKindOf(record);
    cell.at = {30.0f + cell.column * 54.0f, 287.0f - cell.row * 52.0f};
    drawing.strip.push_back(cell);
  }

  drawing.counts = CountAll();
  return drawing;
}

BaccaratRoads::Counts BaccaratRoads::CountAll() const {
  Counts counts;
  const size_t count = m_Records.size() - (forecastPending() && !m_Records.empty() ? 1 : 0);
  for (size_t i = 0; i < count; ++i) {
    const tagClientGameRecord& record = m_Records[i];
    switch (FrontResultOf(record)) {
      case enFrontResult_Banker: ++counts.banker; break;
      case enFrontResult_Player: ++counts.player; break;
      default: ++counts.tie; break;
    }
    counts.bankerPair += record.bBankerPair ? 1 : 0;
    counts.playerPair += record.bPlayerPair ? 1 : 0;
    ++counts.total;
  }
  return counts;
}

int BaccaratRoads::BigColumnsFor(float panelWidth) {
  // A cell is centred on its place: the last column's right half must stay on the panel.
  const int fit = static_cast<int>((panelWidth / 2 - kBigDx - 18) / 36) + 1;
  return std::clamp(fit, 1, kBigColumns);
}

engine::Point BaccaratRoads::ForecastSlotAt(int slot, float captionRight, float panelHeight) {
  const float x = captionRight + 30 + 42.0f * (slot % kDerivedCount);
  const float y = panelHeight / 2 + (slot < kDerivedCount ? 200.0f : 140.0f);
  return {x, y};
}
