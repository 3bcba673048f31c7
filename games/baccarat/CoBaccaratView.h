#pragma once
// The baccarat table's screen (kind 122): it hears the engine's notices
// (CoBaccaratNotices.h), keeps the table's state from them (phase, clock, bets, limits,
// the banker), lets the player pick a chip and bet on an area, withdraw the bets, and
// shows the phase clock. The score roads, the deal and the five seats are the round's
// part of the class (CoBaccaratViewRound.cpp), reached through hooks a test can replace.
//
//   auto* view = CoBaccaratView::create();   // what the engine's InitGameView does
//   scene->addChild(view);                   // the game scene owns it
//
// The bets are a plain model (CoBaccaratBets); the view draws them. UI thread only.
#include <functional>
#include <string>
#include <vector>

#include "app/NoticeRouter.h"
#include "games/baccarat/CoBaccaratBets.h"
#include "games/baccarat/CoBaccaratNotices.h"
#include "games/baccarat/CoBaccaratRecords.h"
#include "games/baccarat/CoBaccaratVerdict.h"
#include "games/common/GameHostLinks.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/ui/Widget.h"
#include "ui/LayerChat.h"

struct tagUserInfo;
class BaccaratUser;
class CoBaccaratEngine;
class NewChatGame;
class Options;
class Result;
class UserList;
namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Button;
class ImageView;
class Text;
class TextAtlas;
}  // namespace engine::ui

class CoBaccaratView : public LayerChat, public IGameHostView {
 public:
  // Button tags.
  enum {
    TAG_EXIT = 1,
    TAG_ROAD_OPEN = 11,   // the strip on the side panel
    TAG_ROAD_CLOSE = 12,  // the road panel's close
    TAG_CLEAR = 14,
    TAG_REPEAT = 15,
    TAG_CHAT = 18,
    TAG_USERLIST = 60,
    TAG_USERLIST_CLOSE = 70,
    TAG_RESULT_BACK = 90,
    TAG_RESULT_OK = 91,
    TAG_AREA = 100,  // + area 0..7
    TAG_CHIP = 110,  // + chip 0..5
  };
  static constexpr int kFirstChipImageTag = 1835;
  static constexpr BYTE NO_CHIP = 255;
  // An opening hand with fewer seconds left than this shows its cards at once.
  static constexpr int kDealSeconds = 14;
  // The game end's clock runs this much longer than its record says.
  static constexpr int kEndExtraSeconds = 5;
  // The system message that closes the table.
  static constexpr long long kLeaveTableMessage = 547;

  static CoBaccaratView* create();
  CoBaccaratView();
  ~CoBaccaratView() override;

  bool init() override;
  // The back key and the exit button: chat panel, options' sub-layer, player list, then
  // leave (asking first while I have a bet or bank).
  void onLayerExit() override;
  Options* getOptions() override { return m_pOptions; }
  void setOptions(Options* pOptions) { m_pOptions = pOptions; }
  const char* kindName() const override { return "CoBaccaratView"; }

  // ---- notices ----
  void OnSceneMessage(const CUINotificationHold& note);
  void OnGameMessage(const CUINotificationHold& note);
  void onGameSystemMessage(const CUINotificationHold& note);

  // ---- game messages (each takes only its record's exact size) ----
  bool OnSubGameFree(const void* pData, WORD wDataSize);
  bool OnSubGameStart(const void* pData, WORD wDataSize);
  bool OnSubPlaceBet(const void* pData, WORD wDataSize);
  bool OnSubGameEnd(const void* pData, WORD wDataSize);
  bool OnSubUserApplyBanker(const void*, WORD) { return true; }
  bool OnSubChangeBanker(const void*, WORD) { return true; }
  bool OnSubUserCancelBanker(const void*, WORD) { return true; }
  bool OnSubPlaceBetFail(const void* pData, WORD wDataSize);
  bool OnSubReqResult(const void* pData, WORD wDataSize);
  bool OnSubCancelPlaceBet(const void* pData, WORD wDataSize);

  // ---- betting ----
  void onSelectJetton(engine::Object* sender, engine::ui::TouchEvent event);
  void onJettonScore(engine::Object* sender, engine::ui::TouchEvent event);
  void setBtn(bool bEnable);
  bool IsJeeton(BYTE cbChipIndex);
  bool IsAgainJeeton();
  void showGameScore(bool bShow);
  void SetPlayBet(BYTE cbArea, SCORE lScore);
  void SetAllBet(BYTE cbArea, SCORE lScore);
  void SetCurGameScore(const CoBaccaratBets::Areas& lMeAreaScore, SCORE lMeTotalScore);
  // After every bet message: the buttons, the labels, and a chip for each new bet.
  void onPlaceJetton(WORD wChairID);
  void resetCard();
  void resetData();
  // The two hands; null arguments clear them.
  void SetCardInfo(const BYTE cbCount[NS_CoBaccarat::HAND_COUNT],
                   const BYTE cbCards[NS_CoBaccarat::HAND_COUNT][NS_CoBaccarat::HAND_CARDS]);
  // The finished hand's record goes into the history (SetGameHistory).
  void setRecordValue();

  // ---- buttons, clock, leaving ----
  void OnButtonClickEvent(engine::Object* sender, engine::ui::TouchEvent event);
  void setTime(BYTE cbStatus, int nSeconds);
  void OnTime(float);
  void onExitMarvikGame(engine::Object* sender, engine::ui::TouchEvent event);
  void showCharityLayer();
  // The chat panel's emotion over a seat: nothing at this table.
  void setBrow(DWORD, engine::Node*) {}

  // ---- the kernel, read under the room's lock (nothing without one) ----
  WORD GetMeChairID() const;
  BYTE GetGameStatus() const;
  void SetGameStatus(BYTE cbStatus) const;
  // My score as the kernel has it; false without my user.
  bool GetMeUserScore(SCORE& lScore) const;
  // A copy of the user at the chair; false when the chair is empty.
  bool GetTableUserInfo(WORD wChairID, tagUserInfo& out) const;
  // The current room's engine when it is this game's.
  static CoBaccaratEngine* Engine();

  // round: roads, deal, seats
  // What the message handlers call of the round's part; tests replace them to watch (an
  // empty one is skipped).
  struct RoundHooks {
    std::function<void(const void* pData, WORD wDataSize)> gameRecord;  // sub 106
    std::function<void()> newShoe;                                       // sub 112
    std::function<void()> deal;        // the cards dealt one by one
    std::function<void()> dealAtOnce;  // an opening hand joined late: the cards at once
    std::function<void(int nType, WORD wChairID)> userInfo;       // "updatetable"
    std::function<void(WORD wChairID, DWORD dwUserID)> userScore;  // "updatescore"
  };
  RoundHooks& roundHooks() { return m_Round; }
  bool OnSubGameRecord(const void* pData, WORD wDataSize);
  bool OnSubRandcardList();
  void SetGameHistory(enOperateResult enResult, BYTE cbPlayerPoints, BYTE cbBankerPoints, BYTE cbKingCode,
                      bool bPlayerPair, bool bBankerPair);
  void RoadImg();
  void DrawChart();
  void showForecast();
  void showUICardWidget();
  void sendCardAction();
  void showToCard(int nHand);
  void playEffect1(int nHand);
  void showCardToDesk(float);
  void twinkleWinArea();
  void playEffect2(float);
  void showGameResult();
  // The opening scene's hand with fewer than kDealSeconds left: every card face up at
  // its place at once, then the points.
  void showCardsAtOnce();
  // The five seats, made at init.
  void createSeats();
  void OnUpdateUserInfo(int nType, WORD wChairID);
  void OnUpdateUserScore(WORD wChairID, DWORD dwUserID);
  void FaceIdBack(engine::Object* sender, engine::ui::TouchEvent event);
  // The seat widget at index 0..4 (where a bettor's chips fly from), or null.
  engine::Node* seatNode(WORD wSeatIndex) const;
  // end round

  // ---- for tests ----
  const CoBaccaratBets& bets() const { return m_Bets; }
  BYTE gameStatus() const { return m_cbGameStatus; }
  WORD sceneStatus() const { return m_wSceneStatus; }
  int timeLeave() const { return m_cbTimeLeave; }
  BYTE selectedChip() const { return m_cbSelChip; }
  BYTE selectedArea() const { return m_cbSelArea; }
  bool meBet() const { return m_bMeBet != 0; }
  SCORE popupScore() const { return m_lPopupScore; }
  int lastResult() const { return m_nLastResult; }
  SCORE meTotalResult() const { return m_lMeTotalResult; }
  const std::vector<engine::ui::ImageView*>& chipImages() const { return m_ChipImages; }
  engine::ui::Widget* table() const { return m_pTable; }
  engine::ui::Widget* sidePanel() const { return m_pSidePanel; }
  engine::ui::Widget* roadPanel() const { return m_pRoadPanel; }
  engine::ui::Button* areaButton(int nArea) const { return m_pAreaButtons[nArea]; }
  engine::ui::Button* chipButton(int nChip) const { return m_pChipButtons[nChip]; }
  engine::ui::Button* clearButton() const { return m_pClearButton; }
  engine::ui::Button* repeatButton() const { return m_pRepeatButton; }
  engine::ProgressTimer* clockTimer() const { return m_pClockTimer; }
  NewChatGame* chatPanel() const { return m_pChat; }
  UserList* userList() const { return m_pUserList; }
  Result* resultPopup() const { return m_pResultPopup; }
  const BYTE (&cardCount() const)[NS_CoBaccarat::HAND_COUNT] { return cbCardCount; }

 private:
  using LayerChat::init;
  bool buildTable();
  bool buildSidePanel();
  bool buildRoadPanel();
  void addPanels();
  // The pressed picture of an area while a finger is on it.
  void betPressArea(BYTE cbArea);
  void betNormalArea(BYTE cbArea);
  // A chip flown from where the bettor sits onto the area; null for an amount that is
  // no chip's value.
  engine::ui::ImageView* flyChip(WORD wChairID, const CoBaccaratBets::Entry& entry, int nTag);
  // My own withdrawal: only my chips go.
  void dropMyChips(const std::vector<size_t>& entries);
  void removeAllChips();
  void showAlert(const char* key, int value);
  void closeUserList();
  void closeResultPopup();
  void leaveTable();
  // The game-end and opening-scene parts both records share.
  void applyBanker(const NS_CoBaccarat::tagSceneBanker& banker);

  // Notices: one router per name, ending with the view.
  notice::Router m_SceneNotes{this, cobaccarat_notice::kSceneMessage};
  notice::Router m_GameNotes{this, cobaccarat_notice::kGameMessage};
  notice::Router m_TableNotes{this, cobaccarat_notice::kUpdateTable};
  notice::Router m_ScoreNotes{this, cobaccarat_notice::kUpdateScore};
  notice::Router m_SystemNotes{this, cobaccarat_notice::kSystemMessage};

  RoundHooks m_Round;

  // ---- the table's state ----
  BYTE m_cbGameStatus = 0;
  WORD m_wSceneStatus = 0;
  int m_cbTimeLeave = 0;  // seconds on the clock: an int, as the end adds 5 to a byte
  BYTE m_bMeBet = 0;
  BYTE m_cbSelArea = 0;
  BYTE m_cbSelChip = NO_CHIP;
  CoBaccaratBets m_Bets;
  SCORE m_lMeTotalResult = 0;
  SCORE m_lPopupScore = 0;
  int m_nLastResult = 0;
  int m_nWinAreas = 0;
  int m_nLoseAreas = 0;
  // Kept from the records, read by nothing.
  SCORE m_lSecondPlayerValue = 0;
  SCORE m_lBankerValueA = 0;
  WORD m_wBankerValueB = 0;
  SCORE m_lBankerCondition = 0;
  WORD m_wStartStored = 0;
  SCORE m_lEndStored = 0;

  BYTE cbCardCount[NS_CoBaccarat::HAND_COUNT] = {};
  BYTE cbTableCardArray[NS_CoBaccarat::HAND_COUNT][NS_CoBaccarat::HAND_CARDS] = {};
  int m_nDispatchIndex = 0;
  engine::Point m_ptCardPos[NS_CoBaccarat::HAND_COUNT];

  // One per entry of this hand's bet list that has been drawn (null where the amount is
  // no chip's value): the count drawn is its size.
  std::vector<engine::ui::ImageView*> m_DrawnEntries;
  // The chip images on the table (children of the area buttons).
  std::vector<engine::ui::ImageView*> m_ChipImages;

  // ---- widgets (children of the view; the tree keeps them) ----
  engine::ui::Widget* m_pTable = nullptr;      // "CoBaccarat_1_json"
  engine::ui::Widget* m_pSidePanel = nullptr;  // "CoBaccarat_2_json"
  engine::ui::Widget* m_pRoadPanel = nullptr;  // "CoBaccarat_4_json"
  engine::ui::Button* m_pAreaButtons[NS_CoBaccarat::AREA_COUNT] = {};
  engine::ui::Widget* m_pBetViews[NS_CoBaccarat::AREA_COUNT] = {};
  engine::ui::TextAtlas* m_pMeBetLabels[NS_CoBaccarat::AREA_COUNT] = {};
  engine::ui::TextAtlas* m_pAllBetLabels[NS_CoBaccarat::AREA_COUNT] = {};
  engine::ui::Button* m_pChipButtons[CoBaccaratBets::CHIP_COUNT] = {};
  engine::ui::ImageView* m_pChipHighlight = nullptr;  // "m_ComeOn"
  engine::ui::Button* m_pClearButton = nullptr;
  engine::ui::Button* m_pRepeatButton = nullptr;
  engine::ui::Text* m_pMoney = nullptr;
  engine::ui::Widget* m_pClock = nullptr;
  engine::ui::TextAtlas* m_pClockSeconds = nullptr;  // "AtlasLabel_5"
  engine::ui::Text* m_pClockCaption = nullptr;       // "time_tips"
  engine::ProgressTimer* m_pClockTimer = nullptr;
  Options* m_pOptions = nullptr;
  NewChatGame* m_pChat = nullptr;
  UserList* m_pUserList = nullptr;      // while open
  Result* m_pResultPopup = nullptr;     // while open

  // round: roads, deal, seats (the round's members)
  engine::ui::ImageView* m_panroad = nullptr;   // the road panel's board
  engine::ui::ImageView* m_pLoseRoad = nullptr;  // the strip on the side panel
  std::vector<tagClientGameRecord> m_GameRecordList;
  BaccaratUser* m_pSeats[5] = {};
  engine::Node* m_pCardPanel = nullptr;  // "CoBaccarat_3_json" while the cards show
  // end round
};
