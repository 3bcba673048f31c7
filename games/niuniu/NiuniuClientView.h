#pragma once
// The Niuniu table: the banker, the four betting areas with everyone's totals and my own
// bets, the chip buttons, the clock, the banker queue, the deal and the settlement of each
// round, and the history board. It hears the engine's notices (NiuniuNotices.h) on the UI
// thread, reads each record through its decoder (NiuniuRecords.h: a record of another size
// changes nothing), keeps the round's bets in a plain BetTable and sends bets and banker
// requests through the current room's engine.
//
// The opening, the settlement and the history (the "round" block below) live in
// NiuniuClientViewRound.cpp.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/NoticeRouter.h"
#include "games/common/GameHostLinks.h"
#include "games/common/NewGuideViews.h"
#include "games/niuniu/NiuniuBetTable.h"
#include "games/niuniu/NiuniuHistory.h"
#include "games/niuniu/NiuniuLogic.h"
#include "games/niuniu/NiuniuNotices.h"
#include "games/niuniu/NiuniuRecords.h"
#include "games/niuniu/NiuniuRoundPlan.h"
#include "platform/engine/ui/Widget.h"
#include "ui/LayerChat.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Text;
class TextAtlas;
}  // namespace ui
}  // namespace engine

class BankerList;
class PopupLayer;
class ComResult;
class NewChatGame;
class NiuNiuRecord;
class Options;
class UICard;
class UserList;
class GameStore;

// The clock's phases.
enum emGameStatus { GAME_STATUS_FREE = 1, GAME_STATUS_BET = 2, GAME_STATUS_OPEN = 3 };

class NiuniuClientView : public LayerChat, public IGameHostView, public INiuniuGuideView {
 public:
  // Button tags.
  enum {
    TAG_EXIT = 1,
    TAG_CLOSE_SETTINGS = 7,
    TAG_DRAW_MONEY = 8,
    TAG_LEAVE = 10,
    TAG_LEAVE_OK = 11,
    TAG_LEAVE_CANCEL = 12,
    TAG_REPEAT = 13,
    TAG_RECORD = 14,
    TAG_CLEAR = 15,
    TAG_BANKER_CARD = 16,
    TAG_CLOSE_BANKER_LIST = 30,
    TAG_USER_LIST = 60,
    TAG_CLOSE_USER_LIST = 70,
    TAG_CLOSE_STORE = 80,
    TAG_AREA = 100,  // + area
    TAG_CHIP = 110,  // + chip index
    TAG_BANKER = 500,
    TAG_BANKER_LIST = 501,
    TAG_CHAT = 503,
    TAG_SETTINGS = 504,
    TAG_STORE = 505,
  };
  // Child tags and z orders the round, the tests and the panels share.
  enum {
    kBannerTag = 1799,      // the round banner on the root
    kChangeBankerTag = 9999,  // the banker-change banner
    kResultShadeTag = 101,
    kResultPanelTag = 102,
  };
  static constexpr int kMenuZ = 50;
  static constexpr int kChestZ = 49;
  static constexpr int kPanelZ = 100;
  static constexpr int kBoardZ = 90;
  static constexpr int kLabelZ = 8;
  static constexpr int kDealZ = 5;
  static constexpr int kChipZ = 2;
  static constexpr float kCardGap = 60;  // wGap
  static const engine::Point posX[NS_Niuniu::HAND_COUNT];

  static NiuniuClientView* create();
  NiuniuClientView();
  ~NiuniuClientView() override;
  bool init() override;
  bool onTouchBegan(engine::Touch& touch) override;

  // ---- LayerExit / LayerChat ----
  void onLayerExit() override;
  void onUpdateView() override;
  Options* getOptions() override { return m_pOptions; }
  void setOptions(Options* pOptions) { m_pOptions = pOptions; }

  // ---- what the game scene and the tutorial call ----
  void updateFace(DWORD dwUserID) override;
  void setSeljetton(int nIndex) override;
  void onJettonScore(unsigned char cbArea) override;

  // ---- notices ----
  bool onGameMessage(const CUINotificationHold& note);
  bool onGameSceneMessage(const CUINotificationHold& note);
  bool onGameSystemMessage(const CUINotificationHold& note);
  void onGameUserChat(const CUINotificationHold& note);

  // ---- buttons ----
  void onBtnEventListener(engine::Object* sender, engine::ui::TouchEvent event);
  void onSelectJetton(engine::Object* sender, engine::ui::TouchEvent event);
  void onJettonScore(engine::Object* sender, engine::ui::TouchEvent event);

  // ---- the round's pieces the handlers share ----
  void setTime(int nStatus, int nSeconds);
  void onTime(float dt);
  void setBtn(bool bEnable);
  bool IsJeeton(SCORE lChip) const;
  void setDoubleBtn(bool bOn);
  void setClearBtn(bool bOn);
  void resetEnough();
  void updateUserInfo();
  void showGameScore(bool bShow);
  void onPlaceJetton();
  void showCharityLayer();
  void updateBankerList();
  void ShowChangeBanker(WORD wBankerUser);
  void loadBankerFace();
  // The standard box of the table (z 99): OK only, or OK and cancel.
  void MessageBox(const std::string& text, int nOkTag);
  void MessageBox(const std::string& text, int nOkTag, int nCancelTag);
  void onMessageBox(engine::Object* sender, engine::ui::TouchEvent event);
  void setBrow(unsigned int dwUserID, engine::Node* pFace);
  void repeatBets();
  void leaveTable();

  // ---- members nothing in the system calls ----
  std::vector<engine::Rect> getJettonRect() const;
  engine::Rect getSelRect() const;
  void jeetonTip(const char* pszGbkText);
  void doubleXiaZhu();
  void copyRange();
  void resetPreRange();
  void onBack();
  void SetPlayBet(BYTE cbArea, SCORE lScore);
  bool OnSubCancelPlaceBet(const NS_Niuniu::CMD_S_CancelPlaceBet& record);
  void* mymemove(void* pDest, const void* pSrc, size_t nSize);
  void* mymemcpy(void* pDest, const void* pSrc, size_t nSize);
  void updateRanking();
  void RemoverChatLayer();

  // ---- round: opening, settlement, history (NiuniuClientViewRound.cpp) ----
  // 102: the whole game end, from its record to the opening.
  bool OnSubGameEnd(const void* pData, size_t nSize);
  // The play scene of status 101 (cards and clock already taken): the opening by the
  // scene's thresholds.
  void startSceneOpening();
  // A chip sprite for a confirmed bet, from the chip button (mine) or the table's edge.
  void addJetton(bool bMine, BYTE cbArea, SCORE lScore);
  // The free message: cards hidden and put back, chips cleared.
  void resetCard();
  // The result panel, closed when betting ticks.
  void closeGameEndUI();
  // The area highlights: stopped while opening (unless an area won), cleared when free.
  void stopAreaLights();
  void clearAreaLights();
  // The history board: made hidden by init, shown by tag 14, hidden by the back key.
  void createRecordBoard();
  void showRecordBoard();
  bool hideRecordBoard();
  void updateWinRecord();
  void updateRecordList();
  void updateResult();
  void updateGameRecord();
  // The steps of the opening, on one timeline of the view's (games/README.md): the deal
  // of five rounds, the hands turned one by one, the settlement; the quick path's hands
  // 1.4 s apart; the banner and the result panel.
  void startAction(BYTE cbStartHand);
  void dealNextRound();
  void turnHand();
  void fadeNextBack();
  void showNextFace();
  void showCardNiu(int nHand, bool bVoice);
  void onHandTurned();
  void settleRound();
  void showGameEndScore();
  void showGameEndUI();
  void showCardValue(int nHand);
  // The opening's path by the clock (the game end's seconds + 5, or the scene's).
  void startOpening(niuniu::OpenPath path);
  // What tests read of the round.
  const niuniu::NiuniuHistory& history() const { return m_History; }
  const niuniu::RoundVerdict& verdict() const { return m_Verdict; }
  NiuNiuRecord* recordBoard() const { return m_pRecordBoard; }
  UICard* handCard(int nHand, int nCard) const { return m_pCards[nHand][nCard]; }
  engine::Sprite* cardBack(int nHand, int nCard) const { return m_pCardBacks[nHand][nCard]; }
  engine::Sprite* brush(int nHand) const { return m_pBrush[nHand]; }
  engine::ui::ImageView* niuImage(int nHand) const { return m_pNiuImage[nHand]; }
  engine::Sprite* areaLight(int nArea) const { return m_pAreaLight[nArea]; }
  engine::ui::ImageView* bankerFace() const { return m_pBankerFaceFrame; }
  SCORE myRoundScore() const { return m_lMeRoundScore; }

  // ---- what tests read ----
  const niuniu::BetTable& bets() const { return m_Bets; }
  int clockStatus() const { return m_nClockStatus; }
  WORD bankerRounds() const { return m_wBankerTime; }
  SCORE bankerWinnings() const { return m_lBankerWinScore; }
  int secondsLeft() const { return m_nTimeLeave; }
  BYTE selectedChip() const { return m_cbSelectJetton; }
  BYTE selectedArea() const { return m_cbSelectArea; }
  engine::ui::Widget* rootWidget() const { return m_pRoot; }
  engine::ui::Button* chipButton(int i) const { return m_pJettonBtn[i]; }
  engine::ui::Button* areaButton(int i) const { return m_pAreaBtn[i]; }
  engine::ui::ImageView* areaLimitImage(int i) const { return m_pAreaLimit[i]; }
  engine::ui::TextAtlas* myBetLabel(int i) const { return m_pMyBetLabel[i]; }
  engine::ui::TextAtlas* totalLabel(int i) const { return m_pTotalLabel[i]; }
  engine::ui::Button* bankerButton() const { return m_pBankerBtn; }
  engine::ui::ImageView* chipMarker() const { return m_pSelJetton; }
  BankerList* bankerList() const { return m_pBankerList; }
  NewChatGame* chatPanel() const { return m_pChat; }
  engine::Label* waitCountLabel() const { return m_pWaitCount; }
  const std::vector<engine::Sprite*>& myChips() const { return m_MyChips; }
  const std::vector<engine::Sprite*>& otherChips() const { return m_OtherChips; }
  // How many notices of the engine this view has taken (a test waits on it).
  int noticesHeard() const { return m_nNoticesHeard; }
  const char* kindName() const override { return "NiuniuClientView"; }

 private:
  // init's steps, and the frames' removal.
  void loadFrames();
  void removeAni();
  bool loadLayout();
  void addMenuAndChat();
  void bindBetButtons();
  void buildCards();
  void buildBetLabels();
  void bindButtons();
  void buildBankerFace();
  void buildClock();
  void buildDealSprites();
  void buildWaitCount();
  // Message handlers (each reads its record through its decoder; false leaves the table
  // as it was).
  bool OnSubGameFree(const void* pData, size_t nSize);
  bool OnSubGameStart(const void* pData, size_t nSize);
  bool OnSubPlaceJetton(const void* pData, size_t nSize);
  bool OnSubApplyBanker(const void* pData, size_t nSize);
  bool OnSubChangeBanker(const void* pData, size_t nSize);
  bool OnSubCancelBanker(const void* pData, size_t nSize);
  bool OnSubCancelPlaceBet(const void* pData, size_t nSize);
  bool applyCancelPlaceBet(const NS_Niuniu::CMD_S_CancelPlaceBet& record);
  bool OnSubRelief();
  bool OnSceneFree(const void* pData, size_t nSize);
  bool OnScenePlay(BYTE cbStatus, const void* pData, size_t nSize);
  void offerTutorial(bool bFromScene);
  void onBankerButton();
  void applyLimits();  // room min / max for the chip rules
  // The player's id and score of the round the view keeps in the bet table.
  void syncMe();
  // Every notice the view takes goes through its router's handler, counted.
  void hear(notice::Router& router, std::function<void(const CUINotificationHold&)> handler);
  // The kernel's game status, and the bet table's copy the chip rules read.
  void setGameStatus(BYTE cbStatus);
  // The banker of a scene.
  void takeBanker(WORD wChair, SCORE lScore, WORD wRounds, SCORE lWinnings, DWORD dwApplyMinimum,
                  DWORD dwAreaLimit);
  PopupLayer* openBox(const std::string& text, int nOkTag);

  int m_nNoticesHeard = 0;
  notice::Router m_GameRouter{this, niuniu::kGameMessage};
  notice::Router m_SceneRouter{this, niuniu::kSceneMessage};
  notice::Router m_SystemRouter{this, niuniu::kSystemMessage};
  notice::Router m_ChatRouter{this, niuniu::kUserChat};

 protected:
  // Round state.
  CNiuniuLogic m_GameLogic;
  niuniu::BetTable m_Bets;
  int m_nClockStatus = GAME_STATUS_FREE;
  int m_nTimeLeave = 0;
  WORD m_wBankerTime = 0;            // banker rounds
  SCORE m_lBankerWinScore = 0;       // banker winnings
  DWORD m_lApplyBankerCondition = 0;
  SCORE m_lUserMaxScore = 0;         // kept, no reader
  BYTE m_cbSelectArea = 0;           // also the opening's start hand
  BYTE m_cbSelectJetton = niuniu::kNoChip;
  BYTE m_cbTableCardArray[NS_Niuniu::CARD_BYTES] = {};
  SCORE m_lMeRoundScore = 0;         // my score of the round
  SCORE m_lBankerRoundScore = 0;     // the banker's score of the round
  std::array<SCORE, niuniu::kAreas> m_lPlayBet{};  // SetPlayBet's
  std::vector<SCORE> m_PreRange[niuniu::kAreas];   // doubleXiaZhu's per-area lists
  std::vector<SCORE> m_CopyRange[niuniu::kAreas];

  // The round's own state (NiuniuClientViewRound.cpp).
  int m_nDealCount = 0;
  int m_nHandIndex = 0;
  int m_nCardIndex = 0;
  int m_nAreaLightState = -1;
  NiuNiuRecord* m_pRecordBoard = nullptr;
  niuniu::NiuniuHistory m_History;
  niuniu::RoundVerdict m_Verdict;  // of the round being opened
  bool m_bBannerShown = false;     // this round's banner (no win voice over it)

  // Widgets (children of the view or of its layout).
  engine::ui::Widget* m_pRoot = nullptr;
  Options* m_pOptions = nullptr;
  NewChatGame* m_pChat = nullptr;
  BankerList* m_pBankerList = nullptr;
  UserList* m_pUserList = nullptr;
  GameStore* m_pGameStore = nullptr;
  engine::ui::Button* m_pJettonBtn[niuniu::kChipButtons] = {};
  engine::ui::Button* m_pAreaBtn[niuniu::kAreas] = {};
  engine::ui::ImageView* m_pAreaLimit[niuniu::kAreas] = {};
  engine::ui::ImageView* m_pSelJetton = nullptr;
  UICard* m_pCards[NS_Niuniu::HAND_COUNT][CNiuniuLogic::kHandCards] = {};
  engine::ui::ImageView* m_pNiuImage[NS_Niuniu::HAND_COUNT] = {};
  engine::ui::TextAtlas* m_pMyBetLabel[niuniu::kAreas] = {};
  engine::ui::TextAtlas* m_pTotalLabel[niuniu::kAreas] = {};
  engine::ui::Button* m_pBankerBtn = nullptr;
  engine::ui::Button* m_pRepeatBtn = nullptr;
  engine::ui::Button* m_pClearBtn = nullptr;
  engine::ui::ImageView* m_pBankerFaceFrame = nullptr;
  engine::ui::ImageView* m_pBankerFace = nullptr;
  engine::ui::Widget* m_pTimeTip = nullptr;
  engine::ui::ImageView* m_pTimeBg = nullptr;
  engine::ProgressTimer* m_pTimeProgress = nullptr;
  engine::ui::TextAtlas* m_pTimeText = nullptr;
  engine::Sprite* m_pCardBacks[NS_Niuniu::HAND_COUNT][CNiuniuLogic::kHandCards] = {};
  engine::Sprite* m_pBrush[NS_Niuniu::HAND_COUNT] = {};
  engine::Sprite* m_pAreaLight[niuniu::kAreas] = {};
  engine::ui::Widget* m_pGameRecord = nullptr;
  engine::ui::Text* m_pBankName = nullptr;
  engine::ui::Text* m_pMeID = nullptr;     // "nn_txtuid"
  engine::ui::Text* m_pMeScore = nullptr;  // "me_score"
  engine::Label* m_pWaitLabel = nullptr;
  engine::Label* m_pWaitCount = nullptr;
  std::vector<engine::Sprite*> m_MyChips;     // on the root, tag = area
  std::vector<engine::Sprite*> m_OtherChips;
};
