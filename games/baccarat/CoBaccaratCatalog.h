#pragma once
// The catalog row of kind 122: the baccarat engine in the shared game scene.
#include "app/GameCatalog.h"

GameCatalogRow CoBaccaratCatalogRow();
