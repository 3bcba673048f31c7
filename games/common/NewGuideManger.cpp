#include "games/common/NewGuideManger.h"

#include "app/GameLobby.h"
#include "app/GameLogonSink.h"
#include "games/common/NewGuide.h"
#include "kernel/GlobalUserInfo.h"

namespace {

DWORD LoggedOnUserID() {
  const CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  return user ? user->GetUserID() : 0;
}

}  // namespace

NewGuideManger* NewGuideManger::getInstance() {
  if (!guide_ins) guide_ins = new NewGuideManger();
  // Progress belongs to a user: a second account must not inherit the first one's steps.
  if (!guide_ins->m_bLoaded || guide_ins->m_dwLoadedUserID != LoggedOnUserID()) guide_ins->LoadProgress();
  return guide_ins;
}

void NewGuideManger::destroyInstance() { delete guide_ins; }

NewGuideManger::NewGuideManger() = default;

NewGuideManger::~NewGuideManger() {
  if (guide_ins == this) guide_ins = nullptr;
}

void NewGuideManger::LoadProgress() {
  m_mapCurGuide.clear();
  m_mapTotalGuide.clear();
  CGameLogonSink* sink = LobbyLogonSink();
  m_bLoaded = sink != nullptr;
  m_dwLoadedUserID = LoggedOnUserID();
  if (!sink) return;
  for (int kind : kGuideKinds) {
    int current = 0;
    int total = 0;
    DWORD userID = m_dwLoadedUserID;
    sink->GetLogonUserCurGuide(userID, kind, current, total);
    m_mapCurGuide[kind] = current;
    m_mapTotalGuide[kind] = total;
  }
}

bool NewGuideManger::showGuideLayer(int nKindID) {
  const auto current = m_mapCurGuide.find(nKindID);
  const auto total = m_mapTotalGuide.find(nKindID);
  if (current == m_mapCurGuide.end() || total == m_mapTotalGuide.end() || current->second > total->second)
    return false;
  // A page still up from an earlier call would stay on the table for good once forgotten.
  if (NewGuide* previous = m_pGuideLayer) {
    m_pGuideLayer = nullptr;
    previous->removeFromParent(true);
  }
  m_nCurGuideKind = nKindID;
  m_pGuideLayer = NewGuide::create(nKindID, current->second);
  return true;
}

void NewGuideManger::removeGuideLayer(int nKindID, int nStep) {
  if (nKindID != m_nCurGuideKind || !m_pGuideLayer) return;
  const auto current = m_mapCurGuide.find(nKindID);
  if (current == m_mapCurGuide.end() || current->second != nStep) return;
  NewGuide* page = m_pGuideLayer;
  m_pGuideLayer = nullptr;
  page->removeFromParent(true);
}

void NewGuideManger::setGuide_num(int nKindID, int nStep) {
  if (nKindID != m_nCurGuideKind) return;
  const auto current = m_mapCurGuide.find(nKindID);
  if (current == m_mapCurGuide.end()) return;
  current->second = nStep;
  if (CGameLogonSink* sink = LobbyLogonSink()) {
    DWORD userID = LoggedOnUserID();
    sink->setLogonUserGuide(userID, nKindID, nStep);
  }
}

int NewGuideManger::getCurGuide_num() const {
  const auto current = m_mapCurGuide.find(m_nCurGuideKind);
  return current == m_mapCurGuide.end() ? 1 : current->second;
}
