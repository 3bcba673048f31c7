/*
 * Holds small steps shared by the table engines, which reach the lobby's user, mission plaza and
 * sound through their global instances. The user and plaza pointers may be null, and each step
 * checks them before use.
 */
#include "games/common/TableEngineSteps.h"

#include <string>

#include "app/Notices.h"
#include "app/Utf8Text.h"
#include "kernel/GameTaskInfo.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "kernel/RoomMessages.h"
#include "platform/engine/services/AudioEngine.h"
#include "ui/Sound.h"

namespace tablegame {

namespace {

constexpr BYTE kAlmsGranted = 0;
constexpr WORD kAlmsTaskProgress = 2;

}  // namespace

bool IsOwnUser(const tagUserInfo* pUserInfo) {
  const CGlobalUserInfo* own = CGlobalUserInfo::m_pGlobalUserInfo;
  return pUserInfo && own && pUserInfo->dwUserID == own->GetUserID();
}

void PostSystemText(const char* name, int type, WORD wType, const TCHAR* pszText, std::size_t bufferSize) {
  // Without this, bufferSize - 1 would wrap round to a huge limit and nothing would be cut.
  if (bufferSize == 0) return;
  std::string text = zg::Utf8Of(pszText);
  zg::CutUtf8(text, bufferSize - 1);
  // A bufferSize of 128 leaves at most 127 bytes of text, and the added 1 carries the terminator.
  notice::post(name, type, wType, text.c_str(), static_cast<unsigned>(text.size() + 1));
}

bool ReliefTaskFinished() {
  CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza;
  const GameTaskInfo* tasks = plaza ? plaza->GetGameTaskInfo() : nullptr;
  tagTaskProgressInfo progress{};
  // Missing progress counts as finished, so ShowReliefOffer goes on to its store check instead of
  // opening relief.
  if (!tasks || !tasks->GetTaskProgress(kAlmsTaskProgress, progress)) return true;
  return progress.wFinished != 0;
}

bool AlmsGranted(BYTE cbResult) {
  if (cbResult != kAlmsGranted) return false;
  if (CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza) plaza->QueryTaskProgress(kAlmsTaskProgress);
  return true;
}

void ResumeLobbyMusic() {
  // With no music playing, as when the player has it off, the lobby's tune is not started either.
  if (!engine::AudioEngine::instance()->isBackgroundMusicPlaying()) return;
  Sound::getInstance()->stopMusic();
  Sound::getInstance()->playBgMusic(MUSIC_LOBBY);
}

}  // namespace tablegame
