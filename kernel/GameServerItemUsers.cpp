// The user and seat side of the room connection: user messages into the user manager,
// every user change into the table frame, the kernel and the room sink, the player's
// seat requests behind the table rule, and what the kernel is told when the game starts.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/GameServerItem.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/KernelText.h"
#include "kernel/ParameterGlobal.h"
#include "net/TextConvert.h"
#include "net/WireReader.h"

namespace {

// Recursive, since PerformSitDownAction calls EfficacyTableRule with the lock held, and both take
// it.
typedef std::lock_guard<std::recursive_mutex> Guard;

// Longest rule message, terminator included.
constexpr size_t RULE_MESSAGE_SIZE = 128;

const char kPlayingText[] = "您正在游戏中，暂时不能离开，请先结束当前游戏！";
const char kNoSitRightText[] = "抱歉，您暂时没有加入游戏的权限！";
const char kNoLookonRightText[] = "抱歉，您暂时没有旁观游戏的权限！";
const char kNoChairRightText[] = "抱歉，您暂时没有加入游戏的权限";
const char kTableStartedText[] = "此游戏桌已经开始游戏了，暂时不能加入！";
const char kWinRateText[] = "您的胜率太低，与 %s 设置的设置不符，不能加入游戏！";
const char kFleeRateText[] = "您的逃跑率太高，与 %s 设置的设置不符，不能加入游戏！";
const char kScoreHighText[] = " %s 的积分太高了，与您的设置不符！";
const char kScoreLowText[] = " %s 的积分太低了，与您的设置不符！";
const char kGuestPrefix[] = "游客";

DWORD LogonUserID() { return CGlobalUserInfo::m_pGlobalUserInfo ? CGlobalUserInfo::m_pGlobalUserInfo->GetUserID() : 0; }

// A fixed text (UTF-8 in this file) as GBK, as the rule's message carries it.
void GbkText(const char* utf8, char* out, size_t size) {
  TCHAR wide[RULE_MESSAGE_SIZE];
  Utf8_2TChar(utf8, wide, RULE_MESSAGE_SIZE);
  TChar2Char(wide, out, static_cast<int>(size));
}

// A rule text with the user's nickname (GBK, 64 bytes) for %s, cut to its 128 bytes.
void FormatRuleMessage(char* out, const char* format, IClientUserItem* item) {
  char nick[64];
  TChar2Char(item->GetNickName(), nick, sizeof(nick));
  // The format is converted before the nickname goes in, so that both are GBK when they are
  // joined; a mix of UTF-8 and GBK bytes could not be converted back for display.
  char gbkFormat[RULE_MESSAGE_SIZE];
  GbkText(format, gbkFormat, sizeof(gbkFormat));
  // The format is ours and has one %s; the nickname goes in as an argument only.
  std::snprintf(out, RULE_MESSAGE_SIZE, gbkFormat, nick);
}

}  // namespace

// ---- Messages ----

bool GameServerItem::OnSocketSubUserEnter(zg::WireReader& in) {
  const DWORD logonUser = LogonUserID();
  tagUserInfo info;
  if (!ReadUserEnter(in.data(), static_cast<WORD>(in.size()), logonUser, info)) return false;
  const bool own = info.dwUserID == logonUser;
  if (!own) {
    // Other guests show only the prefix. The record is packed: work on a copy of the name.
    TCHAR prefix[8];
    Utf8_2TChar(kGuestPrefix, prefix, 8);
    size_t length = 0;
    while (prefix[length] != 0) ++length;
    TCHAR nick[32];
    std::memcpy(nick, info.szNickName, sizeof(nick));
    // The test on length matters: a comparison of zero characters counts as equal, so an empty
    // prefix would blank the nickname of every other user who enters. With the two-character
    // prefix, 游客123 is cut to 游客 and the rest filled with zeros.
    if (length > 0 && std::char_traits<TCHAR>::compare(nick, prefix, length) == 0) {
      std::fill(nick + length, nick + 32, TCHAR{0});
      std::memcpy(info.szNickName, nick, sizeof(nick));
    }
  }
  IClientUserItem* item = m_pIPlazaUserManager->SearchUserByUserID(info.dwUserID);
  // A user who is already known keeps the item as it is; the new record is not merged into it.
  if (!item) {
    // The own balances are stored before the activation, so code that reacts to the new item
    // already finds them in the global user data.
    if (own) ModifyLogonUserBlocks(info, in.data(), static_cast<WORD>(in.size()));
    item = m_pIPlazaUserManager->ActiveUserItem(info);
  }
  UpdateOnlineCount();
  if (!own && item) OnUserFaceUpdate(item);
  return true;
}

void GameServerItem::ModifyLogonUserBlocks(const tagUserInfo& info, const void* pData, WORD wDataSize) {
  if (!CGlobalUserInfo::m_pGlobalUserInfo) return;
  // The two bank amounts are optional in the body. Without these flags, an absent block would
  // overwrite a kept balance with a value the server did not send.
  bool insure = false;
  bool check = false;
  UserEnterHasBlocks(pData, wDataSize, insure, check);
  CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([&](tagGlobalUserInfo& u) {
    // The cast keeps the low byte: 0x0105 becomes 5.
    u.Head.cbHeadFlag = static_cast<BYTE>(info.wHeadWord);
    if (insure) u.UserData.lUserInsure = info.lInsure;
    if (check) u.UserData.lSecondInsure = info.lCheck;
  });
}

bool GameServerItem::OnSocketSubUserScore(zg::WireReader& in) {
  IClientUserItem* item = m_pIPlazaUserManager->SearchUserByUserID(in.u32());
  if (!item) return true;
  // Starts from the user's present score, so that fields the body leaves out keep their values.
  // This is why the item is looked up first; a score for an unknown user is ignored.
  tagMobileUserScore score = UserScoreOf(*item->GetUserInfo());
  DWORD user = 0;
  if (!ReadUserScore(in.data(), static_cast<WORD>(in.size()), user, score)) return false;
  m_pIPlazaUserManager->UpdateUserItemScore(item, &score);
  return true;
}

bool GameServerItem::OnSocketSubUserStatus(zg::WireReader& in) {
  IClientUserItem* item = m_pIPlazaUserManager->SearchUserByUserID(in.u32());
  if (!item) return true;
  tagUserStatus status{};
  status.wTableID = in.u16();
  status.wChairID = in.u16();
  status.cbUserStatus = in.u8();
  // US_NULL removes the user instead of updating the item; table and chair in the message are then
  // not used. The online count is taken after the deletion, so that it no longer includes this
  // user.
  if (status.cbUserStatus == US_NULL) {
    m_pIPlazaUserManager->DeleteUserItem(item);
    UpdateOnlineCount();
    return true;
  }
  m_pIPlazaUserManager->UpdateUserItemStatus(item, &status);
  return true;
}

bool GameServerItem::OnSocketSubRequestFailure(zg::WireReader& in) {
  // Must run before the two resets below, because it finds the chair to empty through
  // m_wReqTableID and m_wReqChairID.
  ClearRequestedChair();
  m_wReqTableID = INVALID_TABLE;
  m_wReqChairID = INVALID_CHAIR;
  const std::u16string text = in.textAt(4);
  if (m_pIGameServerItemSink) m_pIGameServerItemSink->OnSystemMessage(SMT_PLAYER_TEXT, text.c_str());
  return true;
}

bool GameServerItem::OnSocketSubUserInvite(zg::WireReader& in) {
  const WORD table = in.u16();
  IClientUserItem* item = m_pIPlazaUserManager->SearchUserByUserID(in.u32());
  // Invitations are dropped quietly if the table is already playing, or if the inviting user is
  // unknown or sits at no table.
  if (m_pITableFrame && m_pITableFrame->GetPlayFlag(table)) return true;
  if (!item || item->GetTableID() == INVALID_TABLE) return true;
  if (m_pIGameServerItemSink) m_pIGameServerItemSink->OnUserInvite(item, table);
  return true;
}

bool GameServerItem::OnSocketSubWaitDistribute(zg::WireReader& in) {
  if (m_pITableFrame) m_pITableFrame->SetTableStatus(true);
  // An engine that is bound but not yet serving shows the wait too; without an engine the
  // kernel takes the notice and does nothing.
  return m_pIClientKernel->OnEventTCPSocketRead(MDM_GF_FRAME, SUB_GF_WAIT_DISTRIBUTE, const_cast<uint8_t*>(in.data()),
                                                static_cast<WORD>(in.size()));
}

void GameServerItem::UpdateOnlineCount() {
  if (GameListData::m_pGameListData && m_pGameServer)
    GameListData::m_pGameListData->SetServerOnLineCount(m_pGameServer->wServerID,
                                                        m_pIPlazaUserManager->GetActiveUserCount());
}

// ---- User manager events ----

void GameServerItem::OnUserItemAcitve(IClientUserItem* pIClientUserItem) {
  Guard guard(m_ServiceLock);
  // The own user is the logged-on one, whatever the server announced first.
  if (!m_pIMySelfUserItem && pIClientUserItem->GetUserID() == LogonUserID()) m_pIMySelfUserItem = pIClientUserItem;
  const WORD table = pIClientUserItem->GetTableID();
  const WORD chair = pIClientUserItem->GetChairID();
  if (m_pITableFrame && table != INVALID_TABLE && chair != INVALID_CHAIR &&
      IsSeatedStatus(pIClientUserItem->GetUserStatus()))
    m_pITableFrame->SetClientUserItem(table, chair, pIClientUserItem);
  if (m_pIGameServerItemSink) m_pIGameServerItemSink->OnUserItemAcitve(pIClientUserItem);
  // The own user is not announced here; SendTableUsers hands that item to the kernel. Others are
  // announced only when they share the own table and the kernel is serving.
  if (pIClientUserItem != m_pIMySelfUserItem && m_pIMySelfUserItem && table != INVALID_TABLE &&
      table == m_pIMySelfUserItem->GetTableID() && m_pIClientKernel->IsServiceStatus())
    m_pIClientKernel->OnGameUserEnter(pIClientUserItem);
}

void GameServerItem::OnUserItemDelete(IClientUserItem* pIClientUserItem) {
  Guard guard(m_ServiceLock);
  const WORD table = pIClientUserItem->GetTableID();
  const WORD chair = pIClientUserItem->GetChairID();
  if (table != INVALID_TABLE && chair != INVALID_CHAIR) {
    // The chair is emptied only if it still holds this user, so that someone else who has been put
    // there stays.
    if (m_pITableFrame && m_pITableFrame->GetClientUserItem(table, chair) == pIClientUserItem)
      m_pITableFrame->SetClientUserItem(table, chair, nullptr);
    const bool own = pIClientUserItem == m_pIMySelfUserItem;
    const bool atOwnTable = m_pIMySelfUserItem && m_pIMySelfUserItem->GetTableID() == table;
    if ((own || atOwnTable) && m_pIClientKernel->IsServiceStatus()) {
      // The item still carries its old table and chair at this point, so the departure is told
      // through a separate status.
      tagUserStatus gone{INVALID_TABLE, INVALID_CHAIR, US_NULL};
      m_pIClientKernel->OnGameUserStatus(pIClientUserItem, gone);
    }
  }
  // Comes after the comparisons above, which need the pointer, and before the sink call, during
  // which the room has no own user any more.
  if (pIClientUserItem == m_pIMySelfUserItem) m_pIMySelfUserItem = nullptr;
  if (m_pIGameServerItemSink) m_pIGameServerItemSink->OnUserItemDelete(pIClientUserItem);
}

void GameServerItem::OnUserFaceUpdate(IClientUserItem* pIClientUserItem) {
  Guard guard(m_ServiceLock);
  if (m_pITableFrame && IsSeatedStatus(pIClientUserItem->GetUserStatus()))
    m_pITableFrame->UpdateTableView(pIClientUserItem->GetTableID());
}

void GameServerItem::OnUserItemUpdate(IClientUserItem* pIClientUserItem, const tagMobileUserScore& LastScore) {
  Guard guard(m_ServiceLock);
  // In a room of this type the own user's score is copied into the global user data; elsewhere
  // that figure is left alone.
  if (pIClientUserItem == m_pIMySelfUserItem && m_wServerType == SERVER_TYPE_SCORE_COPY &&
      CGlobalUserInfo::m_pGlobalUserInfo) {
    const SCORE score = pIClientUserItem->GetUserScore();
    CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([&](tagGlobalUserInfo& u) { u.UserData.lUserScore = score; });
  }
  // The test for INVALID_TABLE is needed: two users without a table have equal table numbers and
  // would otherwise count as sitting together.
  if (m_pIMySelfUserItem && m_pIMySelfUserItem->GetTableID() != INVALID_TABLE &&
      pIClientUserItem->GetTableID() == m_pIMySelfUserItem->GetTableID() && m_pIClientKernel->IsServiceStatus()) {
    m_pIClientKernel->OnGameUserScore(pIClientUserItem, UserScoreOf(*pIClientUserItem->GetUserInfo()));
  }
  if (m_pIGameServerItemSink) m_pIGameServerItemSink->OnUserItemUpdate(pIClientUserItem, LastScore);
}

void GameServerItem::OnUserItemUpdate(IClientUserItem* pIClientUserItem, const tagUserAttrib& UserAttrib) {
  Guard guard(m_ServiceLock);
  if (m_pIGameServerItemSink) m_pIGameServerItemSink->OnUserItemUpdate(pIClientUserItem, UserAttrib);
}

void GameServerItem::OnUserItemUpdate(IClientUserItem* pIClientUserItem, const tagUserStatus& LastStatus) {
  Guard guard(m_ServiceLock);
  // The item already holds the new seat and status, LastStatus the ones before; the rest of the
  // method compares the two.
  const WORD newTable = pIClientUserItem->GetTableID();
  const WORD newChair = pIClientUserItem->GetChairID();
  const BYTE newStatus = pIClientUserItem->GetUserStatus();
  const WORD oldTable = LastStatus.wTableID;
  const WORD oldChair = LastStatus.wChairID;
  const bool seatChanged = newTable != oldTable || newChair != oldChair;

  if (m_pITableFrame) {
    // The old chair is emptied before the new one is filled, and only while it still holds this
    // user. Going from table 3, chair 1 to chair 2 clears the first, then sets the second.
    if (oldTable != INVALID_TABLE && seatChanged &&
        m_pITableFrame->GetClientUserItem(oldTable, oldChair) == pIClientUserItem)
      m_pITableFrame->SetClientUserItem(oldTable, oldChair, nullptr);
    // A looker-on is not put on the chair, so whoever the frame holds there stays.
    if (newTable != INVALID_TABLE && newStatus != US_LOOKON && seatChanged)
      m_pITableFrame->SetClientUserItem(newTable, newChair, pIClientUserItem);
  }

  const bool own = pIClientUserItem == m_pIMySelfUserItem;
  // For the own user this is already the new table, since the item has been updated. That is why
  // the cases below test own separately.
  const WORD ownTable = m_pIMySelfUserItem ? m_pIMySelfUserItem->GetTableID() : INVALID_TABLE;
  const bool serving = m_pIClientKernel->IsServiceStatus();
  tagUserStatus now{newTable, newChair, newStatus};

  // Four cases follow, told apart by the old and new seat: no table before or after, entering a
  // table, keeping the seat with another status, and leaving or changing it. The first three
  // return early.
  if (newTable == INVALID_TABLE && oldTable == INVALID_TABLE) {
    if (m_pIGameServerItemSink) m_pIGameServerItemSink->OnUserItemUpdate(pIClientUserItem, LastStatus);
    return;
  }
  if (newTable != INVALID_TABLE && oldTable == INVALID_TABLE) {
    // Enter.
    if (!own && newTable == ownTable && serving) {
      if (m_pIGameServerItemSink) m_pIGameServerItemSink->OnUserFaceUpdate(pIClientUserItem);
      m_pIClientKernel->OnGameUserEnter(pIClientUserItem);
    }
    if (own) {
      // Being seated settles the open request. It is cleared so that a later request for the same
      // table is not refused as a repeat.
      m_wReqTableID = INVALID_TABLE;
      m_wReqChairID = INVALID_CHAIR;
      if (!StartGameClient()) {
        m_pITCPSocket->CloseSocket(true);
        m_cbServiceStatus = ServiceStatus_NetworkDown;
      }
    }
    return;
  }
  if (!seatChanged) {
    // Stay.
    if (m_pITableFrame && ChairCount() < MAX_CHAIR) m_pITableFrame->UpdateTableView(newTable);
    // One or the other is told: the kernel for a user at the own table while the game is served,
    // otherwise the sink.
    if (newTable == ownTable && ownTable != INVALID_TABLE && serving)
      m_pIClientKernel->OnGameUserStatus(pIClientUserItem, now);
    else if (m_pIGameServerItemSink)
      m_pIGameServerItemSink->OnUserItemUpdate(pIClientUserItem, LastStatus);
    return;
  }
  // Move.
  if ((own || (oldTable != INVALID_TABLE && oldTable == ownTable)) && serving)
    m_pIClientKernel->OnGameUserStatus(pIClientUserItem, now);
}

WORD GameServerItem::ChairCount() { return m_pITableFrame ? m_pITableFrame->GetChairCount() : 0; }

// ---- Seat requests ----

void GameServerItem::ShowMessage(const TCHAR* pszText) {
  if (m_pIGameServerItemSink) m_pIGameServerItemSink->OnSystemMessage(SMT_PLAYER_TEXT, pszText);
}

void GameServerItem::ShowMessage(const char* pszText) {
  TCHAR text[RULE_MESSAGE_SIZE];
  Utf8_2TChar(pszText, text, RULE_MESSAGE_SIZE);
  ShowMessage(text);
}

// Has a name of its own because UTF-8 and GBK texts are both const char*, and an overload could
// not tell them apart. EfficacyTableRule writes GBK, while the fixed texts shown directly are
// UTF-8.
void GameServerItem::ShowGbkMessage(const char* pszGbkText) {
  TCHAR text[RULE_MESSAGE_SIZE];
  Char2TChar(pszGbkText, text, RULE_MESSAGE_SIZE);
  ShowMessage(text);
}

bool GameServerItem::CheckNotPlaying() {
  // Status values are ordered: US_PLAYING and those above it count as being in a game. The text is
  // shown here, so callers just return false.
  if (m_pIMySelfUserItem && m_pIMySelfUserItem->GetUserStatus() >= US_PLAYING) {
    ShowMessage(kPlayingText);
    return false;
  }
  return true;
}

void GameServerItem::ClearRequestedChair() {
  if (!m_pITableFrame || m_wReqTableID == INVALID_TABLE || m_wReqChairID == INVALID_CHAIR ||
      m_wReqChairID == UNTRACKED_CHAIR)
    return;
  // Compares first, so that another user who now holds that chair is not removed. The request
  // fields are left alone; the callers reset or replace them afterwards.
  if (m_pIMySelfUserItem && m_pITableFrame->GetClientUserItem(m_wReqTableID, m_wReqChairID) == m_pIMySelfUserItem)
    m_pITableFrame->SetClientUserItem(m_wReqTableID, m_wReqChairID, nullptr);
}

bool GameServerItem::PerformSitDownAction(WORD wTableID, WORD wChairID, const char* pszPassword) {
  Guard guard(m_ServiceLock);
  if (!IsServing()) return false;
  if (m_wReqTableID != INVALID_TABLE && m_wReqTableID == wTableID) return false;
  if (m_wReqChairID != INVALID_CHAIR && m_wReqChairID == wChairID) return false;
  if (!CheckNotPlaying()) return false;
  if (m_dwUserRight & UR_CANNOT_PLAY) {
    ShowMessage(kNoSitRightText);
    return false;
  }
  // False for a request that names no definite table and chair. It is still sent, but without the
  // rule check and without showing the user in the frame.
  const bool tracked = wTableID != INVALID_TABLE && wChairID != INVALID_CHAIR && wChairID != UNTRACKED_CHAIR;
  if (tracked) {
    // Starts empty because EfficacyTableRule can fail before it touches the buffer, for instance
    // with a table number out of range.
    char message[RULE_MESSAGE_SIZE] = {};
    if (!EfficacyTableRule(wTableID, wChairID, false, message)) {
      ShowGbkMessage(message);
      return false;
    }
  }
  // The chair of the earlier request has to be freed while the request fields still name it,
  // before they are overwritten.
  ClearRequestedChair();
  // The user is shown on the chair before the server has answered; OnSocketSubRequestFailure takes
  // the item off again if the request is refused.
  if (tracked && m_pITableFrame) {
    m_pITableFrame->VisibleTable(wTableID);
    m_pITableFrame->SetClientUserItem(wTableID, wChairID, m_pIMySelfUserItem);
  }
  m_wReqTableID = wTableID;
  m_wReqChairID = wChairID;
  CMD_GR_UserSitDown sitDown{};
  sitDown.wTableID = wTableID;
  sitDown.wChairID = wChairID;
  if (!zg::IsTextEmpty(pszPassword)) WriteGbkTextField(sitDown.szPassword, 33, pszPassword);
  m_pITCPSocket->SendData(MDM_GR_USER, SUB_GR_USER_SITDOWN, &sitDown, sizeof(sitDown));
  return true;
}

bool GameServerItem::PerformLookonAction(WORD wTableID, WORD wChairID) {
  Guard guard(m_ServiceLock);
  if (!IsServing()) return false;
  // Refused only if both numbers match the open request, so another chair at the same table may be
  // asked for.
  if (wTableID == m_wReqTableID && wChairID == m_wReqChairID) return false;
  if (!CheckNotPlaying()) return false;
  if (m_dwUserRight & UR_CANNOT_LOOKON) {
    ShowMessage(kNoLookonRightText);
    return false;
  }
  ClearRequestedChair();
  m_wReqTableID = wTableID;
  m_wReqChairID = wChairID;
  if (m_pITableFrame) m_pITableFrame->VisibleTable(wTableID);
  CMD_GR_UserLookon lookon{wTableID, wChairID};
  m_pITCPSocket->SendData(MDM_GR_USER, SUB_GR_USER_LOOKON, &lookon, sizeof(lookon));
  return true;
}

bool GameServerItem::PerformStandUpAction(WORD wTableID, WORD wChairID) {
  Guard guard(m_ServiceLock);
  if (!IsServing()) return false;
  if (wTableID == m_wReqTableID && wChairID == m_wReqChairID) return false;
  if (!CheckNotPlaying()) return false;
  // Standing up drops the open request, so its table can be asked for again.
  m_wReqTableID = INVALID_TABLE;
  m_wReqChairID = INVALID_CHAIR;
  if (m_pITableFrame) m_pITableFrame->VisibleTable(wTableID);
  CMD_GR_UserStandUp standUp{};
  standUp.wTableID = wTableID;
  standUp.wChairID = wChairID;
  m_pITCPSocket->SendData(MDM_GR_USER, SUB_GR_USER_STANDUP, &standUp, sizeof(standUp));
  return false;
}

bool GameServerItem::UserChairReq() {
  Guard guard(m_ServiceLock);
  if (!IsServing()) return false;
  if (!CheckNotPlaying()) return false;
  // Bit 0 set means "may not sit": only a user who may sit asks for a chair.
  if (m_dwUserRight & UR_CANNOT_PLAY) {
    ShowMessage(kNoChairRightText);
    return false;
  }
  m_pITCPSocket->SendData(MDM_GR_USER, SUB_GR_USER_CHAIR_REQ);
  return true;
}

bool GameServerItem::UserInfoReq(WORD wValue, DWORD dwValue) {
  CMD_GR_UserInfoReq request{};
  request.dwValue = dwValue;
  request.wValue = wValue;
  SendData(MDM_GR_USER, SUB_GR_USER_INFO_REQ, &request, sizeof(request));
  return true;
}

bool GameServerItem::ChairUserInfoReq(WORD wTableID, WORD wChairID) {
  CMD_GR_ChairUserInfoReq request{wTableID, wChairID};
  SendData(MDM_GR_USER, SUB_GR_USER_CHAIR_INFO_REQ, &request, sizeof(request));
  return true;
}

bool GameServerItem::EfficacyTableRule(WORD wTableID, WORD wChairID, bool bSkipUserCheck, char* pszMessage) {
  Guard guard(m_ServiceLock);
  if (!IsServing() || !m_pITableFrame) return false;
  // Checked before the frame is asked about the table: with 40 tables, the numbers 0 to 39 pass.
  if (wTableID >= m_pITableFrame->GetTableCount() || wChairID >= m_pITableFrame->GetChairCount()) return false;
  char scratch[RULE_MESSAGE_SIZE];
  // A caller's buffer must hold 128 bytes. Null is allowed; the text then goes into scratch and is
  // lost.
  char* message = pszMessage ? pszMessage : scratch;
  message[0] = 0;
  const bool playing = m_pITableFrame->GetPlayFlag(wTableID);
  if (playing && !(m_dwServerRule & SR_ALLOW_JOIN_PLAYING)) {
    // With bSkipUserCheck even a playing table passes, and the message stays empty.
    if (bSkipUserCheck) return true;
    GbkText(kTableStartedText, message, RULE_MESSAGE_SIZE);
    return false;
  }
  if (bSkipUserCheck) return true;
  const CParameterGame rule = *CParameterGlobal::GetInstance()->GetParameterGame();
  const WORD chairs = m_pITableFrame->GetChairCount();
  for (WORD chair = 0; chair < chairs; ++chair) {
    IClientUserItem* item = m_pITableFrame->GetClientUserItem(wTableID, chair);
    // Empty chairs do not count, nor does the own user, who may already be shown at this table.
    // The first user who breaks a rule decides the text.
    if (!item || item == m_pIMySelfUserItem) continue;
    // Rates are compared in thousandths, and the cast drops the fraction: a win rate of 0.2995
    // becomes 299, which is under a limit of 300.
    if (rule.wWinRateSwitch && static_cast<long>(item->GetUserWinRate() * 1000) < rule.wRateLimit) {
      FormatRuleMessage(message, kWinRateText, item);
      return false;
    }
    if (rule.cbFleeRateSwitch && item->GetUserFleeRate() * 1000 > rule.wRateLimit) {
      FormatRuleMessage(message, kFleeRateText, item);
      return false;
    }
    // The bounds are inclusive: with a range of 100 to 500, scores of 100 and 500 pass, while 99
    // and 501 do not.
    if (rule.cbScoreSwitch && item->GetUserScore() > rule.lMaxScore) {
      FormatRuleMessage(message, kScoreHighText, item);
      return false;
    }
    if (rule.cbScoreSwitch && item->GetUserScore() < rule.lMinScore) {
      FormatRuleMessage(message, kScoreLowText, item);
      return false;
    }
  }
  return true;
}

// ---- Informing the kernel ----

void GameServerItem::SendServerInfo() {
  tagUserAttribute user{};
  if (m_pIMySelfUserItem) {
    user.dwUserID = m_pIMySelfUserItem->GetUserID();
    user.wTableID = m_pIMySelfUserItem->GetTableID();
    user.wChairID = m_pIMySelfUserItem->GetChairID();
  }
  user.dwUserRight = m_dwUserRight;
  user.dwMasterRight = m_dwMasterRight;
  tagMBServerAttribute server{};
  server.wChairCount = ChairCount();
  if (m_pGameServer) {
    server.wKindID = m_pGameServer->wKindID;
    server.wServerID = m_pGameServer->wServerID;
    std::memcpy(server.szServerName, m_pGameServer->szServerName, sizeof(server.szServerName));
    // The field is copied whole, whatever it holds, so the last character is set to 0 to make sure
    // that the name ends.
    server.szServerName[31] = 0;
  }
  server.wServerType = m_wServerType;
  server.dwServerRule = m_dwServerRule;
  m_pIClientKernel->OnConfigServerInfo(user, server);
}

void GameServerItem::SendTableUsers() {
  if (!m_pIMySelfUserItem) return;
  const WORD table = m_pIMySelfUserItem->GetTableID();
  if (table == INVALID_TABLE || m_pIMySelfUserItem->GetChairID() == INVALID_CHAIR) return;
  // The own user goes first, then the others at the table, then the lookers-on in a pass of their
  // own, so the kernel knows the players before those who watch.
  m_pIClientKernel->OnGameUserEnter(m_pIMySelfUserItem);
  for (WORD i = 0;; ++i) {
    IClientUserItem* item = m_pIPlazaUserManager->EnumUserItem(i);
    if (!item) break;
    if (item == m_pIMySelfUserItem || item->GetTableID() != table || item->GetUserStatus() == US_LOOKON) continue;
    if (m_pIGameServerItemSink) m_pIGameServerItemSink->OnUserFaceUpdate(item);
    m_pIClientKernel->OnGameUserEnter(item);
  }
  // The same walk with the status test reversed; for lookers-on the sink gets no face update.
  for (WORD i = 0;; ++i) {
    IClientUserItem* item = m_pIPlazaUserManager->EnumUserItem(i);
    if (!item) break;
    if (item == m_pIMySelfUserItem || item->GetTableID() != table || item->GetUserStatus() != US_LOOKON) continue;
    m_pIClientKernel->OnGameUserEnter(item);
  }
}
