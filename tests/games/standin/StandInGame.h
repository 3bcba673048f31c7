#pragma once
// A test-only game, shaped as a game folder under games/ is: its engine and its one
// catalog row, nothing else. Nothing in the tree names it; a test adds its row to the
// catalog as the composition root adds the real games'.
#include <string>

#include "app/GameCatalog.h"
#include "games/common/GameSink.h"
#include "tests/support/CallLog.h"

namespace standin {

constexpr WORD kKindID = 9001;
constexpr WORD kChairCount = 4;

class StandInEngine : public CGameSink {
 public:
  StandInEngine() { m_wChairCount = kChairCount; }
  void* InitGameView() override { return &view_; }
  void* GetGameView() override { return &view_; }
  DWORD GetGameVersion() override { return 0x07000000; }
  bool OnInitClientKernel(IClientKernel* pIClientKernel) override;
  bool OnEventGameMessage(WORD wSubCmdID, void* pData, WORD wDataSize) override;

  // "OnInitClientKernel", "OnEventGameMessage <sub> <bytes as numbers>" (socket thread).
  testsupport::CallLog log;

 private:
  int view_ = 0;
};

GameCatalogRow Row();

}  // namespace standin
