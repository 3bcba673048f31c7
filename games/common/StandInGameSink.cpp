/*
 * Stands in for a game engine with just a view and a version. InitGameView builds the view through
 * a shared, lock-guarded maker and keeps it until CloseGameView, and the fishing variant adds one
 * score request.
 */
#include "games/common/StandInGameSink.h"

#include <mutex>
#include <utility>

#include "net/WireReader.h"

namespace {

constexpr DWORD kStandInVersion = 0x07000001;
constexpr WORD kFishingKind = 709;
constexpr WORD kFishingChairs = 4;
constexpr WORD SUB_C_FISH_ADD_SCORE = 1;
constexpr DWORD kFishScoreKind = 3;
constexpr WORD kFishScoreSize = 12;

// Built on first call, so a maker can be set even during static initialisation.
std::mutex& MakerLock() {
  static std::mutex lock;
  return lock;
}

StandInGameSink::ViewMaker& Maker() {
  static StandInGameSink::ViewMaker maker;
  return maker;
}

}  // namespace

void StandInGameSink::setViewMaker(ViewMaker maker) {
  std::lock_guard<std::mutex> guard(MakerLock());
  Maker() = std::move(maker);
}

StandInGameSink::StandInGameSink(WORD wKindID, WORD wChairCount) : m_wKindID(wKindID) { m_wChairCount = wChairCount; }

void* StandInGameSink::InitGameView() {
  if (m_pGameView) return m_pGameView;
  ViewMaker maker;
  {
    // Only the copy is taken under the lock; a maker that itself called setViewMaker would
    // otherwise deadlock on this non-recursive mutex.
    std::lock_guard<std::mutex> guard(MakerLock());
    maker = Maker();
  }
  if (maker) m_pGameView = maker(*this);
  return m_pGameView;
}

DWORD StandInGameSink::GetGameVersion() { return kStandInVersion; }

void StandInGameSink::CloseGameView() {
  m_pGameView = nullptr;
  CGameSink::CloseGameView();
}

StandInFishingSink::StandInFishingSink() : StandInGameSink(kFishingKind, kFishingChairs) {}

void StandInFishingSink::addFishScore(int score) {
  if (score <= 0) return;
  // The body is 4 bytes of kind plus 8 of score, which must add up to kFishScoreSize.
  BYTE body[kFishScoreSize];
  zg::WireWriter out(body, sizeof(body));
  out.u32(kFishScoreKind);
  out.i64(score);
  SendData(SUB_C_FISH_ADD_SCORE, body, sizeof(body));
}
