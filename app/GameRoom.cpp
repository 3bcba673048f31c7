/*
 * Connects one game room's network client with the game engine and the UI. InitGameRoom creates
 * the engine for the chosen game, gives it to the client and opens the room; seat and trumpet
 * requests then go out through the client. Answers come back on the socket thread, where most
 * become notices and a few change the score or the user record directly. The engine and its kind
 * id are shared by both threads, so they are swapped together while the client makes no sink
 * calls.
 */
#include "app/GameRoom.h"

#include <cstring>
#include <mutex>
#include <string>

#include "app/AppLinks.h"
#include "app/CustomFaceManage.h"
#include "app/GameLobby.h"
#include "app/Notices.h"
#include "app/Utf8Text.h"
#include "kernel/GamePlaza.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/KernelText.h"
#include "kernel/ParameterGlobal.h"
#include "net/LvLog.h"
#include "net/TextConvert.h"
#include "net/WireReader.h"

namespace {

constexpr DWORD kNoEngineVersion = 0x01000001;
constexpr SCORE kOnlineAward = 10000;
constexpr WORD kVipInfoSize = 13;
// Follows the sender's name, whose opening bracket OnUserTrumpet adds: sender "Ann" and text "hi"
// give "[Ann] 小喇叭说:hi".
const char kTrumpetSays[] = "] 小喇叭说:";

// A UTF-8 text and its terminator, cut to fit max bytes at a whole character.
void PostLine(const char* name, int type, long long value, std::string text, unsigned max) {
  // The limit includes the terminator. With max 6 and two 3-byte characters only 5 bytes are left
  // for text, so one character stays and 4 bytes are posted.
  zg::CutUtf8(text, max - 1);
  notice::post(name, type, value, text.c_str(), static_cast<unsigned>(text.size() + 1));
}

std::string TraditionalUtf8(const TCHAR* text) {
  std::u16string copy = text != nullptr ? std::u16string(text) : std::u16string();
  // The conversion works in place, hence the private copy; null and empty texts skip it and come
  // out as an empty string.
  if (!copy.empty()) TCharJt2Ft(&copy[0]);
  return zg::Utf8Of(copy.c_str());
}

// Runs fn while no sink call of the client is under way: its sink calls hold its lock.
template <class Fn>
void WhileClientIdle(IGameServerItem* client, Fn&& fn) {
  // The mutex is recursive, so a sink call that already holds it on this thread can come through
  // here. A client of another class, or a null one, has no such lock and fn runs directly.
  if (auto* item = dynamic_cast<GameServerItem*>(client)) {
    std::lock_guard<std::recursive_mutex> guard(item->GetServiceLock());
    fn();
  } else {
    fn();
  }
}

}  // namespace

GameRoom::GameRoom()
    : GameRoom(static_cast<IGameServerItem*>(CreateGameRoom(IID_IGameServerItem, VER_KERNEL_INTERFACE))) {}

GameRoom::GameRoom(IGameServerItem* pIGameServerItem)
    : m_pTableFrame(new CTableFrame()), m_pIGameServerItem(pIGameServerItem) {
  // The first room alive takes the global pointer; a second one does not replace it, and the
  // destructor clears it only for the room that holds it.
  if (!m_pGameRoom) m_pGameRoom = this;
}

GameRoom::~GameRoom() {
  if (m_pGameRoom == this) m_pGameRoom = nullptr;
  // The client goes first: its socket thread calls this sink, the frame and the engine.
  if (m_pIGameServerItem) {
    m_pIGameServerItem->SetClientKernelSink(nullptr);
    m_pIGameServerItem->Release();
  }
  // InitGameRoom lent the frame and the engine to the client, so both are released only after the
  // client has been let go.
  m_pTableFrame->Release();
  if (IGameEngine* engine = ExchangeGameSink(nullptr)) engine->Release();
}

// ---- entering and seats (UI thread) ----

int GameRoom::InitGameRoom(tagGameServer* pGameServer, const TCHAR* pszRoomPassword) {
  if (!m_pIGameServerItem || !pGameServer) {
    appLinks().ShowAlert("GameIsEntring3");
    return 0;
  }
  IGameEngine* engine = GameCatalog::instance().CreateEngine(pGameServer->wKindID);
  // The client holds the new engine before the old one goes, so it never holds a freed one.
  WhileClientIdle(m_pIGameServerItem, [&] {
    m_pIGameServerItem->SetClientKernelSink(engine);
    IGameEngine* previous = ExchangeGameSink(engine);
    // The kind changes in the same locked step as the engine. AddGameScore looks up the catalog
    // row by kind and passes it the engine, so a sink call must not see the new one of the pair
    // with the old other.
    m_wKindID.store(pGameServer->wKindID, std::memory_order_release);
    if (previous) previous->Release();
  });
  // The client is given the address of this member copy, so it does not depend on how long the
  // caller keeps its own structure.
  m_GameServer = *pGameServer;
  m_bHasServer = true;
  return m_pIGameServerItem->InitGameRoom(&m_GameServer, m_pTableFrame, this, pszRoomPassword) ? 1 : 0;
}

int GameRoom::PerformSitDownAction(WORD wTableID, WORD wChairID, const char* pszPassword) {
  if (!m_pIGameServerItem) return 0;
  // The table becomes current when the request is made, not when the server grants it. The result
  // 1 likewise means that the request was passed on, not that the user is seated.
  m_pTableFrame->SetCurrentTable(wTableID);
  m_pIGameServerItem->SetClientKernelSink(GetGameSink());
  m_pIGameServerItem->PerformSitDownAction(wTableID, wChairID, pszPassword);
  return 1;
}

int GameRoom::PerformSitDownAction() {
  const WORD current = m_pTableFrame->GetCurrentTable();
  const WORD tables = m_pTableFrame->GetTableCount();
  WORD chair = INVALID_CHAIR;
  WORD found = INVALID_TABLE;
  // Takes the first other table with a free chair. With tables 0 to 2, current table 1, table 0
  // full and chair 4 free at table 2, it skips 1 and sits at table 2, chair 4.
  for (WORD table = 0; table < tables && found == INVALID_TABLE; ++table) {
    if (table == current) continue;
    WORD free = INVALID_CHAIR;
    // A return value equal to the table asked about counts as a hit, and only then is the chair in
    // free used.
    if (m_pTableFrame->GetNullChairCount(table, free) == table) {
      found = table;
      chair = free;
    }
  }
  // No other table has room: the current one, if it has.
  if (found == INVALID_TABLE && current != INVALID_TABLE) {
    WORD free = INVALID_CHAIR;
    if (m_pTableFrame->GetNullChairCount(current, free) == current) {
      found = current;
      chair = free;
    }
  }
  if (found == INVALID_TABLE) return 0;
  return PerformSitDownAction(found, chair, "");
}

bool GameRoom::GetMyselfUserInfo(tagUserInfo& info) {
  if (!m_pIGameServerItem) return false;
  bool found = false;
  WhileClientIdle(m_pIGameServerItem, [&] {
    if (IClientUserItem* me = m_pIGameServerItem->GetMyselftUserItem()) {
      // Copied while the client is idle, because the item belongs to the client and its socket
      // thread may change it. When the result is false, info keeps its old content.
      info = *me->GetUserInfo();
      found = true;
    }
  });
  return found;
}

int GameRoom::PerformStandUpAction(WORD wTableID, WORD wChairID) {
  if (!m_pIGameServerItem) return 0;
  m_pIGameServerItem->PerformStandUpAction(wTableID, wChairID);
  return 1;
}

int GameRoom::SendTrumpet(WORD wTrumpetKind, DWORD dwValue, const TCHAR* pszText) {
  auto* item = dynamic_cast<GameServerItem*>(m_pIGameServerItem);
  if (item && item->GetServiceStatus() != ServiceStatus_Unknow) {
    CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
    const DWORD agent = user ? user->GetGlobalUserData().dwAgencyID : 0;
    item->SendTrumpet(wTrumpetKind, dwValue, agent, pszText);
  }
  // Also 1 when nothing was sent, so the caller cannot tell a missing client or an unknown service
  // status from a sent trumpet.
  return 1;
}

// Returns nothing, despite its name: it puts the shared parameters back to their defaults and
// overwrites the game parameters with a newly constructed set.
void GameRoom::GetParameterGlobal() {
  CParameterGlobal* global = CParameterGlobal::GetInstance();
  global->DefaultParameter();
  *global->GetParameterGame() = CParameterGame();
}

DWORD GameRoom::GetGameVersion() {
  IGameEngine* engine = GetGameSink();
  return engine ? engine->GetGameVersion() : kNoEngineVersion;
}

// ---- sink calls (room socket thread) ----

void GameRoom::OnUserFaceUpdate(IClientUserItem* pIClientUserItem) {
  if (!pIClientUserItem) return;
  const tagUserInfo* info = pIClientUserItem->GetUserInfo();
  CustomFaceUser user;
  user.dwUserID = info->dwUserID;
  TCHAR social[32];
  zg::CopyTextField(social, info->szFbID);
  user.szSocialID = social;
  user.cbLogonType = static_cast<BYTE>(info->wLoginType);
  CustomFaceManage::getInstance()->loadUserCustomFace(&user);
}

void GameRoom::OnUserItemUpdate(IClientUserItem* pIClientUserItem, const tagMobileUserScore&) {
  CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  // Score changes of the other users in the room stop here; the lobby is told only about the own
  // user.
  if (!pIClientUserItem || !user || pIClientUserItem->GetUserID() != user->GetUserID()) return;
  notice::post(notice::kLobbyMission, notice::LobbyMission::kScoreChanged, 0);
}

bool GameRoom::OnEventTCPSocketLink(int nErrorCode) {
  // A successful link posts nothing.
  if (nErrorCode != 0) notice::post(notice::kGameRoom, notice::GameRoom::kLinkFailed, nErrorCode);
  return true;
}

bool GameRoom::OnEventTCPSocketShut(BYTE cbShutReason) {
  notice::post(notice::kGameRoom, notice::GameRoom::kSocketShut, cbShutReason);
  return true;
}

bool GameRoom::OnSystemMessage(WORD wType, const TCHAR* pszText) {
  PostLine(notice::kGameRoom, static_cast<int>(notice::GameRoom::kSystemMessage), wType, zg::Utf8Of(pszText),
           notice::kSystemTextSize);
  return true;
}

bool GameRoom::OnGameLogonFailure(LONG lCode, const TCHAR* pszText) {
  // The refusal text is turned into traditional characters first, unlike the system messages
  // above.
  PostLine(notice::kGameRoom, static_cast<int>(notice::GameRoom::kLogonFailure), lCode,
           TraditionalUtf8(pszText), notice::kLogonFailureTextSize);
  return true;
}

bool GameRoom::OnGameLogonFinish(WORD wKindID, const TCHAR*) {
  notice::post(notice::kGameRoom, notice::GameRoom::kLogonFinish, wKindID);
  return true;
}

bool GameRoom::OnUpdateNotify(BYTE, BYTE cbMustUpdate, BYTE cbAdviceUpdate) {
  // A forced update closes the room and posts 1. Advice alone, with 0 and 1, posts 0 and leaves
  // the room open; with both at 0 no notice goes out.
  if (cbMustUpdate == 1) {
    // The room must not stay open on a version the server no longer takes.
    if (m_pIGameServerItem) m_pIGameServerItem->CloseGameRoom();
  } else if (cbAdviceUpdate != 1) {
    return true;
  }
  notice::post(notice::kGameRoom, notice::GameRoom::kUpdateNotify, cbMustUpdate);
  return true;
}

void GameRoom::PostInsureResult(bool bSuccess, const TCHAR* pszText) {
  const CGameLobby::TextBlock block = CGameLobby::MakeTextBlock(pszText, true);
  const long long value = bSuccess ? 1 : 0;
  // The same result goes out twice, under the game sink's name and the lobby's, so listeners of
  // either one learn of it.
  notice::post(notice::kGameSinkUpdate, notice::GameSinkUpdate::kInsureResult, value, block.data(),
       notice::kTextBlockSize);
  notice::post(notice::kLobbyMission, notice::LobbyMission::kSaveScore, value, block.data(),
       notice::kTextBlockSize);
}

bool GameRoom::OnInsureSuccess(WORD, WORD, const TCHAR* pszText) {
  PostInsureResult(true, pszText);
  return true;
}

bool GameRoom::OnInsureFailure(LONG, const TCHAR* pszText) {
  PostInsureResult(false, pszText);
  return true;
}

bool GameRoom::OnInsureExchangeResult(DWORD dwResult, DWORD, WORD, WORD, const TCHAR* pszText) {
  const CGameLobby::TextBlock block = CGameLobby::MakeTextBlock(pszText, true);
  // The server's 0 means success, while the notice carries 1 for success, so the value is turned
  // round here.
  notice::post(notice::kLobbyMission, notice::LobbyMission::kExchangeCheck, dwResult == 0 ? 1 : 0, block.data(),
       notice::kTextBlockSize);
  return true;
}

void GameRoom::AddGameScore(SCORE lScore) {
  IGameEngine* engine = GetGameSink();
  const auto row = GameCatalog::instance().Find(m_wKindID.load(std::memory_order_acquire));
  // The game's own award hook comes first. Without a row, a hook or an engine the amount goes to
  // the client instead, so it is dropped only when there is no client either.
  if (row && row->addAwardScore && engine)
    row->addAwardScore(engine, lScore);
  else if (m_pIGameServerItem)
    m_pIGameServerItem->AddCoinAfterGoogle(lScore);
}

void GameRoom::RearmReliefOffer() {
  IGameEngine* engine = GetGameSink();
  const auto row = GameCatalog::instance().Find(m_wKindID.load(std::memory_order_acquire));
  // Has no fallback: a game without this hook is left as it is.
  if (row && row->rearmReliefOffer && engine) row->rearmReliefOffer(engine);
}

bool GameRoom::OnGetOnlineAwardResult(BYTE cbGranted) {
  if (!cbGranted) return true;
  // The score is added before the notice, so a listener that reads it finds the award already
  // passed on.
  AddGameScore(kOnlineAward);
  notice::post(notice::kGameSinkUpdate, notice::GameSinkUpdate::kOnlineAward, 0);
  return true;
}

bool GameRoom::OnVipInfoResult(const void* pData, WORD wDataSize) {
  zg::WireReader in(pData, wDataSize);
  // The 13 bytes are a 2-byte level, 10 skipped bytes and a 1-byte value at offset 12. Shorter
  // data changes nothing, and bytes beyond 13 are ignored.
  if (pData == nullptr || wDataSize < kVipInfoSize) return true;
  const WORD level = in.u16();
  in.skip(10);
  const BYTE value = in.u8();
  if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo)
    user->ModifyUserInfo([&](tagGlobalUserInfo& info) {
      info.UserData.wDescribe24 = level;
      info.UserData.cbDescribe28 = value;
    });
  return true;
}

bool GameRoom::OnStoreInfoResult(const void* pData, WORD wDataSize) {
  // The bytes are forwarded undecoded; with null data the size is forced to 0, whatever the caller
  // passed.
  notice::post(notice::kGameSinkUpdate, notice::GameSinkUpdate::kStoreInfo, 0, pData, pData ? wDataSize : 0);
  return true;
}

bool GameRoom::OnValidateSMSCode() {
  notice::post(notice::kGameRoom, notice::GameRoom::kValidateSMS, notice::kValidateSMSValue);
  return true;
}

bool GameRoom::OnUserTrumpet(const TCHAR* pszSender, const TCHAR* pszText, DWORD) {
  if (!pszSender || !pszText) return true;
  // The limit cuts from the end, so an overlong line loses the tail of the text before it loses
  // the sender.
  PostLine(notice::kLobbyMission, static_cast<int>(notice::LobbyMission::kTrumpet), 0,
           "[" + zg::Utf8Of(pszSender) + kTrumpetSays + zg::Utf8Of(pszText), notice::kTrumpetLineSize);
  return true;
}
