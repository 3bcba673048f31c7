#pragma once
// The base of every game engine: its link to the client kernel, the defaults of every
// kernel event, the notices that open and close the game scene, the chat notice and the
// rule that maps a server chair to a seat on the screen.
//
// Kernel calls come on the room socket's thread (OnTimer on the timer thread): a handler
// never touches a view, it copies what it needs into a notification and posts it.
#include "app/GameCatalog.h"

// The notices the base posts (app/Notices.h): notice::kGameRoom kKernelReady,
// notice::kGameSinkUpdate kKernelClosed, notice::kChatMessage with the chat sub-command.

class CGameSink : public IGameEngine {
 public:
  CGameSink();
  CGameSink(const CGameSink&) = delete;
  CGameSink& operator=(const CGameSink&) = delete;

  void Release() override { delete this; }
  void* QueryInterface(const GUID& iid, DWORD version) override;

  void* InitGameView() override = 0;
  void* GetGameView() override = 0;
  DWORD GetGameVersion() override = 0;
  bool OnInitClientKernel(IClientKernel* pIClientKernel) override;
  bool OnCloseClientKernel() override;
  void OnEventLookonMode(bool, void*, WORD) override {}
  bool OnEventFrameMessage(WORD, void*, WORD) override { return true; }
  bool OnEventChatMessage(WORD wSubCmdID, void* pData, WORD wDataSize) override;
  bool OnEventGameMessage(WORD, void*, WORD) override { return true; }
  bool OnEventSceneMessage(BYTE, bool, void*, WORD) override { return true; }
  bool OnSystemMessage(WORD, const TCHAR*) override { return true; }
  bool OnActionMessage(WORD, DWORD, const TCHAR*, void*, WORD) override { return true; }
  bool OnGetAlmsResult(BYTE) override { return true; }
  bool AddGameTableMessage(const TCHAR*, WORD) override { return true; }
  bool OnEventMatchMessage(WORD, void*, WORD) override { return true; }
  void OnEventUserEnter(tagUserInfo*, WORD, bool) override {}
  void OnEventUserLeave(tagUserInfo*, WORD, bool) override {}
  void OnEventUserScore(tagUserInfo*, WORD, bool) override {}
  void OnEventUserStatus(tagUserInfo*, WORD, bool) override {}
  void OnEventUserMemberOrder(tagUserInfo*, WORD, bool) override {}
  void OnEventTableStatus(BYTE) override {}
  void OnShowWaitDistribute(bool) override {}
  void ResetGameFrame() override {}
  bool OnMessage(WORD, const char*) override { return true; }
  bool GetAllowLookon() override { return true; }
  bool OnTimer(DWORD, DWORD) override { return true; }
  bool OnUserTrumpet(const TCHAR*, const TCHAR*, DWORD) override { return true; }
  bool OnUserTyphon(const TCHAR*, const TCHAR*, DWORD) override { return true; }
  bool OnUserSuperTyphon(const TCHAR*, const TCHAR*, DWORD) override { return true; }
  bool OnApplyOrderResult(int, WORD, DWORD, const char*, const TCHAR*) override { return true; }
  bool OnPayResult(int, BYTE, uint64_t, const TCHAR*) override { return true; }

  virtual ~CGameSink();
  virtual bool IsLookonMode();
  // The seat on the screen of a server chair: the own user at 0, the others after it in
  // chair order; 0xFFFF for 0xFFFF, without a kernel or without chairs.
  virtual WORD SwitchViewChairID(WORD wChairID);
  void CloseGameView() override;

  // Game requests of the views go out as main command 200: 0 sent, 0xFFFF refused.
  WORD SendData(WORD wSubCmdID, void* pData, WORD wDataSize);
  bool SendUserChatMessage(DWORD dwTargetUserID, const TCHAR* pszChatString, DWORD dwColor);
  bool StartFinish();

  IClientKernel* GetClientKernel() const { return m_pIClientKernel; }
  WORD GetChairCount() const { return m_wChairCount; }

 protected:
  IClientKernel* m_pIClientKernel;
  WORD m_wChairCount;
};
