/*
 * Builds the catalog row from two factories: a new engine per call, and a scene that ignores the
 * engine passed.
 */
#include "games/blackjack/BlackJackCatalog.h"

#include "games/blackjack/BlackJackClientEngine.h"
#include "games/common/GameScene.h"

GameCatalogRow BlackJackCatalogRow() {
  GameCatalogRow row;
  row.wKindID = NS_BlackJack::kKindID;
  row.createEngine = []() -> IGameEngine* { return new BlackJackClientEngine(); };
  row.createScene = [](IGameEngine*) { return CGameScene::createScene(); };
  return row;
}
