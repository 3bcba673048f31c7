#pragma once
// The base of every game engine, as far as start-up needs it: leaving the app closes a
// running table game through CloseGameView. The table-game framework fills in the rest.
class CGameSink {
 public:
  virtual ~CGameSink() = default;
  // Leaves the table and leads back to the lobby.
  virtual bool CloseGameView() { return true; }
};
