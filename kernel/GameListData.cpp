#include "kernel/GameListData.h"

#include <cstring>

GameListData* GameListData::m_pGameListData = nullptr;

namespace {

// The index before which a new entry goes: the first one whose sort id is greater.
template <typename Record>
int SortedPlace(const CArrayTemplate<Record*>& array, WORD wSortID) {
  for (int i = 0; i < array.GetCount(); ++i)
    if (array.GetAt(i)->wSortID > wSortID) return i;
  return array.GetCount();
}

void TerminateTexts(tagGameServer& server) {
  server.szServerAddr[31] = 0;
  server.szServerName[31] = 0;
}

}  // namespace

GameListData::GameListData() : m_dwAllOnLineCount(0) {
  if (!m_pGameListData) m_pGameListData = this;
}

GameListData::~GameListData() {
  if (m_pGameListData == this) m_pGameListData = nullptr;
  for (auto& entry : m_GameKindMap) delete entry.second;
  for (auto& entry : m_GameServerMap) delete entry.second;
  for (auto& entry : m_KindServerMap) delete entry.second;
}

bool GameListData::InsertGameKind(const tagGameKind* pGameKind) {
  if (!pGameKind) return false;
  // Packed fields are copied out before they meet a reference parameter.
  const WORD wKindID = pGameKind->wKindID;
  std::lock_guard<std::mutex> guard(m_Lock);
  auto found = m_GameKindMap.find(wKindID);
  if (found != m_GameKindMap.end()) {
    std::memcpy(found->second, pGameKind, sizeof(tagGameKind));
    return true;
  }
  tagGameKind* kind = new tagGameKind(*pGameKind);
  m_GameKindMap[wKindID] = kind;
  m_GameKindArray.InsertAt(SortedPlace(m_GameKindArray, kind->wSortID), kind);
  return true;
}

bool GameListData::InsertGameServer(const tagGameServer* pGameServer) {
  if (!pGameServer) return false;
  const WORD wServerID = pGameServer->wServerID;
  const WORD wKindID = pGameServer->wKindID;
  std::lock_guard<std::mutex> guard(m_Lock);
  auto found = m_GameServerMap.find(wServerID);
  if (found != m_GameServerMap.end()) {
    tagGameServer* server = found->second;
    m_dwAllOnLineCount -= server->dwOnLineCount;
    std::memcpy(server, pGameServer, sizeof(tagGameServer));
    TerminateTexts(*server);
    m_dwAllOnLineCount += server->dwOnLineCount;
    return true;
  }
  tagGameServer* server = new tagGameServer(*pGameServer);
  TerminateTexts(*server);
  m_dwAllOnLineCount += server->dwOnLineCount;
  m_GameServerMap[wServerID] = server;
  CGameServerArray*& servers = m_KindServerMap[wKindID];
  if (!servers) servers = new CGameServerArray();
  servers->InsertAt(SortedPlace(*servers, server->wSortID), server);
  return true;
}

bool GameListData::SearchGameKind(WORD wKindID, tagGameKind& GameKind) const {
  std::lock_guard<std::mutex> guard(m_Lock);
  auto found = m_GameKindMap.find(wKindID);
  if (found == m_GameKindMap.end()) return false;
  GameKind = *found->second;
  return true;
}

bool GameListData::SearchGameServer(WORD wServerID, tagGameServer& GameServer) const {
  std::lock_guard<std::mutex> guard(m_Lock);
  auto found = m_GameServerMap.find(wServerID);
  if (found == m_GameServerMap.end()) return false;
  GameServer = *found->second;
  return true;
}

bool GameListData::EmunGameKindItem(WORD wIndex, tagGameKind& GameKind) const {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (wIndex >= m_GameKindArray.GetCount()) return false;
  GameKind = *m_GameKindArray.GetAt(wIndex);
  return true;
}

bool GameListData::EmunGameServerItem(WORD wKindID, WORD wIndex, tagGameServer& GameServer) const {
  std::lock_guard<std::mutex> guard(m_Lock);
  auto found = m_KindServerMap.find(wKindID);
  if (found == m_KindServerMap.end() || wIndex >= found->second->GetCount()) return false;
  GameServer = *found->second->GetAt(wIndex);
  return true;
}

std::vector<tagGameKind> GameListData::GetGameKindList() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  std::vector<tagGameKind> kinds;
  kinds.reserve(static_cast<size_t>(m_GameKindArray.GetCount()));
  for (int i = 0; i < m_GameKindArray.GetCount(); ++i) kinds.push_back(*m_GameKindArray.GetAt(i));
  return kinds;
}

std::vector<tagGameServer> GameListData::GetGameServerList(WORD wKindID) const {
  std::lock_guard<std::mutex> guard(m_Lock);
  std::vector<tagGameServer> servers;
  auto found = m_KindServerMap.find(wKindID);
  if (found == m_KindServerMap.end()) return servers;
  const CGameServerArray& array = *found->second;
  servers.reserve(static_cast<size_t>(array.GetCount()));
  for (int i = 0; i < array.GetCount(); ++i) servers.push_back(*array.GetAt(i));
  return servers;
}

size_t GameListData::ServerTotal() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_GameServerMap.size();
}

void GameListData::SetKindOnLineCount(WORD wKindID, DWORD dwOnLineCount) {
  std::lock_guard<std::mutex> guard(m_Lock);
  auto found = m_GameKindMap.find(wKindID);
  if (found != m_GameKindMap.end()) found->second->dwOnLineCount = dwOnLineCount;
}

void GameListData::SetServerOnLineCount(WORD wServerID, DWORD dwOnLineCount) {
  std::lock_guard<std::mutex> guard(m_Lock);
  auto found = m_GameServerMap.find(wServerID);
  if (found == m_GameServerMap.end()) return;
  m_dwAllOnLineCount += dwOnLineCount - found->second->dwOnLineCount;
  found->second->dwOnLineCount = dwOnLineCount;
}

DWORD GameListData::GetAllOnLineCount() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  DWORD total = 0;
  for (int i = 0; i < m_GameKindArray.GetCount(); ++i) total += m_GameKindArray.GetAt(i)->dwOnLineCount;
  return total;
}

DWORD GameListData::GetServerOnLineTotal() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_dwAllOnLineCount;
}

bool GameListData::DeleteGameServer(WORD wServerID) {
  std::lock_guard<std::mutex> guard(m_Lock);
  auto found = m_GameServerMap.find(wServerID);
  if (found == m_GameServerMap.end()) return false;
  tagGameServer* server = found->second;
  // An update may have changed the record's kind id, so look in every kind's order:
  // no array may keep the pointer once the record is freed.
  for (auto& entry : m_KindServerMap) {
    CGameServerArray& array = *entry.second;
    for (int i = 0; i < array.GetCount(); ++i) {
      if (array.GetAt(i) == server) {
        array.RemoveAt(i);
        break;
      }
    }
  }
  m_GameServerMap.erase(found);
  m_dwAllOnLineCount -= server->dwOnLineCount;
  delete server;
  return true;
}

bool GameListData::DeleteGameKind(WORD wKindID) {
  std::lock_guard<std::mutex> guard(m_Lock);
  auto found = m_GameKindMap.find(wKindID);
  if (found == m_GameKindMap.end()) return false;
  auto servers = m_KindServerMap.find(wKindID);
  if (servers != m_KindServerMap.end()) {
    delete servers->second;
    m_KindServerMap.erase(servers);
  }
  for (int i = 0; i < m_GameKindArray.GetCount(); ++i) {
    if (m_GameKindArray.GetAt(i) == found->second) {
      m_GameKindArray.RemoveAt(i);
      break;
    }
  }
  delete found->second;
  m_GameKindMap.erase(found);
  return true;
}
