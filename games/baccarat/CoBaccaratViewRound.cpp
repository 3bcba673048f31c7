// The round's part of the baccarat view: the score roads (worked out by BaccaratRoads and
// drawn here), the deal sequence from the game end to the result popup, and the five
// seats. Every step of the deal is an action chain or a one-shot schedule on the view or
// its cards; nothing waits.
#include <algorithm>
#include <cstdio>

#include "games/baccarat/BaccaratUser.h"
#include "games/baccarat/CoBaccaratLogic.h"
#include "games/baccarat/CoBaccaratNotices.h"
#include "games/baccarat/CoBaccaratView.h"
#include "games/common/ComResult.h"
#include "games/common/GameUserMessage.h"
#include "games/common/Result.h"
#include "games/common/UICard.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/RoomMessages.h"
#include "net/TextConvert.h"
#include "platform/engine/ActionGroups.h"
#include "platform/engine/Actions.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/GameRes.h"
#include "ui/Sound.h"

using namespace NS_CoBaccarat;
using engine::Point;
using engine::ui::TouchEvent;

namespace {

// ---- roads ----
const char* const kBeadKeys[] = {nullptr, "ZhuZRoadZhuang", "ZhuZRoadXian", "ZhuZRoadHe"};
const char* const kBigKeys[] = {nullptr, "BigRoadZhuang", "BigRoadXian"};
const char* const kStripKeys[] = {nullptr, "banker_img", "player_img", "draw_img"};
// Red and blue of each derived road.
const char* const kDerivedKeys[BaccaratRoads::kDerivedCount][3] = {
    {nullptr, "DaYanRoadZhuang", "DaYanRoadXian"},
    {nullptr, "SmallRoadZhuang", "SmallRoadXian"},
    {nullptr, "XiaoQRoadZhuang", "XiaoQRoadXian"},
};
const Point kBeadBankerDot(12, 45);
const Point kBeadPlayerDot(45, 12);
const Point kStripBankerDot(15, 43);
const Point kStripPlayerDot(47, 11);
const engine::Color3 kTieGreen(0, 200, 0);

// ---- the deal ----
constexpr int kCardPanelZ = 20;
constexpr int kResultZ = 2;
constexpr int kSeatUserCardZ = 100;
constexpr int kLightZ = 1000;
constexpr int kPointsTag = 100;  // + hand
const Point kShoe(1467, 957);
constexpr float kDealMoveSeconds = 0.5f;
// How far right of its hand's place each card of the deal lands.
constexpr float kDealShift[6] = {0, 0, 30, 30, 180, 180};
constexpr float kAtOnceStep = 90;
const Point kRevealOver(10, -10);
const Point kRevealSlide(0, -30);
constexpr float kRevealSpread = 90;
constexpr float kPointsStep = 45;
constexpr float kPointsDelay = 1.0f;
constexpr float kVoiceGap = 1.5f;
constexpr float kToDeskSeconds = 0.5f;
constexpr float kBannerDelay = 3.0f;
constexpr float kPopupDelay = 2.5f;
constexpr float kTwinkleSeconds = 0.5f;
constexpr unsigned kTwinkles = 3;

struct Light {
  const char* frame;
  Point at;
};
const Light kTieLight{"tie.png", {959.5f, 492}};
const Light kBankerLight{"banker.png", {1230, 833}};
const Light kPlayerLight{"player.png", {700, 830}};
const Light kPlayerPairLight{"pp.png", {389.5f, 735}};
const Light kBankerPairLight{"bp.png", {1527, 730}};

void PlayEffect(const char* path) { Sound::getInstance()->playEffectByPath(path); }

std::string Format(const char* format, long long value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A sprite of the frame at the place on the table root that fades in and out three times
// and goes.
void twinkleArea(engine::Node* root, const Light& light) {
  if (!root) return;
  engine::Sprite* sprite = engine::Sprite::createWithFrameName(light.frame);
  sprite->setPosition(light.at);
  sprite->setOpacity(0);
  root->addChild(sprite, kLightZ);
  sprite->runAction(engine::act::sequence(
      {engine::act::repeat(
           engine::act::sequence({engine::act::fadeIn(kTwinkleSeconds), engine::act::fadeOut(kTwinkleSeconds)}),
           kTwinkles),
       engine::act::removeSelf()}));
}

void RemoveAll(std::vector<engine::Retained<engine::Node>>& nodes) {
  for (auto& node : nodes) node->removeFromParent();
  nodes.clear();
}

}  // namespace

// ---- the score roads ----

bool CoBaccaratView::OnSubGameRecord(const void* pData, WORD wDataSize) {
  std::vector<tagServerGameRecord> entries;
  if (!DecodeGameRecords(pData, wDataSize, entries)) return false;
  for (const tagServerGameRecord& entry : entries) {
    const tagClientGameRecord record = BaccaratRoads::RecordOf(entry);
    SetGameHistory(record.enResult, record.cbPlayerPoints, record.cbBankerPoints, record.cbKingCode,
                   record.bPlayerPair != 0, record.bBankerPair != 0);
  }
  RoadImg();
  return true;
}

bool CoBaccaratView::OnSubRandcardList() {
  // A new shoe: the strip and the counts keep theirs until the next pass.
  m_Roads.Clear();
  RemoveAll(m_RoadSprites);
  RemoveAll(m_RoadNumbers);
  return true;
}

void CoBaccaratView::SetGameHistory(enOperateResult enResult, BYTE cbPlayerPoints, BYTE cbBankerPoints,
                                    BYTE cbKingCode, bool bPlayerPair, bool bBankerPair) {
  tagClientGameRecord record{};
  record.enResult = enResult;
  record.cbPlayerPoints = cbPlayerPoints;
  record.cbBankerPoints = cbBankerPoints;
  record.cbKingCode = cbKingCode;
  record.bPlayerPair = bPlayerPair ? 1 : 0;
  record.bBankerPair = bBankerPair ? 1 : 0;
  m_Roads.SetGameHistory(record);
}

void CoBaccaratView::RoadImg() {
  m_Roads.DropForecast();
  DrawPrecent(true);
  LoseDrawPrecent(true);
  DrawChart();
}

void CoBaccaratView::DrawPrecent(bool bRedraw) {
  if (!bRedraw) return;  // the forecast's pass: showForecast takes its colours
  RemoveAll(m_RoadSprites);
  RemoveAll(m_RoadNumbers);
  RemoveAll(m_StripNodes);
  if (!m_panroad || !m_pLoseRoad) return;
  const BaccaratRoads::Drawing drawing = m_Roads.Draw(m_panroad->contentSize());
  for (const BaccaratRoads::Cell& cell : drawing.strip) LoseDrawZhuZRoad(cell);
  const struct {
    const char* name;
    int count;
  } strip[] = {{"left_zhuang", drawing.counts.banker}, {"left_xian", drawing.counts.player},
               {"left_he", drawing.counts.tie}};
  for (const auto& count : strip)
    if (auto* label = engine::ui::findWidgetAs<engine::ui::Text>(m_pSidePanel, count.name))
      label->setText(Format("%lld", count.count));

  for (const BaccaratRoads::Cell& cell : drawing.beads) DrawZhuZRoad(cell);
  ui::ResMap& game = GameRes::getInstance();
  for (const BaccaratRoads::Cell& cell : drawing.big) {
    engine::Sprite* sprite = engine::Sprite::create(game[kBigKeys[cell.kind]]);
    sprite->setPosition(cell.at);
    m_panroad->addChild(sprite);
    m_RoadSprites.emplace_back(sprite);
    const engine::Size size = sprite->contentSize();
    if (cell.pair & PAIR_BANKER) {
      engine::Sprite* dot = engine::Sprite::create(game["BigRoadZhuangPair"]);
      dot->setPosition(size.width - 18, size.height - 4);
      sprite->addChild(dot);
      m_RoadSprites.emplace_back(dot);
    }
    if (cell.pair & PAIR_PLAYER) {
      engine::Sprite* dot = engine::Sprite::create(game["BigRoadXianPair"]);
      dot->setPosition(size.width - 4, size.height - 18);
      sprite->addChild(dot);
      m_RoadSprites.emplace_back(dot);
    }
  }
  for (const BaccaratRoads::Cell& cell : drawing.ties) {
    engine::ui::TextAtlas* label =
        engine::ui::TextAtlas::create(Format("%lld", cell.count), game["RoadNumber"], 9, 12, "0");
    label->setColor(kTieGreen);
    label->setPosition(cell.at);
    m_panroad->addChild(label);
    m_RoadNumbers.emplace_back(label);
  }
  for (const BaccaratRoads::Cell& cell : drawing.derived[BaccaratRoads::kDaYan]) DrawDaYanRoad(cell);
  for (const BaccaratRoads::Cell& cell : drawing.derived[BaccaratRoads::kSmall]) DrawSmallRoad(cell);
  for (const BaccaratRoads::Cell& cell : drawing.derived[BaccaratRoads::kXiaoQ]) DrawXiaoQRoad(cell);
}

void CoBaccaratView::DrawZhuZRoad(const BaccaratRoads::Cell& cell) {
  if (cell.kind == enFrontResult_NULL || cell.kind > enFrontResult_Tie) return;
  ui::ResMap& game = GameRes::getInstance();
  engine::Sprite* bead = engine::Sprite::create(game[kBeadKeys[cell.kind]]);
  bead->setPosition(cell.at);
  m_panroad->addChild(bead);
  m_RoadSprites.emplace_back(bead);
  if (cell.pair & PAIR_BANKER) {
    engine::Sprite* dot = engine::Sprite::create(game["ZhuZZhuangPair"]);
    dot->setPosition(kBeadBankerDot);
    bead->addChild(dot);
    m_RoadSprites.emplace_back(dot);
  }
  if (cell.pair & PAIR_PLAYER) {
    engine::Sprite* dot = engine::Sprite::create(game["ZhuZXianPair"]);
    dot->setPosition(kBeadPlayerDot);
    bead->addChild(dot);
    m_RoadSprites.emplace_back(dot);
  }
}

void CoBaccaratView::LoseDrawZhuZRoad(const BaccaratRoads::Cell& cell) {
  if (cell.kind == enFrontResult_NULL || cell.kind > enFrontResult_Tie) return;
  ui::ResMap& game = GameRes::getInstance();
  engine::Sprite* sprite = engine::Sprite::create(game[kStripKeys[cell.kind]]);
  sprite->setPosition(cell.at);
  if (cell.pair & PAIR_BANKER) {
    engine::Sprite* dot = engine::Sprite::create(game["circle_red"]);
    dot->setPosition(kStripBankerDot);
    sprite->addChild(dot);
  }
  if (cell.pair & PAIR_PLAYER) {
    engine::Sprite* dot = engine::Sprite::create(game["circle_blue"]);
    dot->setPosition(kStripPlayerDot);
    sprite->addChild(dot);
  }
  m_pLoseRoad->addChild(sprite);
  m_StripNodes.emplace_back(sprite);
}

namespace {

engine::Sprite* DerivedSprite(int road, const BaccaratRoads::Cell& cell) {
  if (cell.kind != BaccaratRoads::kRed && cell.kind != BaccaratRoads::kBlue) return nullptr;
  engine::Sprite* sprite = engine::Sprite::create(GameRes::getInstance()[kDerivedKeys[road][cell.kind]]);
  sprite->setPosition(cell.at);
  return sprite;
}

}  // namespace

void CoBaccaratView::DrawDaYanRoad(const BaccaratRoads::Cell& cell) {
  if (engine::Sprite* sprite = DerivedSprite(BaccaratRoads::kDaYan, cell)) {
    m_panroad->addChild(sprite);
    m_RoadSprites.emplace_back(sprite);
  }
}

void CoBaccaratView::DrawSmallRoad(const BaccaratRoads::Cell& cell) {
  if (engine::Sprite* sprite = DerivedSprite(BaccaratRoads::kSmall, cell)) {
    m_panroad->addChild(sprite);
    m_RoadSprites.emplace_back(sprite);
  }
}

void CoBaccaratView::DrawXiaoQRoad(const BaccaratRoads::Cell& cell) {
  if (engine::Sprite* sprite = DerivedSprite(BaccaratRoads::kXiaoQ, cell)) {
    m_panroad->addChild(sprite);
    m_RoadSprites.emplace_back(sprite);
  }
}

void CoBaccaratView::DrawChart() {
  const BaccaratRoads::Counts counts = m_Roads.CountAll();
  const struct {
    const char* name;
    int count;
  } labels[] = {{"La_zhaung", counts.banker},         {"La_xian", counts.player},
                {"La_he", counts.tie},                {"La_zhaungdui", counts.bankerPair},
                {"La_xiandui", counts.playerPair},    {"La_zongshu", counts.total}};
  for (const auto& count : labels)
    if (auto* label = engine::ui::findWidgetAs<engine::ui::Text>(m_pRoadPanel, count.name))
      label->setText(Format("%lld", count.count));
  m_nTotalRounds = counts.total;
}

void CoBaccaratView::showForecast() {
  if (GetGameStatus() != GAME_STATUS_BET) {
    for (engine::ui::ImageView*& image : m_ForecastImages) {
      if (image) image->removeFromParent();
      image = nullptr;
    }
    return;
  }
  const std::array<BYTE, BaccaratRoads::kForecastSlots> slots = m_Roads.Forecast();
  ui::ResMap& game = GameRes::getInstance();
  for (int slot = 0; slot < BaccaratRoads::kForecastSlots; ++slot) {
    const BYTE colour = slots[slot];
    if (colour == BaccaratRoads::kNoColour) continue;  // the slot keeps what it showed
    CreateImgview(game[kDerivedKeys[slot % BaccaratRoads::kDerivedCount][colour]], slot);
  }
}

void CoBaccaratView::CreateImgview(const std::string& path, int nSlot) {
  if (!m_panroad || nSlot < 0 || nSlot >= BaccaratRoads::kForecastSlots) return;
  engine::ui::ImageView*& image = m_ForecastImages[nSlot];
  if (!image) {
    image = engine::ui::ImageView::create();
    m_panroad->addChild(image);
  }
  image->loadTexture(path);
  image->setVisible(true);
  const engine::ui::Widget* caption = engine::ui::findWidget(m_pRoadPanel, "Image_16_2_3");
  const float captionRight = caption ? caption->position().x + caption->contentSize().width : 0;
  image->setPosition(BaccaratRoads::ForecastSlotAt(nSlot, captionRight, m_panroad->contentSize().height));
}

// ---- the deal ----

void CoBaccaratView::showUICardWidget() {
  if (m_pCardPanel) return;
  ui::ResMap& game = GameRes::getInstance();
  engine::ui::Widget* layout = engine::ui::LayoutReader::readFile(game["CoBaccarat_3_json"]);
  m_pCardPanel = layout ? static_cast<engine::Node*>(layout) : engine::Node::create();
  addChild(m_pCardPanel, kCardPanelZ);
  // The resource table names the two pictures "Co_banker" and "Co_player".
  const struct {
    const char* widget;
    const char* key;
  } names[] = {{"banker", "Co_banker"}, {"player", "Co_player"}};
  for (const auto& name : names)
    if (auto* image = engine::ui::findWidgetAs<engine::ui::ImageView>(m_pCardPanel, name.widget))
      image->loadTexture(game[name.key]);
  for (BYTE hand = 0; hand < HAND_COUNT; ++hand) {
    for (BYTE i = 0; i < HAND_CARDS; ++i) {
      UICard* card = UICard::create(UICard::kBack);
      card->setAnchor({0.5f, 0.5f});
      card->setPosition(kShoe);
      card->setVisible(false);
      m_pCardPanel->addChild(card);
      m_pCards[hand][i] = card;
    }
  }
}

void CoBaccaratView::sendCardAction() {
  const int k = m_nDispatchIndex;
  if (!m_pCardPanel || k < 0 || k >= HAND_COUNT * HAND_CARDS) return;
  // What the popup will show: the end's own result, whatever a game free does meanwhile.
  if (k == 0) m_lHandResult = m_lMeTotalResult;
  const int hand = k % HAND_COUNT;
  const int place = k / HAND_COUNT;
  UICard* card = m_pCards[hand][place];
  PlayEffect("sounds/public/poker_show.mp3");
  if (k >= 2) card->updateCard(cbTableCardArray[hand][place]);
  card->setVisible(true);
  const Point target = m_ptCardPos[hand] + Point(kDealShift[k], 0);
  card->runAction(engine::act::sequence({engine::act::moveTo(kDealMoveSeconds, target), engine::act::call([this] {
                                           const int next = ++m_nDispatchIndex;
                                           if (next < 4) {
                                             sendCardAction();
                                           } else if (next == 4) {
                                             showToCard(INDEX_PLAYER);
                                           } else if (next == 5 && cbCardCount[INDEX_BANKER] == 3) {
                                             sendCardAction();
                                           } else {
                                             // 5 with two banker cards, or 6: all dealt.
                                             playEffect1(INDEX_PLAYER);
                                             playEffect1(INDEX_BANKER);
                                             scheduleOnce(&CoBaccaratView::showCardToDesk, kPointsDelay);
                                           }
                                         })}));
}

void CoBaccaratView::showToCard(int nHand) {
  if (!m_pCardPanel || nHand < 0 || nHand >= HAND_COUNT) return;
  UICard* first = m_pCards[nHand][0];
  UICard* second = m_pCards[nHand][1];
  const Point at = first->position();
  const BYTE face = cbTableCardArray[nHand][0];
  second->runAction(engine::act::sequence(
      {engine::act::moveTo(0.1f, at + kRevealOver), engine::act::call([first, face] { first->updateCard(face); }),
       engine::act::moveBy(1.5f, kRevealSlide), engine::act::moveTo(0.2f, Point(at.x + kRevealSpread, at.y)),
       engine::act::call([this, nHand] {
         if (nHand == INDEX_PLAYER) {
           showToCard(INDEX_BANKER);
         } else if (cbCardCount[INDEX_PLAYER] == 3) {
           sendCardAction();  // the player's third, index 4
         } else if (cbCardCount[INDEX_BANKER] == 3) {
           ++m_nDispatchIndex;  // no player's third: the banker's is card 5
           sendCardAction();
         } else {
           playEffect1(INDEX_PLAYER);
           playEffect1(INDEX_BANKER);
           scheduleOnce(&CoBaccaratView::showCardToDesk, kPointsDelay);
         }
       })}));
}

void CoBaccaratView::showCardsAtOnce() {
  if (!m_pCardPanel) return;
  m_lHandResult = m_lMeTotalResult;
  for (BYTE hand = 0; hand < HAND_COUNT; ++hand) {
    for (BYTE i = 0; i < HAND_CARDS; ++i) {
      UICard* card = m_pCards[hand][i];
      card->stopAllActions();
      if (i >= cbCardCount[hand]) continue;
      card->updateCard(cbTableCardArray[hand][i]);
      card->setPosition(m_ptCardPos[hand] + Point(kAtOnceStep * i, 0));
      card->setVisible(true);
    }
  }
  playEffect1(INDEX_PLAYER);
  playEffect1(INDEX_BANKER);
  scheduleOnce(&CoBaccaratView::showCardToDesk, kPointsDelay);
}

void CoBaccaratView::playEffect1(int nHand) {
  if (!m_pCardPanel || nHand < 0 || nHand >= HAND_COUNT) return;
  const BYTE count = cbCardCount[nHand];
  const BYTE points = CoBaccaratLogic::GetCardListPip(cbTableCardArray[nHand], count);
  if (engine::Node* old = m_pCardPanel->childByTag(kPointsTag + nHand)) old->removeFromParent();
  char frame[16];
  std::snprintf(frame, sizeof frame, "%d.png", points);
  engine::Sprite* image = engine::Sprite::createWithFrameName(frame);
  image->setTag(kPointsTag + nHand);
  image->setPosition(m_ptCardPos[nHand] + Point((std::max<int>(count, 1) - 1) * kPointsStep, 0));
  m_pCardPanel->addChild(image);
  image->runAction(engine::act::sequence({engine::act::scaleTo(0.3f, 2.5f), engine::act::scaleTo(0.3f, 1.3f)}));
}

void CoBaccaratView::playEffect1() { scheduleOnce(&CoBaccaratView::playEffect2, 1.0f); }

void CoBaccaratView::showCardToDesk(float) {
  const BYTE player = CoBaccaratLogic::GetCardListPip(cbTableCardArray[INDEX_PLAYER], cbCardCount[INDEX_PLAYER]);
  const BYTE banker = CoBaccaratLogic::GetCardListPip(cbTableCardArray[INDEX_BANKER], cbCardCount[INDEX_BANKER]);
  char bankerVoice[48];
  char playerVoice[48];
  std::snprintf(bankerVoice, sizeof bankerVoice, "sounds/Baccarat/BANKER_%hhu.mp3", banker);
  std::snprintf(playerVoice, sizeof playerVoice, "sounds/Baccarat/PLAYER_%hhu.mp3", player);
  const std::string first = bankerVoice;
  const std::string second = playerVoice;
  runAction(engine::act::sequence({engine::act::call([first] { PlayEffect(first.c_str()); }),
                                   engine::act::delay(kVoiceGap),
                                   engine::act::call([second] { PlayEffect(second.c_str()); }),
                                   engine::act::delay(kVoiceGap)}));
  if (m_pCardPanel) {
    for (int hand = 0; hand < HAND_COUNT; ++hand)
      if (engine::Node* points = m_pCardPanel->childByTag(kPointsTag + hand)) points->removeFromParent();
    for (const char* name : {"banker", "player"})
      if (engine::ui::Widget* image = engine::ui::findWidget(m_pCardPanel, name))
        image->runAction(engine::act::fadeOut(kToDeskSeconds));
    for (int i = 0; i < HAND_CARDS; ++i) {
      const float fi = static_cast<float>(i);
      m_pCards[INDEX_PLAYER][i]->runAction(engine::act::parallel(
          {engine::act::ease(engine::act::moveBy(kToDeskSeconds, Point(50 - 30 * fi, 250)), engine::Ease::SineOut),
           engine::act::scaleTo(kToDeskSeconds, 0.6f), engine::act::skewBy(kToDeskSeconds, 8 - fi, 0)}));
      m_pCards[INDEX_BANKER][i]->runAction(engine::act::parallel(
          {engine::act::ease(engine::act::moveBy(kToDeskSeconds, Point(-60 - 30 * fi, 250)), engine::Ease::SineOut),
           engine::act::scaleTo(kToDeskSeconds, 0.6f), engine::act::skewBy(kToDeskSeconds, fi - 8, 0)}));
    }
  }
  twinkleWinArea();
  scheduleOnce(&CoBaccaratView::playEffect2, kBannerDelay);
}

void CoBaccaratView::twinkleWinArea() {
  const BYTE player = CoBaccaratLogic::GetCardListPip(cbTableCardArray[INDEX_PLAYER], cbCardCount[INDEX_PLAYER]);
  const BYTE banker = CoBaccaratLogic::GetCardListPip(cbTableCardArray[INDEX_BANKER], cbCardCount[INDEX_BANKER]);
  twinkleArea(m_pTable, player == banker ? kTieLight : banker > player ? kBankerLight : kPlayerLight);
  BYTE winner = 0;
  BYTE king = 0;
  bool playerPair = false;
  bool bankerPair = false;
  DeduceWinner(cbCardCount, cbTableCardArray, winner, king, playerPair, bankerPair);
  if (playerPair) twinkleArea(m_pTable, kPlayerPairLight);
  if (bankerPair) twinkleArea(m_pTable, kBankerPairLight);
}

void CoBaccaratView::playEffect2(float) {
  showUICardWidget();
  if (!m_pComResult) {
    m_pComResult = ComResult::create();
    m_pCardPanel->addChild(m_pComResult);
  }
  const BYTE player = CoBaccaratLogic::GetCardListPip(cbTableCardArray[INDEX_PLAYER], cbCardCount[INDEX_PLAYER]);
  const BYTE banker = CoBaccaratLogic::GetCardListPip(cbTableCardArray[INDEX_BANKER], cbCardCount[INDEX_BANKER]);
  if (banker > player) {
    m_pComResult->setResult(COM_RESULT_BANKER_WIN, 1, ComResult::kNoDelay);
    Sound::getInstance()->playEffect(CO_BANKER_WIN);
  } else if (player > banker) {
    m_pComResult->setResult(COM_RESULT_PASS_LOST, 1, ComResult::kNoDelay);  // 1: the player's banner
    Sound::getInstance()->playEffect(CO_PLAYER_WIN);
  } else {
    m_pComResult->setResult(COM_RESULT_TIE, 1, ComResult::kNoDelay);
    Sound::getInstance()->playEffect(CO_TIE);
  }
  scheduleOnceKeyed("baccarat-result-popup", [this](float) { showGameResult(); }, kPopupDelay);
  scheduleOnce(&CoBaccaratView::playEffect3, 1.0f);
}

void CoBaccaratView::showGameResult() {
  if (m_pResultPopup) return;
  if (m_pCardPanel) {
    m_pCardPanel->removeFromParent();
    m_pCardPanel = nullptr;
    m_pComResult = nullptr;
    for (auto& row : m_pCards)
      for (UICard*& card : row) card = nullptr;
  }
  m_pResultPopup = Result::create();
  if (m_pResultPopup) {
    m_pResultPopup->onCallback(this, &CoBaccaratView::OnButtonClickEvent);
    m_pSidePanel->addChild(m_pResultPopup, kResultZ);
    if (m_pResultPopup->m_MyLabel) m_pResultPopup->m_MyLabel->setText(Format("$ %lli", m_lHandResult));
    if (m_pResultPopup->m_BankLabel) m_pResultPopup->m_BankLabel->setText(Format("$ %lli", m_lPopupScore));
  }
  RoadImg();
}

void CoBaccaratView::FinishDispatchCard() {
  m_lResultSum = CoBaccaratBets::Add(m_lResultSum, m_lMeTotalResult);
  const CoBaccaratBets::Areas results = m_Bets.MeAreaResult();
  SetCurGameScore(results, m_lMeTotalResult);
  scheduleOnce(&CoBaccaratView::playEffect2, 1.0f);
}

// ---- seats ----

void CoBaccaratView::createSeats() {
  for (WORD index = 0; index < BaccaratUser::kSeatCount; ++index) {
    BaccaratUser* seat = BaccaratUser::create(BaccaratUser::kNoChair, index);
    if (!seat) continue;
    seat->onCallback(this, &CoBaccaratView::FaceIdBack);
    m_pSidePanel->addChild(seat);
    m_pSeats[index] = seat;
  }
}

engine::Node* CoBaccaratView::seatNode(WORD wSeatIndex) const {
  return wSeatIndex < BaccaratUser::kSeatCount ? m_pSeats[wSeatIndex] : nullptr;
}

void CoBaccaratView::OnUpdateUserInfo(int nType, WORD wChairID) {
  if (wChairID >= BaccaratUser::kSeatCount) return;  // no seat for chairs above 4
  BaccaratUser* seat = m_pSeats[wChairID];
  if (!seat) return;
  if (nType == static_cast<int>(cobaccarat_notice::UpdateTable::kEnter)) {
    if (seat->getChairID() != BaccaratUser::kNoChair) return;  // already showing someone
    tagUserInfo user{};
    if (!GetTableUserInfo(wChairID, user)) return;
    char nick[96] = {};
    TChar2Utf8(user.szNickName, nick, sizeof nick);
    seat->updateUserInfo(wChairID);
    seat->setUserScore(user.lScore);
    seat->setUserNick(nick);
    seat->setVipIcon(user.wVIPLevel);
    seat->setFaceID(user.wFaceID, user.dwUserID, user.wLoginType);
  } else if (nType == static_cast<int>(cobaccarat_notice::UpdateTable::kLeave)) {
    if (seat->getChairID() == wChairID) seat->updateUserInfo(BaccaratUser::kNoChair);
  }
}

void CoBaccaratView::OnUpdateUserScore(WORD wChairID, DWORD dwUserID) {
  const CGlobalUserInfo* me = CGlobalUserInfo::m_pGlobalUserInfo;
  SCORE score = 0;
  if (me && dwUserID == me->GetUserID() && m_pMoney && GetMeUserScore(score)) m_pMoney->setText(Format("%lli", score));
  tagUserInfo user{};
  bool known = false;
  for (BaccaratUser* seat : m_pSeats) {
    if (!seat || wChairID == BaccaratUser::kNoChair || seat->getChairID() != wChairID) continue;
    if (!known && !GetTableUserInfo(wChairID, user)) return;
    known = true;
    seat->setUserScore(user.lScore);
  }
}

void CoBaccaratView::FaceIdBack(engine::Object* sender, TouchEvent event) {
  if (event != TouchEvent::Ended) return;
  auto* button = dynamic_cast<engine::Node*>(sender);
  auto* seat = button ? dynamic_cast<BaccaratUser*>(button->parent()) : nullptr;
  if (!seat || seat->getChairID() == BaccaratUser::kNoChair || GameUserMessage::m_gameUserMsg) return;
  if (GameUserMessage* card = GameUserMessage::getInstance(seat->getChairID())) addChild(card, kSeatUserCardZ);
}
