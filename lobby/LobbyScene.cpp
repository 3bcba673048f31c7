#include "lobby/LobbyScene.h"

#include "app/UINotificationBuffer.h"
#include "net/LvLog.h"
#include "platform/engine/Node.h"

engine::Scene* LobbyScene::createScene(WORD wKindID, bool bShowGame) {
  LvLog("log: lobby scene (kind %u, show game %d)", static_cast<unsigned>(wKindID), bShowGame ? 1 : 0);
  engine::Scene* scene = engine::Scene::create();
  if (auto* layer = engine::createAndInit<LobbyScene>()) scene->addChild(layer);
  return scene;
}

bool LobbyScene::init() {
  if (!engine::Layer::init()) return false;
  setName("LobbyScene");
  m_pLobbyScene = this;
  return true;
}

LobbyScene::~LobbyScene() {
  LobbyScene* self = this;
  m_pLobbyScene.compare_exchange_strong(self, nullptr);
}

void LobbyScene::onGameRoom(engine::Object* item) {
  CUINotificationHold hold(item);
  if (const CUINotificationBuffer* buffer = hold.buffer()) {
    m_GameRoomItems.push_back(
        {buffer->type, buffer->value, std::string(static_cast<const char*>(buffer->data), buffer->size)});
  }
}
