#include "app/GameRoom.h"

#include "kernel/GameServerItem.h"

GameRoom::~GameRoom() {
  if (m_pIGameServerItem && m_pGameSink) m_pIGameServerItem->SetClientKernelSink(nullptr);
  if (m_pGameSink) m_pGameSink->Release();
}

IGameEngine* GameRoom::CreateGameSink(WORD wKindID, IGameServerItem* pIGameServerItem) {
  IGameEngine* engine = GameCatalog::instance().CreateEngine(wKindID);
  if (m_pIGameServerItem && m_pIGameServerItem != pIGameServerItem) m_pIGameServerItem->SetClientKernelSink(nullptr);
  if (pIGameServerItem) pIGameServerItem->SetClientKernelSink(engine);
  m_pIGameServerItem = pIGameServerItem;
  IGameEngine* previous = m_pGameSink;
  m_pGameSink = engine;
  if (previous) previous->Release();
  return engine;
}
