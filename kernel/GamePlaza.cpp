#include "kernel/GamePlaza.h"

#include "kernel/GameServerItem.h"
#include "net/LvLog.h"

ITimerEngine* CGamePlaza::m_pITimerEngine = nullptr;

namespace {

// The factories' two failure texts (plain ASCII, which reads the same in GBK).
constexpr FactoryFailureTexts kPlazaFactoryTexts = {"game plaza: the object does not give the asked interface",
                                                    "game plaza: the object could not be created"};

template <typename Object>
void* CreatePlazaObject(const GUID& iid, DWORD version) {
  return CreateComponent<Object>(iid, version, kPlazaFactoryTexts);
}

}  // namespace

CGamePlaza::CGamePlaza() : m_szLastError{0} {}

CGamePlaza::~CGamePlaza() {
  if (m_pITimerEngine) {
    m_pITimerEngine->ConcludeTimerService();
    m_pITimerEngine->Release();
    m_pITimerEngine = nullptr;
  }
  // The two sockets' threads write the user block and the lists: stop them before the
  // members go.
  m_MissionLogon.ReleaseSocket();
  m_MissionPlaza.ReleaseSocket();
}

void CGamePlaza::Release() { delete this; }

void* CGamePlaza::QueryInterface(const GUID& iid, DWORD version) {
  if (!InterfaceVersionCompare(version, VER_KERNEL_INTERFACE)) return nullptr;
  if (iid == IID_IGamePlaza) return static_cast<IGamePlaza*>(this);
  if (iid == IID_ITimerEngineSink) return static_cast<ITimerEngineSink*>(this);
  if (iid == IID_IUnknownEx) return static_cast<IUnknownEx*>(static_cast<IGamePlaza*>(this));
  return nullptr;
}

const char* CGamePlaza::GetLastError() { return m_szLastError; }

bool CGamePlaza::InitTimer() {
  if (!m_pITimerEngine) {
    m_pITimerEngine = static_cast<ITimerEngine*>(CreateTimerEngine(IID_ITimerEngine, VER_KERNEL_INTERFACE));
    if (!m_pITimerEngine) return false;
    m_pITimerEngine->SetTimerEngineSink(static_cast<IUnknownEx*>(static_cast<IGamePlaza*>(this)));
  }
  m_pITimerEngine->ConcludeTimerService();
  return m_pITimerEngine->StartTimerService();
}

void CGamePlaza::ResetUserInfoData() { m_GlobalUserInfo.ResetUserInfoData(); }

bool CGamePlaza::OnEventTimer(DWORD dwTimerID, DWORD dwBindParameter) {
  if (dwTimerID < ROOM_TIMER_BASE) {
    m_MissionPlaza.OnEventTimer(dwTimerID, dwBindParameter);
  } else if (GameServerItem* room = GameServerItem::m_pGameRoom) {
    room->OnEventTimer(dwTimerID - ROOM_TIMER_BASE, dwBindParameter);
  }
  return true;
}

extern "C" void* CreateGamePlaza(const GUID& iid, DWORD version) {
  return CreatePlazaObject<CGamePlaza>(iid, version);
}

extern "C" void* CreateGameRoom(const GUID& iid, DWORD version) {
  return CreatePlazaObject<GameServerItem>(iid, version);
}
