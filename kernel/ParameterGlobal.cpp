/*
 * Creates the one settings object on first use and guards the creation and reset of its game
 * settings with a mutex.
 */
#include "kernel/ParameterGlobal.h"

CParameterGlobal* CParameterGlobal::GetInstance() {
  static CParameterGlobal instance;
  return &instance;
}

CParameterGame* CParameterGlobal::GetParameterGame() {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_pParameterGame) m_pParameterGame = new CParameterGame();
  return m_pParameterGame;
}

void CParameterGlobal::DefaultParameter() {
  CParameterGame* game = GetParameterGame();
  // Locked only after GetParameterGame has returned: std::mutex is not recursive, and that call
  // takes the same lock.
  std::lock_guard<std::mutex> guard(m_Lock);
  *game = CParameterGame();
}
