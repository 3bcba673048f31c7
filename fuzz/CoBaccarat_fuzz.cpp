// The baccarat table's records come from the network and its verdict runs over what they
// carry: whatever the bytes, a decoder refuses or reads within the body, and the verdict
// and the road record stay in range for any hands, counts past three included. The first
// byte picks a game sub-command or a scene status, the rest is the body, copied to a
// buffer of exactly its size.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "games/baccarat/CoBaccaratLogic.h"
#include "games/baccarat/CoBaccaratRecords.h"
#include "games/baccarat/CoBaccaratVerdict.h"

namespace {

using namespace NS_CoBaccarat;

const WORD kSubs[] = {SUB_S_GAME_FREE,     SUB_S_GAME_START,        SUB_S_PLACE_JETTON,  SUB_S_GAME_END,
                      SUB_S_APPLY_BANKER,  SUB_S_CHANGE_BANKER,     105,                 SUB_S_SEND_RECORD,
                      SUB_S_PLACE_JETTON_FAIL, SUB_S_CANCEL_BANKER, SUB_S_REQUEST_RESULT, 110,
                      SUB_S_CANCEL_JETTON, SUB_S_NEW_SHOE};
const BYTE kStatuses[] = {GAME_STATUS_FREE, GAME_STATUS_BET, GAME_STATUS_OPEN, 1, 102};
constexpr size_t kSubCount = sizeof(kSubs) / sizeof(kSubs[0]);
constexpr size_t kStatusCount = sizeof(kStatuses) / sizeof(kStatuses[0]);

void Check(const BYTE counts[2], const BYTE cards[2][3]) {
  BYTE winner = 0, king = 0;
  bool playerPair = false, bankerPair = false;
  DeduceWinner(counts, cards, winner, king, playerPair, bankerPair);
  const tagClientGameRecord record = setRecordValue(counts, cards, 0);
  if (winner > 2 || record.cbPlayerPoints > 9 || record.cbBankerPoints > 9) std::abort();
  if (king != 0 && king != 3 && king != 4 && king != 5) std::abort();
  if (record.cbKingCode != king || PairKindOf(record) > 3 || FrontResultOf(record) == enFrontResult_NULL) std::abort();
}

// The hands of a decoded record, as the view copies them out.
template <typename Record>
void CheckHands(const Record& r) {
  BYTE counts[2] = {r.cbCardCount[0], r.cbCardCount[1]};
  BYTE cards[2][3];
  for (int h = 0; h < 2; ++h)
    for (int i = 0; i < 3; ++i) cards[h][i] = r.cbTableCardArray[h][i];
  if (counts[0] > 3 || counts[1] > 3) std::abort();
  Check(counts, cards);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t pick = data[0];
  std::vector<uint8_t> body(data + 1, data + size);
  const void* bytes = body.empty() ? nullptr : body.data();
  if (pick < kSubCount) {
    const WORD sub = kSubs[pick];
    AcceptsGameMessage(sub, bytes, body.size());
    CMD_S_GameEnd end;
    if (sub == SUB_S_GAME_END && Decode(bytes, body.size(), end)) CheckHands(end);
    CMD_S_PlaceBet bet;
    if (sub == SUB_S_PLACE_JETTON && Decode(bytes, body.size(), bet) && bet.cbBetArea >= AREA_COUNT) std::abort();
    std::vector<tagServerGameRecord> history;
    if (sub == SUB_S_SEND_RECORD && DecodeGameRecords(bytes, body.size(), history) &&
        history.size() * sizeof(tagServerGameRecord) != body.size())
      std::abort();
  } else if (pick < kSubCount + kStatusCount) {
    Scene scene;
    if (DecodeScene(kStatuses[pick - kSubCount], bytes, body.size(), scene) && scene.kind == Scene::kPlay)
      CheckHands(scene.play);
  } else if (body.size() >= 8) {
    // Raw hands with any counts, and a shoe draw of any count.
    const BYTE counts[2] = {body[0], body[1]};
    const BYTE cards[2][3] = {{body[2], body[3], body[4]}, {body[5], body[6], body[7]}};
    Check(counts, cards);
    std::vector<BYTE> drawn(CoBaccaratLogic::FULL_COUNT + 1);
    const size_t count = (size_t{body[0]} << 8 | body[1]) % drawn.size();
    std::mt19937 random(body[2]);
    if (CoBaccaratLogic::RandCardList(drawn.data(), count, random) == (count > CoBaccaratLogic::FULL_COUNT))
      std::abort();
  }
  return 0;
}
