/*
 * Fills the row that ties kind 122 to its engine and scene; the factories are only stored here,
 * and each createEngine call allocates a new engine.
 */
#include "games/baccarat/CoBaccaratCatalog.h"

#include "games/baccarat/CoBaccaratEngine.h"
#include "games/common/GameScene.h"

GameCatalogRow CoBaccaratCatalogRow() {
  GameCatalogRow row;
  row.wKindID = CoBaccaratEngine::KIND_ID;
  row.createEngine = []() -> IGameEngine* { return new CoBaccaratEngine(); };
  row.createScene = [](IGameEngine*) { return CGameScene::createScene(); };
  row.folder = "122/";
  row.iconKeys = {"gameIcon122_Normal", "gameIcon122_Press"};
  return row;
}
