#pragma once
// The BlackJack table: five chairs around the system banker. The view builds the table
// from its layout ("BlackJack_json", scaled to 1920 x 1080), hears the engine's three
// notices ("g_g_msg", "g_s_msg", "updatetable") and keeps its own copy of the round from
// them; every record is decoded (BlackJackRecords.h) before a field is read, and one of
// the wrong size changes nothing. Requests go out through the room's current engine.
//
//   BlackJackView* view = BlackJackView::create();   // the engine's InitGameView
//
// Positions 0..4 are the chairs, 5 the banker (panel "info_5", card row 5). The bet
// arithmetic and the idle rule are plain functions (BlackJackBetModel.h).
//
// UI thread only.
#include <list>
#include <memory>
#include <vector>

#include "app/NoticeRouter.h"
#include "games/blackjack/BlackJackHands.h"
#include "games/blackjack/BlackJackRecords.h"
#include "games/blackjack/BlackJackRoundEnd.h"
#include "games/common/GameHostLinks.h"
#include "games/common/GameSink.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/ui/Widget.h"
#include "ui/LayerChat.h"

class BlackJackRecordBoard;
class BlackJackClientEngine;
class ComResult;
class NewChatGame;
class Options;
class Result;
class UICard;
class UserList;

namespace engine {
class ClippingNode;
class ProgressTimer;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Panel;
class Text;
class TextAtlas;
}  // namespace ui
}  // namespace engine

class BlackJackView : public LayerChat, public IGameHostView {
 public:
  static constexpr WORD kChairs = NS_BlackJack::GAME_PLAYER;  // 0..4
  static constexpr WORD kPositions = NS_BlackJack::kHandRows;  // the chairs and the banker
  static constexpr WORD kBanker = NS_BlackJack::kBankerRow;
  static constexpr float kDesignWidth = 1920;
  static constexpr float kDesignHeight = 1080;

  // Button tags (the layout carries them; the chairs' sit buttons and heads carry the chair).
  enum {
    TAG_LEAVE = 1,
    TAG_OK = 39,
    TAG_USER_LIST = 60,
    TAG_USER_LIST_CLOSE = 70,
    TAG_RESULT_OK = 90,
    TAG_RESULT_BACK = 91,
    TAG_CLEAR = 103,
    TAG_LEAVE_CONFIRM = 500,
    TAG_REPEAT = 502,
    TAG_HIT = 504,
    TAG_DOUBLE = 505,
    TAG_STAND = 506,
    TAG_SPLIT = 507,
    TAG_ASK = 508,
    TAG_CHAT = 513,
    TAG_RECORD = 514,
    TAG_SURRENDER = 583,
    TAG_INSURANCE = 584,
    TAG_INSURE_OK = 633,
    TAG_INSURE_CANCEL = 634,
    TAG_CHIP_FIRST = 694,  // 694..699: 100 .. 1000000
  };
  // Child tags and z orders of what the view adds.
  enum {
    kResultBannerTag = 799,
    kInsuranceDialogTag = 899,
    kLeaveBoxTag = 1000,
  };
  // The text child of each point label ("bj_icon_3" image) that shows the points.
  static constexpr char kPointTextName[] = "point";
  static constexpr int kAwardZ = 49;
  static constexpr int kOptionsZ = 50;
  static constexpr int kRecordBoardZ = 98;
  static constexpr int kBoxZ = 99;
  static constexpr int kPopupZ = 100;
  static constexpr int kAnchorZ = 1;
  static constexpr int kPointLabelZ = 4;
  static constexpr int kEffectZ = 6;

  static BlackJackView* create();
  BlackJackView();
  ~BlackJackView() override;
  bool init() override;

  void onLayerExit() override;
  virtual Options* getOptions() override { return m_pOptions; }
  virtual void setOptions(Options* pOptions) { m_pOptions = pOptions; }
  // A head picture of a user at the table is ready.
  void updateFace(DWORD dwUserID) override;
  // The chat panel's emotion of a user, shown over that user's head.
  void setBrow(DWORD dwUserID, engine::Node* pEmotion);

  const char* kindName() const override { return "BlackJackView"; }

  // ---- notices ----
  void OnGameMessage(const CUINotificationHold& note);
  void OnSceneMessage(const CUINotificationHold& note);
  void OnUpdateUserInfo();

  // ---- seats and layout ----
  void setUserMoney(WORD wChairID, SCORE lMoney);
  void setUserBetMoney(WORD wChairID, SCORE lBet);
  void onTime(float dt);
  void loadPlistBJImg(float dt = 0);
  void removePlistBJImg();
  void loadPlistChipImg();
  void resetView();
  void showCharityLayer();
  void OnButtonClickEvent(engine::Object* pSender, engine::ui::TouchEvent type);
  void onHeadEvent(engine::Object* pSender, engine::ui::TouchEvent type);
  void onHeadIconEvent(engine::Object* pSender, engine::ui::TouchEvent type);

  // ---- betting and operations ----
  void onCheckBoxEvent(engine::Object* pSender, engine::ui::TouchEvent type);
  void OnButtonClickEvent2(engine::Object* pSender, engine::ui::TouchEvent type);
  void setChipState();
  void setOperatorState();
  void moveChipToArea(WORD wChairID, SCORE lAmount, bool bKeepOk);
  void createOK_Btn(int nChairID);
  void onAddGold();
  void onGetCard();
  void onDoubleCard();
  void onStopCard(WORD wChairID);
  void onCutCard();
  void onSurrender();
  void onInsurance();
  void onAsk();
  void onRepeatBet();
  void onClearBet();
  bool OnSubGameStart(const void* pData, WORD wDataSize);
  void callGameStart(NS_BlackJack::CMD_S_GameStart start);
  bool OnSubAddGoldFail(const void* pData, WORD wDataSize);
  bool OnSubAddGold(const void* pData, WORD wDataSize);
  bool OnSubRegister(const void* pData, WORD wDataSize);
  bool OnSubUpdateUserScore();

  // ---- round: hands, turns, round end ----
  // The card geometry of each position (blackjack::CardGeometry; index 5 the banker).
  // cardPos is this view's own copy of temp: a split raises it until the next resetView.
  using Rotation = blackjack::Rotation;
  static constexpr const engine::Point (&temp)[kPositions] = blackjack::CardGeometry::cardPos;
  static constexpr const engine::Point (&cardPos2)[kPositions] = blackjack::CardGeometry::cardPos2;
  static constexpr const Rotation (&carRotate)[kPositions] = blackjack::CardGeometry::carRotate;
  static constexpr const engine::Point (&rotateAddPos)[kPositions] = blackjack::CardGeometry::rotateAddPos;
  static constexpr const engine::Point (&bustAddPos)[kPositions] = blackjack::CardGeometry::bustAddPos;
  static constexpr float innerWidth = blackjack::CardGeometry::innerWidth;
  static constexpr int timerCount = blackjack::CardGeometry::timerCount;
  static constexpr float kCardScaleX = blackjack::CardGeometry::kCardScaleX;
  static constexpr float kCardScaleY = blackjack::CardGeometry::kCardScaleY;

  bool OnSubInitCard(const void* pData, WORD wDataSize);
  bool OnSubSurrender(const void* pData, WORD wDataSize);
  bool OnSubDouble(const void* pData, WORD wDataSize);
  bool OnSubSendCard(const void* pData, WORD wDataSize);
  bool OnSubStopCard(const void* pData, WORD wDataSize);
  bool OnSubCutCard(const void* pData, WORD wDataSize);
  bool OnSubInsurance(const void* pData, WORD wDataSize);
  bool OnSubSysBanker(const void* pData, WORD wDataSize);
  bool OnSubGameEnd(const void* pData, WORD wDataSize);
  // The playing scene (status 101): the running hands rebuilt.
  bool OnScenePlay(const void* pData, WORD wDataSize);
  void sendInitCardToPlayer(int nPosition);
  void setTimer(WORD wChairID, int nSeconds, std::function<void()> callback);
  void stopTimer(WORD wChairID);
  void displayTimer(WORD wChairID);
  void showInsuranceMsg(const std::string& text, int nOkTag, int nCancelTag);
  void setUserCardPoint(WORD wPosition, int nPoints, int nHand);
  // resetView's part for positions 0..5: cardPos back from temp, the first-card and
  // blackjack flags cleared, the hand cards off the root, labels and effects hidden.
  void resetHands();
  void moveChipToPlayer(WORD wChairID, bool bToPlayer, SCORE lResult);
  void showGameEndScore(SCORE lMine, SCORE lBanker, int nKind);
  void showComResult(bool bWin);
  void callback(engine::Node* pNode);
  void playBustCardAni(WORD wPosition, WORD wHand);
  void playBJAni(WORD wPosition, float fDelay);
  void playDoubleAni(WORD wChairID);
  void playWinAni(WORD wChairID);
  void playDragonCardAni(WORD wPosition);
  // What tests of the round read.
  const std::vector<UICard*>& handCards(WORD wPosition, int nHand) const;
  engine::ui::ImageView* pointLabel(WORD wPosition, int nHand) const;
  engine::Sprite* effectSprite(WORD wPosition) const { return wPosition < kPositions ? m_pEffectSprite[wPosition] : nullptr; }
  engine::ProgressTimer* seatClock(WORD wChairID) const { return wChairID < kChairs ? m_pSeatClock[wChairID] : nullptr; }
  engine::ui::ImageView* insuranceMark(WORD wChairID) const { return wChairID < kChairs ? m_pInsuranceMark[wChairID] : nullptr; }
  const blackjack::RoundHistory& history() const { return m_History; }
  SCORE bankerTotal() const { return m_lBankerTotal; }
  bool aniDone() const { return m_bAniDone; }

  // ---- what tests read ----
  bool initDone() const { return m_bInitDone; }
  WORD gameStatus() const { return m_wGameStatus; }
  WORD meChairID() const { return m_wMeChairID; }
  int countdown() const { return m_nCountdown; }
  SCORE seatBet(WORD wChairID) const { return wChairID < kChairs ? m_lSeatBet[wChairID] : 0; }
  SCORE roundTotal() const { return m_lRoundTotal; }
  SCORE lastBet() const { return m_lLastBet; }
  SCORE idleRounds() const { return m_lIdleRounds; }
  void setIdleRounds(SCORE lRounds) { m_lIdleRounds = lRounds; }
  engine::ui::Widget* rootWidget() const { return m_pRootWidget; }
  engine::ui::Widget* chipPanel() const { return m_pChipPanel; }
  engine::ui::Widget* operationPanel() const { return m_pOperationPanel; }
  engine::ui::Widget* seatPanel(WORD wPosition) const;
  engine::ui::Button* sitButton(WORD wChairID) const;
  engine::Node* seatAnchor(WORD wChairID) const;
  const std::vector<engine::ui::ImageView*>& seatChips(WORD wChairID) const;
  engine::ProgressTimer* mainClock() const { return m_pMainClock; }
  BlackJackRecordBoard* recordBoard() const { return m_pRecordBoard; }
  NewChatGame* chatPanel() const { return m_pChatPanel; }
  UserList* userList() const { return m_pUserList; }
  engine::ui::Button* operationButton(int nTag) const;
  engine::ui::Button* chipButton(int nIndex) const;
  // The local player's operation state (the turn's records set it).
  struct OperationFlags {
    bool acted, canSurrender, canInsure, canSplit, canAsk, canDouble;
  };
  OperationFlags operationFlags() const {
    return {m_bActed, m_bCanSurrender, m_bCanInsure, m_bCanSplit, m_bCanAsk, m_bCanDouble};
  }
  void setOperationFlags(const OperationFlags& flags);
  engine::Point cardPosition(WORD wPosition) const { return wPosition < kPositions ? cardPos[wPosition] : engine::Point(); }

 private:
  using LayerChat::init;
  struct SeatUser;
  // The room's BlackJack engine, or null.
  static BlackJackClientEngine* Engine();
  // The local chair (INVALID_CHAIR without a kernel) and whether the player only looks on.
  WORD KernelMeChair() const;
  bool IsLookon() const;
  // The current user of each chair 0..4 (absent: empty) and the local user's table.
  bool ReadSeats(std::vector<SeatUser>& seats, WORD& wMeTable) const;
  SCORE SeatScore(WORD wChairID) const;
  SCORE MyScore() const;
  bool ChairOccupied(WORD wChairID) const;

  void layoutMenu();
  void layoutChips();
  void layoutOperation();
  void layoutUserPanel();
  void layoutSeats();
  void layoutChair(WORD wChairID);
  void restartMainClock();
  void onSceneFree(const void* pData, WORD wDataSize);
  void onSceneBet(const void* pData, WORD wDataSize);
  void playBettingStarted();
  void leaveTable();
  void showLeaveBox();
  void removeChildIf(int nTag);
  bool sendOperate(WORD wSubCmdID, WORD wChairID);

  notice::Router m_GameRouter;
  notice::Router m_SceneRouter;
  notice::Router m_TableRouter;

  engine::ui::Widget* m_pRootWidget = nullptr;
  engine::ui::Widget* m_pChipPanel = nullptr;
  engine::ui::Widget* m_pOperationPanel = nullptr;
  engine::ui::Button* m_pBtnHit = nullptr;
  engine::ui::Button* m_pBtnDouble = nullptr;
  engine::ui::Button* m_pBtnStand = nullptr;
  engine::ui::Button* m_pBtnSplit = nullptr;
  engine::ui::Button* m_pBtnSurrender = nullptr;
  engine::ui::Button* m_pBtnInsurance = nullptr;
  engine::ui::Button* m_pBtnBet = nullptr;  // "bet": repeat the last bet
  engine::ui::Button* m_pChip[6] = {};
  UserList* m_pUserList = nullptr;
  Result* m_pResultPopup = nullptr;
  ComResult* m_pComResultPopup = nullptr;
  NewChatGame* m_pChatPanel = nullptr;
  BlackJackRecordBoard* m_pRecordBoard = nullptr;
  Options* m_pOptions = nullptr;
  engine::Node* m_pSeatAnchor[kChairs] = {};
  std::vector<engine::ui::ImageView*> m_vecSeatChips[kChairs];
  engine::ui::Widget* m_pSeatPanel[kPositions] = {};
  engine::ui::Button* m_pSitButton[kChairs] = {};
  engine::ClippingNode* m_pHeadClip[kChairs] = {};
  engine::ui::ImageView* m_pVipIcon[kChairs] = {};
  engine::ui::ImageView* m_pInsuranceMark[kChairs] = {};
  engine::ProgressTimer* m_pSeatClock[kChairs] = {};
  engine::ui::ImageView* m_pSeatClockFrame[kChairs] = {};
  engine::ui::ImageView* m_pTimerImage = nullptr;
  engine::ui::TextAtlas* m_pTimerDigits = nullptr;
  engine::ui::Text* m_pTimeTips = nullptr;
  engine::ProgressTimer* m_pMainClock = nullptr;
  engine::Node* m_pActionNode = nullptr;
  engine::Node* m_pAniNode = nullptr;  // the second carrier node

  bool m_bInitDone = false;
  bool m_bLeft = false;  // the table was left (CloseGameView asked once)
  int m_nCountdown = 0;
  WORD m_wGameStatus = NS_BlackJack::GS_TK_FREE;
  WORD m_wMeChairID = INVALID_CHAIR;
  bool m_bActed = false;
  bool m_bCanSurrender = false;
  bool m_bCanInsure = false;
  bool m_bCanSplit = false;
  bool m_bCanAsk = false;
  bool m_bCanDouble = false;
  SCORE m_lSeatBet[kChairs] = {};
  SCORE m_lRoundTotal = 0;
  SCORE m_lLastBet = 0;
  SCORE m_lMyCeiling = 0;
  SCORE m_lTableMin = 0;
  SCORE m_lIdleRounds = 0;
  engine::Point m_ptDeck{1400, 866};
  engine::Point cardPos[kPositions];  // set from temp by the constructor

  // ---- round: hands, turns, round end ----
  std::vector<UICard*> m_vecHandCards[kPositions];
  std::vector<UICard*> m_vecSplitCards[kPositions];
  engine::ui::ImageView* m_pPointLabel[kPositions] = {};       // a "bj_icon_3" image with a text child
  engine::ui::ImageView* m_pSplitPointLabel[kPositions] = {};
  engine::Sprite* m_pEffectSprite[kPositions] = {};
  BYTE m_cbFirstCard[kPositions] = {};
  bool m_bBlackJack[kPositions] = {};
  WORD m_wFirstTurnChair = INVALID_CHAIR;
  SCORE m_lLastRoundBet[kChairs] = {};
  blackjack::RoundHistory m_History;  // the seats' and the banker's points, the win bits
  SCORE m_lBankerTotal = 0;
  bool m_bAniDone = true;

  // round: the effect animations' one body; the turn clock of a chair, ending in a stand;
  // a card leaving the deck for a hand and where it lands.
  void playEffect(int nEffect, WORD wPosition, int nHand, float fDelay);
  void startTurnClock(WORD wChairID);
  UICard* dealCard(WORD wPosition, int nHand, BYTE cbCard);
  void landCard(UICard* pCard, WORD wPosition, int nHand, size_t nBefore, std::function<void()> then);
  void shiftHand(WORD wPosition, int nHand);
  void scaleHand(WORD wPosition, int nHand, float fScaleX, float fScaleY, float fSeconds);
  void turnFaceUp(UICard* pCard, BYTE cbCard, float fScaleX, float fScaleY);
  void clearTableCards();
  bool seated() const;
};
