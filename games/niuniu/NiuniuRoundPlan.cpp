/*
 * Pure functions that turn a round's bytes and remaining seconds into what the table shows.
 * JudgeRound does the card work once and FlightOf reads its verdict, so a chip's path cannot
 * differ from the area's recorded result. The path choices and the picture and sound names depend
 * on their arguments alone.
 */
#include "games/niuniu/NiuniuRoundPlan.h"

#include <cstdio>

#include "games/common/ComResult.h"

namespace niuniu {

namespace {

// The upper bound is exclusive and the lower one inclusive. With the game end's bound of 14, a
// timeLeave of 10 makes 15 and is full, 9 makes 14 and is quick, 1 makes 6 and is none.
OpenPath PathFor(int seconds, int fullAbove) {
  if (seconds > fullAbove) return OpenPath::kFull;
  if (seconds >= 7) return OpenPath::kQuick;
  return OpenPath::kNone;
}

}  // namespace

OpenPath PathAfterGameEnd(int timeLeave) { return PathFor(timeLeave + kGameEndExtraSeconds, 14); }

OpenPath PathOfScene(int timeLeave) { return PathFor(timeLeave, 21); }

BYTE StartHand(BYTE b25, BYTE b26) {
  const int n = static_cast<int>(b25) + static_cast<int>(b26) - 1;
  // In C++ the remainder of a negative number is negative: for n = -1 it is -1, and adding 5
  // before the second remainder gives 4. For bytes 3 and 4, n = 6 gives 1 either way.
  return static_cast<BYTE>(((n % 5) + 5) % 5);
}

RoundVerdict JudgeRound(const BYTE cards[NS_Niuniu::CARD_BYTES]) {
  constexpr int kHand = CNiuniuLogic::kHandCards;
  RoundVerdict verdict;
  // Copied before the validity check, so that a rejected deal still carries its bytes.
  for (int h = 0; h < NS_Niuniu::HAND_COUNT; ++h)
    for (int j = 0; j < kHand; ++j) verdict.shown[h][j] = cards[h * kHand + j];
  const CNiuniuLogic logic;
  verdict.valid = logic.IsValidDeal(cards, size_t{NS_Niuniu::HAND_COUNT} * kHand);
  if (!verdict.valid) return verdict;

  for (int h = 0; h < NS_Niuniu::HAND_COUNT; ++h) {
    verdict.types[h] = logic.GetCardType(&cards[h * kHand], kHand);
    verdict.display[h] = NiuniuDisplayType(verdict.types[h]);
    // Only the copy in shown is put in display order; types and comparisons read the untouched
    // cards.
    logic.GetOxCard(verdict.shown[h].data(), kHand);
  }
  int won = 0;
  for (int area = 0; area < NS_Niuniu::AREA_COUNT; ++area) {
    // Hand 0 is the banker's, so area 0 is compared from byte 5 on.
    verdict.areaWins[area] = logic.AreaBeatsBanker(&cards[(area + 1) * kHand], &cards[0]);
    if (verdict.areaWins[area]) {
      // Wins in areas 0 and 2 give 1 | 4 = 5.
      verdict.winMask = static_cast<BYTE>(verdict.winMask | (1u << area));
      ++won;
    }
  }
  if (won == 0) {
    verdict.banner = COM_RESULT_PASS_KILL;
    verdict.panelDelay = times::kSweepPanel;
  } else if (won == NS_Niuniu::AREA_COUNT) {
    verdict.banner = COM_RESULT_PASS_LOST;
    verdict.panelDelay = times::kAllPaidPanel;
  }
  return verdict;
}

ChipFlight FlightOf(const RoundVerdict& verdict, int area, WORD bankerChair, WORD myChair) {
  // The range test must come before areaWins is indexed.
  if (!verdict.valid || area < 0 || area >= NS_Niuniu::AREA_COUNT || bankerChair == NS_Niuniu::NO_BANKER)
    return ChipFlight::kStay;
  if (!verdict.areaWins[area]) return ChipFlight::kToBanker;
  // On a winning area the banker's own view moves nothing, since the banker is the one who pays.
  return bankerChair == myChair ? ChipFlight::kStay : ChipFlight::kToMe;
}

std::string NiuVoice(BYTE display) {
  switch (display) {
    case 10:
      return "sounds/niuniu/tw_niuniu.mp3";
    case 11:
      return "sounds/niuniu/tw_wugong.mp3";
    case 12:
      return "sounds/niuniu/tw_tiezi.mp3";
    default:
      break;
  }
  char path[48];
  std::snprintf(path, sizeof path, "sounds/public/tw_point_%d.mp3", display);
  return path;
}

std::string NiuFrame(BYTE display) {
  char name[32];
  std::snprintf(name, sizeof name, "ox_niu_%d.png", display);
  return name;
}

std::string AreaLightFrame(int area) {
  char name[32];
  std::snprintf(name, sizeof name, "light_player_%d.png", area + 1);
  return name;
}

ScoreLine ScoreLineOf(SCORE score) {
  // The magnitude in unsigned arithmetic: the lowest score has no positive twin.
  const unsigned long long magnitude =
      score < 0 ? 0ull - static_cast<unsigned long long>(score) : static_cast<unsigned long long>(score);
  return ScoreLine{score > 0, std::to_string(magnitude)};
}

}  // namespace niuniu
