/*
 * Sits between a room connection and the engine of a game: room messages become calls on the
 * engine's sink, and engine requests become room sends. OnEventTCPSocketRead offers a message to
 * OnEventSocket first, and frame messages it declines go on to the row table in OnFrameMessage.
 * The room reports users separately through the OnGameUser calls, which keep the chair table, the
 * looking-on list and the own user's item in step before the engine hears of a change. Public
 * calls that touch this state hold one recursive lock, and ordinary sends pass only between
 * StartFinish and CloseClientKernel.
 */
#include "kernel/ClientKernel.h"

#include <cstring>
#include <string>

#include "kernel/GamePlaza.h"
#include "kernel/GameServerItem.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/KernelText.h"
#include "net/AnswerTable.h"
#include "net/TextConvert.h"
#include "net/WireReader.h"

namespace {

// Recursive because kernel methods call one another with the lock held: SendUserReady locks and
// then calls SendData, which locks again. The engine may also call back into the kernel from
// inside a sink call on the same thread.
typedef std::lock_guard<std::recursive_mutex> Guard;

// The logged-on user's agency, which a trumpet must match.
DWORD OwnAgencyID() {
  // With no global user object the agency counts as 0.
  return CGlobalUserInfo::m_pGlobalUserInfo ? CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserData().dwAgencyID : 0;
}

}  // namespace

// A new kernel serves nobody: no room, no engine, service off and no valid own chair. It starts on
// its own mutex, so calls can lock even if SetServiceLock is never used.
ClientKernel::ClientKernel()
    : m_pIClientKernelSink(nullptr),
      m_pIGameServerItem(nullptr),
      m_UserAttribute{},
      m_ServerAttribute{},
      m_pMeUserItem(nullptr),
      m_cbGameStatus(0),
      m_wChairID(INVALID_CHAIR),
      m_dwUserID(0),
      m_cbServiceStatus(0),
      m_cbAllowLookon(0),
      m_cbLookonMode(0),
      m_pUserItemTable{},
      m_pLock(&m_OwnLock) {}

// The user items are only forgotten here, not deleted, since the kernel holds plain pointers to
// them. The timers go first, while the plaza's timer engine may still hold ids in the game range.
ClientKernel::~ClientKernel() {
  KillAllTimer();
  ClearTableUsers();
  m_UserItemLookon.RemoveAll();
}

void* ClientKernel::QueryInterface(const GUID& iid, DWORD version) {
  return QueryComponentInterface<IClientKernel>(this, IID_IClientKernel, iid, version);
}

// Sharing the room's mutex makes kernel calls and room work exclude each other. A call already
// inside keeps the mutex it took; later calls lock the new one.
void ClientKernel::SetServiceLock(std::recursive_mutex* pLock) { m_pLock = pLock ? pLock : &m_OwnLock; }

// Both pointers are required, and a null one leaves the kernel unchanged. Service does not begin
// here: sends stay refused until StartFinish.
bool ClientKernel::InitClientKernel(IGameServerItem* pIGameServerItem, IClientKernelSink* pIClientKernelSink) {
  if (!pIGameServerItem || !pIClientKernelSink) return false;
  Guard guard(Lock());
  ClearTableUsers();
  m_pIGameServerItem = pIGameServerItem;
  m_pIClientKernelSink = pIClientKernelSink;
  // Called last, with room and sink already stored, so the engine can use the kernel from inside
  // this call.
  pIClientKernelSink->OnInitClientKernel(this);
  return true;
}

bool ClientKernel::IsServiceStatus() {
  Guard guard(Lock());
  return m_cbServiceStatus == 1;
}

BYTE ClientKernel::GetGameStatus() {
  Guard guard(Lock());
  return m_cbGameStatus;
}

WORD ClientKernel::GetServerType() {
  Guard guard(Lock());
  return m_ServerAttribute.wServerType;
}

DWORD ClientKernel::GetServerRule() {
  Guard guard(Lock());
  return m_ServerAttribute.dwServerRule;
}

void ClientKernel::SetGameStatus(BYTE cbGameStatus) {
  Guard guard(Lock());
  m_cbGameStatus = cbGameStatus;
}

// Ends a visit in a fixed order: timers, service, engine, users, then the room. It works without
// an engine too, and the room pointer is kept, so only the sink has to be absent for the kernel to
// be idle.
bool ClientKernel::CloseClientKernel(bool bNotify) {
  Guard guard(Lock());
  // The engine's timers end with its visit; a late one would reach the next engine.
  KillAllTimer();
  // Service goes off before the engine is told, so anything it tries to send through SendData
  // while closing gets KERNEL_SEND_REFUSED.
  m_cbServiceStatus = 0;
  if (IClientKernelSink* engine = m_pIClientKernelSink) {
    // The member is cleared before the call and the engine is reached through the local copy. If
    // closing leads back into the kernel, no further event reaches an engine that is being torn
    // down, and a nested close does not notify it twice.
    m_pIClientKernelSink = nullptr;
    engine->OnCloseClientKernel();
  }
  m_UserItemLookon.RemoveAll();
  ClearTableUsers();
  m_cbLookonMode = 0;
  m_cbGameStatus = 1;
  // The room hears last, when the kernel holds no users or engine any more. A caller that passes
  // false for bNotify gets the same cleanup without this call.
  if (bNotify && m_pIGameServerItem) m_pIGameServerItem->OnClientKernelClose();
  return true;
}

bool ClientKernel::IsLookonMode() {
  Guard guard(Lock());
  // Without an own user item the answer is yes: a user not known to be seated is treated as
  // looking on.
  return !m_pMeUserItem || m_pMeUserItem->GetUserStatus() == US_LOOKON;
}

// A nonzero member order of the own user grants this whatever the flag says; otherwise the flag
// decides. IsAllowUserLookon reports the flag alone.
bool ClientKernel::IsAllowLookon() {
  Guard guard(Lock());
  if (m_pIGameServerItem) {
    IClientUserItem* own = m_pIGameServerItem->GetMyselftUserItem();
    if (own && own->GetMemberOrder() != 0) return true;
  }
  return m_cbAllowLookon != 0;
}

bool ClientKernel::IsAllowUserLookon() {
  Guard guard(Lock());
  return m_cbAllowLookon != 0;
}

bool ClientKernel::AllowUserLookon(DWORD dwUserID, bool bAllowLookon) {
  Guard guard(Lock());
  // Only user id 0 changes the kernel's flag. This is a local setting and sends nothing;
  // SendUserLookon is the call that tells the room.
  if (dwUserID == 0) m_cbAllowLookon = bAllowLookon ? 1 : 0;
  return true;
}

WORD ClientKernel::SendData(WORD wMainCmdID, WORD wSubCmdID) { return SendData(wMainCmdID, wSubCmdID, nullptr, 0); }

// Returns 0 once the message is handed to the room, or KERNEL_SEND_REFUSED when the kernel is not
// serving or has no room. A 0 says nothing about delivery.
WORD ClientKernel::SendData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) {
  Guard guard(Lock());
  if (m_cbServiceStatus != 1 || !m_pIGameServerItem) return KERNEL_SEND_REFUSED;
  // A null pointer or a zero size alone is enough to send the command without a body.
  if (pData && wDataSize)
    m_pIGameServerItem->SendData(wMainCmdID, wSubCmdID, pData, wDataSize);
  else
    m_pIGameServerItem->SendData(wMainCmdID, wSubCmdID);
  return 0;
}

bool ClientKernel::SendUserReady(void* pData, WORD wDataSize) {
  Guard guard(Lock());
  // Ready makes sense only up to the seated state: any status above US_SIT is refused, as is a
  // missing own item.
  if (!m_pMeUserItem || m_pMeUserItem->GetUserStatus() > US_SIT) return false;
  SendData(MDM_GF_FRAME, SUB_GF_USER_READY, pData, wDataSize);
  return true;
}

bool ClientKernel::SendUserLookon(DWORD dwUserID, bool bAllowLookon) {
  Guard guard(Lock());
  // A user who is looking on has no say over who may watch, so nothing is sent and the call still
  // counts as done.
  if (m_cbLookonMode) return true;
  CMD_GF_LookonConfig config{};
  config.dwUserID = dwUserID;
  config.cbAllowLookon = bAllowLookon ? 1 : 0;
  SendData(MDM_GF_FRAME, SUB_GF_LOOKON_CONFIG, &config, sizeof(config));
  return true;
}

bool ClientKernel::SendUserExpression(DWORD dwTargetUserID, WORD wItemIndex) {
  CMD_GF_UserExpression expression{};
  expression.wItemIndex = wItemIndex;
  expression.dwTargetUserID = dwTargetUserID;
  SendData(MDM_GF_FRAME, SUB_GF_USER_EXPRESSION, &expression, sizeof(expression));
  return true;
}

// Sends only the used part of the fixed text field. Text beyond 127 units is cut, an empty text
// goes out as its terminator alone, and a null text or a missing own item returns false.
bool ClientKernel::SendUserChatMessage(DWORD dwTargetUserID, const TCHAR* pszChatString, DWORD dwColor) {
  Guard guard(Lock());
  if (!m_pMeUserItem || !pszChatString) return false;
  CMD_GF_UserChat chat{};
  // 127 units and the terminator fill the field; the length counts the terminator.
  WORD units = 0;
  while (units + 1 < CHAT_TEXT_UNITS && pszChatString[units] != 0) ++units;
  WriteTextField(chat.szChatString, CHAT_TEXT_UNITS, pszChatString);
  chat.wChatLength = static_cast<WORD>(units + 1);
  chat.dwChatColor = dwColor;
  chat.dwTargetUserID = dwTargetUserID;
  // The full-size buffer lets the whole structure be copied before the tail is left off. For "hi",
  // units is 2 and wChatLength 3, so the head plus 6 bytes are sent; a full text of 127 units
  // gives 128 and sends the head plus 256 bytes.
  BYTE body[USER_CHAT_HEAD_SIZE + 2 * CHAT_TEXT_UNITS] = {};
  std::memcpy(body, &chat, sizeof(chat));
  SendData(MDM_GF_FRAME, SUB_GF_USER_CHAT, body, static_cast<WORD>(USER_CHAT_HEAD_SIZE + 2 * chat.wChatLength));
  return true;
}

WORD ClientKernel::GetMeChairID() {
  Guard guard(Lock());
  return m_wChairID;
}

IClientUserItem* ClientKernel::GetMeUserItem() {
  Guard guard(Lock());
  return m_pMeUserItem;
}

// Null means either a chair out of range or an empty one. Users looking on are not found here,
// even though they carry a chair number.
IClientUserItem* ClientKernel::GetTableUserItem(WORD wChairID) {
  Guard guard(Lock());
  if (wChairID >= MAX_CHAIR) return nullptr;
  return m_pUserItemTable[wChairID];
}

// Tries the chairs first and the looking-on list second, returning the first match or null. The
// test is a plain function pointer, so the lambdas passed in capture nothing and get the wanted
// value through key, which only has to live for this call.
IClientUserItem* ClientKernel::SearchUser(bool (*match)(IClientUserItem*, const void*), const void* key) {
  Guard guard(Lock());
  for (IClientUserItem* item : m_pUserItemTable)
    if (item && match(item, key)) return item;
  // No null test is needed in this list: OnGameUserEnter turns null items away before adding.
  for (int i = 0; i < m_UserItemLookon.GetCount(); ++i)
    if (match(m_UserItemLookon[i], key)) return m_UserItemLookon[i];
  return nullptr;
}

IClientUserItem* ClientKernel::SearchUserByUserID(DWORD dwUserID) {
  return SearchUser(
      [](IClientUserItem* item, const void* key) { return item->GetUserID() == *static_cast<const DWORD*>(key); },
      &dwUserID);
}

IClientUserItem* ClientKernel::SearchUserByGameID(DWORD dwGameID) {
  return SearchUser(
      [](IClientUserItem* item, const void* key) { return item->GetGameID() == *static_cast<const DWORD*>(key); },
      &dwGameID);
}

IClientUserItem* ClientKernel::SearchUserByNickName(const char* pszNickName) {
  if (!pszNickName) return nullptr;
  return SearchUser(
      [](IClientUserItem* item, const void* key) {
        // The item holds its nickname as TCHAR text while the caller passes char text, so each
        // name is converted before the exact, case-sensitive comparison.
        char nick[64];
        TChar2Char(item->GetNickName(), nick, sizeof(nick));
        return std::strcmp(nick, static_cast<const char*>(key)) == 0;
      },
      pszNickName);
}

// Counting up from 0 until null comes back visits the users looking on. An index is good only
// while the list is unchanged, since a removal moves the later ones down.
IClientUserItem* ClientKernel::EnumLookonUserItem(WORD wEnumIndex) {
  Guard guard(Lock());
  if (wEnumIndex >= m_UserItemLookon.GetCount()) return nullptr;
  return m_UserItemLookon[wEnumIndex];
}

bool ClientKernel::OnGameUserRight(DWORD dwUserRight) {
  Guard guard(Lock());
  m_UserAttribute.dwUserRight = dwUserRight;
  return true;
}

// Files a user under the own table, as a seated player or a looker-on. OnConfigServerInfo has to
// come first: it supplies the chair count, which is 0 before that and would turn everyone away,
// and the own user id by which the own item is recognized.
bool ClientKernel::OnGameUserEnter(IClientUserItem* pIClientUserItem) {
  if (!pIClientUserItem) return false;
  Guard guard(Lock());
  const WORD chair = pIClientUserItem->GetChairID();
  if (pIClientUserItem->GetTableID() == INVALID_TABLE) return false;
  // Both bounds: the room's chairs and the chairs this kernel holds.
  if (chair >= m_ServerAttribute.wChairCount || chair >= MAX_CHAIR) return false;
  const bool lookon = pIClientUserItem->GetUserStatus() == US_LOOKON;
  // A looker-on shares the chair number of a seat, so writing them into the chair table would push
  // out the player sitting there.
  if (lookon)
    m_UserItemLookon.Add(pIClientUserItem);
  else
    m_pUserItemTable[chair] = pIClientUserItem;
  // Own item, chair and mode are set before the engine is told, so an engine that asks
  // GetMeUserItem or GetMeChairID during OnEventUserEnter gets the new answers.
  if (pIClientUserItem->GetUserID() == m_dwUserID) {
    m_pMeUserItem = pIClientUserItem;
    m_wChairID = chair;
    m_cbLookonMode = lookon ? 1 : 0;
  }
  if (m_pIClientKernelSink) m_pIClientKernelSink->OnEventUserEnter(pIClientUserItem->GetUserInfo(), chair, lookon);
  return true;
}

// The score argument is left unnamed: the engine gets the user info pointer and reads from that.
// Outside service the event is dropped and still counts as accepted.
bool ClientKernel::OnGameUserScore(IClientUserItem* pIClientUserItem, const tagMobileUserScore&) {
  if (!pIClientUserItem || !pIClientUserItem->GetUserInfo()) return false;
  Guard guard(Lock());
  if (m_cbServiceStatus == 1 && m_pIClientKernelSink)
    m_pIClientKernelSink->OnEventUserScore(pIClientUserItem->GetUserInfo(), pIClientUserItem->GetChairID(),
                                           pIClientUserItem->GetUserStatus() == US_LOOKON);
  return true;
}

// Handles a user leaving the table as well as a change of state at it. Outside service the change
// is ignored and reported as accepted.
bool ClientKernel::OnGameUserStatus(IClientUserItem* pIClientUserItem, const tagUserStatus& UserStatus) {
  if (!pIClientUserItem) return false;
  Guard guard(Lock());
  if (m_cbServiceStatus != 1) return true;
  // Worked out up front, because ClearTableUsers below resets the own item pointer. The id check
  // still recognizes the own user when that pointer is null.
  const bool own = pIClientUserItem == m_pMeUserItem || pIClientUserItem->GetUserID() == m_dwUserID;
  // A status without a chair keeps the last valid one, so GetMeChairID can still name the chair
  // after the own user has stood up.
  if (own && UserStatus.wChairID != INVALID_CHAIR) m_wChairID = UserStatus.wChairID;
  // Below US_SIT the user is no longer at the table. Another user is simply removed; when it is
  // the own user, the whole table is forgotten and the engine resets its frame.
  if (UserStatus.cbUserStatus < US_SIT) {
    if (!own) {
      DeleteUserItem(pIClientUserItem->GetUserID());
    } else {
      ClearTableUsers();
      m_UserItemLookon.RemoveAll();
      m_cbLookonMode = 1;
      m_cbGameStatus = 0;
      if (m_pIClientKernelSink) m_pIClientKernelSink->ResetGameFrame();
    }
    return true;
  }
  if (!m_pIClientKernelSink) return true;
  // A status of US_SIT or above for the own user means a place has been found, so the waiting
  // display raised by SUB_GF_WAIT_DISTRIBUTE is taken down.
  if (own) m_pIClientKernelSink->OnShowWaitDistribute(false);
  m_pIClientKernelSink->OnEventUserStatus(pIClientUserItem->GetUserInfo(), pIClientUserItem->GetChairID(),
                                          pIClientUserItem->GetUserStatus() == US_LOOKON);
  return true;
}

// Removes the first entry with this id, chairs before lookers-on, and tells the engine. It takes
// no lock itself; OnGameUserStatus already holds it.
bool ClientKernel::DeleteUserItem(DWORD dwUserID) {
  for (WORD chair = 0; chair < MAX_CHAIR; ++chair) {
    IClientUserItem* item = m_pUserItemTable[chair];
    if (!item || item->GetUserID() != dwUserID) continue;
    // The slot is emptied before the engine is told, so a lookup from inside OnEventUserLeave no
    // longer finds the user. The local pointer still supplies the user info.
    m_pUserItemTable[chair] = nullptr;
    if (m_pIClientKernelSink) m_pIClientKernelSink->OnEventUserLeave(item->GetUserInfo(), chair, false);
    return true;
  }
  for (int i = 0; i < m_UserItemLookon.GetCount(); ++i) {
    IClientUserItem* item = m_UserItemLookon[i];
    if (item->GetUserID() != dwUserID) continue;
    m_UserItemLookon.RemoveAt(i);
    if (m_pIClientKernelSink) m_pIClientKernelSink->OnEventUserLeave(item->GetUserInfo(), item->GetChairID(), true);
    return true;
  }
  return false;
}

void ClientKernel::ClearTableUsers() {
  // The loop variable is a reference to the slot; a plain copy would leave the table as it was.
  for (IClientUserItem*& item : m_pUserItemTable) item = nullptr;
  m_pMeUserItem = nullptr;
}

bool ClientKernel::OnConfigServerInfo(const tagUserAttribute& UserAttribute,
                                      const tagMBServerAttribute& ServerAttribute) {
  Guard guard(Lock());
  m_UserAttribute = UserAttribute;
  m_ServerAttribute = ServerAttribute;
  m_dwUserID = UserAttribute.dwUserID;
  return true;
}

// Begins service, the point from which sends and user events pass.
bool ClientKernel::StartFinish() {
  Guard guard(Lock());
  // Set before the option is sent, since SendData refuses everything while this is not 1.
  m_cbServiceStatus = 1;
  CMD_GF_GameOption option{};
  // With no engine attached the option says that looking on is not allowed.
  option.cbAllowLookon = m_pIClientKernelSink && m_pIClientKernelSink->GetAllowLookon() ? 1 : 0;
  SendData(MDM_GF_FRAME, SUB_GF_GAME_OPTION, &option, sizeof(option));
  return true;
}

bool ClientKernel::GetAlms() {
  Guard guard(Lock());
  if (!m_pIGameServerItem) return false;
  CMD_GR_GetAlms alms{};
  alms.dwUserID = CGlobalUserInfo::m_pGlobalUserInfo ? CGlobalUserInfo::m_pGlobalUserInfo->GetUserID() : 0;
  alms.wKindID = m_ServerAttribute.wKindID;
  // Goes straight to the room rather than through the kernel's SendData, so it needs a room but
  // not a running service.
  m_pIGameServerItem->SendData(MDM_GR_INSURE, SUB_GR_GET_ALMS, &alms, sizeof(alms));
  return true;
}

// Shifts the engine's timer id into the game range: id 5 becomes 6005. The highest id accepted is
// 4294961295, which lands exactly on 0xFFFFFFFF; one more would wrap to 0.
bool ClientKernel::SetTimer(DWORD dwTimerID, DWORD dwElapse, DWORD dwRepeat, DWORD dwParameter) {
  Guard guard(Lock());
  ITimerEngine* timers = CGamePlaza::m_pITimerEngine;
  // Nothing would hear it, or the id would wrap into the plaza's range.
  if (!timers || !m_pIClientKernelSink || dwTimerID > 0xFFFFFFFFu - GAME_TIMER_BASE) return false;
  return timers->SetTimer(dwTimerID + GAME_TIMER_BASE, dwElapse, dwRepeat, dwParameter);
}

bool ClientKernel::KillTimer(DWORD dwTimerID) {
  ITimerEngine* timers = CGamePlaza::m_pITimerEngine;
  // The same bound as in SetTimer, so an oversized id cannot wrap round and stop a timer below the
  // game range.
  if (!timers || dwTimerID > 0xFFFFFFFFu - GAME_TIMER_BASE) return false;
  timers->KillTimer(dwTimerID + GAME_TIMER_BASE);
  return true;
}

bool ClientKernel::KillAllTimer() {
  ITimerEngine* timers = CGamePlaza::m_pITimerEngine;
  if (!timers) return false;
  // Stops everything from 6000 upward, whichever ids were used, and leaves timers below 6000
  // running.
  timers->KillTimer(GAME_TIMER_BASE, 0xFFFFFFFFu);
  return true;
}

bool ClientKernel::OnEventTCPSocketRead(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) {
  Guard guard(Lock());
  // A false here does not have to be an error: for a frame message it means "not finished with",
  // and OnFrameMessage gets its turn. For other main commands it is the final answer.
  if (OnEventSocket(wMainCmdID, wSubCmdID, pData, wDataSize)) return true;
  if (wMainCmdID != MDM_GF_FRAME) return false;
  return OnFrameMessage(wSubCmdID, pData, wDataSize);
}

bool ClientKernel::OnEventSocket(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) {
  Guard guard(Lock());
  IClientKernelSink* engine = m_pIClientKernelSink;
  switch (wMainCmdID) {
    case MDM_GR_USER: {
      if (wSubCmdID != SUB_GR_USER_TRUMPET) return false;
      UserTrumpet trumpet;
      // A trumpet that cannot be read, or that finds no engine, is dropped but counts as handled.
      if (!engine || !ReadUserTrumpet(pData, wDataSize, trumpet)) return true;
      if (trumpet.Reaches(OwnAgencyID())) trumpet.Deliver(*engine);
      return true;
    }
    case MDM_GR_INSURE:
      return true;
    case MDM_GF_FRAME:
      switch (wSubCmdID) {
        case SUB_GF_USER_CHAT:
          return engine && engine->OnEventChatMessage(wSubCmdID, pData, wDataSize);
        case SUB_GF_WAIT_DISTRIBUTE:
          if (!engine) return false;
          engine->OnShowWaitDistribute(true);
          return true;
        case SUB_GF_SYSTEM_MESSAGE: {
          if (!engine || wDataSize < 4) return false;
          zg::WireReader in(pData, wDataSize);
          const WORD type = in.u16();
          // Without the table-roll bit the message belongs to the ordinary rule in OnFrameMessage.
          if (!(type & SMT_TABLE_ROLL)) return false;
          const std::u16string text = in.textAt(4);
          engine->AddGameTableMessage(text.c_str(), type);
          // If table roll was the only bit set, the message ends here. With further bits the
          // result is false, so the same message goes on to OnFrameMessage and also reaches the
          // engine as OnSystemMessage.
          return (type & ~SMT_TABLE_ROLL) == 0;
        }
        case SUB_GF_MATCH_403:
        case SUB_GF_MATCH_404:
        case SUB_GF_MATCH_405:
          return engine && engine->OnEventMatchMessage(wSubCmdID, pData, wDataSize);
        default:
          return false;
      }
    case MDM_GF_GAME:
      return engine && engine->OnEventGameMessage(wSubCmdID, pData, wDataSize);
    default:
      return false;
  }
}

// The frame messages the kernel reads itself, each with its size rule; the others are
// accepted as they come.
bool ClientKernel::OnFrameMessage(WORD wSubCmdID, void* pData, WORD wDataSize) {
  typedef ClientKernel K;
  // Each row pairs a sub-command with a size rule and a handler. The handlers capture nothing and
  // get the kernel as k, so one static table serves every kernel object.
  static const zg::AnswerRow<ClientKernel> kRows[] = {
      {SUB_GF_USER_READY, zg::Any(), [](K&, zg::WireReader&) { return true; }},
      {SUB_GF_ALMS_RESULT, zg::AtLeast(1),
       [](K& k, zg::WireReader& in) {
         const BYTE result = in.u8();
         // Without an engine the answer counts as handled.
         return !k.m_pIClientKernelSink || k.m_pIClientKernelSink->OnGetAlmsResult(result);
       }},
      {SUB_GF_GAME_STATUS, zg::AtLeast(2),
       [](K& k, zg::WireReader& in) {
         // Kept for the scene message, which passes this status to the engine; the status
         // therefore has to arrive before the scene it describes.
         k.m_cbGameStatus = in.u8();
         k.m_cbAllowLookon = in.u8() != 0 ? 1 : 0;
         return true;
       }},
      {SUB_GF_GAME_SCENE, zg::Any(),
       [](K& k, zg::WireReader& in) {
         // A scene needs both the own user, whose mode is passed along, and an engine to draw it.
         if (!k.m_pMeUserItem || !k.m_pIClientKernelSink) return false;
         return k.m_pIClientKernelSink->OnEventSceneMessage(k.m_cbGameStatus, k.m_cbLookonMode != 0,
                                                            const_cast<uint8_t*>(in.data()),
                                                            static_cast<WORD>(in.size()));
       }},
      {SUB_GF_LOOKON_STATUS, zg::AtLeast(2),
       [](K& k, zg::WireReader& in) {
         // Stored before the check on the own item, so the flag is up to date even when the
         // message is then turned down.
         k.m_cbAllowLookon = in.u8() != 0 ? 1 : 0;
         if (!k.m_pMeUserItem) return false;
         if (IClientKernelSink* engine = k.m_pIClientKernelSink) {
           engine->OnEventLookonMode(true, const_cast<uint8_t*>(in.data()), static_cast<WORD>(in.size()));
           if (!k.m_cbAllowLookon) engine->OnMessage(3, "您被禁止观看玩家游戏");
         }
         return true;
       }},
      {SUB_GF_SYSTEM_MESSAGE, zg::AtLeast(4),
       [](K& k, zg::WireReader& in) {
         const WORD type = in.u16();
         const std::u16string text = in.textAt(4);
         if (k.m_pIClientKernelSink) k.m_pIClientKernelSink->OnSystemMessage(type, text.c_str());
         return true;
       }},
      // 8 + 2 x length bytes at least.
      {SUB_GF_ACTION_MESSAGE, zg::CountedAtLeast(2, 8, 2).atLeast(9),
       [](K& k, zg::WireReader& in) {
         const WORD type = in.u16();
         const WORD length = in.u16();
         const DWORD value = in.u32();
         std::u16string text = in.text(length);
         // The engine gets the text twice, as a string and as raw bytes. The byte size includes
         // the terminator: 5 units give 2 x (5 + 1) = 12. Both pointers lead into a local string
         // and end with the call.
         if (k.m_pIClientKernelSink)
           k.m_pIClientKernelSink->OnActionMessage(type, value, text.c_str(), &text[0],
                                                   static_cast<WORD>(2 * (text.size() + 1)));
         return true;
       }},
  };
  // A sub-command without a row is accepted, which is also where a chat or match message ends up
  // when the engine has declined it.
  return zg::DispatchAnswer(*this, kRows, wSubCmdID, pData, wDataSize, zg::kUnknownAccepted);
}

extern "C" void* CreateClientKernel(const GUID& iid, DWORD version) {
  return CreateComponent<ClientKernel>(iid, version, kRoomFactoryTexts);
}
