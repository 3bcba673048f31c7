#pragma once
// The two-eight bar game's row of the game catalog (kind 218), for the composition root.
#include "app/GameCatalog.h"

GameCatalogRow Ba28GangCatalogRow();
