/*
 * Sets up a table view with only chat, and has the back key undo one layer at a time.
 */
#include "games/common/StandInTableView.h"

#include <string>

#include "app/GameCatalog.h"
#include "games/common/NewChatGame.h"

namespace {
constexpr int kChatPanelZ = 100;
}  // namespace

StandInTableView* StandInTableView::create(IGameEngine* pGameEngine, WORD wKindID) {
  return engine::createAndInit<StandInTableView>(pGameEngine, wKindID);
}

bool StandInTableView::init(IGameEngine* pGameEngine, WORD wKindID) {
  if (!LayerChat::init()) return false;
  m_pGameEngine = pGameEngine;
  m_wKindID = wKindID;
  setName("StandInTableView" + std::to_string(wKindID));
  m_pChat = NewChatGame::create();
  if (!m_pChat) return false;
  m_pChat->setVisible(false);
  addChild(m_pChat, kChatPanelZ);
  return true;
}

void StandInTableView::onLayerExit() {
  // Each press takes one step: with panel and box both open, the first hides the panel, the second
  // closes the box and the third leaves the table.
  if (m_pChat->isVisible()) {
    m_pChat->setVisible(false);
    return;
  }
  if (closeOpenPopup()) return;
  if (m_pGameEngine) m_pGameEngine->CloseGameView();
}
