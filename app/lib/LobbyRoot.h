#pragma once
// The process-wide lobby root the application delegate builds and releases.
void StartLobbyRoot();
void StopLobbyRoot();
