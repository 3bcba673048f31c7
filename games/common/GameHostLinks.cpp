/*
 * Keeps the links and the thread's starter in function-local statics, so each is constructed on
 * first use, whatever the order of static initialisation.
 */
#include "games/common/GameHostLinks.h"

#include <utility>

namespace {

std::function<void()>& Starter() {
  static std::function<void()> starter;
  return starter;
}

}  // namespace

GameHostLinks& gameHostLinks() {
  static GameHostLinks links;
  return links;
}

CDataThread g_DataThread;

void CDataThread::start() {
  ++m_nStarts;
  if (Starter()) Starter()();
}

void CDataThread::setStarter(std::function<void()> starter) { Starter() = std::move(starter); }
