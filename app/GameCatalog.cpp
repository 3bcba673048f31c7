#include "app/GameCatalog.h"

#include "net/LvLog.h"

GameCatalog& GameCatalog::instance() {
  static GameCatalog catalog;
  return catalog;
}

bool GameCatalog::Add(GameCatalogRow row) {
  if (row.wKindID == 0 || !row.createEngine) return false;
  std::lock_guard<std::mutex> guard(m_Lock);
  const WORD kind = row.wKindID;
  if (!m_Rows.emplace(kind, std::move(row)).second) {
    LvLog("log: game catalog lists kind %u twice", static_cast<unsigned>(kind));
    return false;
  }
  return true;
}

std::optional<GameCatalogRow> GameCatalog::Find(WORD wKindID) const {
  std::lock_guard<std::mutex> guard(m_Lock);
  const auto it = m_Rows.find(wKindID);
  if (it == m_Rows.end()) return std::nullopt;
  return it->second;
}

IGameEngine* GameCatalog::CreateEngine(WORD wKindID) const {
  std::function<IGameEngine*()> factory;
  {
    std::lock_guard<std::mutex> guard(m_Lock);
    const auto it = m_Rows.find(wKindID);
    if (it == m_Rows.end()) return nullptr;
    factory = it->second.createEngine;
  }
  // Outside the lock: an engine's constructor may read the catalog.
  return factory();
}

std::vector<WORD> GameCatalog::Kinds() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  std::vector<WORD> kinds;
  for (const auto& row : m_Rows) kinds.push_back(row.first);
  return kinds;
}

void GameCatalog::Clear() {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Rows.clear();
}
