#include "kernel/ClientUserManager.h"

#include <cstring>

#include "net/TextConvert.h"

ClientUserManager::ClientUserManager() : m_pIUserManagerSink(nullptr), m_pLock(&m_OwnLock) {}

ClientUserManager::~ClientUserManager() {
  // The manager lives for the run; its items go with it.
  for (int i = 0; i < m_UserItemActive.GetCount(); ++i) m_UserItemActive[i]->Release();
  for (int i = 0; i < m_UserItemStorage.GetCount(); ++i) m_UserItemStorage[i]->Release();
}

void* ClientUserManager::QueryInterface(const GUID& iid, DWORD version) {
  return QueryComponentInterface<IPlazaUserManager>(this, IID_IPlazaUserManager, iid, version);
}

void ClientUserManager::SetServiceLock(std::recursive_mutex* pLock) { m_pLock = pLock ? pLock : &m_OwnLock; }

bool ClientUserManager::SetUserManagerSink(IUserManagerSink* pIUserManagerSink) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  m_pIUserManagerSink = pIUserManagerSink;
  return false;
}

bool ClientUserManager::DeleteUserItem(IClientUserItem* pIClientUserItem) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  for (int i = 0; i < m_UserItemActive.GetCount(); ++i) {
    if (m_UserItemActive[i] != pIClientUserItem) continue;
    m_UserItemStorage.Add(pIClientUserItem);
    m_UserItemActive.RemoveAt(i);
    if (m_pIUserManagerSink) m_pIUserManagerSink->OnUserItemDelete(pIClientUserItem);
    return true;
  }
  return false;
}

bool ClientUserManager::DeleteAllUserItem() {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  for (int i = 0; i < m_UserItemActive.GetCount(); ++i) m_UserItemStorage.Add(m_UserItemActive[i]);
  m_UserItemActive.RemoveAll();
  return true;
}

IClientUserItem* ClientUserManager::ActiveUserItem(const tagUserInfo& UserInfo) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  ClientUserItem* item;
  if (m_UserItemStorage.IsEmpty()) {
    item = new ClientUserItem();
  } else {
    const int last = m_UserItemStorage.GetCount() - 1;
    item = static_cast<ClientUserItem*>(m_UserItemStorage[last]);
    m_UserItemStorage.RemoveAt(last);
  }
  m_UserItemActive.Add(item);
  std::memcpy(item->GetUserInfo(), &UserInfo, sizeof(UserInfo));
  if (m_pIUserManagerSink) m_pIUserManagerSink->OnUserItemAcitve(item);
  return item;
}

bool ClientUserManager::UpdateUserItemScore(IClientUserItem* pIClientUserItem, const tagMobileUserScore* pUserScore) {
  if (!pIClientUserItem || !pUserScore) return false;
  std::lock_guard<std::recursive_mutex> guard(Lock());
  tagUserInfo* info = pIClientUserItem->GetUserInfo();
  const tagMobileUserScore last = UserScoreOf(*info);
  SetUserScore(*info, *pUserScore);
  if (m_pIUserManagerSink) m_pIUserManagerSink->OnUserItemUpdate(pIClientUserItem, last);
  return true;
}

bool ClientUserManager::UpdateUserItemStatus(IClientUserItem* pIClientUserItem, const tagUserStatus* pUserStatus) {
  if (!pIClientUserItem || !pUserStatus) return false;
  std::lock_guard<std::recursive_mutex> guard(Lock());
  tagUserInfo* info = pIClientUserItem->GetUserInfo();
  tagUserStatus last{};
  last.wTableID = info->wTableID;
  last.wChairID = info->wChairID;
  last.cbUserStatus = info->cbUserStatus;
  info->wTableID = pUserStatus->wTableID;
  info->wChairID = pUserStatus->wChairID;
  info->cbUserStatus = pUserStatus->cbUserStatus;
  if (m_pIUserManagerSink) m_pIUserManagerSink->OnUserItemUpdate(pIClientUserItem, last);
  return true;
}

bool ClientUserManager::UpdateUserItemAttrib(IClientUserItem*, const tagUserAttrib*) { return false; }

IClientUserItem* ClientUserManager::EnumUserItem(WORD wEnumIndex) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  if (wEnumIndex >= m_UserItemActive.GetCount()) return nullptr;
  return m_UserItemActive[wEnumIndex];
}

IClientUserItem* ClientUserManager::SearchUserByUserID(DWORD dwUserID) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  for (int i = 0; i < m_UserItemActive.GetCount(); ++i)
    if (m_UserItemActive[i]->GetUserID() == dwUserID) return m_UserItemActive[i];
  return nullptr;
}

IClientUserItem* ClientUserManager::SearchUserByGameID(DWORD dwGameID) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  for (int i = 0; i < m_UserItemActive.GetCount(); ++i)
    if (m_UserItemActive[i]->GetGameID() == dwGameID) return m_UserItemActive[i];
  return nullptr;
}

IClientUserItem* ClientUserManager::SearchUserByNickName(const char* pszNickName) {
  if (!pszNickName) return nullptr;
  std::lock_guard<std::recursive_mutex> guard(Lock());
  for (int i = 0; i < m_UserItemActive.GetCount(); ++i) {
    char nick[64];
    TChar2Char(m_UserItemActive[i]->GetNickName(), nick, sizeof(nick));
    if (std::strcmp(nick, pszNickName) == 0) return m_UserItemActive[i];
  }
  return nullptr;
}

DWORD ClientUserManager::GetActiveUserCount() {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  return static_cast<DWORD>(m_UserItemActive.GetCount());
}

extern "C" void* CreateUserManager(const GUID& iid, DWORD version) {
  return CreateComponent<ClientUserManager>(iid, version, kRoomFactoryTexts);
}
