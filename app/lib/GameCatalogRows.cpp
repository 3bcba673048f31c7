#include "app/lib/GameCatalogRows.h"

namespace {

// One row per game: {kind, engine factory, scene factory, resource folder, icon keys,
// music}. A game's folder under games/ builds its library by itself; its row goes here.
// The seven table games and the lottery land with their own engines.
std::vector<GameCatalogRow> Rows() { return {}; }

}  // namespace

int FillGameCatalog(GameCatalog& catalog) {
  int added = 0;
  for (GameCatalogRow& row : Rows()) added += catalog.Add(std::move(row)) ? 1 : 0;
  return added;
}
