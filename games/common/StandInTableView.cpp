#include "games/common/StandInTableView.h"

#include <string>

#include "app/GameCatalog.h"

StandInTableView* StandInTableView::create(IGameEngine* pGameEngine, WORD wKindID) {
  return engine::createAndInit<StandInTableView>(pGameEngine, wKindID);
}

bool StandInTableView::init(IGameEngine* pGameEngine, WORD wKindID) {
  if (!LayerChat::init()) return false;
  m_pGameEngine = pGameEngine;
  m_wKindID = wKindID;
  setName("StandInTableView" + std::to_string(wKindID));
  return true;
}

void StandInTableView::onLayerExit() {
  if (closeOpenPopup()) return;
  if (m_pGameEngine) m_pGameEngine->CloseGameView();
}
