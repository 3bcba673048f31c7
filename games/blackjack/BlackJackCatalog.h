#pragma once
// Kind 312 in the game catalog: the BlackJack engine on the shared game scene.
#include "app/GameCatalog.h"

GameCatalogRow BlackJackCatalogRow();
