/*
 * Defines the two-way contract between a room and a game engine: the room and engine call the
 * kernel through one interface, and the kernel calls the engine through the sink. A visit runs in
 * order: InitClientKernel joins room and engine, OnConfigServerInfo supplies the own id and chair
 * count, users enter, StartFinish opens service, and CloseClientKernel ends it. ClientKernel keeps
 * the state both sides ask about, guarded by a mutex that can be swapped for the room's. Room,
 * engine and user items are held as plain pointers and stay the property of others.
 */
#pragma once
// The bridge between the room connection and the game engine of the current visit: it
// knows the own user, the users at the own table by chair and those looking on, the game
// status and the room's attributes; it turns frame (100) and game (200) messages into
// engine calls and sends the engine's requests to the room.
#include <atomic>
#include <mutex>

#include "kernel/ClientUserItem.h"
#include "kernel/RoomMessages.h"
#include "net/ArrayTemplate.h"
#include "net/UnknownEx.h"

// {362A9A07-D765-4960-A184-307E978C5A24}
constexpr GUID IID_IClientKernel = {0x362A9A07, 0xD765, 0x4960, {0xA1, 0x84, 0x30, 0x7E, 0x97, 0x8C, 0x5A, 0x24}};
// {BDC1419F-6B02-4920-B4E2-958525C89059}
constexpr GUID IID_IClientKernelSink = {0xBDC1419F, 0x6B02, 0x4920, {0xB4, 0xE2, 0x95, 0x85, 0x25, 0xC8, 0x90, 0x59}};

// Game timer ids are the engine's id plus this on the plaza's timer engine.
constexpr DWORD GAME_TIMER_BASE = 6000;
// Result of a kernel send while the kernel is not serving.
constexpr WORD KERNEL_SEND_REFUSED = 0xFFFF;

// Only pointers to the room's interface are needed in this header, so naming it is enough.
struct IGameServerItem;
struct IClientKernel;

// The game engine as the kernel sees it. Every call comes on the room socket's thread
// (OnTimer on the timer thread), always under the room's lock.
struct IClientKernelSink : public IUnknownEx {
  // The engine's view: made on the first call, the same one after. Opaque to the kernel.
  virtual void* InitGameView() = 0;
  virtual void* GetGameView() = 0;
  virtual DWORD GetGameVersion() = 0;
  // Comes from within InitClientKernel, when the kernel already knows room and sink but does not
  // yet serve, so SendData is still refused.
  virtual bool OnInitClientKernel(IClientKernel* pIClientKernel) = 0;
  // By now the kernel has stopped the game timers and dropped its sink pointer; no kernel event
  // follows until another InitClientKernel.
  virtual bool OnCloseClientKernel() = 0;
  // Raised by the room's looking-on status message. The kernel has already updated its own flag,
  // so IsAllowUserLookon gives the new answer during the call.
  virtual void OnEventLookonMode(bool bLookonUser, void* pData, WORD wDataSize) = 0;
  virtual bool OnEventFrameMessage(WORD wSubCmdID, void* pData, WORD wDataSize) = 0;
  // Returning false hands the message back to the frame rules, which accept it without further
  // action.
  virtual bool OnEventChatMessage(WORD wSubCmdID, void* pData, WORD wDataSize) = 0;
  // The result goes back unchanged to whoever passed the message to the kernel; no other rule is
  // tried after it.
  virtual bool OnEventGameMessage(WORD wSubCmdID, void* pData, WORD wDataSize) = 0;
  // The game status comes from the kernel's stored value, not from this message's bytes.
  virtual bool OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, void* pData, WORD wDataSize) = 0;
  // The text lives only for the length of the call, so an engine that shows it later has to copy
  // it. The same holds for AddGameTableMessage.
  virtual bool OnSystemMessage(WORD wType, const TCHAR* pszText) = 0;
  // Here pData is the same text as pszText, and wDataSize is its length in bytes with the
  // terminator.
  virtual bool OnActionMessage(WORD wType, DWORD dwValue, const TCHAR* pszText, void* pData, WORD wDataSize) = 0;
  virtual bool OnGetAlmsResult(BYTE cbResult) = 0;
  // The type still has its table-roll bit set. When other bits are set too, OnSystemMessage
  // follows with the same text.
  virtual bool AddGameTableMessage(const TCHAR* pszText, WORD wType) = 0;
  virtual bool OnEventMatchMessage(WORD wSubCmdID, void* pData, WORD wDataSize) = 0;
  // The user is already filed in the kernel, so lookups by chair or id find them during this call.
  virtual void OnEventUserEnter(tagUserInfo* pUserInfo, WORD wChairID, bool bLookonUser) = 0;
  // The user is already out of the kernel's tables. For a player the chair is the slot they were
  // removed from, for a looker-on the one their item names.
  virtual void OnEventUserLeave(tagUserInfo* pUserInfo, WORD wChairID, bool bLookonUser) = 0;
  // Sent only during service, unlike OnEventUserEnter, which also comes while the table is being
  // filled before StartFinish.
  virtual void OnEventUserScore(tagUserInfo* pUserInfo, WORD wChairID, bool bLookonUser) = 0;
  // Reports changes at US_SIT or above. Another user falling below that arrives as
  // OnEventUserLeave, the own user as ResetGameFrame.
  virtual void OnEventUserStatus(tagUserInfo* pUserInfo, WORD wChairID, bool bLookonUser) = 0;
  virtual void OnEventUserMemberOrder(tagUserInfo* pUserInfo, WORD wChairID, bool bLookonUser) = 0;
  virtual void OnEventTableStatus(BYTE cbTableStatus) = 0;
  // True when the room asks the user to wait for a place, false with the own user's next status at
  // the table.
  virtual void OnShowWaitDistribute(bool bShow) = 0;
  // The own user has left the table. The kernel's users are already cleared and the game status is
  // 0, but the visit goes on until OnCloseClientKernel.
  virtual void ResetGameFrame() = 0;
  // Takes char text, where the other text calls take TCHAR.
  virtual bool OnMessage(WORD wType, const char* pszText) = 0;
  // Asked once in StartFinish, and the answer travels to the room in the game option message.
  virtual bool GetAllowLookon() = 0;
  virtual bool OnTimer(DWORD dwTimerID, DWORD dwParameter) = 0;
  virtual bool OnUserTrumpet(const TCHAR* pszSender, const TCHAR* pszText, DWORD dwColor) = 0;
  virtual bool OnUserTyphon(const TCHAR* pszSender, const TCHAR* pszText, DWORD dwColor) = 0;
  virtual bool OnUserSuperTyphon(const TCHAR* pszSender, const TCHAR* pszText, DWORD dwColor) = 0;
  virtual bool OnApplyOrderResult(int nCode, WORD wValue, DWORD dwAmount, const char* pszOrderID,
                                  const TCHAR* pszText) = 0;
  virtual bool OnPayResult(int nCode, BYTE cbStatus, uint64_t lAmount, const TCHAR* pszText) = 0;

 protected:
  // Protected and not virtual, so the kernel cannot delete an engine through this interface; it
  // only borrows it.
  ~IClientKernelSink() = default;
};

struct IClientKernel : public IUnknownEx {
  virtual bool InitClientKernel(IGameServerItem* pIGameServerItem, IClientKernelSink* pIClientKernelSink) = 0;
  virtual bool IsServiceStatus() = 0;
  virtual BYTE GetGameStatus() = 0;
  virtual WORD GetServerType() = 0;
  virtual DWORD GetServerRule() = 0;
  // Changes the kernel's copy only; the room is not told, and its next status message overwrites
  // the value.
  virtual void SetGameStatus(BYTE cbGameStatus) = 0;
  virtual bool CloseClientKernel(bool bNotify) = 0;
  virtual bool IsLookonMode() = 0;
  virtual bool IsAllowLookon() = 0;
  virtual bool IsAllowUserLookon() = 0;
  virtual bool AllowUserLookon(DWORD dwUserID, bool bAllowLookon) = 0;
  virtual WORD SendData(WORD wMainCmdID, WORD wSubCmdID) = 0;
  // Returns 0 or KERNEL_SEND_REFUSED, so a test for nonzero detects a refusal.
  virtual WORD SendData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) = 0;
  virtual bool SendUserReady(void* pData, WORD wDataSize) = 0;
  virtual bool SendUserLookon(DWORD dwUserID, bool bAllowLookon) = 0;
  virtual bool SendUserExpression(DWORD dwTargetUserID, WORD wItemIndex) = 0;
  virtual bool SendUserChatMessage(DWORD dwTargetUserID, const TCHAR* pszChatString, DWORD dwColor) = 0;
  virtual WORD GetMeChairID() = 0;
  // Null before the own user has entered and after a close. The pointer is borrowed and should not
  // be kept beyond the visit.
  virtual IClientUserItem* GetMeUserItem() = 0;
  virtual IClientUserItem* GetTableUserItem(WORD wChairID) = 0;
  virtual IClientUserItem* SearchUserByUserID(DWORD dwUserID) = 0;
  virtual IClientUserItem* SearchUserByGameID(DWORD dwGameID) = 0;
  virtual IClientUserItem* SearchUserByNickName(const char* pszNickName) = 0;
  virtual IClientUserItem* EnumLookonUserItem(WORD wEnumIndex) = 0;
  virtual bool OnEventTCPSocketRead(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) = 0;
  virtual bool OnGameUserRight(DWORD dwUserRight) = 0;
  virtual bool OnGameUserEnter(IClientUserItem* pIClientUserItem) = 0;
  virtual bool OnGameUserScore(IClientUserItem* pIClientUserItem, const tagMobileUserScore& UserScore) = 0;
  virtual bool OnGameUserStatus(IClientUserItem* pIClientUserItem, const tagUserStatus& UserStatus) = 0;
  virtual bool OnConfigServerInfo(const tagUserAttribute& UserAttribute,
                                  const tagMBServerAttribute& ServerAttribute) = 0;
  virtual bool StartFinish() = 0;
  virtual bool GetAlms() = 0;
  virtual bool SetTimer(DWORD dwTimerID, DWORD dwElapse, DWORD dwRepeat, DWORD dwParameter) = 0;
  virtual bool KillTimer(DWORD dwTimerID) = 0;
  virtual bool KillAllTimer() = 0;
  // The room's lock, which every kernel call then holds; null goes back to the kernel's own.
  virtual void SetServiceLock(std::recursive_mutex* pLock) = 0;

 protected:
  // Ending a kernel goes through Release, since delete on this interface does not compile.
  ~IClientKernel() = default;
};

class ClientKernel : public IClientKernel {
 public:
  ClientKernel();
  virtual ~ClientKernel();
  ClientKernel(const ClientKernel&) = delete;
  ClientKernel& operator=(const ClientKernel&) = delete;

  // There is no reference count: one call ends the object for every holder of a pointer to it.
  void Release() override { delete this; }
  void* QueryInterface(const GUID& iid, DWORD version) override;

  bool InitClientKernel(IGameServerItem* pIGameServerItem, IClientKernelSink* pIClientKernelSink) override;
  bool IsServiceStatus() override;
  BYTE GetGameStatus() override;
  WORD GetServerType() override;
  DWORD GetServerRule() override;
  void SetGameStatus(BYTE cbGameStatus) override;
  bool CloseClientKernel(bool bNotify) override;
  bool IsLookonMode() override;
  bool IsAllowLookon() override;
  bool IsAllowUserLookon() override;
  bool AllowUserLookon(DWORD dwUserID, bool bAllowLookon) override;
  WORD SendData(WORD wMainCmdID, WORD wSubCmdID) override;
  WORD SendData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) override;
  bool SendUserReady(void* pData, WORD wDataSize) override;
  bool SendUserLookon(DWORD dwUserID, bool bAllowLookon) override;
  bool SendUserExpression(DWORD dwTargetUserID, WORD wItemIndex) override;
  bool SendUserChatMessage(DWORD dwTargetUserID, const TCHAR* pszChatString, DWORD dwColor) override;
  WORD GetMeChairID() override;
  IClientUserItem* GetMeUserItem() override;
  IClientUserItem* GetTableUserItem(WORD wChairID) override;
  IClientUserItem* SearchUserByUserID(DWORD dwUserID) override;
  IClientUserItem* SearchUserByGameID(DWORD dwGameID) override;
  IClientUserItem* SearchUserByNickName(const char* pszNickName) override;
  IClientUserItem* EnumLookonUserItem(WORD wEnumIndex) override;
  bool OnEventTCPSocketRead(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) override;
  bool OnGameUserRight(DWORD dwUserRight) override;
  bool OnGameUserEnter(IClientUserItem* pIClientUserItem) override;
  bool OnGameUserScore(IClientUserItem* pIClientUserItem, const tagMobileUserScore& UserScore) override;
  bool OnGameUserStatus(IClientUserItem* pIClientUserItem, const tagUserStatus& UserStatus) override;
  bool OnConfigServerInfo(const tagUserAttribute& UserAttribute, const tagMBServerAttribute& ServerAttribute) override;
  bool StartFinish() override;
  bool GetAlms() override;
  bool SetTimer(DWORD dwTimerID, DWORD dwElapse, DWORD dwRepeat, DWORD dwParameter) override;
  bool KillTimer(DWORD dwTimerID) override;
  bool KillAllTimer() override;
  void SetServiceLock(std::recursive_mutex* pLock) override;

  // The messages the kernel takes before the frame rules; true when one handled it.
  bool OnEventSocket(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize);

 private:
  typedef CArrayTemplate<IClientUserItem*, IClientUserItem*> CUserItemArray;
  // Reads the pointer afresh for each call, so a lock set through SetServiceLock applies from the
  // next call on.
  std::recursive_mutex& Lock() { return *m_pLock.load(); }
  bool OnFrameMessage(WORD wSubCmdID, void* pData, WORD wDataSize);
  bool DeleteUserItem(DWORD dwUserID);
  void ClearTableUsers();
  IClientUserItem* SearchUser(bool (*match)(IClientUserItem*, const void*), const void* key);

  // Null outside a visit, so each event checks it before use.
  IClientKernelSink* m_pIClientKernelSink;
  // Set by InitClientKernel and kept after a close, which is why sending also depends on the
  // service flag.
  IGameServerItem* m_pIGameServerItem;
  tagUserAttribute m_UserAttribute;
  // All zero until OnConfigServerInfo; its chair count limits who OnGameUserEnter lets in.
  tagMBServerAttribute m_ServerAttribute;
  // The own user's entry, which also stands in the chair table or the looking-on list.
  IClientUserItem* m_pMeUserItem;
  BYTE m_cbGameStatus;
  WORD m_wChairID;
  DWORD m_dwUserID;
  // 1 from StartFinish to CloseClientKernel, otherwise 0.
  BYTE m_cbServiceStatus;
  BYTE m_cbAllowLookon;
  // 1 when the own user entered as a looker-on or has left the table; entering at a seat or
  // closing sets it back to 0.
  BYTE m_cbLookonMode;
  // In order of arrival. Several users can carry the same chair number here.
  CUserItemArray m_UserItemLookon;
  // Indexed by chair, null for an empty one. A newcomer to a chair replaces the earlier entry.
  IClientUserItem* m_pUserItemTable[MAX_CHAIR];

  std::recursive_mutex m_OwnLock;
  // Atomic because Lock() has to read it before any mutex is held. It is never null:
  // SetServiceLock turns null into the address of m_OwnLock.
  std::atomic<std::recursive_mutex*> m_pLock;
};

// The requested interface of a new client kernel, or null (the failure is logged).
extern "C" void* CreateClientKernel(const GUID& iid, DWORD version);
