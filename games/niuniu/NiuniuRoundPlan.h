#pragma once
// What the table shows of a round's end, worked out before anything moves: which path
// the clock leaves time for, where the deal starts, the verdict of every area against
// the banker, where my chips go, the banner and when the result panel opens. The view's
// action chains follow it step by step; the tests drive it without a screen.
//
//   niuniu::RoundVerdict verdict = niuniu::JudgeRound(end.cbTableCardArray);
//   if (niuniu::PathAfterGameEnd(end.cbTimeLeave) == niuniu::OpenPath::kFull) ...
//   verdict.banner;       // COM_RESULT_PASS_KILL, COM_RESULT_PASS_LOST or kNoBanner
//
// Every comparison goes through CNiuniuLogic::AreaBeatsBanker (a tie is the banker's),
// so the lights, the chips, the banner and the history never disagree. A deal that is
// not five hands of distinct cards of the 54 is shown face down and judged nothing: no
// light, no chip, no banner, no history.
#include <array>
#include <string>

#include "games/niuniu/NiuniuLogic.h"
#include "games/niuniu/NiuniuRecords.h"
#include "platform/engine/Geometry.h"

namespace niuniu {

enum class OpenPath { kFull, kQuick, kNone };

// The game end's clock runs its seconds plus this.
constexpr int kGameEndExtraSeconds = 5;
// The game end (seconds + 5): more than 14 full, 7 to 14 quick, 6 or fewer nothing.
OpenPath PathAfterGameEnd(int timeLeave);
// The opening scene (status 101, its seconds as they are): more than 21 full, 7 to 21
// quick, 6 or fewer nothing.
OpenPath PathOfScene(int timeLeave);

// The full path's start hand from the deal's bytes 25 and 26: (b25 + b26 - 1) mod 5 as a
// true modulo, so 0 and 0 give 4, never a negative number in a byte.
BYTE StartHand(BYTE b25, BYTE b26);
// The quick path begins with area 0 (hand 1) and ends with the banker.
constexpr BYTE kQuickFirstHand = 1;

constexpr int kNoBanner = -1;

struct RoundVerdict {
  bool valid = false;  // five hands of distinct cards of the 54
  // Per hand (0 banker, 1-4 areas 0-3): the niu type, the type shown ("ox_niu_%d.png"),
  // and the cards in the order they are shown (the ten-making three first). An invalid
  // deal keeps its bytes and has type and display 0.
  std::array<BYTE, NS_Niuniu::HAND_COUNT> types{};
  std::array<BYTE, NS_Niuniu::HAND_COUNT> display{};
  std::array<std::array<BYTE, CNiuniuLogic::kHandCards>, NS_Niuniu::HAND_COUNT> shown{};
  std::array<bool, NS_Niuniu::AREA_COUNT> areaWins{};  // the area beat the banker
  BYTE winMask = 0;                                    // bit i: area i won
  int banner = kNoBanner;  // sweep (the banker beat all four) or all paid (lost to all four)
  float panelDelay = 0;    // after the banner starts (0: no banner, the panel at once)

  bool bannerShown() const { return banner != kNoBanner; }
  bool bankerBeats(int area) const { return valid && !areaWins[area]; }
};

// cards: the record's 30 bytes (hands 0-4 at 5 bytes each).
RoundVerdict JudgeRound(const BYTE cards[NS_Niuniu::CARD_BYTES]);

// Where my chips on an area go at the settlement of the full path.
enum class ChipFlight { kStay, kToMe, kToBanker };
constexpr float kChipToMeX = 1027, kChipToMeY = 75;
ChipFlight FlightOf(const RoundVerdict& verdict, int area, WORD bankerChair, WORD myChair);

// The voice of a display type: niu-niu, five faces, bomb, or the point.
std::string NiuVoice(BYTE display);
// "ox_niu_%d.png" of a display type.
std::string NiuFrame(BYTE display);
// "light_player_%d.png" of an area (0-3).
std::string AreaLightFrame(int area);

// One line of the result panel. The score atlases start at '0' and hold no '-', so a
// score is written as its magnitude and its sign is the symbol: win for a positive score,
// fail for zero and below.
struct ScoreLine {
  bool win = false;
  std::string text;
};
ScoreLine ScoreLineOf(SCORE score);

// The times of the two paths, seconds.
namespace times {
constexpr float kDealMove = 0.3f;          // a card back from the centre to its place
constexpr float kAfterDeal = 1.0f;         // the fifth round of the deal to the first turn
constexpr float kBackFade = 0.1f;          // per card back
constexpr float kFaceShow = 0.1f;          // per face
constexpr float kNiuMove = 0.2f;           // the brush and the niu image
constexpr float kBeforeLight = 0.5f;       // the niu shown to the area's light
constexpr float kBlink = 0.3f;             // each half of an area light's blink
constexpr float kChipFlight = 0.5f;        // my chips at the settlement
constexpr float kBeforeBanner = 1.0f;      // the settlement to the banner or the panel
constexpr float kSweepPanel = 2.5f;        // a sweep's banner to the panel
constexpr float kAllPaidPanel = 3.1f;      // an all-paid banner to the panel
constexpr float kQuickStep = 1.4f;         // between the hands of the quick path
constexpr float kChipToArea = 1.0f;        // a bet's chip to its area
// The full path from the game end: the deal's five rounds, the pause, five hands.
constexpr float kHandTurn = 5 * kBackFade + 5 * kFaceShow + kBeforeLight;
constexpr float kTurningStarts = 5 * kDealMove + kAfterDeal;
constexpr float kSettlement = kTurningStarts + 5 * kHandTurn;
}  // namespace times

}  // namespace niuniu
