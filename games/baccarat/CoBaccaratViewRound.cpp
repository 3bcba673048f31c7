// The round's part of the baccarat view: the score roads, the deal sequence and the five
// seats. Empty until the round lands.
#include "games/baccarat/CoBaccaratView.h"

bool CoBaccaratView::OnSubGameRecord(const void*, WORD) { return true; }
bool CoBaccaratView::OnSubRandcardList() { return true; }
void CoBaccaratView::SetGameHistory(enOperateResult, BYTE, BYTE, BYTE, bool, bool) {}
void CoBaccaratView::RoadImg() {}
void CoBaccaratView::DrawChart() {}
void CoBaccaratView::showForecast() {}
void CoBaccaratView::showUICardWidget() {}
void CoBaccaratView::sendCardAction() {}
void CoBaccaratView::showToCard(int) {}
void CoBaccaratView::playEffect1(int) {}
void CoBaccaratView::showCardToDesk(float) {}
void CoBaccaratView::twinkleWinArea() {}
void CoBaccaratView::playEffect2(float) {}
void CoBaccaratView::showGameResult() {}
void CoBaccaratView::showCardsAtOnce() {}
void CoBaccaratView::createSeats() {}
void CoBaccaratView::OnUpdateUserInfo(int, WORD) {}
void CoBaccaratView::OnUpdateUserScore(WORD, DWORD) {}
void CoBaccaratView::FaceIdBack(engine::Object*, engine::ui::TouchEvent) {}
engine::Node* CoBaccaratView::seatNode(WORD) const { return nullptr; }
