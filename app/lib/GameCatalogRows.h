#pragma once
// The composition root's game rows: one per game folder under games/.
#include "app/GameCatalog.h"

// Adds every game's row; returns how many went in.
int FillGameCatalog(GameCatalog& catalog);
