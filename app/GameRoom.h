#pragma once
// The application's side of a game room: it owns the room client (GameServerItem) and
// the table frame, makes the game engine of the room's kind through the game catalog, and
// is the client's sink: every room event the player must see is posted to the UI thread
// (app/Notices.h). The lobby makes the one room (CGameLobby::CreateRoomData,
// through the room links) and enters rooms through it; game views reach the current
// engine and the table frame through m_pGameRoom.
//
// Threads: the sink calls come on the room socket's thread under the room's lock;
// InitGameRoom, the seat calls, SendTrumpet and the bet limits on the UI thread.
#include <atomic>

#include "app/GameCatalog.h"
#include "app/TableFrame.h"
#include "kernel/GameServerItem.h"

class GameRoom : public IGameServerItemSink {
 public:
  // The first room made is the one in m_pGameRoom.
  GameRoom();
  // With a given client (owned; null: the factory failed).
  explicit GameRoom(IGameServerItem* pIGameServerItem);
  virtual ~GameRoom();
  GameRoom(const GameRoom&) = delete;
  GameRoom& operator=(const GameRoom&) = delete;

  static inline GameRoom* m_pGameRoom = nullptr;

  // ---- UI thread ----
  // Makes the engine of the server's kind (none for a kind the catalog lacks), keeps a
  // copy of the record and enters the room; 0 without a client or a record (the player
  // is told).
  int InitGameRoom(tagGameServer* pGameServer, const TCHAR* pszRoomPassword);
  int PerformSitDownAction(WORD wTableID, WORD wChairID, const char* pszPassword);
  // Quick seat: the first table with a free chair other than the current one, else the
  // current one if it has a free chair; 0 when no chair is free.
  int PerformSitDownAction();
  int PerformStandUpAction(WORD wTableID, WORD wChairID);
  // The 32-bit argument is not sent.
  int SendTrumpet(WORD wTrumpetKind, DWORD dwValue, const TCHAR* pszText);
  void setMinBetValue(int nValue) { m_nMinBetValue = nValue; }
  int getMinBetValue() const { return m_nMinBetValue; }
  void setMaxBetValue(int nValue) { m_nMaxBetValue = nValue; }
  int getMaxBetValue() const { return m_nMaxBetValue; }  // -1: none
  void GetParameterGlobal();
  // Coins the player is owed by this client (an online award, a paid store package):
  // through the kind's engine where its catalog row says so (the fishing game's own
  // score request), else the room's 5/10. Any thread that may read the current engine.
  void AddGameScore(SCORE lScore);
  // Re-arms the current table view's relief offer where the kind has one.
  void RearmReliefOffer();

  // The engine of the current room, or null.
  IGameEngine* GetGameSink() const { return m_pGameSink.load(std::memory_order_acquire); }
  IGameServerItem* GetGameServerItem() const { return m_pIGameServerItem; }
  CTableFrame* GetTableFrame() const { return m_pTableFrame; }
  // A copy of the player's own user in the room, taken while no sink call runs; false
  // when the room has not announced them.
  bool GetMyselfUserInfo(tagUserInfo& info);
  // The current room's record (a copy), or null before the first room.
  const tagGameServer* GetGameServer() const { return m_bHasServer ? &m_GameServer : nullptr; }

  // ---- IUnknownEx ----
  void Release() override { delete this; }
  void* QueryInterface(const GUID&, DWORD) override { return nullptr; }

  // ---- IUserManagerSink ----
  void OnUserItemAcitve(IClientUserItem*) override {}
  void OnUserItemDelete(IClientUserItem*) override {}
  void OnUserFaceUpdate(IClientUserItem* pIClientUserItem) override;
  void OnUserItemUpdate(IClientUserItem* pIClientUserItem, const tagMobileUserScore& LastScore) override;
  void OnUserItemUpdate(IClientUserItem*, const tagUserStatus&) override {}
  void OnUserItemUpdate(IClientUserItem*, const tagUserAttrib&) override {}

  // ---- IGameServerItemSink ----
  DWORD GetGameVersion() override;
  WORD GetBehaviorFlags() override { return 1; }
  WORD GetPageTableCount() override { return 12; }
  WORD GetViewTableNo() override { return 0; }
  const TCHAR* GetRoomPassword() override { return nullptr; }
  bool OnEventTCPSocketLink(int nErrorCode) override;
  bool OnEventTCPSocketShut(BYTE cbShutReason) override;
  bool OnEventTCPSocketRead(WORD, WORD, void*, WORD) override { return true; }
  bool OnSystemMessage(WORD wType, const TCHAR* pszText) override;
  bool OnActionMessage(WORD, DWORD, const TCHAR*, const void*, WORD) override { return true; }
  bool OnConfigFinish() override { return true; }
  bool OnConfigUserRight(DWORD) override { return true; }
  bool OnGameLogonSuccess(LONG, const TCHAR*) override { return true; }
  bool OnGameLogonFailure(LONG lCode, const TCHAR* pszText) override;
  bool OnGameLogonFinish(WORD wKindID, const TCHAR* pszText) override;
  bool OnUpdateNotify(BYTE cbValue, BYTE cbMustUpdate, BYTE cbAdviceUpdate) override;
  bool OnUserInvite(IClientUserItem*, WORD) override { return true; }
  bool OnInsureInfo(const tagUserInsureInfo&) override { return true; }
  bool OnInsureSuccess(WORD wInsureLow, WORD wScoreLow, const TCHAR* pszText) override;
  bool OnInsureFailure(LONG lCode, const TCHAR* pszText) override;
  bool OnInsureTransferUserInfo(DWORD, const TCHAR*) override { return true; }
  bool OnInsureExchangeResult(DWORD dwResult, DWORD dwValue, WORD wInsureLow, WORD wCheckLow,
                              const TCHAR* pszText) override;
  bool OnGetOnlineAwardResult(BYTE cbGranted) override;
  bool OnVipInfoResult(const void* pData, WORD wDataSize) override;
  bool OnStoreInfoResult(const void* pData, WORD wDataSize) override;
  bool OnStartGameClient() override { return true; }
  bool OnRankingResult(WORD, const void*) override { return true; }
  bool OnRankingFinish() override { return true; }
  bool OnValidateSMSCode() override;
  bool OnTimer(DWORD, DWORD) override { return true; }
  bool OnUserTrumpet(const TCHAR* pszSender, const TCHAR* pszText, DWORD dwColor) override;
  bool OnUserTyphon(const TCHAR*, const TCHAR*, DWORD) override { return true; }
  bool OnUserSuperTyphon(const TCHAR*, const TCHAR*, DWORD) override { return true; }

 protected:
  // Makes engine the current one and returns the one it replaces, which the caller owns.
  IGameEngine* ExchangeGameSink(IGameEngine* engine) {
    return m_pGameSink.exchange(engine, std::memory_order_acq_rel);
  }

 private:
  // The bank's answer text: traditional characters, UTF-8, zero-padded to the block.
  void PostInsureResult(bool bSuccess, const TCHAR* pszText);

  CTableFrame* m_pTableFrame;
  IGameServerItem* m_pIGameServerItem;
  // Written on the UI thread, read by the sink calls on the socket thread.
  std::atomic<IGameEngine*> m_pGameSink{nullptr};
  std::atomic<WORD> m_wKindID{0};
  tagGameServer m_GameServer{};
  bool m_bHasServer = false;
  int m_nMinBetValue = 0;
  int m_nMaxBetValue = -1;
};
