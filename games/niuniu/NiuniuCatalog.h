#pragma once
// Kind 208's row of the game catalog; the composition root adds it at start-up.
#include "app/GameCatalog.h"

GameCatalogRow NiuniuCatalogRow();
