// The Niuniu table's round: the game end, the deal and the turning of the hands, the
// settlement, the chips of every bet and the history board.
#include "games/niuniu/NiuniuClientView.h"

bool NiuniuClientView::OnSubGameEnd(const void* pData, size_t nSize) {
  // The record is read here once the opening is built; a wrong size changes nothing.
  return NS_Niuniu::ReadGameEnd(pData, nSize).has_value();
}

void NiuniuClientView::startSceneOpening() {}

void NiuniuClientView::addJetton(bool, BYTE, SCORE) {}

void NiuniuClientView::resetCard() {}

void NiuniuClientView::closeGameEndUI() {}

void NiuniuClientView::stopAreaLights() {}

void NiuniuClientView::clearAreaLights() {}

void NiuniuClientView::createRecordBoard() {}

void NiuniuClientView::showRecordBoard() {}

bool NiuniuClientView::hideRecordBoard() { return false; }

void NiuniuClientView::updateWinRecord() {}

void NiuniuClientView::updateRecordList() {}

void NiuniuClientView::updateResult() {}

void NiuniuClientView::updateGameRecord() {}
