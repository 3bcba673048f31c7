#pragma once
// Resource keys of the log-on screen, all under the edition folder.
#include <string>

#include "ui/ResTable.h"

class LoginRes {
 public:
  // The table of the running edition, filled on the first call; "" for unknown keys.
  static ui::ResMap& getInstance();
  static ui::ResMap buildFor(int edition);

 private:
  explicit LoginRes(int edition) : m_nEdition(edition) {}
  void init();
  void setResource();

  int m_nEdition;
  ui::ResMap m_mapRes;
  std::string m_strEditionPath;

  static LoginRes* m_pInstance;
};
