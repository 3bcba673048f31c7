#include "app/lib/LobbyRoot.h"

// The lobby root arrives with its own code; until then start-up has none to build.
void StartLobbyRoot() {}
void StopLobbyRoot() {}
