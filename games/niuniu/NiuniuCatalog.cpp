/*
 * Fills one catalog row with plain data and two factories, through which a caller builds the
 * engine and scene without naming their concrete classes.
 */
#include "games/niuniu/NiuniuCatalog.h"

#include "games/common/GameScene.h"
#include "games/niuniu/NiuniuClientEngine.h"
#include "games/niuniu/NiuniuRecords.h"

GameCatalogRow NiuniuCatalogRow() {
  GameCatalogRow row;
  row.wKindID = NS_Niuniu::KIND_ID;
  row.createEngine = []() -> IGameEngine* { return new NiuniuClientEngine(); };
  row.createScene = [](IGameEngine*) { return CGameScene::createScene(); };
  row.folder = "208/";
  row.iconKeys = {"gameIcon208_Normal", "gameIcon208_Press"};
  return row;
}
