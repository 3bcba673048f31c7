#pragma once
// The end phase of a two-eight bar round as numbers, without a screen: who is dealt first
// from the dice, what the dice show, where the sixteen wall stacks stand, how an amount
// becomes chips and what the settlement moves, shows and plays. The view runs the
// animations (Ba28GangViewRound.cpp); everything it decides comes from here.
//
//   const ba28gang::DealOrder order = ba28gang::DealOrderOf(3 + 5);   // hands 3, 0, 1, 2
//   const ba28gang::Settlement plan = ba28gang::PlanSettlement(totals, myBets, counts, tiles);
//   for (const ba28gang::AreaSettlement& area : plan.areas) ...
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "games/ba28gang/Ba28GangRecords.h"
#include "games/ba28gang/Ba28GangRound.h"
#include "platform/engine/Action.h"
#include "platform/engine/Geometry.h"

namespace ba28gang {

// ---- the dice ----

constexpr int kDiceRollFrames = 5;  // "K-dice0.png" .. "K-dice4.png"
constexpr float kDiceFrameSeconds = 0.15f;
constexpr char kDiceArmature[] = "DiceAnimation";
constexpr char kDiceMovement[] = "Animation3";
constexpr float kDiceArmatureSpeed = 2.0f;
// After the armature: the dice node goes after this, the deal starts after the next.
constexpr float kDiceShownSeconds = 2.0f;
constexpr float kDealPauseSeconds = 3.0f;

// "K-dice%d.png" of a roll frame; all five in order.
std::string DiceRollFrame(int frame);
std::vector<std::string> DiceRollFrames();
// The image of one die, "%sdice%d.png" of the dice folder and the value; nothing for a
// value outside 1..6 (the server's u16 can carry any number: no die shows it).
std::optional<std::string> DieImage(const std::string& folder, int value);

// ---- the deal ----

// The hands in the order they are dealt and revealed (0 the banker, 1..3 the areas): the
// first is (sum mod 4) - 1, or 3 when the sum is a multiple of 4, then on modulo 4.
using DealOrder = std::array<int, kHandCount>;
DealOrder DealOrderOf(unsigned diceSum);
int FirstHandOf(unsigned diceSum);

constexpr float kDealMoveSeconds = 0.3f;
constexpr float kDealScaleSeconds = 0.2f;
constexpr float kBankerTileScale = 0.8f;
constexpr float kAreaTileScale = 0.85f;
// Where a dealt stack lands, from the hand's first tile widget: the lower tile there, the
// upper one kDealUpperRise above it.
engine::Point DealTarget(int hand, engine::Point firstTile);
constexpr float kDealUpperRise = 40.0f;
float DealScale(int hand);

// ---- the reveal ----

constexpr float kRevealSlideSeconds = 0.2f;
constexpr int kFlipFrames = 4;  // "Card-0.png" .. "Card-3.png"
constexpr float kFlipFrameSeconds = 0.1f;
constexpr float kRevealGapSeconds = 1.5f;  // from one flip's start to the next reveal
std::string FlipFrame(int frame);
std::vector<std::string> FlipFrames();
// How far the upper tile slides before it turns: (100, -40) when the hand counted last
// (not the one revealed) is the banker, else (105, -40).
engine::Point RevealSlide(int previousHand);
// The point image stands this far right of the hand's first tile widget.
constexpr float kPointOffsetX = 40.0f + 60.0f;
constexpr int kPointZ = 8;
constexpr float kPointPopScale = 2.5f;
constexpr float kPointRestScale = 1.3f;
constexpr float kPointScaleSeconds = 0.2f;  // each step, as a hand is revealed
// The point image's pop: up to 2.5, then down to 1.3, each step taking seconds.
engine::TimedAction* PointPop(float stepSeconds);

// ---- the tiles ----

// Face down (the wall, and the hands until they are revealed); a revealed face.
constexpr int kTileBackMode = 9;
constexpr int kTileBackType = 73;
constexpr int kTileFaceMode = 1;

// ---- the tile wall ----

constexpr int kWallStacks = 16;
constexpr int kWallColumns = 8;
constexpr float kWallTileScale = 0.4f;
constexpr int kWallFrontZ = 2;
constexpr int kWallBackZ = 0;
// The wall's corner in world coordinates before the table panel and the tile's anchor.
constexpr float kWallBaseX = 1232.0f;
constexpr float kWallBaseY = 832.0f;

struct WallStack {
  engine::Point lower;  // in the table panel
  engine::Point upper;
  int z = kWallBackZ;
};
// Stack i (0..15): column i mod 8, row 1 - i / 8 (stacks 8..15 the lower row, in front).
// base = (1232, 832) - the table panel's position + the tile's anchor offset; tile is the
// unscaled size of a wall tile.
WallStack WallStackAt(int index, engine::Point base, engine::Size tile);
engine::Point WallBase(engine::Point panelPosition, engine::Point tileAnchorOffset);

// ---- chips on the table ----

// Chip values and the split of an amount into chips: Ba28GangBets.h.
enum class ChipOwner : int { Mine, Seated, Crowd };
// The image of a chip on the table: chip 3 is the lobby's 50k picture ("50k_front" for
// the crowd's chips, else "50k_flat"), the others "sa_%d.png" (chips 4 and 5 one lower).
// chip is an index 0..5 of ba28gang::bets::kChipValues.
// The bool says whether the name is a lobby resource key rather than a frame.
struct ChipImage {
  std::string name;
  bool lobbyKey = false;
};
ChipImage ChipImageOf(int chip, ChipOwner owner);
// "men_%d" of (area - 1): the name every chip on an area carries.
std::string ChipNodeName(int area);
constexpr int kClaimedChipTag = -1;
constexpr int kChipZ = 4;

const engine::Point kMySpot{418.0f, -376.0f};
const engine::Point kBankerSpot{446.0f, 440.0f};
const engine::Point kCrowdSpot{-364.0f, -322.0f};
const engine::Point kSeatChipOffset{450.0f, 200.0f};  // taken off a seat's position
constexpr float kOwnChipSeconds = 1.0f;
constexpr float kOtherChipSeconds = 1.2f;
constexpr float kClaimSeconds = 1.0f;
constexpr float kWonChipsDelay = 2.0f;  // won chips go to me this long after they came

// Where a chip lands on an area: the button's x plus a share (0..1) of half its width,
// less the chip's width; the same upwards.
engine::Point ChipLanding(engine::Point areaButton, engine::Size areaSize, engine::Size chipSize, float shareX,
                          float shareY);

// ---- the settlement ----

constexpr int kSweepBannerZ = 10;  // the banner's tag and the result panel's z: Ba28GangView
constexpr float kResultDelaySeconds = 2.5f;
constexpr float kResultDelayPaidAllSeconds = 3.1f;
constexpr float kBlinkSeconds = 0.3f;

struct AreaSettlement {
  int area = 0;         // 1..3
  bool won = false;     // the area beat the banker
  bool pair = false;    // the winning hand is a pair: the amount is doubled
  SCORE amount = 0;     // what moves: the area's total, twice when the winner has a pair
  SCORE myBet = 0;      // what goes back to me when the area won
  std::string resultImage;  // "player%d.png" when the area won, else empty
};

struct SweepBanner {
  int comResult = -1;    // ComResult type, -1 no banner
  int endEffect = -1;    // an EFFECT_Ba28Gang value, -1 none
  int blackJackSound = -1;  // an EFFECT_BLACK_JACK_TYPE value, -1 none
};

struct Settlement {
  std::array<AreaSettlement, kAreaCount> areas;
  int sweepKind = kNoSweep;
  SweepBanner banner;
  float resultDelay = kResultDelaySeconds;
};

// totals and myBets by area (index 0 is area 1); the hands as the game end has them.
Settlement PlanSettlement(const SCORE totals[kAreaCount], const SCORE myBets[kAreaCount],
                          const BYTE counts[kHandCount], const BYTE tiles[kHandCount][kHandTiles]);
SweepBanner BannerOf(int sweepKind);

// "$ %lli" of a round result, as the result panel shows it.
std::string ResultText(SCORE score);

}  // namespace ba28gang
