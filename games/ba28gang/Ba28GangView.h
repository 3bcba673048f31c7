#pragma once
// The table screen of the two-eight bar game (kind 218): the banker, five seats, the three
// betting areas with their totals and my own bets, the chip selector, the clock, the tile
// wall and the hands, and the side panels (banker queue, player list, store, settings,
// record board).
//
// Everything reaches it through the engine's notices (games/ba28gang/Ba28GangNotices.h),
// decoded with Ba28GangRecords.h: a record of the wrong size changes nothing. It keeps
// the round's money, decides which chips may be bet (Ba28GangBets.h) and sends bets and
// banker requests through the room's current engine. The end phase (dice, deal, reveal,
// settlement) runs from the game end through one hook, m_StartRound, into the members of
// the round block below (Ba28GangViewRound.cpp).
//
// UI thread only. Users are read as copies under the room's lock (games/common/TableUsers.h).
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/NoticeRouter.h"
#include "games/ba28gang/Ba28GangBets.h"
#include "games/ba28gang/Ba28GangLogic.h"
#include "games/ba28gang/Ba28GangNotices.h"
#include "games/ba28gang/Ba28GangRecords.h"
#include "games/ba28gang/Ba28GangRound.h"
#include "games/ba28gang/Ba28GangRoundChain.h"
#include "games/common/GameHostLinks.h"
#include "games/common/NewGuideViews.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/ui/Widget.h"
#include "ui/LayerChat.h"

namespace engine {
class ProgressTimer;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Text;
class TextAtlas;
}  // namespace ui
}  // namespace engine

namespace ba28gang {
enum class ChipOwner : int;  // Ba28GangRoundPlan.h
}  // namespace ba28gang

class Ba28GangClientEngine;
class Ba28GangRecordBoard;
class BankerList;
class GameStore;
class MahjongTiles;
class NewChatGame;
class Options;
class Result;
class Sound;
class UserList;
struct tagUserInfo;

// An 8-byte entry of the unused history rings.
struct Ba28GangtagClientGameRecord {
  BYTE cbData[8] = {};
};

class Ba28GangView : public LayerChat, public IGameHostView, public IBa28GangGuideView {
 public:
  // Button tags the handler switches on.
  enum {
    TAG_LEAVE = 1,
    TAG_CLEAR = 2,
    TAG_APPLY = 3,
    TAG_BANK_LIST = 4,
    TAG_GIVE_UP = 5,
    TAG_CLOSE_SETTINGS = 7,
    TAG_CHAT = 8,
    TAG_STORE = 9,
    TAG_REPEAT = 10,
    TAG_QUIT_LEAVE = 11,
    TAG_QUIT_STAY = 12,
    TAG_BANKER_FACE = 13,
    TAG_RECORD = 14,
    TAG_CLOSE_BANK_LIST = 30,
    TAG_USER_LIST = 60,
    TAG_SETTINGS = 61,
    TAG_CLOSE_USER_LIST = 70,
    TAG_CLOSE_STORE = 80,
    TAG_RESULT_BACK = 90,
    TAG_RESULT_OK = 91,
    TAG_AREA_FIRST = 100,  // areas 1..3: 100..102
    TAG_CHIP_FIRST = 110,  // chips 0..5: 110..115
  };
  static constexpr int kSeatCount = 5;
  static constexpr int kNoChip = 255;
  static constexpr WORD kKindID = ba28gang::kKindID;
  static constexpr int kSweepBannerTag = 1008611;
  static constexpr int kPanelZ = 100;
  static constexpr int kBoardZ = 90;
  static constexpr int kResultZ = 88;
  static constexpr int kSystemLeave = 547;
  static constexpr int kSystemBox = 3;
  static constexpr SCORE kReliefBelow = 1000;
  // The frame animations loadAni caches: the tile flip ("Card-%d.png", 0..3, 0.1 s) and
  // the dice roll ("K-dice%d.png", 0..4, 0.15 s).
  static constexpr char kTileFlipAnimation[] = "Ba28GangTileFlip";
  static constexpr char kDiceAnimation[] = "Ba28GangDiceRoll";

  static Ba28GangView* create();
  Ba28GangView();
  ~Ba28GangView() override;

  bool init() override;
  void onLayerExit() override;
  virtual Options* getOptions() override { return m_pOptions; }
  virtual void setOptions(Options* pOptions) { m_pOptions = pOptions; }

  const char* kindName() const override { return "Ba28GangView"; }

  // ---- called from outside ----
  // The tutorial's bet on an area (1..3) with the selected chip; no minimum / maximum box.
  void onJettonScore(BYTE cbArea) override;
  // The tutorial's chip selection by index.
  void setSeljetton(int nIndex) override;
  // The game scene: a custom head picture of this user has arrived.
  void updateFace(DWORD dwUserID) override;
  // The chat panel: a received emotion over the sender's seat.
  void setBrow(DWORD dwUserID, engine::Node* pEmotion);

  // ---- handlers ----
  void OnSceneMessage(const CUINotificationHold& note);
  void OnGameMessage(const CUINotificationHold& note);
  void OnUpdateUserInfo(const CUINotificationHold& note);
  void onGameSystemMessage(const CUINotificationHold& note);
  void OnButtonClickEvent(engine::Object* sender, engine::ui::TouchEvent event);
  void onJettonScore(engine::Object* sender, engine::ui::TouchEvent event);
  void onSelectJetton(engine::Object* sender, engine::ui::TouchEvent event);
  void OnTime(float dt);

  // ---- what tests and the round read ----
  BYTE GameStatus() const { return m_cbGameStatus; }
  int TimeLeft() const { return m_cbTimeLeave; }
  BYTE ClockStatus() const { return m_cbClockStatus; }
  int SelectedChip() const { return m_cbSelJetton; }
  bool MeInBanker() const { return m_bMeInBanker; }
  bool DeferCancelBanker() const { return m_bDeferCancelBanker; }
  const std::vector<DWORD>& BankerApplyList() const { return m_BankerApplyList; }
  SCORE AreaTotal(int area) const { return m_lAllJettonScore[area - 1]; }
  SCORE MyBet(int area) const { return m_lUserJettonScore[area - 1]; }
  SCORE MyRound() const { return m_lMeRoundJetton; }
  SCORE Allowance() const { return m_lUserMaxScore; }
  WORD BankerChair() const { return m_wBankerUser; }
  SCORE BankerScore() const { return m_lBankerScore; }
  const ba28gang::bets::OwnBets& OwnBetsThisRound() const { return m_OwnBets; }
  const ba28gang::bets::OwnBets& OwnBetsLastRound() const { return m_LastOwnBets; }
  const ba28gang::RoundHistory& History() const { return m_History; }
  Ba28GangRecordBoard* RecordBoard() const { return m_pRecordBoard; }
  engine::ui::Widget* Root() const { return m_pRoot; }
  engine::ui::Button* ChipButton(int chip) const { return m_pJettonBtn[chip]; }
  engine::ui::Button* AreaButton(int area) const { return m_pAreaBtn[area - 1]; }
  engine::ui::Widget* Seat(int seat) const { return m_pSeat[seat]; }

  // round: what tests read of the end phase
  const ba28gang::RoundChain& RoundSteps() const { return m_RoundChain; }
  const std::vector<MahjongTiles*>& WallTiles() const { return m_WallTiles; }
  const std::vector<engine::Node*>& PointImages() const { return m_PointImages; }
  engine::ui::Widget* ChipLayer() const { return m_pChipLayer; }
  engine::ui::Widget* TablePanel() const { return m_pTablePanel; }
  MahjongTiles* HandTile(int hand, int tile) const { return m_pHandTiles[hand][tile]; }
  engine::Node* AreaResult(int area) const { return m_pAreaResult1[area - 1]; }
  engine::Node* DiceNode() const { return m_pDiceNode; }
  Result* ResultPanel() const { return m_pResult; }
  bool Settling() const { return m_bSettling; }
  int DealIndex() const { return m_cbDealIndex; }
  int DealCount() const { return m_cbDealCount; }

  // Brings the record board up to date with the round on the table (once per round) and
  // writes the banker's lines: after the result panel opens, and on entering during the
  // end phase.
  void UpReselt();

  // The end phase's entry: called once per game end, after the view stored the round.
  // Starts the dice (DrawSice) unless a test replaced it.
  std::function<void()> m_StartRound;

 private:
  // ---- building ----
  void loadAni();
  void removeAni();
  bool LoadImg();
  void CreateHandTiles();

  // ---- game messages ----
  void OnSubGameFree(const CUINotificationHold& note);
  void OnSubGameStart(const CUINotificationHold& note);
  void OnSubPlaceJetton(const CUINotificationHold& note);
  void OnSubGameEnd(const CUINotificationHold& note);
  void OnSubUserApplyBanker(const CUINotificationHold& note);
  void OnSubChangeBanker(const CUINotificationHold& note);
  void OnSubGameRecord(const CUINotificationHold& note);
  void OnSubPlaceJettonFail(const CUINotificationHold& note);
  void OnSubUserCancelBanker(const CUINotificationHold& note);
  void OnSubCancelPlaceBet(const CUINotificationHold& note);
  void OnSubDoubleSuccess(const CUINotificationHold&) {}
  void OnSubDoubleFail(const CUINotificationHold&) {}
  void OnSubAlmsGranted();
  void OnFreeScene(const CUINotificationHold& note);
  void OnPlayScene(const CUINotificationHold& note);
  void StoreHands(const BYTE counts[ba28gang::kHandCount], const BYTE tiles[ba28gang::kHandCount][ba28gang::kHandTiles]);
  void ShowHandsAtOnce();
  void RemoveFromQueue(DWORD dwUserID);
  void RemoveChips(std::vector<engine::Node*>& chips);

  // ---- bets ----
  ba28gang::bets::Table BetTable() const;
  void PlaceUserJetton(BYTE cbArea, SCORE lScore);
  void setBtn(bool bEnable);
  bool IsJeeton(int nChip) const;
  void resetEnough();
  void onRepeatJetton();
  void setDoubleBtn(bool bEnable);
  void setClearBtn(bool bEnable);
  void ShowAreaLabels(int area);
  void showGameScore(BYTE cbArea);
  void SetGameRecord(const Ba28GangtagClientGameRecord& record);
  void ApplyBanker();
  void GiveUpBanker();
  void StartGuide();

  // ---- seats and panels ----
  void RefreshSeats();
  void updateUserScore(WORD wChairID);
  void ShowOwnLine();
  void ShowBankerLine();
  void ShowFace(engine::ui::Widget* face, const tagUserInfo* user, float emptyScale);
  void ShowVip(engine::ui::Widget* icon, const tagUserInfo* user);
  void OpenBankerList();
  void RefreshBankerList();
  void OpenUserList();
  void ShowUserCard(WORD wChairID);
  void ClosePanel(engine::Node*& panel);
  void ShowBox(const std::string& text);
  void showCharityLayer();
  void setTime(BYTE cbStatus, int nSeconds);
  void setTimer(int nSeconds);
  void LeaveTable();

  // ---- kernel access: copies, nothing without a room ----
  WORD GetMeChairID() const;
  bool GetMeUserItem(tagUserInfo& out) const;
  bool GetTableUserItem(WORD wChairID, tagUserInfo& out) const;
  SCORE MyScore() const;
  bool HasBanker() const;
  bool IAmBanker() const;
  void SetKernelStatus(BYTE cbStatus);
  Ba28GangClientEngine* Engine() const;
  void SendRequest(WORD wSub);

  // ---- round: dice, deal, reveal, settlement ----
  void CreateMaJong();
  void DrawSice(WORD wFirst, WORD wSecond);
  void diceAniCallBack();
  void ActionTime();
  void startAction(BYTE cbHand);
  void turnMaJong();
  void testPlay1();
  void testPlay2();
  void showMaJong(BYTE cbHand);
  void showMaJong1(BYTE cbHand);
  void CreatePoint(BYTE cbHand);
  void EndAniCool();
  void moveScoreTo(bool bWon, BYTE cbArea, SCORE lAmount);
  void moveChipToPlayer(BYTE cbArea, WORD wChairID, SCORE lAmount);
  engine::Node* findChip(BYTE cbArea, int nChip);
  void onPlaceJetton(BYTE cbArea, SCORE lValue);
  void onPlaceJetton1(BYTE cbArea, SCORE lAmount);
  void onPlaceJetton2(BYTE cbArea, SCORE lAmount);
  void ShowChangeBanker();
  void showGameEndScore();
  void resetCard();
  void resetData();
  // Stops every pending step of the chain (actions and one-shot schedules).
  void stopRound();
  WORD m_wDice[2] = {0, 0};
  WORD m_wDiceSum = 0;
  BYTE m_cbDealIndex = 0;
  BYTE m_cbDealCount = 0;
  BYTE m_cbTurnCount = 0;
  bool m_bSettling = false;
  int m_nSweepKind = ba28gang::kNoSweep;
  std::vector<MahjongTiles*> m_WallTiles;        // children of the table panel
  std::vector<engine::Node*> m_PointImages;       // children of the table panel
  std::vector<engine::Node*> m_OwnChips;          // children of the chip layer
  std::vector<engine::Node*> m_SeatedChips;
  std::vector<engine::Node*> m_OtherChips;
  std::array<engine::Node*, ba28gang::kAreaCount> m_pAreaResult = {};   // removed at game end
  std::array<engine::Node*, ba28gang::kAreaCount> m_pAreaResult1 = {};  // removed at reset
  engine::Node* m_pDiceNode = nullptr;
  engine::Point m_SeatChipOrigin;  // the seat of the last seated bettor, less (450, 200)
  Result* m_pResult = nullptr;     // the end-of-round panel while open
  ba28gang::RoundChain m_RoundChain{this};  // every pending step of the end phase
  void FlyChip(BYTE cbArea, int nChip, ba28gang::ChipOwner owner, engine::Point from, float seconds,
               std::vector<engine::Node*>& list);
  void ClaimChips(BYTE cbArea, SCORE lAmount, engine::Point to, const char* step);
  void ShowTileFace(BYTE cbHand, int nTile);
  // The hand's point image, placed on the table panel (the caller makes it pop).
  engine::Node* AddPointImage(BYTE cbHand);
  void RemoveAreaResults(std::array<engine::Node*, ba28gang::kAreaCount>& nodes);

  // ---- round and table state ----
  BYTE m_cbGameStatus = ba28gang::GAME_STATUS_FREE;
  WORD m_wBankerUser = INVALID_CHAIR;
  SCORE m_lBankerScore = 0;
  SCORE m_lBankerWinScore = 0;
  WORD m_wBankerTime = 0;
  WORD m_wBankerTimeLimit = 0;
  SCORE m_lApplyBankerCondition = 0;
  SCORE m_lAreaLimitScore = 0;
  SCORE m_lUserMaxScore = 0;
  SCORE m_lAllJettonScore[ba28gang::kAreaCount] = {};
  SCORE m_lUserJettonScore[ba28gang::kAreaCount] = {};
  SCORE m_lMeRoundJetton = 0;
  SCORE m_lLastJetton = 0;
  SCORE m_lMeGameScore = 0;
  SCORE m_lBankerGameScore = 0;
  BYTE m_cbCardCount[ba28gang::kHandCount] = {};
  BYTE m_cbTableCardArray[ba28gang::kHandCount][ba28gang::kHandTiles] = {};
  BYTE m_cbAreaResult[ba28gang::kAreaCount] = {};
  // Seconds on the clock: an int, so the end phase's added seconds never wrap.
  int m_cbTimeLeave = 0;
  BYTE m_cbClockStatus = 1;
  int m_cbSelJetton = kNoChip;
  bool m_bMeInBanker = false;
  bool m_bDeferCancelBanker = false;
  std::vector<DWORD> m_BankerApplyList;
  ba28gang::bets::OwnBets m_OwnBets;      // this round
  ba28gang::bets::OwnBets m_LastOwnBets;  // the round before, for the repeat button
  ba28gang::bets::OwnBets m_SeatedBets;   // other players on a seat
  ba28gang::bets::OwnBets m_OtherBets;    // the rest
  ba28gang::RoundHistory m_History;
  BYTE m_cbLastRecord[4] = {};
  std::deque<Ba28GangtagClientGameRecord> m_GameRecords;     // at most 100
  std::deque<Ba28GangtagClientGameRecord> m_GameRecordsTen;  // at most 10
  Ba28GangLogic m_GameLogic;
  Sound* m_pSound = nullptr;

  // ---- widgets (children; the tree keeps them) ----
  engine::ui::Widget* m_pRoot = nullptr;
  engine::ui::Widget* m_pTablePanel = nullptr;  // "m_panjetton"
  engine::ui::Widget* m_pChipLayer = nullptr;   // "m_ImgPanel"
  engine::ui::ImageView* m_pComeOn = nullptr;
  engine::ui::Text* m_pClockText = nullptr;
  engine::ui::TextAtlas* m_pClockNum = nullptr;
  engine::ui::ImageView* m_pClockImg = nullptr;
  engine::ProgressTimer* m_pClockRing = nullptr;
  engine::ui::Button* m_pBtnRecord = nullptr;
  engine::ui::Button* m_pBtnAgain = nullptr;
  engine::ui::Button* m_pBtnClean = nullptr;
  engine::ui::Button* m_pBtnApply = nullptr;
  engine::ui::Button* m_pBtnBankList = nullptr;
  engine::ui::Button* m_pBtnGiveUp = nullptr;
  engine::ui::Widget* m_pBankFace = nullptr;
  engine::ui::ImageView* m_pBankVip = nullptr;
  engine::ui::Text* m_pMyId = nullptr;
  engine::ui::Text* m_pMyScore = nullptr;
  std::array<engine::ui::Widget*, kSeatCount> m_pSeat = {};  // tag: the chair shown, 0xFFFF none
  std::array<DWORD, kSeatCount> m_SeatUserID = {};
  DWORD m_dwBankerUserID = 0;
  std::array<engine::ui::Button*, ba28gang::bets::kChipCount> m_pJettonBtn = {};
  std::array<engine::ui::Button*, ba28gang::kAreaCount> m_pAreaBtn = {};
  std::array<engine::ui::Widget*, ba28gang::kAreaCount> m_pAreaLight = {};   // "bet_viw%d"
  std::array<engine::ui::Widget*, ba28gang::kAreaCount> m_pAreaLimit = {};   // "img_jetarea_%d"
  std::array<engine::ui::TextAtlas*, ba28gang::kAreaCount> m_pAreaTotal = {};  // "m_txtScore0_%d"
  std::array<engine::ui::TextAtlas*, ba28gang::kAreaCount> m_pAreaMine = {};   // "m_txtScore1_%d"
  MahjongTiles* m_pHandTiles[ba28gang::kHandCount][ba28gang::kHandTiles] = {};
  engine::ui::Widget* m_pChangeBanner = nullptr;  // "m_Change"
  engine::ui::Widget* m_pNoBanker = nullptr;      // "m_nobank"
  engine::ui::Widget* m_pUserBank = nullptr;      // "m_userbank"
  Ba28GangRecordBoard* m_pRecordBoard = nullptr;
  Options* m_pOptions = nullptr;
  NewChatGame* m_pChat = nullptr;
  engine::Node* m_pBankerList = nullptr;  // BankerList while open
  engine::Node* m_pUserList = nullptr;    // UserList while open
  engine::Node* m_pStore = nullptr;       // GameStore while open
  engine::Node* m_pSettings = nullptr;    // the settings dialog while open

  notice::Router m_SceneRouter{this, ba28gang::notice::kSceneMessage};
  notice::Router m_GameRouter{this, ba28gang::notice::kGameMessage};
  notice::Router m_TableRouter{this, ba28gang::notice::kUpdateTable};
  notice::Router m_SystemRouter{this, ba28gang::notice::kSystemMessage};
};
