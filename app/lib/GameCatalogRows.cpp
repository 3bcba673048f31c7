#include "app/lib/GameCatalogRows.h"

#include "games/ba28gang/Ba28GangCatalog.h"
#include "games/baccarat/CoBaccaratCatalog.h"
#include "games/blackjack/BlackJackCatalog.h"
#include "games/common/GameScene.h"
#include "games/common/StandInGameSink.h"
#include "games/common/StandInTableView.h"
#include "games/niuniu/NiuniuCatalog.h"

namespace {

// A kind whose engine has not landed yet plays on a stand-in with the kind's chairs.
GameCatalogRow StandInRow(WORD kind, WORD chairs) {
  GameCatalogRow row;
  row.wKindID = kind;
  row.createEngine = [kind, chairs]() -> IGameEngine* { return new StandInGameSink(kind, chairs); };
  row.createScene = [](IGameEngine*) { return CGameScene::createScene(); };
  return row;
}

GameCatalogRow StandInFishingRow() {
  GameCatalogRow row;
  row.wKindID = 709;
  row.createEngine = []() -> IGameEngine* { return new StandInFishingSink(); };
  row.createScene = [](IGameEngine*) { return CGameScene::createScene(); };
  row.addAwardScore = [](IGameEngine* engine, SCORE score) {
    if (auto* fishing = dynamic_cast<StandInFishingSink*>(engine)) fishing->addFishScore(static_cast<int>(score));
  };
  return row;
}

// One row per game: {kind, engine factory, scene factory, resource folder, icon keys,
// music, award}. A game's folder under games/ builds its library by itself; its row goes
// here, in place of its stand-in. The lottery (111) has no engine and no row.
std::vector<GameCatalogRow> Rows() {
  return {
      CoBaccaratCatalogRow(),
      NiuniuCatalogRow(),
      Ba28GangCatalogRow(),
      StandInRow(304, 5),  // show-hand
      BlackJackCatalogRow(),  // blackjack, 5 chairs
      StandInRow(402, 3),  // landlord
      StandInFishingRow(),  // fishing, 4 chairs
  };
}

}  // namespace

int FillGameCatalog(GameCatalog& catalog) {
  // A stand-in's table view: empty, its back key leaves the table.
  StandInGameSink::setViewMaker([](StandInGameSink& sink) -> void* {
    return static_cast<engine::Node*>(StandInTableView::create(&sink, sink.GetKindID()));
  });
  int added = 0;
  for (GameCatalogRow& row : Rows()) added += catalog.Add(std::move(row)) ? 1 : 0;
  return added;
}
