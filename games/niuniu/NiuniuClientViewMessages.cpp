// The Niuniu table's messages: the game and scene records, the system texts, and the
// clock they set.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/ZelmGameSDK.h"
#include "games/common/BankerList.h"
#include "games/common/NewChatGame.h"
#include "games/common/NewGuideManger.h"
#include "games/common/Options.h"
#include "games/common/UserList.h"
#include "games/niuniu/NiuniuClientEngine.h"
#include "games/niuniu/NiuniuClientView.h"
#include "games/niuniu/NiuniuNotices.h"
#include "games/niuniu/NiuniuTableKernel.h"
#include "platform/engine/ActionGroups.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/GameRes.h"
#include "ui/LanguageText.h"
#include "ui/OrvexUtility.h"
#include "ui/Sound.h"

namespace {

using Handler = bool (NiuniuClientView::*)(const void*, size_t);

constexpr int kSystemCloseTable = 547;
constexpr int kSystemShowText = 3;
// A score of 999 is still refused and 1000 is the first that passes.
constexpr int kTutorialBelowScore = 999;  // the tutorial needs a score above this
// A scene joined in the middle of betting offers the tutorial only with more than this left: 10
// seconds will do, 9 will not.
constexpr int kSceneTutorialSeconds = 9;
constexpr int kWarningSeconds = 5;
constexpr float kReliefPulseSeconds = 2.0f;
constexpr char kTimeWarning[] = "sounds/Ba28Gang/TIME_WARIMG.mp3";

void PlayBettingStarted() {
  char path[64];
  std::snprintf(path, sizeof path, "sounds/public/BettingStarted_%d.mp3", std::rand() % 2 + 1);
  Sound::getInstance()->playEffectByPath(path);
}

// True for every type except kBrisca. It decides both whether the tutorial is offered and whether
// onTime takes its layers away.
bool TutorialEdition() { return OrvexUtility::getInstance()->type != OrvexUtility::kBrisca; }

}  // namespace

// Copies the kernel's chair into m_Bets. Game and scene messages run it before their handler, so
// the handler works with the present chair even if the user has changed seats since the last
// message.
void NiuniuClientView::syncMe() { m_Bets.SetMyChair(niuniu::table::MeChair()); }

// The status is held twice, in the table kernel and in m_Bets, and onPlaceJetton reads the second.
// Change it through this method so that the two do not drift apart.
void NiuniuClientView::setGameStatus(BYTE cbStatus) {
  niuniu::table::SetGameStatus(cbStatus);
  m_Bets.SetGameStatus(cbStatus);
}

// Takes the banker's full state from a scene record. Of these values OnSubGameStart renews only
// the chair and the score, while the minimum for applying, which onBankerButton compares with, and
// the area limit are set here from the scene.
void NiuniuClientView::takeBanker(WORD wChair, SCORE lScore, WORD wRounds, SCORE lWinnings, DWORD dwApplyMinimum,
                                  DWORD dwAreaLimit) {
  m_Bets.SetBanker(wChair, lScore);
  m_wBankerTime = wRounds;
  m_lBankerWinScore = lWinnings;
  m_lApplyBankerCondition = dwApplyMinimum;
  m_Bets.SetAreaLimit(dwAreaLimit);
}

// Finds the handler by message type and returns its result. False means there was no buffer or the
// handler refused the record; a type without a row counts as handled and returns true.
bool NiuniuClientView::onGameMessage(const CUINotificationHold& note) {
  struct Row {
    int sub;
    Handler handler;
  };
  // The Handler type of the row picks the overload that takes raw bytes, which matters for
  // OnSubCancelPlaceBet, since that name also has a form taking a record.
  static const Row kRows[] = {
      {NS_Niuniu::SUB_S_GAME_FREE, &NiuniuClientView::OnSubGameFree},
      {NS_Niuniu::SUB_S_GAME_START, &NiuniuClientView::OnSubGameStart},
      {NS_Niuniu::SUB_S_PLACE_JETTON, &NiuniuClientView::OnSubPlaceJetton},
      {NS_Niuniu::SUB_S_GAME_END, &NiuniuClientView::OnSubGameEnd},
      {NS_Niuniu::SUB_S_APPLY_BANKER, &NiuniuClientView::OnSubApplyBanker},
      {NS_Niuniu::SUB_S_CHANGE_BANKER, &NiuniuClientView::OnSubChangeBanker},
      {NS_Niuniu::SUB_S_CANCEL_BANKER, &NiuniuClientView::OnSubCancelBanker},
      {NS_Niuniu::SUB_S_CANCEL_PLACE_BET, &NiuniuClientView::OnSubCancelPlaceBet},
  };
  const CUINotificationBuffer* buffer = note.buffer();
  if (!buffer) return false;
  syncMe();
  // Handled outside the table because OnSubRelief takes no data and so does not fit the Handler
  // signature.
  if (note.type() == NS_Niuniu::SUB_S_RELIEF) return OnSubRelief();
  for (const Row& row : kRows)
    if (row.sub == note.type()) return (this->*row.handler)(buffer->data, buffer->size);
  // 106 (the client keeps its own history), 107 (a refused bet changes nothing), 110, 111.
  return true;
}

bool NiuniuClientView::onGameSceneMessage(const CUINotificationHold& note) {
  const CUINotificationBuffer* buffer = note.buffer();
  if (!buffer) return false;
  syncMe();
  bool taken = false;
  switch (note.type()) {
    case NS_Niuniu::GS_FREE:
      taken = OnSceneFree(buffer->data, buffer->size);
      break;
    // Betting and the end of a game share one record layout. The message type is passed along so
    // that OnScenePlay can tell them apart.
    case NS_Niuniu::GS_PLACE_JETTON:
    case NS_Niuniu::GS_GAME_END:
      taken = OnScenePlay(static_cast<BYTE>(note.type()), buffer->data, buffer->size);
      break;
    default:
      return false;
  }
  // Waits for an accepted record because the scene handler is what sets the banker's chair.
  if (taken) loadBankerFace();
  return taken;
}

bool NiuniuClientView::onGameSystemMessage(const CUINotificationHold& note) {
  const CUINotificationBuffer* buffer = note.buffer();
  // Both numbers have to match: the type marks a system message and the value picks the action.
  // Any other pair returns false, as not handled.
  if (!buffer || note.type() != niuniu::kSystemMessageType) return false;
  if (note.value() == kSystemCloseTable) {
    if (NiuniuClientEngine* engine = niuniu::table::Engine()) engine->CloseGameView();
    // Counts as handled even when there is no engine to close the view.
    return true;
  }
  if (note.value() == kSystemShowText) {
    // The text up to its terminator, never past the bytes that came.
    const char* data = buffer->data ? buffer->data : "";
    const size_t length = buffer->data ? strnlen(data, buffer->size) : 0;
    MessageBox(std::string(data, length), 0);
    return true;
  }
  return false;
}

void NiuniuClientView::onGameUserChat(const CUINotificationHold&) {}

// ---- game messages ----

bool NiuniuClientView::OnSubGameFree(const void* pData, size_t nSize) {
  if (!NS_Niuniu::ReadGameFree(pData, nSize)) return false;
  m_Bets.Start();
  std::memset(m_cbTableCardArray, 0, sizeof m_cbTableCardArray);
  m_lMeRoundScore = 0;
  m_lBankerRoundScore = 0;
  // Only the clock's status changes here. setTime is not called, so m_nTimeLeave and the progress
  // ring carry on from where they were.
  m_nClockStatus = GAME_STATUS_FREE;
  setGameStatus(NS_Niuniu::GS_FREE);
  setDoubleBtn(false);
  setClearBtn(false);
  setBtn(false);
  m_cbSelectArea = 0;
  // No chip is selected after a round, so the user has to choose one again before betting.
  m_cbSelectJetton = niuniu::kNoChip;
  resetCard();
  showGameScore(false);
  updateUserInfo();
  resetEnough();
  Sound::getInstance()->playEffect(NN_FREE);
  showCharityLayer();
  // Carries out the wish to step down that onBankerButton noted during the round. m_bInQueue is
  // left alone, as it changes when OnSubCancelBanker hears back from the table.
  if (m_Bets.m_bCancelPending) {
    if (NiuniuClientEngine* engine = niuniu::table::Engine())
      engine->SendData(NS_Niuniu::SUB_C_CANCEL_BANKER, nullptr, 0);
    updateBankerList();
    // Cleared whether or not an engine was there to send the request, so each wish is tried once.
    m_Bets.m_bCancelPending = false;
  }
  return true;
}

bool NiuniuClientView::OnSubGameStart(const void* pData, size_t nSize) {
  const auto start = NS_Niuniu::ReadGameStart(pData, nSize);
  if (!start) return false;
  // The banker has to be set first, because setDoubleBtn and setClearBtn below stay off without a
  // seated banker and offerTutorial also asks m_Bets about the banker.
  m_Bets.SetBanker(start->wBankerUser, start->lBankerScore);
  m_lUserMaxScore = start->lUserMaxScore;
  setTime(GAME_STATUS_BET, start->cbTimeLeave);
  // Opens the betting state, in which onPlaceJetton may refresh the buttons after each bet.
  setGameStatus(NS_Niuniu::GS_PLACE_JETTON);
  setDoubleBtn(true);
  setClearBtn(true);
  setBtn(true);
  showGameScore(true);
  updateUserInfo();
  PlayBettingStarted();
  offerTutorial(false);
  return true;
}

bool NiuniuClientView::OnSubPlaceJetton(const void* pData, size_t nSize) {
  const auto bet = NS_Niuniu::ReadPlaceJetton(pData, nSize);
  if (!bet) return false;
  // A record that carries NO_BANKER as its chair is never taken as one's own, even if MeChair()
  // has that value too.
  const bool mine = bet->wChairID == niuniu::table::MeChair() && bet->wChairID != NS_Niuniu::NO_BANKER;
  // m_Bets decides first. If it refuses the bet, no chip is added and the labels stay as they are.
  if (!m_Bets.PlaceJetton(mine, bet->cbJettonArea, bet->lJettonScore)) return false;
  addJetton(mine, bet->cbJettonArea, bet->lJettonScore);
  onPlaceJetton();
  return true;
}

bool NiuniuClientView::OnSubApplyBanker(const void* pData, size_t nSize) {
  const auto apply = NS_Niuniu::ReadApplyBanker(pData, nSize);
  if (!apply) return false;
  const std::optional<niuniu::table::Seat> user = niuniu::table::UserAt(apply->wApplyUser);
  if (!user) return false;
  // The sitting banker is not queued a second time, though the message still counts as handled.
  if (apply->wApplyUser != m_Bets.BankerChair()) m_Bets.QueueBanker(user->dwUserID);
  // An onlooker's own chair is left out, so watching a table never sets the queue flag.
  if (!niuniu::table::IsLookon() && apply->wApplyUser == niuniu::table::MeChair()) m_Bets.m_bInQueue = true;
  updateBankerList();
  return true;
}

// Moves the banker's chair and fits the user's own button to it. With the user in chair 3, a
// change from 3 to 5 clears the queue flag and restores the apply picture, and a change from 5 to
// 3 sets the flag and shows the cancel picture. A change between two other chairs touches neither,
// so a waiting user stays queued.
bool NiuniuClientView::OnSubChangeBanker(const void* pData, size_t nSize) {
  const auto change = NS_Niuniu::ReadChangeBanker(pData, nSize);
  if (!change) return false;
  const WORD me = niuniu::table::MeChair();
  const bool lookon = niuniu::table::IsLookon();
  // Has to be read before SetBankerChair below overwrites it, as the second branch needs to know
  // who was banker until now.
  const WORD old = m_Bets.BankerChair();
  const WORD banker = change->wBankerUser;
  if (!lookon && banker == me && me != NS_Niuniu::NO_BANKER) {
    m_Bets.m_bInQueue = true;
    if (m_pBankerBtn) m_pBankerBtn->loadTextures(GameRes::getInstance()["Niu_cancelD_normal"], "", "");
  } else if (!lookon && old == me && banker != me && me != NS_Niuniu::NO_BANKER) {
    m_Bets.m_bInQueue = false;
    if (m_pBankerBtn) m_pBankerBtn->loadTextures(GameRes::getInstance()["Niu_btn_banker"], "", "");
  }
  m_Bets.SetBankerChair(banker);
  ShowChangeBanker(banker);
  // The new banker no longer waits, so that user leaves the queue. If the chair has no seated user
  // the queue stays as it is.
  if (const std::optional<niuniu::table::Seat> user = niuniu::table::UserAt(banker))
    m_Bets.UnqueueBanker(user->dwUserID);
  // The rounds and winnings belong to the banker before, so they start again from zero before
  // updateResult runs.
  m_wBankerTime = 0;
  m_lBankerWinScore = 0;
  updateBankerList();
  updateUserInfo();
  updateResult();
  return true;
}

bool NiuniuClientView::OnSubCancelBanker(const void* pData, size_t nSize) {
  const auto cancel = NS_Niuniu::ReadCancelBanker(pData, nSize);
  if (!cancel) return false;
  // Only the low 16 bits are a chair number: a value of 0x10003 would give chair 3.
  const WORD chair = static_cast<WORD>(cancel->wCancelUser & 0xFFFF);
  const std::optional<niuniu::table::Seat> user = niuniu::table::UserAt(chair);
  if (!user) return false;
  m_Bets.UnqueueBanker(user->dwUserID);
  if (!niuniu::table::IsLookon() && chair == niuniu::table::MeChair()) {
    m_Bets.m_bInQueue = false;
    if (m_pBankerBtn) m_pBankerBtn->loadTextures(GameRes::getInstance()["Niu_btn_banker"], "", "");
  }
  updateBankerList();
  return true;
}

bool NiuniuClientView::OnSubCancelPlaceBet(const void* pData, size_t nSize) {
  const auto cancel = NS_Niuniu::ReadCancelPlaceBet(pData, nSize);
  // The record is read only if parsing succeeded, since && stops at an empty result.
  return cancel && applyCancelPlaceBet(*cancel);
}

// Takes a record that is already parsed and does the same work first. BelowAreaLimit is then asked
// with a chip of 0, so each marker reflects what already lies on the area without a further bet.
bool NiuniuClientView::OnSubCancelPlaceBet(const NS_Niuniu::CMD_S_CancelPlaceBet& record) {
  if (!applyCancelPlaceBet(record)) return false;
  // The older form also looks at each area's limit again.
  for (int i = 0; i < niuniu::kAreas; ++i)
    if (m_pAreaLimit[i]) m_pAreaLimit[i]->setVisible(!m_Bets.BelowAreaLimit(i, 0));
  return true;
}

// Takes cancelled stakes off the table for either form of the message. The amounts are given per
// area. If m_Bets refuses them it returns false before anything on the screen has changed.
bool NiuniuClientView::applyCancelPlaceBet(const NS_Niuniu::CMD_S_CancelPlaceBet& record) {
  const bool mine = record.wChairID == niuniu::table::MeChair() && record.wChairID != NS_Niuniu::NO_BANKER;
  std::array<SCORE, niuniu::kAreas> amounts{};
  for (int i = 0; i < niuniu::kAreas; ++i) amounts[i] = record.lCancelScore[i];
  if (!m_Bets.CancelBets(mine, amounts)) return false;
  if (mine) {
    // The sprites leave the scene first and then the list is emptied, so m_MyChips keeps no
    // pointer to a removed chip. Chips of other users are not touched.
    for (engine::Sprite* chip : m_MyChips) chip->removeFromParent();
    m_MyChips.clear();
  }
  // Blanks all labels first because showGameScore(true), called by onPlaceJetton, skips zero
  // amounts and would leave the cancelled figure standing.
  showGameScore(false);
  onPlaceJetton();
  setDoubleBtn(true);
  return true;
}

// Takes the new score from the user's seat; without a seat the last known score stays. A missing
// score label is no failure, and the message still counts as handled.
bool NiuniuClientView::OnSubRelief() {
  if (const std::optional<niuniu::table::Seat> me = niuniu::table::Me()) m_Bets.SetMyScore(me->lScore);
  engine::ui::Text* score = m_pMeScore;
  if (!score) return true;
  score->setText(std::to_string(m_Bets.MyScore()));
  // Stops a pulse that is still running, so a second relief starts cleanly at double size and
  // shrinks to normal over two seconds instead of two scalings pulling at one label.
  score->stopAllActions();
  score->setScale(2.0f);
  score->runAction(engine::act::ease(engine::act::scaleTo(kReliefPulseSeconds, 1.0f), engine::Ease::SineOut));
  return true;
}

// ---- scenes ----

bool NiuniuClientView::OnSceneFree(const void* pData, size_t nSize) {
  const auto scene = NS_Niuniu::ReadStatusFree(pData, nSize);
  if (!scene) return false;
  takeBanker(scene->wBankerUser, scene->lBankerScore, scene->cbBankerTime, scene->lBankerWinScore,
             scene->lApplyBankerCondition, scene->lAreaLimitScore);
  setGameStatus(NS_Niuniu::GS_FREE);
  setTime(GAME_STATUS_FREE, scene->cbTimeLeave);
  updateUserInfo();
  showGameScore(false);
  showCharityLayer();
  return true;
}

// Restores a table joined during betting or at the end of a game. The stakes, banker and area
// limit go into m_Bets first, as the buttons and labels further down are worked out from them.
bool NiuniuClientView::OnScenePlay(BYTE cbStatus, const void* pData, size_t nSize) {
  const auto scene = NS_Niuniu::ReadStatusPlay(pData, nSize);
  if (!scene) return false;
  std::array<SCORE, niuniu::kAreas> all{}, mine{};
  for (int i = 0; i < niuniu::kAreas; ++i) {
    all[i] = scene->lAllJettonScore[i];
    mine[i] = scene->lUserJettonScore[i];
  }
  m_Bets.SetTotals(all, mine);
  takeBanker(scene->wBankerUser, scene->lBankerScore, scene->cbBankerTime, scene->lBankerWinScore,
             scene->lApplyBankerCondition, scene->lAreaLimitScore);
  setGameStatus(scene->cbGameStatus);
  // The branch follows the message type, while the status stored just above comes from the record
  // itself.
  if (cbStatus == NS_Niuniu::GS_GAME_END) {
    // The length is that of the member array, so the record's card array must be at least as large
    // and have the same layout.
    std::memcpy(m_cbTableCardArray, scene->cbTableCardArray, sizeof m_cbTableCardArray);
    setTime(GAME_STATUS_OPEN, scene->cbTimeLeave);
    setBtn(false);
    startSceneOpening();
    return true;
  }
  setTime(GAME_STATUS_BET, scene->cbTimeLeave);
  setBtn(true);
  updateUserInfo();
  showGameScore(true);
  PlayBettingStarted();
  if (scene->cbTimeLeave > kSceneTutorialSeconds) offerTutorial(true);
  return true;
}

// Called at the start of betting and when joining during it. The checks are for a banker other
// than the user, a high enough score and an edition with a tutorial. Both calls may show the
// guide, but only the one from a scene goes on to clear the panels.
void NiuniuClientView::offerTutorial(bool bFromScene) {
  if (!m_Bets.HasOtherBanker() || m_Bets.MyScore() <= kTutorialBelowScore || !TutorialEdition()) return;
  if (!NewGuideManger::getInstance()->showGuideLayer(NS_Niuniu::KIND_ID) || !bFromScene) return;
  // The tutorial takes the table: what would cover it goes.
  if (m_pGameRecord) m_pGameRecord->setVisible(false);
  if (m_pChat) m_pChat->setVisible(false);
  if (m_pOptions)
    if (engine::Node* settings = m_pOptions->subLayer(Options::kSettingsTag)) settings->removeFromParent();
  // The lists are removed and their pointers cleared so that their buttons can open them again.
  // The record board and the chat are only hidden and remain for later use.
  if (m_pBankerList) {
    m_pBankerList->removeFromParent();
    m_pBankerList = nullptr;
  }
  if (m_pUserList) {
    m_pUserList->removeFromParent();
    m_pUserList = nullptr;
  }
}

// ---- the clock ----

void NiuniuClientView::setTime(int nStatus, int nSeconds) {
  m_nClockStatus = nStatus;
  m_nTimeLeave = nSeconds;
  if (!m_pTimeProgress) return;
  // The old run must be stopped before the ring goes back to 0, or two runs would move it at once.
  // The new one fills it to 100 over the whole phase, so 15 seconds left means a 15-second sweep.
  m_pTimeProgress->stopAllActions();
  m_pTimeProgress->setPercentage(0);
  m_pTimeProgress->runAction(engine::act::progressTo(static_cast<float>(nSeconds), 100));
}

// Each call takes one second off, down to 0 at the lowest, and then does the upkeep of the current
// phase. It never changes the phase itself: that happens through setTime or OnSubGameFree. The
// upkeep repeats on every tick, so what is called here must bear being called again.
void NiuniuClientView::onTime(float) {
  m_nTimeLeave = std::max(0, m_nTimeLeave - 1);
  if (m_pTimeTip) m_pTimeTip->setVisible(true);
  if (m_pTimeBg) m_pTimeBg->setVisible(true);
  if (m_pTimeText) {
    m_pTimeText->setVisible(true);
    m_pTimeText->setText(std::to_string(m_nTimeLeave));
  }
  // The tip is made visible whatever kind of node it is, but its text is set only if it really is
  // a Text.
  auto* tip = dynamic_cast<engine::ui::Text*>(m_pTimeTip);
  switch (m_nClockStatus) {
    case GAME_STATUS_BET:
      closeGameEndUI();
      if (tip) tip->setText(ui::LanguageText("TimeBet"));
      // Sounds from 5 seconds down, on each tick of the betting phase.
      if (m_nTimeLeave <= kWarningSeconds) Sound::getInstance()->playEffectByPath(kTimeWarning);
      break;
    case GAME_STATUS_OPEN:
      // Once the cards open the tutorial for betting no longer applies, so both of its layers, 1
      // and 2, are taken away.
      if (TutorialEdition()) {
        NewGuideManger::getInstance()->removeGuideLayer(NS_Niuniu::KIND_ID, 1);
        NewGuideManger::getInstance()->removeGuideLayer(NS_Niuniu::KIND_ID, 2);
      }
      if (tip) tip->setText(ui::LanguageText("TimeOpen"));
      stopAreaLights();
      break;
    case GAME_STATUS_FREE:
      if (tip) tip->setText(ui::LanguageText("TimeOpen"));
      // The free phase clears the area lights, where the opening phase calls stopAreaLights, and
      // it also removes the banner under the root. Its tip uses the same text as the opening
      // phase.
      clearAreaLights();
      if (m_pRoot) m_pRoot->removeChildByTag(kBannerTag);
      break;
    default:
      break;
  }
}
