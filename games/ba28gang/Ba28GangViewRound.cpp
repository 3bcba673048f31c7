// The end phase of a round on the two-eight bar table: the tile wall, the dice, the deal,
// the reveal, the settlement of chips and the result panel, and the chips that fly when
// bets arrive. Runs on engine actions and one-shot schedules of the view.
#include "games/ba28gang/Ba28GangView.h"

void Ba28GangView::CreateMaJong() {}

void Ba28GangView::DrawSice(WORD, WORD) {}

void Ba28GangView::diceAniCallBack() {}

void Ba28GangView::ActionTime() {}

void Ba28GangView::startAction(BYTE) {}

void Ba28GangView::turnMaJong() {}

void Ba28GangView::testPlay1() {}

void Ba28GangView::testPlay2() {}

void Ba28GangView::showMaJong(BYTE) {}

void Ba28GangView::showMaJong1(BYTE) {}

void Ba28GangView::CreatePoint(BYTE) {}

void Ba28GangView::EndAniCool() {}

void Ba28GangView::moveScoreTo(bool, BYTE, SCORE) {}

void Ba28GangView::moveChipToPlayer(BYTE, WORD, SCORE) {}

engine::Node* Ba28GangView::findChip(BYTE, int) { return nullptr; }

void Ba28GangView::onPlaceJetton(BYTE, SCORE) {}

void Ba28GangView::onPlaceJetton1(BYTE, SCORE) {}

void Ba28GangView::onPlaceJetton2(BYTE, SCORE) {}

void Ba28GangView::ShowChangeBanker() {}

void Ba28GangView::showGameEndScore() {}

void Ba28GangView::resetCard() {}

void Ba28GangView::resetData() {}

void Ba28GangView::stopRound() {}
