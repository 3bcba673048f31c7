// The lobby root's plaza answers (plaza socket thread): each one becomes a notification
// of the UI queue, a list change handed to the UI thread with its notification, or an
// engine custom event raised there. An answer that breaks its size rule is refused
// (false) and changes nothing. Every read goes through zg::WireReader.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/GameLobby.h"
#include "app/AppLinks.h"
#include "app/Notices.h"
#include "app/UINotificationCenter.h"
#include "app/Utf8Text.h"
#include "kernel/GlobalUserInfo.h"
#include "net/LvLog.h"
#include "net/AnswerTable.h"
#include "net/TextConvert.h"
#include "net/WireReader.h"

namespace {

using zg::Any;
using zg::AtLeast;
using zg::Exactly;
using zg::MultipleOf;
using zg::SizeRule;

// An answer posted whole, with value 0.
struct WholeAnswer {
  const char* name;
  int type;
  SizeRule rule;
};

template <class Type>
constexpr WholeAnswer Whole(const char* name, Type type, SizeRule rule) {
  return {name, static_cast<int>(type), rule};
}

using notice::LobbyChatService;
using notice::LobbyMission;
using notice::kLobbyChatService;
using notice::kLobbyMission;

// "update_lobbymission".
constexpr WholeAnswer kEntityDate = Whole(kLobbyMission, LobbyMission::kEntityDate, Any());
constexpr WholeAnswer kTradeStatus = Whole(kLobbyMission, LobbyMission::kTradeStatus, Any());
constexpr WholeAnswer kStoreItem = Whole(kLobbyMission, LobbyMission::kStoreItem, Any());
constexpr WholeAnswer kSignItem = Whole(kLobbyMission, LobbyMission::kSignItem, Any());
constexpr WholeAnswer kDeleteAllMail = Whole(kLobbyMission, LobbyMission::kDeleteAllMail, Any());
constexpr WholeAnswer kTicketInfo = Whole(kLobbyMission, LobbyMission::kTicketInfo, Exactly(46));
constexpr WholeAnswer kBetTicket = Whole(kLobbyMission, LobbyMission::kBetTicket, Exactly(4));
constexpr WholeAnswer kTicketBetRecord = Whole(kLobbyMission, LobbyMission::kTicketBetRecord, Any());
constexpr WholeAnswer kTicketCurBetRecord = Whole(kLobbyMission, LobbyMission::kTicketCurBetRecord, Exactly(1016));
// The slot games.
constexpr WholeAnswer kEnterTiger = Whole(notice::kSlotGameEnter, notice::SlotGame::kEntered, Any());
constexpr WholeAnswer kExitTiger = Whole(notice::kSlotGameExit, notice::SlotGame::kLeft, Any());
// "lobbychat_service".
constexpr WholeAnswer kGroupChat = Whole(kLobbyChatService, LobbyChatService::kGroupChat, Exactly(336));
constexpr WholeAnswer kPrivateChat = Whole(kLobbyChatService, LobbyChatService::kPrivateChat, Exactly(400));
constexpr WholeAnswer kAddFriend = Whole(kLobbyChatService, LobbyChatService::kAddFriend, Exactly(260));
constexpr WholeAnswer kDeleteFriend = Whole(kLobbyChatService, LobbyChatService::kDeleteFriend, Exactly(260));
constexpr WholeAnswer kNotifyMessage = Whole(kLobbyChatService, LobbyChatService::kNotifyMessage, Exactly(146));
constexpr WholeAnswer kCreateGroup = Whole(kLobbyChatService, LobbyChatService::kCreateGroup, Exactly(320));
constexpr WholeAnswer kCreateGroupFail = Whole(kLobbyChatService, LobbyChatService::kCreateGroupFail, Exactly(260));
constexpr WholeAnswer kJoinGroup = Whole(kLobbyChatService, LobbyChatService::kJoinGroup, Exactly(256));
constexpr WholeAnswer kJoinGroupFail = Whole(kLobbyChatService, LobbyChatService::kJoinGroupFail, Exactly(260));
constexpr WholeAnswer kAddGroupRequest = Whole(kLobbyChatService, LobbyChatService::kAddGroupRequest, Exactly(216));
constexpr WholeAnswer kGroupNotify = Whole(kLobbyChatService, LobbyChatService::kGroupNotify, Exactly(4));

// Payload sizes of their own.
constexpr unsigned kInsureInfoPayload = 16;
constexpr unsigned kOrderPayload = notice::kOrderPayloadSize;
constexpr size_t kHistoryEntries = 30;

const char kTrumpetSays[] = "] 超级大喇叭说:";

// The first size bytes of data, or nothing for a null body.
std::vector<BYTE> Copy(const void* data, size_t size) {
  const BYTE* bytes = static_cast<const BYTE*>(data);
  return bytes != nullptr ? std::vector<BYTE>(bytes, bytes + size) : std::vector<BYTE>();
}

// A body whose size the rule allows and that is there when it has bytes.
bool Takes(const SizeRule& rule, const void* data, size_t size) {
  return rule.Holds(data, size) && (size == 0 || data != nullptr);
}

void PutLE(char* out, unsigned long long value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<char>(value >> (8 * i));
}

}  // namespace

CGameLobby::TextBlock CGameLobby::MakeTextBlock(const TCHAR* text, bool traditional) {
  std::u16string copy = text != nullptr ? std::u16string(text) : std::u16string();
  if (traditional && !copy.empty()) TCharJt2Ft(&copy[0]);
  TextBlock block{};
  TChar2Utf8(copy.c_str(), block.data(), static_cast<int>(block.size()));
  return block;
}

namespace {

bool PostWhole(const WholeAnswer& answer, const void* data, WORD size) {
  if (!Takes(answer.rule, data, size)) return false;
  notice::post(answer.name, answer.type, 0, data, size);
  return true;
}

}  // namespace

// ---- bank, profile and account ----

bool CGameLobby::OnQueryInsureInfo(bool bSuccess, const void* pInsureInfo, WORD wDataSize) {
  // The lobby reads the first 16 bytes of the bank record.
  if (!Takes(AtLeast(kInsureInfoPayload), pInsureInfo, wDataSize)) return false;
  Post(kLobbyMission, LobbyMission::kInsureInfo, bSuccess ? 1 : 0, pInsureInfo, kInsureInfoPayload);
  return true;
}

bool CGameLobby::OnQueryIndividualUserInfo() {
  Post(kLobbyMission, LobbyMission::kIndividualInfo, 0);
  return true;
}

bool CGameLobby::OnModifyLogonPassword(bool bSuccess, const TCHAR* pszDescribe, LONG) {
  PostBlock(kLobbyMission, LobbyMission::kLogonPassword, bSuccess ? 1 : 0, pszDescribe, true);
  return true;
}

bool CGameLobby::OnModifyInsurePassword(bool bSuccess, const TCHAR* pszDescribe, LONG) {
  PostBlock(kLobbyMission, LobbyMission::kInsurePassword, bSuccess ? 1 : 0, pszDescribe, true);
  return true;
}

bool CGameLobby::OnUserSaveScore(bool bSuccess, const TCHAR* pszDescribe) {
  PostBlock(kLobbyMission, LobbyMission::kSaveScore, bSuccess ? 1 : 0, pszDescribe, true);
  return true;
}

bool CGameLobby::OnQueryUserInfoResult(DWORD dwUserID, const TCHAR* pszNickName) {
  char payload[4 + kTextBlockSize] = {};
  PutLE(payload, dwUserID, 4);
  const TextBlock name = MakeTextBlock(pszNickName, false);
  std::memcpy(payload + 4, name.data(), name.size());
  Post(kLobbyMission, LobbyMission::kUserFound, 0, payload, sizeof(payload));
  return true;
}

bool CGameLobby::OnUserCheckExchangeResult(bool bSuccess, const TCHAR* pszDescribe) {
  PostBlock(kLobbyMission, LobbyMission::kExchangeCheck, bSuccess ? 1 : 0, pszDescribe, true);
  return true;
}

bool CGameLobby::OnPropertyHandleResult(BYTE, LONG lResultCode, const TCHAR* pszDescribe) {
  PostBlock(kLobbyMission, LobbyMission::kPropertyUsed, lResultCode, pszDescribe, false);
  return true;
}

bool CGameLobby::OnQueryBackpackFinish() {
  Post(kLobbyMission, LobbyMission::kBackpack, 0);
  return true;
}

bool CGameLobby::OnExchangeResult(BYTE cbResult, WORD wValue) {
  char payload[2];
  PutLE(payload, wValue, 2);
  Post(kLobbyMission, LobbyMission::kExchange, cbResult, payload, sizeof(payload));
  return true;
}

bool CGameLobby::OnUserModifyIndividul(bool bSuccess, const TCHAR* pszDescribe) {
  PostBlock(kLobbyMission, LobbyMission::kIndividualChanged, bSuccess ? 1 : 0, pszDescribe, true);
  return true;
}

bool CGameLobby::OnModifyNickName(bool bSuccess, const TCHAR* pszDescribe) {
  PostBlock(kLobbyMission, LobbyMission::kNickName, bSuccess ? 1 : 0, pszDescribe, true);
  return true;
}

bool CGameLobby::OnUserModifyFace(bool bSuccess) {
  Post(kLobbyMission, LobbyMission::kFaceChanged, bSuccess ? 1 : 0);
  return true;
}

bool CGameLobby::OnBindPhoneResult(const char* pszDescribe) {
  const std::string text = pszDescribe != nullptr ? pszDescribe : "";
  Post(kLobbyMission, LobbyMission::kBindPhone, 0, text.c_str(), static_cast<unsigned>(text.size() + 1));
  return true;
}

bool CGameLobby::OnGetSMSCodeResult(int nResultCode, const TCHAR* pszDescribe) {
  if (nResultCode != 0) PostBlock(notice::kSMSCodeResult, notice::SMSCodeResult::kResult, nResultCode, pszDescribe, false);
  return true;
}

bool CGameLobby::OnServerOnLineFinish() {
  Post(kLobbyMission, LobbyMission::kServerOnline, 0);
  return true;
}

// ---- lists the task store holds ----

bool CGameLobby::OnQueryTaskListFinish(BYTE cbListKind) {
  Post(kLobbyMission, LobbyMission::kTaskList, cbListKind);
  return true;
}

bool CGameLobby::OnQureyOrderListFinish(BYTE cbChartKind) {
  Post(kLobbyMission, LobbyMission::kOrderList, cbChartKind);
  return true;
}

bool CGameLobby::OnQueryForumListFinish(BYTE cbListKind) {
  Post(kLobbyMission, LobbyMission::kForumList, cbListKind);
  return true;
}

bool CGameLobby::OnQueryInsureRecord(BYTE cbRecordKind) {
  Post(kLobbyMission, LobbyMission::kInsureRecord, cbRecordKind);
  return true;
}

bool CGameLobby::OnTaskFinish(bool bSuccess, const TCHAR* pszDescribe) {
  PostBlock(kLobbyMission, LobbyMission::kTaskFinished, bSuccess ? 1 : 0, pszDescribe, true);
  return true;
}

// ---- messages ----

bool CGameLobby::OnMessage(const TCHAR* pszSender, const TCHAR* pszMessage) {
  std::string message = zg::Utf8Of(pszMessage);
  if (pszSender == nullptr) {
    // A system message: the marquee shows it.
    RunOnUi([message = std::move(message)]() mutable {
      RaiseCustomEvent(kMarqueeEvent, &message);
    });
    return true;
  }
  std::string line = "[" + zg::Utf8Of(pszSender) + kTrumpetSays + message;
  zg::CutUtf8(line, notice::kTrumpetLineSize - 1);
  Post(kLobbyMission, LobbyMission::kTrumpet, 0, line.c_str(), static_cast<unsigned>(line.size() + 1));
  return true;
}

bool CGameLobby::onReceiveLobbyChatMessage(const void* pData, WORD wDataSize) {
  if (!Takes(Exactly(sizeof(tagLobbyChatMessage)), pData, wDataSize)) return false;
  tagLobbyChatMessage record;
  std::memcpy(&record, pData, sizeof(record));
  // The listeners read the copy while the event runs; it goes with the task.
  RunOnUi([record]() mutable { RaiseCustomEvent(kLobbyChatEvent, &record); });
  return true;
}

bool CGameLobby::onReceiveGroupChatMessage(const void* pData, WORD wDataSize) {
  return PostWhole(kGroupChat, pData, wDataSize);
}

bool CGameLobby::onReceivePrivateChatMessage(const void* pData, WORD wDataSize) {
  return PostWhole(kPrivateChat, pData, wDataSize);
}

// ---- orders and payments ----

bool CGameLobby::OnApplyOrderResult(int nErrorCode, WORD wChannelTotal, DWORD dwAmount, const char* pszOrderID,
                                    const TCHAR* pszDescribe) {
  char payload[kOrderPayload];
  const bool ordered = notice::OrderResult::build(nErrorCode, wChannelTotal, dwAmount, pszOrderID, pszDescribe, payload);
  Post(kLobbyMission, LobbyMission::kOrderResult, ordered ? 0 : -1, payload, sizeof(payload));
  return true;
}

bool CGameLobby::OnPayResult(int nErrorCode, BYTE cbScoreType, SCORE lPayScore, const TCHAR* pszDescribe) {
  char payload[kOrderPayload] = {};
  const TCHAR* text = pszDescribe != nullptr ? pszDescribe : u"";
  if (nErrorCode == 0) {
    payload[0] = static_cast<char>(cbScoreType);
    PutLE(payload + 1, static_cast<unsigned long long>(lPayScore), 8);
    TChar2Utf8(text, payload + 9, kOrderPayload - 9);
  } else {
    TChar2Utf8(text, payload, kOrderPayload);
  }
  Post(kLobbyMission, LobbyMission::kPayResult, nErrorCode, payload, sizeof(payload));
  return true;
}

// ---- awards, store, forum ----

bool CGameLobby::OnEntityDateFinish(const void* pData, WORD wDataSize) {
  return PostWhole(kEntityDate, pData, wDataSize);
}

bool CGameLobby::OnTradeStatusFinish(const void* pData, WORD wDataSize) {
  return PostWhole(kTradeStatus, pData, wDataSize);
}

bool CGameLobby::OnPublishSuccess(LONG lResultCode, const TCHAR* pszDescribe) {
  if (lResultCode > 0) PostBlock(kLobbyMission, LobbyMission::kPublished, lResultCode, pszDescribe, false);
  return true;
}

bool CGameLobby::OnVIPInfoResult(const void* pData, WORD wDataSize) {
  if (!Takes(AtLeast(sizeof(tagVIPInfoHead)), pData, wDataSize)) return false;
  zg::WireReader in(pData, wDataSize);
  notice::VipInfo vip;
  vip.read(in);
  // The lobby reads the stored values when the item arrives: store them first.
  RunOnUi([vip, answer = Copy(pData, wDataSize)] {
    if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo) {
      user->ModifyUserInfo([&](tagGlobalUserInfo& info) {
        info.UserData.wDescribe24 = vip.level;
        info.UserData.cbDescribe28 = vip.value;
      });
    }
    appLinks().setVipAmounts(vip.chargeTotal, vip.limitMoney);
    Post(kLobbyMission, LobbyMission::kVIPInfo, 0, answer.data(), static_cast<unsigned>(answer.size()));
  });
  return true;
}

bool CGameLobby::OnAwardOnlineSuccess(bool bSuccess) {
  if (bSuccess) QueryInsureInfo();
  const char flag = bSuccess ? 1 : 0;
  Post(kLobbyMission, LobbyMission::kOnlineAward, 0, &flag, 1);
  return true;
}

bool CGameLobby::OnStoreItemResult(const void* pData, WORD wDataSize) { return PostWhole(kStoreItem, pData, wDataSize); }

bool CGameLobby::OnSignItemResult(const void* pData, WORD wDataSize) { return PostWhole(kSignItem, pData, wDataSize); }

bool CGameLobby::OnSpreaderAwardResult(const void* pData, WORD wDataSize) {
  // The result at 0 and the award at 4.
  if (!Takes(AtLeast(8), pData, wDataSize)) return false;
  zg::WireReader in(pData, wDataSize);
  const LONG result = in.i32();
  Post(kLobbyMission, LobbyMission::kSpreaderAward, result, in.view(4), 4);
  return true;
}

bool CGameLobby::OnGoldRate(const void* pData, WORD wDataSize) {
  if (!Takes(Any(), pData, wDataSize)) return false;
  // Whether a lobby is on screen is the UI thread's to say.
  RunOnUi([answer = Copy(pData, wDataSize)] {
    const unsigned size = static_cast<unsigned>(answer.size());
    if (appLinks().LobbyShown())
      Post(kLobbyMission, LobbyMission::kGoldRate, 0, answer.data(), size);
    else
      Post(notice::kGameSinkUpdate, notice::GameSinkUpdate::kGoldRate, 0, answer.data(), size);
  });
  return true;
}

// ---- friends and groups ----

bool CGameLobby::OnAddFriendResult(const void* pData, WORD wDataSize) { return PostWhole(kAddFriend, pData, wDataSize); }

bool CGameLobby::OnDeleteFriendResult(const void* pData, WORD wDataSize) {
  return PostWhole(kDeleteFriend, pData, wDataSize);
}

bool CGameLobby::OnNotifyMessage(const void* pData, WORD wDataSize) {
  return PostWhole(kNotifyMessage, pData, wDataSize);
}

bool CGameLobby::OnCreateGroupSuccess(const void* pData, WORD wDataSize) {
  return PostWhole(kCreateGroup, pData, wDataSize);
}

bool CGameLobby::OnCreateGroupFail(const void* pData, WORD wDataSize) {
  return PostWhole(kCreateGroupFail, pData, wDataSize);
}

bool CGameLobby::OnRequestAddGroupSuccess(const void* pData, WORD wDataSize) {
  return PostWhole(kJoinGroup, pData, wDataSize);
}

bool CGameLobby::OnRequestAddGroupFail(const void* pData, WORD wDataSize) {
  return PostWhole(kJoinGroupFail, pData, wDataSize);
}

bool CGameLobby::OnAddGroupRequest(const void* pData, WORD wDataSize) {
  return PostWhole(kAddGroupRequest, pData, wDataSize);
}

bool CGameLobby::OnGroupNotify(const void* pData, WORD wDataSize) { return PostWhole(kGroupNotify, pData, wDataSize); }

bool CGameLobby::OnFriendModifyMessage(const void* pData, WORD wDataSize) {
  LvLog("size = %d", wDataSize);
  if (!Takes(MultipleOf(sizeof(tagFriendMessage)), pData, wDataSize)) return false;
  RunOnUi([this, answer = Copy(pData, wDataSize)] {
    m_Lists.mergeFriendMessages(answer.data(), answer.size() / sizeof(tagFriendMessage));
  });
  return true;
}

bool CGameLobby::OnGetMyFriendsResult(const void* pData, WORD wDataSize) {
  LvLog("size = %d", wDataSize);
  if (!Takes(MultipleOf(sizeof(tagFriendInfo)), pData, wDataSize)) return false;
  RunOnUi([this, answer = Copy(pData, wDataSize)] {
    m_Lists.mergeFriends(answer.data(), answer.size() / sizeof(tagFriendInfo));
  });
  return true;
}

bool CGameLobby::OnGetMyGroupListResult(const void* pData, WORD wDataSize) {
  LvLog("size = %d", wDataSize);
  if (!Takes(MultipleOf(sizeof(tagGroupInfo)), pData, wDataSize)) return false;
  RunOnUi([this, answer = Copy(pData, wDataSize)] {
    m_Lists.mergeGroups(answer.data(), answer.size() / sizeof(tagGroupInfo));
    Post(kLobbyChatService, LobbyChatService::kGroupList, 0, answer.data(), static_cast<unsigned>(answer.size()));
  });
  return true;
}

// ---- mail ----

bool CGameLobby::OnNotifyMail() {
  Post(kLobbyMission, LobbyMission::kNotifyMail, 0);
  return true;
}

bool CGameLobby::OnGetMailResult(const void* pData, WORD wDataSize) {
  if (!Takes(Exactly(sizeof(Mail_Info)), pData, wDataSize)) return false;
  zg::WireReader in(pData, wDataSize);
  if (!m_MailIds.admit(in.u32())) return false;
  RunOnUi([this, answer = Copy(pData, wDataSize)] { m_Lists.appendMail(answer.data()); });
  return true;
}

bool CGameLobby::OnGetMailAwardResult(const void* pData, WORD wDataSize) {
  if (!Takes(Exactly(44), pData, wDataSize)) return false;
  QueryInsureInfo();
  zg::WireReader in(pData, wDataSize);
  const DWORD mailId = in.u32();
  m_MailIds.remove(mailId);
  RunOnUi([this, mailId, answer = Copy(pData, wDataSize)] {
    m_Lists.removeMail(mailId);
    Post(kLobbyMission, LobbyMission::kMailAward, 0, answer.data(), static_cast<unsigned>(answer.size()));
  });
  return true;
}

bool CGameLobby::OnDeleteMailSuccess(const void* pData, WORD wDataSize) {
  // The mail id at 0.
  if (!Takes(AtLeast(4), pData, wDataSize)) return false;
  zg::WireReader in(pData, wDataSize);
  const DWORD mailId = in.u32();
  m_MailIds.remove(mailId);
  RunOnUi([this, mailId, answer = Copy(pData, wDataSize)] {
    m_Lists.removeMail(mailId);
    Post(kLobbyMission, LobbyMission::kMailDeleted, 0, answer.data(), static_cast<unsigned>(answer.size()));
  });
  return true;
}

bool CGameLobby::OnDeleteAllMailSuccess(const void* pData, WORD wDataSize) {
  return PostWhole(kDeleteAllMail, pData, wDataSize);
}

// ---- lottery ----

bool CGameLobby::OnUpdateTicket(const void* pData, WORD wDataSize) {
  if (!Takes(Exactly(sizeof(tagTicketDraw)), pData, wDataSize)) return false;
  RunOnUi([this, answer = Copy(pData, wDataSize)] {
    m_Lists.appendDraws(answer.data(), answer.size() / sizeof(tagTicketDraw));
    Post(kLobbyMission, LobbyMission::kTicketDraw, 0, answer.data(), static_cast<unsigned>(answer.size()));
  });
  return true;
}

bool CGameLobby::OnQueryTicketInfoResult(const void* pData, WORD wDataSize) {
  return PostWhole(kTicketInfo, pData, wDataSize);
}

bool CGameLobby::OnBetTicketResult(const void* pData, WORD wDataSize) { return PostWhole(kBetTicket, pData, wDataSize); }

bool CGameLobby::OnTicketHistoryResult(const void* pData, WORD wDataSize) {
  if (!Takes(Exactly(sizeof(CMD_GP_TicketHistory)), pData, wDataSize)) return false;
  zg::WireReader in(pData, wDataSize);
  const DWORD count = in.u32();
  const size_t entries = count < kHistoryEntries ? count : kHistoryEntries;
  std::vector<BYTE> taken = Copy(in.view(entries * sizeof(tagTicketHistoryItem)), entries * sizeof(tagTicketHistoryItem));
  RunOnUi([this, count, entries, taken = std::move(taken)] {
    const size_t before = m_Lists.appendHistory(taken.data(), entries);
    char payload[4];
    PutLE(payload, count, 4);
    Post(kLobbyMission, LobbyMission::kTicketHistory, static_cast<long long>(before), payload, sizeof(payload));
  });
  return true;
}

bool CGameLobby::OnClearTicketHistory() {
  RunOnUi([this] { m_Lists.clearHistory(); });
  return true;
}

bool CGameLobby::OnTicketBetRecord(const void* pData, WORD wDataSize) {
  return PostWhole(kTicketBetRecord, pData, wDataSize);
}

bool CGameLobby::OnTicketCurBetRecord(const void* pData, WORD wDataSize) {
  return PostWhole(kTicketCurBetRecord, pData, wDataSize);
}

// ---- slot games ----

bool CGameLobby::OnOperateScoreResult(const void* pData, WORD wDataSize) {
  // The new score at 0.
  if (!Takes(AtLeast(8), pData, wDataSize)) return false;
  zg::WireReader in(pData, wDataSize);
  Post(notice::kSlotGame, notice::SlotGame::kOperateScore, in.i64());
  return true;
}

bool CGameLobby::OnEnterTigerGameResult(const void* pData, WORD wDataSize) {
  return PostWhole(kEnterTiger, pData, wDataSize);
}

bool CGameLobby::OnExitTigerGameResult(const void* pData, WORD wDataSize) {
  return PostWhole(kExitTiger, pData, wDataSize);
}
