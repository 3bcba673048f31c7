#pragma once
// The score roads of a baccarat shoe, worked out apart from the screen: the history of the
// shoe (oldest first), and one pass over it that says which cell every road draws and
// where. The table view only turns the cells into sprites on its road panel and strip.
//
//   BaccaratRoads roads;
//   roads.SetGameHistory(record);                        // a finished hand
//   BaccaratRoads::Drawing cells = roads.Draw(panel->contentSize());
//   for (const BaccaratRoads::Cell& bead : cells.beads) ...   // bead.at, bead.kind
//
//   std::array<BYTE, 6> slots = roads.Forecast();        // in betting: what the next hand
//                                                        // would add to the derived roads
//
// Every road keeps its cells on an occupancy grid that grows with the shoe, so no two
// cells ever share a place; the panel shows the newest columns that fit (`shownColumn`).
#include <array>
#include <cstddef>
#include <vector>

#include "games/baccarat/CoBaccaratRecords.h"
#include "games/baccarat/CoBaccaratVerdict.h"
#include "platform/engine/Geometry.h"

class BaccaratRoads {
 public:
  static constexpr int kRows = 6;
  // Columns the road panel has room for: the big road's 36-point columns as many as its
  // width holds (at most 40), the 17-point derived ones (the big eye and the small road
  // stand side by side), the 62-point beads (left of the captions).
  static constexpr int kBigColumns = 40;
  static constexpr int kDerivedColumns = 37;
  static constexpr int kBeadColumns = 13;
  static int BigColumnsFor(float panelWidth);
  // The strip on the table: at most 12 hands; past 12 it starts again from the last 6.
  static constexpr size_t kStripMost = 12;
  static constexpr size_t kStripDrop = 6;

  // The derived roads, by how far left they compare: one, two and three columns.
  enum DerivedRoad { kDaYan = 0, kSmall = 1, kXiaoQ = 2, kDerivedCount = 3 };
  // A derived road's colour: red for the keys ending in Zhuang, blue for Xian.
  enum Colour : BYTE { kNoColour = 0, kRed = 1, kBlue = 2 };
  // Forecast slots: 0..2 the derived roads for a next banker hand, 3..5 for a player hand.
  static constexpr int kForecastSlots = 6;

  struct Cell {
    int row = 0;          // 0 at the top
    int column = 0;       // counted from the shoe's first column
    int shownColumn = 0;  // on the panel, among the newest columns that fit
    BYTE kind = 0;        // enFrontResult, or a derived road's Colour
    BYTE pair = 0;        // the record's pair kind (beads, big road, strip)
    int count = 0;        // a tie label: how many ties in a row
    int record = 0;       // index of the record in the history (the strip: in the strip)
    engine::Point at;     // in the road panel; the strip's in its own image
  };

  struct Counts {
    int banker = 0;
    int player = 0;
    int tie = 0;
    int bankerPair = 0;
    int playerPair = 0;
    int total = 0;
  };

  struct Drawing {
    std::vector<Cell> strip;
    std::vector<Cell> beads;
    std::vector<Cell> big;   // banker and player cells, with their pairs
    std::vector<Cell> ties;  // one label a run of ties, on the last cell drawn before it
    std::array<std::vector<Cell>, kDerivedCount> derived;
    Counts counts;  // over the whole history
  };

  // The record of an entry of the server's history (106): no result of mine in it.
  static tagClientGameRecord RecordOf(const NS_CoBaccarat::tagServerGameRecord& entry);

  const std::vector<tagClientGameRecord>& records() const { return m_Records; }
  bool bankerForecast() const { return m_bBankerForecast; }
  bool playerForecast() const { return m_bPlayerForecast; }

  // Appends a finished hand, in place of a pending forecast record.
  void SetGameHistory(const tagClientGameRecord& record);
  // A new shoe: no history, no forecast.
  void Clear();
  // Removes a pending forecast record; true when there was one.
  bool DropForecast();
  // Appends the record of a banker (player) win as the forecast, in place of the other
  // side's; nothing when that side's is already pending.
  void BankerForecast();
  void PlayerForecast();

  // The counts panel's figures over the history (a pending forecast record not counted).
  Counts CountAll() const;
  // The redraw pass over the history (a pending forecast record counts as a hand that
  // draws nothing). Positions are those of a road panel of that size.
  Drawing Draw(engine::Size panel) const;
  // The forecast pass: the colour of the last cell it gave each derived road (the
  // forecast record's, unless that road has no cell for it), kNoColour for none.
  std::array<BYTE, kDerivedCount> ForecastColours() const;
  // Both forecast passes as the game start runs them: the banker's record, its colours
  // into slots 0..2, then the player's, into 3..5. The player's record stays pending.
  // A slot of kNoColour keeps what it showed.
  std::array<BYTE, kForecastSlots> Forecast();

  // Where the forecast images go, from the "ask player" caption's right edge and the
  // panel's height.
  static engine::Point ForecastSlotAt(int slot, float captionRight, float panelHeight);

 private:
  bool forecastPending() const { return m_bBankerForecast || m_bPlayerForecast; }
  void AppendForecast(BYTE playerPoints, BYTE bankerPoints, bool banker);

  std::vector<tagClientGameRecord> m_Records;
  bool m_bBankerForecast = false;
  bool m_bPlayerForecast = false;
};
