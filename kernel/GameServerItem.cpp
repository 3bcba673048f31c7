// ==== STAND-IN: see kernel/GameServerItem.h ====
#include "kernel/GameServerItem.h"

GameServerItem* GameServerItem::m_pGameRoom = nullptr;

GameServerItem::GameServerItem() {
  if (!m_pGameRoom) m_pGameRoom = this;
}

GameServerItem::~GameServerItem() {
  if (m_pGameRoom == this) m_pGameRoom = nullptr;
}

void* GameServerItem::QueryInterface(const GUID& iid, DWORD version) {
  if (!InterfaceVersionCompare(version, VER_KERNEL_INTERFACE)) return nullptr;
  if (iid == IID_IUnknownEx) return static_cast<IUnknownEx*>(this);
  return nullptr;
}

bool GameServerItem::OnEventTimer(DWORD, DWORD) { return true; }
