#pragma once
// Resource keys of the seven table games and the lottery.
#include <string>

#include "ui/ResTable.h"

class GameRes {
 public:
  // The table of the running edition, filled on the first call; "" for unknown keys.
  static ui::ResMap& getInstance();
  static ui::ResMap buildFor(int edition);

 private:
  explicit GameRes(int edition) : m_nEdition(edition) {}
  void init();
  void setResource();
  // The four differ only in the lottery folder.
  void setNormalPath();
  void setTalvorPath();
  void setVietnamPath();
  void setEnglishPath();
  void setGamePaths(const std::string& lottery);

  int m_nEdition;
  ui::ResMap m_mapRes;
  std::string m_strBa28GangPath;
  std::string m_strBaccaratPath;
  std::string m_strNiuniuPath;
  std::string m_strLandlordPath;
  std::string m_strBlackJackPath;
  std::string m_strLotteryPath;
  std::string m_strFishingPath;

  static GameRes* m_pInstance;
};
