// The BlackJack table's records come from the network, and its card rules take what they
// carry: whatever the bytes, a decoder reads only its body and lets through only values
// in range, and the card rules keep their laws. The first byte picks the record, the rest
// is its body, copied to a buffer of exactly its size; the same bytes are then a hand.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "games/blackjack/BlackJackLogic.h"
#include "games/blackjack/BlackJackRecords.h"

namespace {

using namespace NS_BlackJack;

// Aborting, unlike assert, keeps the check alive in builds that define NDEBUG.
void Check(bool law) {
  if (!law) std::abort();
}
bool Seat(WORD chair) { return chair < GAME_PLAYER; }
// INVALID_CHAIR passes as well, so a record may name no chair here where Seat would refuse it.
bool Turn(WORD chair) { return Seat(chair) || chair == INVALID_CHAIR; }
// Reads kHandRows entries, so the array behind the pointer must hold at least that many; a count
// equal to kMaxHandCards still passes.
bool Counts(const BYTE* counts) {
  for (WORD i = 0; i < kHandRows; ++i)
    if (counts[i] > kMaxHandCards) return false;
  return true;
}

// A refused body ends the run quietly, since refusing is a valid answer. An accepted one must be
// exactly as long as the record, so a decoder that tolerates trailing bytes fails here, and the
// law sees only records that Read let through.
template <typename Record, typename Law>
void Decode(const std::vector<uint8_t>& body, Law law) {
  Record out{};
  zg::WireReader in(body.data(), body.size());
  if (!Read(in, out)) return;
  Check(body.size() == sizeof(Record));
  law(out);
}

void Records(uint8_t pick, const std::vector<uint8_t>& body) {
  auto none = [](const auto&) {};
  // Remainders 0 to 15 each pick a record and 16 falls to the default: a first byte of 33 gives
  // 16, one of 34 starts again at 0.
  switch (pick % 17) {
    case 0: Decode<CMD_S_GameStart>(body, none); break;
    case 1: Decode<CMD_S_AddGoldFail>(body, none); break;
    case 2: Decode<CMD_S_AddGold>(body, [](const CMD_S_AddGold& r) { Check(Seat(r.wChairID)); }); break;
    case 3:
      Decode<CMD_S_InitCard>(body, [](const CMD_S_InitCard& r) { Check(Turn(r.wFirstChair) && Counts(r.cbCardCount)); });
      break;
    case 4:
      Decode<CMD_S_SendCard>(body, [](const CMD_S_SendCard& r) {
        Check(Seat(r.Hands.wChairID) && Turn(r.wNextChair));
        Check(Counts(r.Hands.cbFirstCount) && Counts(r.Hands.cbSecondCount));
      });
      break;
    case 5:
      // Here the chair of the hands may be INVALID_CHAIR, while a sent card must name a real seat.
      Decode<CMD_S_Double>(body, [](const CMD_S_Double& r) {
        Check(Turn(r.Hands.wChairID) && Turn(r.wNextChair));
        Check(Counts(r.Hands.cbFirstCount) && Counts(r.Hands.cbSecondCount));
      });
      break;
    case 6:
      Decode<CMD_S_StopCard>(body, [](const CMD_S_StopCard& r) { Check(Seat(r.wChairID) && Turn(r.wNextChair)); });
      break;
    case 7:
      Decode<CMD_S_Surrender>(body, [](const CMD_S_Surrender& r) { Check(Turn(r.wChairID) && Turn(r.wNextChair)); });
      break;
    case 8: Decode<CMD_S_CutCard>(body, [](const CMD_S_CutCard& r) { Check(Seat(r.wChairID)); }); break;
    case 9: Decode<CMD_S_Insurance>(body, [](const CMD_S_Insurance& r) { Check(Seat(r.wChairID)); }); break;
    case 10: Decode<CMD_S_Register>(body, [](const CMD_S_Register& r) { Check(Seat(r.wChairID)); }); break;
    case 11: Decode<CMD_S_SysBanker>(body, none); break;
    case 12: Decode<CMD_S_GameEnd>(body, none); break;
    case 13: Decode<CMD_S_StatusFree>(body, none); break;
    case 14: Decode<CMD_S_StatusBet>(body, none); break;
    case 15:
      Decode<CMD_S_StatusPlay>(body, [](const CMD_S_StatusPlay& r) {
        Check(Turn(r.wCurrentChair) && Counts(r.cbFirstCount) && Counts(r.cbSecondCount));
      });
      break;
    default:
      // The body length picks the sub-command, from 100 to 123: 30 bytes give 106. The answer is
      // not checked, only that the call returns.
      AcceptsBodyOf(static_cast<WORD>(100 + body.size() % 24), body.size());
      break;
  }
}

void Cards(const std::vector<uint8_t>& cards) {
  BlackJackLogic& logic = *BlackJackLogic::getInstance();
  // The rules take a BYTE count; without the cap, 256 cards would wrap to a count of 0.
  const BYTE count = static_cast<BYTE>(std::min<size_t>(cards.size(), 255));
  const BYTE sum = logic.GetCardSum(cards.data(), count);
  Check((sum > 21) == logic.IsBurst(cards.data(), count));
  if (logic.IsBlackJack(cards.data(), count)) Check(count == 2 && sum == 21);

  // Five cards split into hands of two and three; a single card leaves the first hand empty.
  const BYTE half = count / 2;
  const BYTE* second = cards.data() + half;
  const BYTE rest = static_cast<BYTE>(count - half);
  const BYTE ab = logic.DeduceWiner(cards.data(), half, second, rest);
  const BYTE ba = logic.DeduceWiner(second, rest, cards.data(), half);
  // Swapping the hands must swap the verdict: 1 becomes 2, 2 becomes 1 and 0 stays. The bound on
  // ab is tested first.
  Check(ab <= 2 && ba == (ab == 0 ? 0 : 3 - ab));

  std::vector<uint8_t> sorted(cards.begin(), cards.begin() + count);
  logic.SortCard(sorted.data(), count);
  for (size_t i = 1; i < sorted.size(); ++i) Check(logic.GetCardValue(sorted[i - 1]) >= logic.GetCardValue(sorted[i]));
  // Comparing both lists in plain byte order shows that SortCard only moved cards and neither
  // lost, doubled nor changed one.
  std::vector<uint8_t> a(cards.begin(), cards.begin() + count);
  std::vector<uint8_t> b = sorted;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  Check(a == b);

  for (BYTE c : sorted) {
    const BYTE face = logic.GetCardFace(c);
    // The conditional spans the whole argument: bytes 1 to 52 need a low nibble of 1 to 13, any
    // other byte a face of 0 or 255.
    Check(c >= 1 && c <= 52 ? (face & 0x0F) >= 1 && (face & 0x0F) <= 13 : face == 0 || face == 255);
  }
  if (count >= 2) Check(logic.CanCutCard(cards[0], cards[1]) == logic.CanCutCard(cards[1], cards[0]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::vector<uint8_t> body(data + 1, data + size);
  Records(data[0], body);
  // Runs even when the record was refused, so every non-empty input reaches the card rules; a
  // one-byte input tests them with zero cards.
  Cards(body);
  return 0;
}
