// ==== STAND-IN: see kernel/MissionPlaza.h ====
#include "kernel/MissionPlaza.h"

#include "kernel/GameListData.h"
#include "kernel/ServerListMessage.h"

CMissionPlaza* CMissionPlaza::m_pMissionPlaza = nullptr;

CMissionPlaza::CMissionPlaza() : m_pIGamePlazaSink(nullptr) {
  if (!m_pMissionPlaza) m_pMissionPlaza = this;
}

CMissionPlaza::~CMissionPlaza() {
  if (m_pMissionPlaza == this) m_pMissionPlaza = nullptr;
}

bool CMissionPlaza::SetGamePlazaSink(IUnknownEx* pIUnknownEx) {
  IGamePlazaSink* sink = QuerySink<IGamePlazaSink>(pIUnknownEx, IID_IGamePlazaSink);
  m_pIGamePlazaSink.store(sink);
  return !pIUnknownEx || sink != nullptr;
}

bool CMissionPlaza::OnEventTimer(DWORD dwTimerID, DWORD dwBindParameter) {
  if (IGamePlazaSink* sink = m_pIGamePlazaSink.load()) sink->OnTimer(dwTimerID, dwBindParameter);
  return true;
}

bool CMissionPlaza::OnSocketGPServerList(TCP_Command Command, void* pData, WORD wDataSize) {
  GameListData* list = GameListData::m_pGameListData;
  if (!list) return true;
  return ApplyServerListMessage(*list, Command.wSubCmdID, pData, wDataSize).bAccepted;
}

bool CMissionPlaza::OnSocketMBTaskList(TCP_Command, void*, WORD) { return true; }
