#pragma once
// Resource keys of the lobby, its dialogs, game icons, chips and cards, chat and the
// tutorial. Editions 5 and 6 add the keys of their slot-game lobby.
#include <string>

#include "ui/ResTable.h"

class LobbyRes {
 public:
  // The table of the running edition, filled on the first call; "" for unknown keys.
  static ui::ResMap& getInstance();
  static ui::ResMap buildFor(int edition);

  // Kept for the Brisca skin; it never needed its own paths.
  void setBriscaPath() {}

 private:
  explicit LobbyRes(int edition) : m_nEdition(edition) {}
  void init();
  void setResource();
  void setExceptionRes();

  int m_nEdition;
  ui::ResMap m_mapRes;
  std::string m_strEditionPath;
  std::string m_strCommonPath;

  static LobbyRes* m_pInstance;
};
