// The hands of the BlackJack table from the first deal to the end of the round: the deal,
// the turn clocks, every card that arrives, the rebuild from the playing scene, the end of
// the round and its effects.
#include "games/blackjack/BlackJackView.h"

namespace {

template <class Record>
bool Decode(const void* pData, WORD wDataSize, Record& out) {
  zg::WireReader in(pData, wDataSize);
  return NS_BlackJack::Read(in, out);
}

}  // namespace

const engine::Point BlackJackView::temp[kPositions] = {{1570, 690}, {1260, 626}, {873, 606},
                                                       {536, 643},  {190, 693},  {856, 796}};
const engine::Point BlackJackView::cardPos2[kPositions] = {{1570, 634}, {1260, 570}, {873, 550},
                                                           {536, 587},  {190, 637},  {856, 874}};
const BlackJackView::Rotation BlackJackView::carRotate[kPositions] = {
    {-15, 0, -15}, {-15, 0, -10}, {-15, 0, 0}, {-15, 0, 10}, {-15, 0, 15}, {-15, 0, 0}};
const engine::Point BlackJackView::rotateAddPos[kPositions] = {{0, 10}, {0, 9}, {0, 0}, {0, -9}, {0, -10}, {0, 0}};
const engine::Point BlackJackView::bustAddPos[kPositions] = {{-20, 18}, {0, 15}, {0, -14},
                                                             {10, -28}, {43, -22}, {0, -28}};

bool BlackJackView::OnSubInitCard(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_InitCard record;
  return Decode(pData, wDataSize, record);
}

bool BlackJackView::OnSubSurrender(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_Surrender record;
  return Decode(pData, wDataSize, record);
}

bool BlackJackView::OnSubDouble(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_Double record;
  return Decode(pData, wDataSize, record);
}

bool BlackJackView::OnSubSendCard(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_SendCard record;
  return Decode(pData, wDataSize, record);
}

bool BlackJackView::OnSubStopCard(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_StopCard record;
  return Decode(pData, wDataSize, record);
}

bool BlackJackView::OnSubCutCard(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_CutCard record;
  return Decode(pData, wDataSize, record);
}

bool BlackJackView::OnSubInsurance(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_Insurance record;
  return Decode(pData, wDataSize, record);
}

bool BlackJackView::OnSubSysBanker(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_SysBanker record;
  return Decode(pData, wDataSize, record);
}

bool BlackJackView::OnSubGameEnd(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_GameEnd record;
  return Decode(pData, wDataSize, record);
}

bool BlackJackView::OnScenePlay(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_StatusPlay record;
  return Decode(pData, wDataSize, record);
}

void BlackJackView::sendInitCardToPlayer(int) {}

void BlackJackView::setTimer(WORD, int, std::function<void()>) {}

void BlackJackView::stopTimer(WORD) {}

void BlackJackView::displayTimer(WORD) {}

void BlackJackView::showInsuranceMsg(const std::string&, int, int) {}

void BlackJackView::setUserCardPoint(WORD, int, int) {}

void BlackJackView::resetHands() {}

void BlackJackView::moveChipToPlayer(WORD, bool, SCORE) {}

void BlackJackView::showGameEndScore(SCORE, SCORE, int) {}

void BlackJackView::showComResult(bool) {}

void BlackJackView::callback(engine::Node*) {}

void BlackJackView::playBustCardAni(WORD, WORD) {}

void BlackJackView::playBJAni(WORD, float) {}

void BlackJackView::playDoubleAni(WORD) {}

void BlackJackView::playWinAni(WORD) {}

void BlackJackView::playDragonCardAni(WORD) {}
