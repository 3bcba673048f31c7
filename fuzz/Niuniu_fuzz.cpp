// What a Niuniu table reads from the network: every record decoder gives a record only
// at its exact size and never reads past the body, and the card rules, fed the dealt
// bytes as they came, stay inside their hands and keep their promises (types in range,
// display orders and sorts that only move cards, jokers moved to the end, at most two
// joker values written, exactly one winner of two hands that share no card).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "games/niuniu/NiuniuLogic.h"
#include "games/niuniu/NiuniuRecords.h"

namespace {

template <typename Read>
void CheckDecoder(Read read, size_t recordSize, const uint8_t* data, size_t size) {
  // A copy of exactly the body, so a read past it is caught.
  std::vector<uint8_t> body(data, data + size);
  const auto record = read(body.empty() ? nullptr : body.data(), body.size());
  if (record.has_value() != (size == recordSize)) __builtin_trap();
}

bool SameCards(std::array<BYTE, 5> a, std::array<BYTE, 5> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

void CheckHand(const CNiuniuLogic& logic, const std::array<BYTE, 5>& hand) {
  const BYTE type = logic.GetCardType(hand.data(), 5);
  if (type > NIU_BOMB) __builtin_trap();
  const BYTE times = logic.GetTimes(hand.data(), 5);
  if (times != 1 && times != 2 && times != 3 && times != 5 && times != 10) __builtin_trap();

  std::array<BYTE, 5> shown = hand;
  logic.GetOxCard(shown.data(), 5);
  if (!SameCards(hand, shown)) __builtin_trap();

  std::array<BYTE, 5> sorted = hand;
  logic.SortCardList(sorted.data(), 5);
  if (!SameCards(hand, sorted)) __builtin_trap();
  for (int i = 0; i + 1 < 5; ++i)
    if (CNiuniuLogic::GetCardValue(sorted[i]) < CNiuniuLogic::GetCardValue(sorted[i + 1])) __builtin_trap();

  std::array<BYTE, 5> wang = hand;
  const BYTE jokers = logic.GetJokerCard(hand.data(), 5);
  const BYTE front = logic.SortByWang(wang.data(), 5);
  if (!SameCards(hand, wang)) __builtin_trap();
  if (jokers > 0) {
    if (front != 5 - jokers) __builtin_trap();
    for (int i = front; i < 5; ++i)
      if (!CNiuniuLogic::IsJoker(wang[i])) __builtin_trap();
  }

  struct Guarded {
    BYTE out[2];
    BYTE after[6];
  } guarded;
  for (int count = -1; count <= 3; ++count) {
    std::memset(&guarded, 0xA5, sizeof guarded);
    logic.JokerCardReplaceValue(hand.data(), 5, guarded.out, count);
    for (BYTE b : guarded.after)
      if (b != 0xA5) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace NS_Niuniu;
  CheckDecoder(ReadGameFree, sizeof(CMD_S_GameFree), data, size);
  CheckDecoder(ReadGameStart, sizeof(CMD_S_GameStart), data, size);
  CheckDecoder(ReadPlaceJetton, sizeof(CMD_S_PlaceJetton), data, size);
  CheckDecoder(ReadGameEnd, sizeof(CMD_S_GameEnd), data, size);
  CheckDecoder(ReadApplyBanker, sizeof(CMD_S_ApplyBanker), data, size);
  CheckDecoder(ReadChangeBanker, sizeof(CMD_S_ChangeBanker), data, size);
  CheckDecoder(ReadPlaceJettonFail, sizeof(CMD_S_PlaceJettonFail), data, size);
  CheckDecoder(ReadCancelBanker, sizeof(CMD_S_CancelBanker), data, size);
  CheckDecoder(ReadCancelPlaceBet, sizeof(CMD_S_CancelPlaceBet), data, size);
  CheckDecoder(ReadStatusFree, sizeof(CMD_S_StatusFree), data, size);
  CheckDecoder(ReadStatusPlay, sizeof(CMD_S_StatusPlay), data, size);

  // The cards as a game end carries them: five hands of five, the banker's first.
  const CNiuniuLogic logic;
  std::array<BYTE, 25> cards{};
  std::memcpy(cards.data(), data, std::min(size, cards.size()));
  std::array<std::array<BYTE, 5>, 5> hands;
  for (int h = 0; h < 5; ++h) std::copy(cards.begin() + 5 * h, cards.begin() + 5 * h + 5, hands[h].begin());
  for (const auto& hand : hands) CheckHand(logic, hand);

  const bool valid = logic.IsValidDeal(cards.data(), cards.size());
  for (int area = 1; area < 5; ++area) {
    const bool areaWins = logic.AreaBeatsBanker(hands[area].data(), hands[0].data());
    const bool bankerWins = logic.CompareCard(hands[0].data(), hands[area].data(), 5);
    if (areaWins && bankerWins) __builtin_trap();
    if (valid && areaWins == bankerWins) __builtin_trap();
  }

  // Lists of any length from the body.
  const BYTE count = static_cast<BYTE>(std::min<size_t>(size, 255));
  logic.GetCardListPip(data, count);
  logic.IsIntValue(data, count);
  if (size > 0) logic.CheckCanUse(data[0], data, count);
  return 0;
}
