// The lobby root's answers carry bodies and texts from the network: whatever their bytes,
// it must refuse or post them without reading past the body, and its lists must keep one
// record per key. The first byte picks the answer, the rest is the body, copied to a
// buffer of exactly its size; the UI thread's frame then runs what the answer handed it.
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "app/GameLobby.h"
#include "app/UINotificationCenter.h"
#include "platform/engine/Director.h"
#include "platform/engine/UiThread.h"

namespace {

using Slot = bool (CGameLobby::*)(const void*, WORD);

const Slot kSlots[] = {
    &CGameLobby::OnEntityDateFinish,       &CGameLobby::OnTradeStatusFinish,
    &CGameLobby::OnVIPInfoResult,          &CGameLobby::OnStoreItemResult,
    &CGameLobby::OnSignItemResult,         &CGameLobby::OnSpreaderAwardResult,
    &CGameLobby::onReceiveLobbyChatMessage, &CGameLobby::onReceiveGroupChatMessage,
    &CGameLobby::onReceivePrivateChatMessage, &CGameLobby::OnAddFriendResult,
    &CGameLobby::OnFriendModifyMessage,    &CGameLobby::OnGetMyFriendsResult,
    &CGameLobby::OnDeleteFriendResult,     &CGameLobby::OnNotifyMessage,
    &CGameLobby::OnCreateGroupSuccess,     &CGameLobby::OnCreateGroupFail,
    &CGameLobby::OnGetMyGroupListResult,   &CGameLobby::OnRequestAddGroupSuccess,
    &CGameLobby::OnRequestAddGroupFail,    &CGameLobby::OnAddGroupRequest,
    &CGameLobby::OnGroupNotify,            &CGameLobby::OnGetMailResult,
    &CGameLobby::OnGetMailAwardResult,     &CGameLobby::OnDeleteMailSuccess,
    &CGameLobby::OnDeleteAllMailSuccess,   &CGameLobby::OnUpdateVersionResult,
    &CGameLobby::OnUpdateTicket,           &CGameLobby::OnQueryTicketInfoResult,
    &CGameLobby::OnBetTicketResult,        &CGameLobby::OnTicketHistoryResult,
    &CGameLobby::OnTicketBetRecord,        &CGameLobby::OnTicketCurBetRecord,
    &CGameLobby::OnGoldRate,               &CGameLobby::OnOperateScoreResult,
    &CGameLobby::OnEnterTigerGameResult,   &CGameLobby::OnExitTigerGameResult,
};
constexpr size_t kSlotCount = sizeof(kSlots) / sizeof(kSlots[0]);

// Answers with texts: the body read as 16-bit units, terminated as the plaza hands them.
enum TextAnswer { kTrumpet, kSystemMessage, kSaveScore, kOrder, kPay, kUserFound, kBankState, kTextAnswers };

// Past this many records the root is made anew, so a long run does not grow without end.
constexpr size_t kListLimit = 4096;

// Kept to the end of the process (never torn down behind the engine's singletons).
CGameLobby* g_lobby = nullptr;

void MakeLobby() {
  delete g_lobby;
  g_lobby = nullptr;
  g_lobby = new CGameLobby();
}

void Frame() {
  engine::Director::instance().tick(1.0f / 60);
  CUINotificationCenter::getInstance()->scheduleSelector(0);
}

template <class Record>
bool UniqueKeys(const std::vector<Record>& list, size_t keyAt) {
  std::set<DWORD> keys;
  for (const Record& r : list) {
    DWORD key;
    std::memcpy(&key, reinterpret_cast<const unsigned char*>(&r) + keyAt, sizeof(key));
    if (!keys.insert(key).second) return false;
  }
  return true;
}

void Texts(int answer, const uint8_t* body, size_t size) {
  std::vector<TCHAR> text(size / 2 + 1, 0);
  for (size_t i = 0; i + 1 < size; i += 2) text[i / 2] = static_cast<TCHAR>(body[i] | body[i + 1] << 8);
  const size_t half = text.size() / 2;
  std::vector<TCHAR> first(text.begin(), text.begin() + half);
  first.push_back(0);
  std::vector<char> narrow(body, body + size);
  narrow.push_back(0);
  CGameLobby& lobby = *g_lobby;
  switch (answer) {
    case kTrumpet:
      lobby.OnMessage(first.data(), text.data() + half);
      break;
    case kSystemMessage:
      lobby.OnMessage(nullptr, text.data());
      break;
    case kSaveScore:
      lobby.OnUserSaveScore(size % 2 == 0, text.data());
      break;
    case kOrder:
      lobby.OnApplyOrderResult(size % 3 == 0 ? 0 : 1, 1, 1, narrow.data(), text.data());
      break;
    case kPay:
      lobby.OnPayResult(size % 2 == 0 ? 0 : -1, 2, static_cast<SCORE>(size), text.data());
      break;
    case kUserFound:
      lobby.OnQueryUserInfoResult(static_cast<DWORD>(size), text.data());
      break;
    case kBankState:
      lobby.OnQueryInsureInfo(true, size ? body : nullptr, static_cast<WORD>(size));
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    engine::declareUiThread();
    CUINotificationCenter::getInstance();
    MakeLobby();
    return true;
  }();
  (void)ready;
  if (size == 0 || size > 0xFFFF) return 0;
  const size_t pick = data[0] % (kSlotCount + kTextAnswers);
  const size_t bodySize = size - 1;
  std::unique_ptr<uint8_t[]> body(new uint8_t[bodySize ? bodySize : 1]);
  if (bodySize) std::memcpy(body.get(), data + 1, bodySize);

  if (pick < kSlotCount) {
    ((*g_lobby).*kSlots[pick])(bodySize ? body.get() : nullptr, static_cast<WORD>(bodySize));
  } else {
    Texts(static_cast<int>(pick - kSlotCount), body.get(), bodySize);
  }
  Frame();

  const LobbyLists& lists = g_lobby->GetLists();
  if (!UniqueKeys(lists.friends(), offsetof(tagFriendInfo, dwUserID)) ||
      !UniqueKeys(lists.friendMessages(), offsetof(tagFriendMessage, dwUserID)) ||
      !UniqueKeys(lists.groups(), offsetof(tagGroupInfo, dwGroupID)) ||
      !UniqueKeys(lists.mails(), offsetof(Mail_Info, dwMailID)))
    __builtin_trap();
  const size_t held = lists.friends().size() + lists.friendMessages().size() + lists.groups().size() +
                      lists.mails().size() + lists.ticketDraws().size() + lists.ticketHistory().size();
  if (held > kListLimit) MakeLobby();
  return 0;
}
