// The two-eight bar records come from the network and the tile rules run on what they
// carry: whatever the bytes, a decoder refuses or hands out values the table can use
// (areas 1..3, hands it can show), the rules never read past a hand's two tiles, and the
// engine passes every game and scene message on without reading past it. The first byte
// picks the decoder, the rest is the body, copied to a buffer of exactly its size.
#include <cstdint>
#include <cstring>
#include <memory>

#include "config/AppContext.h"
#include "games/ba28gang/Ba28GangClientEngine.h"
#include "games/ba28gang/Ba28GangLogic.h"
#include "games/ba28gang/Ba28GangRecords.h"
#include "games/ba28gang/Ba28GangRound.h"
#include "platform/engine/Object.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// The decoded hands must be ones the board and the tile widget can show.
void Hands(const BYTE counts[ba28gang::kHandCount], const BYTE tiles[ba28gang::kHandCount][ba28gang::kHandTiles]) {
  Check(ba28gang::HandsShowable(counts, tiles));
  const ba28gang::RoundOutcome outcome = ba28gang::DeduceWinner(counts, tiles);
  for (int area = 1; area <= ba28gang::kAreaCount; ++area) {
    const BYTE result = outcome.cbAreaResult[area - 1];
    Check(result == area || result == ba28gang::kBankerWonArea);
  }
  const ba28gang::RoundRecord record = ba28gang::RecordOf(counts, tiles);
  for (int hand = 0; hand < ba28gang::kHandCount; ++hand) {
    for (int t = 0; t < ba28gang::kHandTiles; ++t) Check(ba28gang::TileDisplayCode(tiles[hand][t]) >= 0);
    const int shown = ba28gang::ShownPoints(tiles[hand], counts[hand]);
    Check(shown == ba28gang::kPairPoints || (shown >= 0 && shown <= 95 && shown % 5 == 0));
    Check(record.fPoints[hand] == ba28gang::kPairBoardPoints || (record.fPoints[hand] >= 0 && record.fPoints[hand] < 10));
  }
}

bool Anyone(WORD) { return true; }

void Decode(uint8_t pick, const uint8_t* body, size_t size) {
  switch (pick % 13) {
    case 0: ba28gang::DecodeGameFree(body, size); break;
    case 1: ba28gang::DecodeGameStart(body, size); break;
    case 2:
      if (auto bet = ba28gang::DecodePlaceJetton(body, size)) Check(bet->cbJettonArea >= 1 && bet->cbJettonArea <= 3);
      break;
    case 3:
      if (auto end = ba28gang::DecodeGameEnd(body, size)) Hands(end->cbCardCount, end->cbTableCardArray);
      break;
    case 4: ba28gang::DecodeApplyBanker(body, size, Anyone); break;
    case 5: ba28gang::DecodeChangeBanker(body, size); break;
    case 6:
      if (auto records = ba28gang::DecodeGameRecords(body, size)) Check(records->count * 7 == size);
      break;
    case 7:
      if (auto fail = ba28gang::DecodePlaceJettonFail(body, size))
        Check(fail->cbJettonArea >= 1 && fail->cbJettonArea <= 3);
      break;
    case 8: ba28gang::DecodeCancelBanker(body, size, Anyone); break;
    case 9: ba28gang::DecodeCancelPlaceBet(body, size); break;
    case 10: ba28gang::DecodeStatusFree(body, size); break;
    case 11:
      if (auto play = ba28gang::DecodeStatusPlay(body, size))
        if (play->IsEndPhase()) Hands(play->cbCardCount, play->cbTableCardArray);
      break;
    default: {
      // The rules on raw bytes: two hands of two tiles with any counts.
      if (size < 6) break;
      const BYTE first[2] = {body[0], body[1]}, second[2] = {body[2], body[3]};
      const bool forward = Ba28GangLogic::GetDeduceWinner(first, second, body[4], body[5]);
      const bool back = Ba28GangLogic::GetDeduceWinner(second, first, body[5], body[4]);
      // One of the two hands wins each way round: never both lose.
      Check(forward || back);
      Check(Ba28GangLogic::GetCardListPip(first, body[4]) < 100);
      ba28gang::PointSound(ba28gang::ShownPoints(first, body[4]));
      BYTE drawn[40];
      Ba28GangLogic().RandCardList(drawn, body[4]);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Ba28GangClientEngine* engine = [] {
    // The engine's notices are dropped at once: nothing runs the UI queue here.
    zg::appContext().postNotice = [](const std::string&, engine::Object* payload) { engine::releaseIf(payload); };
    return new Ba28GangClientEngine();
  }();
  if (size == 0 || size > 0xFFFF) return 0;
  const size_t bodySize = size - 1;
  std::unique_ptr<uint8_t[]> body(new uint8_t[bodySize ? bodySize : 1]);
  if (bodySize) std::memcpy(body.get(), data + 1, bodySize);
  const uint8_t* bytes = bodySize ? body.get() : nullptr;
  Decode(data[0], bytes, bodySize);
  // The engine's table and scene pass-through on the same bytes, as sub 95..114.
  engine->OnEventGameMessage(static_cast<WORD>(95 + data[0] % 20), body.get(), static_cast<WORD>(bodySize));
  engine->OnEventSceneMessage(data[0], false, body.get(), static_cast<WORD>(bodySize));
  return 0;
}
