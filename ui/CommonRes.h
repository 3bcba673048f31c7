#pragma once
// Resource keys of the widgets every screen shares (message boxes, fonts, chips, VIP
// badges, options bar, player and banker lists, result panels, bonus chest).
//
//   engine::Sprite::create(CommonRes::getInstance()["okNormal"].c_str());
#include <string>

#include "ui/ResTable.h"

class CommonRes {
 public:
  // The table of the running edition, filled on the first call; an unknown key is
  // added with an empty value and gives "".
  static ui::ResMap& getInstance();
  // The table as the given edition fills it, without touching the singleton.
  static ui::ResMap buildFor(int edition);

 private:
  explicit CommonRes(int edition) : m_nEdition(edition) {}
  void init();
  void setResource();
  void setExceptionRes();

  int m_nEdition;
  ui::ResMap m_mapRes;
  std::string m_strCommonPath;         // "Common/"
  std::string m_strEditionCommonPath;  // edition folder + "Common/"

  static CommonRes* m_pInstance;
};
