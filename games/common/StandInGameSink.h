#pragma once
// The engine of a game kind whose own engine has not landed: the kind's chair count and
// the base's kernel defaults, no game rules (every game message is taken and ignored). Its table view comes from one hook the game
// host fills (an empty view whose back key leaves the table through CloseGameView);
// without it there is no view.
//
//   StandInGameSink::setViewMaker([](StandInGameSink& sink) { return EmptyTableView::create(&sink); });
#include <functional>

#include "games/common/GameSink.h"

class StandInGameSink : public CGameSink {
 public:
  // Makes the view InitGameView returns; UI thread. Empty: no view.
  using ViewMaker = std::function<void*(StandInGameSink&)>;
  static void setViewMaker(ViewMaker maker);

  StandInGameSink(WORD wKindID, WORD wChairCount);

  void* InitGameView() override;
  void* GetGameView() override { return m_pGameView; }
  DWORD GetGameVersion() override;
  // Forgets the view (the scene tree owns it) and leaves the table.
  void CloseGameView() override;

  WORD GetKindID() const { return m_wKindID; }

 private:
  WORD m_wKindID;
  void* m_pGameView = nullptr;
};

// Kind 709: the online award goes through the fishing game's own score request.
class StandInFishingSink : public StandInGameSink {
 public:
  StandInFishingSink();
  // Game sub-command 1 (u32 3, the score as i64); nothing for a score of 0 or less.
  void addFishScore(int score);
};
