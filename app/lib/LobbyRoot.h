#pragma once
// The process-wide lobby root the application delegate builds and releases.
void StartLobbyRoot();
void StopLobbyRoot();
// The table-game framework's up-links to the lobby (part of StartLobbyRoot).
void FillGameHostLinks();
