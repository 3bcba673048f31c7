#pragma once
// The process-wide settings of the table rule. Nothing in the client writes them, so the
// player checks of the rule stay off unless a test or a later dialog sets them.
#include <mutex>

#include "net/KernelTypes.h"

struct CParameterGame {
  WORD wWinRateSwitch = 0;
  BYTE cbUnused = 0;
  WORD wRateLimit = 0;  // thousandths
  BYTE cbFleeRateSwitch = 0;
  int32_t lMaxScore = 0;
  int32_t lMinScore = 0;
  BYTE cbScoreSwitch = 0;
};

class CParameterGlobal {
 public:
  static CParameterGlobal* GetInstance();

  // Made with every field zero on first use. The pointer stays valid for the run.
  CParameterGame* GetParameterGame();
  // Back to the start values.
  void DefaultParameter();

 private:
  CParameterGlobal() = default;
  std::mutex m_Lock;
  CParameterGame* m_pParameterGame = nullptr;
};
