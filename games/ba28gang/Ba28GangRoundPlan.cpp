/*
 * Turns dice, hands and bets into picture names, positions, a deal order and a settlement plan.
 * Nothing here keeps state, and only PointPop builds an engine action. PlanSettlement is where the
 * parts meet: DeduceWinner decides the areas from the final hands, each area gets the amount that
 * moves, and the sweep kind then picks the banner and the delay of the result panel.
 */
#include "games/ba28gang/Ba28GangRoundPlan.h"

#include <cinttypes>
#include <cstdio>

#include "games/ba28gang/Ba28GangLogic.h"
#include "games/common/ComResult.h"
#include "platform/engine/Actions.h"
#include "ui/Sound.h"

namespace ba28gang {

namespace {

std::string Format(const char* pattern, long long value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

}  // namespace

std::string DiceRollFrame(int frame) { return Format("K-dice%lld.png", frame); }

std::vector<std::string> DiceRollFrames() {
  std::vector<std::string> frames;
  for (int n = 0; n < kDiceRollFrames; ++n) frames.push_back(DiceRollFrame(n));
  return frames;
}

std::optional<std::string> DieImage(const std::string& folder, int value) {
  if (value < 1 || value > 6) return std::nullopt;
  return folder + Format("dice%lld.png", value);
}

int FirstHandOf(unsigned diceSum) {
  // Sum 1 starts at the banker, so the remainder is shifted down by one; a remainder of 0 would
  // give -1 and wraps to the last hand instead. Sum 7 leaves 3, so hand 2 is first and DealOrderOf
  // yields 2, 3, 0, 1.
  const int rest = static_cast<int>(diceSum % kHandCount);
  return rest == 0 ? kHandCount - 1 : rest - 1;
}

DealOrder DealOrderOf(unsigned diceSum) {
  DealOrder order{};
  const int first = FirstHandOf(diceSum);
  for (int i = 0; i < kHandCount; ++i) order[i] = (first + i) % kHandCount;
  return order;
}

engine::Point DealTarget(int hand, engine::Point firstTile) {
  return firstTile + engine::Point(hand == 0 ? 40.0f : 42.5f, 0.0f);
}

float DealScale(int hand) { return hand == 0 ? kBankerTileScale : kAreaTileScale; }

std::string FlipFrame(int frame) { return Format("Card-%lld.png", frame); }

std::vector<std::string> FlipFrames() {
  std::vector<std::string> frames;
  for (int n = 0; n < kFlipFrames; ++n) frames.push_back(FlipFrame(n));
  return frames;
}

engine::TimedAction* PointPop(float stepSeconds) {
  return engine::act::sequence(
      {engine::act::scaleTo(stepSeconds, kPointPopScale), engine::act::scaleTo(stepSeconds, kPointRestScale)});
}

engine::Point RevealSlide(int previousHand) { return {previousHand == 0 ? 100.0f : 105.0f, -40.0f}; }

engine::Point WallBase(engine::Point panelPosition, engine::Point tileAnchorOffset) {
  return engine::Point(kWallBaseX, kWallBaseY) - panelPosition + tileAnchorOffset;
}

WallStack WallStackAt(int index, engine::Point base, engine::Size tile) {
  // Integer division picks the row: stack 3 is column 3 of row 1, stack 11 is column 3 of row 0.
  // Columns stand 3 units closer than a scaled tile is wide.
  const int column = index % kWallColumns;
  const int row = 1 - index / kWallColumns;
  WallStack stack;
  stack.lower = base + engine::Point(column * (tile.width * kWallTileScale - 3.0f),
                                     row * (tile.height * kWallTileScale * 1.2f - 3.0f));
  stack.upper = stack.lower + engine::Point(0.0f, tile.height * 0.2f);
  stack.z = index >= kWallColumns ? kWallFrontZ : kWallBackZ;
  return stack;
}

ChipImage ChipImageOf(int chip, ChipOwner owner) {
  // Chip 3 has no "sa_" picture, so the numbering closes up behind it: chip 2 is sa_2.png, chip 4
  // is sa_3.png, chip 5 is sa_4.png.
  if (chip == 3) return {owner == ChipOwner::Crowd ? "50k_front" : "50k_flat", true};
  return {Format("sa_%lld.png", chip < 3 ? chip : chip - 1), false};
}

std::string ChipNodeName(int area) { return Format("men_%lld", area - 1); }

engine::Point ChipLanding(engine::Point areaButton, engine::Size areaSize, engine::Size chipSize, float shareX,
                          float shareY) {
  // With a share of 0.5, an area 300 wide and a chip 40 wide, the chip lands 75 - 40 = 35 to the
  // right of the button's x.
  return {areaButton.x + shareX * (areaSize.width / 2) - chipSize.width,
          areaButton.y + shareY * (areaSize.height / 2) - chipSize.height};
}

SweepBanner BannerOf(int sweepKind) {
  SweepBanner banner;
  if (sweepKind == kBankerTookAll) {
    banner.comResult = COM_RESULT_PASS_KILL;
    banner.endEffect = BA28_END_LOST;
    banner.blackJackSound = BJ_ALL_WIN;
  } else if (sweepKind == kBankerPaidAll) {
    banner.comResult = COM_RESULT_PASS_LOST;
    banner.blackJackSound = BJ_ALL_LOST;
  }
  return banner;
}

Settlement PlanSettlement(const SCORE totals[kAreaCount], const SCORE myBets[kAreaCount],
                          const BYTE counts[kHandCount], const BYTE tiles[kHandCount][kHandTiles]) {
  const RoundOutcome outcome = DeduceWinner(counts, tiles);
  Settlement plan;
  for (int area = 1; area <= kAreaCount; ++area) {
    AreaSettlement& row = plan.areas[area - 1];
    row.area = area;
    row.won = outcome.AreaWon(area);
    // A lost area is settled on the banker's hand (index 0), so a banker's pair doubles what is
    // taken just as the area's own pair doubles what is paid: a total of 500 then moves 1000.
    const int winner = row.won ? area : 0;
    row.pair = Ba28GangLogic::DeduceDouble(tiles[winner], counts[winner]);
    row.amount = totals[area - 1] * (row.pair ? 2 : 1);
    row.myBet = myBets[area - 1];
    if (row.won) row.resultImage = Format("player%lld.png", area);
  }
  plan.sweepKind = outcome.nSweepKind;
  plan.banner = BannerOf(plan.sweepKind);
  plan.resultDelay = plan.sweepKind == kBankerPaidAll ? kResultDelayPaidAllSeconds : kResultDelaySeconds;
  return plan;
}

std::string ResultText(SCORE score) { return Format("$ %lli", score); }

}  // namespace ba28gang
