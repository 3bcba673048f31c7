#pragma once
// The root of the plaza side of the kernel: one per session, made by the lobby through
// CreateGamePlaza. It owns the game lists, the log-on and plaza missions, the user block
// and the one timer engine, and routes every timer: ids 0-2999 to the plaza connection,
// 3000 and up to the room (less 3000).
#include "kernel/GameListData.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionLogon.h"
#include "kernel/MissionPlaza.h"
#include "net/TimerEngine.h"
#include "net/UnknownEx.h"

// {BC2CE421-4205-435B-8123-1402767E5695}
constexpr GUID IID_IGamePlaza = {
    0xBC2CE421, 0x4205, 0x435B, {0x81, 0x23, 0x14, 0x02, 0x76, 0x7E, 0x56, 0x95}};

// Timer ids from here on belong to the room.
constexpr DWORD ROOM_TIMER_BASE = 3000;

struct IGamePlaza : public IUnknownEx {
  // Always the empty text.
  virtual const char* GetLastError() = 0;
  // Makes the timer engine on the first call, then restarts its service; false when the
  // engine cannot be made or started.
  virtual bool InitTimer() = 0;
  virtual void ResetUserInfoData() = 0;

 protected:
  ~IGamePlaza() = default;
};

class CGamePlaza : public IGamePlaza, public ITimerEngineSink {
 public:
  static ITimerEngine* m_pITimerEngine;

  CGamePlaza();
  virtual ~CGamePlaza();
  CGamePlaza(const CGamePlaza&) = delete;
  CGamePlaza& operator=(const CGamePlaza&) = delete;

  void Release() override;
  void* QueryInterface(const GUID& iid, DWORD version) override;

  const char* GetLastError() override;
  bool InitTimer() override;
  void ResetUserInfoData() override;

  // Timer thread.
  bool OnEventTimer(DWORD dwTimerID, DWORD dwBindParameter) override;

  GameListData& GetListData() { return m_GameListData; }
  CMissionLogon& GetMissionLogon() { return m_MissionLogon; }
  CMissionPlaza& GetMissionPlaza() { return m_MissionPlaza; }
  CGlobalUserInfo& GetGlobalUserInfo() { return m_GlobalUserInfo; }

 private:
  GameListData m_GameListData;
  CMissionLogon m_MissionLogon;
  CMissionPlaza m_MissionPlaza;
  CGlobalUserInfo m_GlobalUserInfo;
  char m_szLastError[1];
};

extern "C" {
// The requested interface of a new plaza root, or null (the failure is logged).
void* CreateGamePlaza(const GUID& iid, DWORD version);
// The requested interface of a new room object, or null.
void* CreateGameRoom(const GUID& iid, DWORD version);
}
