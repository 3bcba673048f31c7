#pragma once
// The table view of a kind whose own view has not landed: the chat strip and the hidden
// chat panel of every table view; its back key hides the panel while it is shown, else
// leaves the table (the engine's CloseGameView, after closing an open box).
#include "games/common/GameHostLinks.h"
#include "ui/LayerChat.h"

struct IGameEngine;
class NewChatGame;

class StandInTableView : public LayerChat, public IGameHostView {
 public:
  static StandInTableView* create(IGameEngine* pGameEngine, WORD wKindID);
  bool init(IGameEngine* pGameEngine, WORD wKindID);

  void onLayerExit() override;
  const char* kindName() const override { return "StandInTableView"; }
  WORD kindID() const { return m_wKindID; }
  NewChatGame* chatPanel() const { return m_pChat; }

 private:
  using LayerChat::init;
  IGameEngine* m_pGameEngine = nullptr;  // the room keeps it past this view
  WORD m_wKindID = 0;
  NewChatGame* m_pChat = nullptr;  // a child
};
