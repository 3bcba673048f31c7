/*
 * Logs the kernel hand-over and each game message the engine receives, and builds the catalog row
 * whose factory makes that engine, so a test can read back what reached the game.
 */
#include "tests/games/standin/StandInGame.h"

namespace standin {

bool StandInEngine::OnInitClientKernel(IClientKernel* pIClientKernel) {
  log.Add("OnInitClientKernel");
  return CGameSink::OnInitClientKernel(pIClientKernel);
}

bool StandInEngine::OnEventGameMessage(WORD wSubCmdID, void* pData, WORD wDataSize) {
  std::string line = "OnEventGameMessage " + std::to_string(wSubCmdID);
  const auto* bytes = static_cast<const BYTE*>(pData);
  // Sub-command 7 with bytes 1 and 255 logs "OnEventGameMessage 7 1 255".
  for (WORD i = 0; i < wDataSize; ++i) line += " " + std::to_string(bytes[i]);
  log.Add(line);
  return true;
}

GameCatalogRow Row() {
  GameCatalogRow row;
  row.wKindID = kKindID;
  row.createEngine = [] { return new StandInEngine(); };
  row.folder = "standin/";
  row.iconKeys = {"standin_icon"};
  row.music = "standin/bg.mp3";
  return row;
}

}  // namespace standin
