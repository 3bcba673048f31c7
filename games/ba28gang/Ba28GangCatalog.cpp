#include "games/ba28gang/Ba28GangCatalog.h"

#include "games/ba28gang/Ba28GangClientEngine.h"
#include "games/common/GameScene.h"

GameCatalogRow Ba28GangCatalogRow() {
  GameCatalogRow row;
  row.wKindID = ba28gang::kKindID;
  row.createEngine = []() -> IGameEngine* { return new Ba28GangClientEngine(); };
  // The shared game scene hosts the view until the game needs a scene of its own.
  row.createScene = [](IGameEngine*) { return CGameScene::createScene(); };
  return row;
}
