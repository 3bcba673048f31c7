// The lobby's views: the stack of view values (the last is the current view), the
// dialogs each view opens, the game list by edition, the desk by kind, the back key and
// the one handler every lobby button ends in.
#include <cstring>

#include "app/GameLobby.h"
#include "config/ClientSettings.h"
#include "kernel/MissionPlaza.h"
#include "lobby/AchievementsLayout.h"
#include "lobby/ActivityLayer.h"
#include "lobby/CustomWebView.h"
#include "lobby/DeskTopLayer.h"
#include "lobby/ExchangeLayer.h"
#include "lobby/ForumLayer.h"
#include "lobby/GameListView.h"
#include "lobby/GiveLayer.h"
#include "lobby/HelpLayer.h"
#include "lobby/LobbyGameList.h"
#include "lobby/LobbyScene.h"
#include "lobby/LogonScene.h"
#include "lobby/MailView.h"
#include "lobby/PackLoading.h"
#include "lobby/Rank.h"
#include "lobby/RolMenu.h"
#include "lobby/ServerLayer.h"
#include "lobby/SignInLayer.h"
#include "lobby/StoredLayer.h"
#include "lobby/SystemLayer.h"
#include "lobby/TicketView.h"
#include "lobby/UserInfoLayer.h"
#include "platform/community/CommunitySdk.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "ui/CommonRes.h"
#include "ui/Dialog.h"
#include "ui/LanguageText.h"
#include "ui/OrvexUtility.h"
#include "ui/PasswordBox.h"
#include "ui/Sound.h"

using engine::ui::TouchEvent;

namespace {

// A change of view goes through BackView, which pushes or pops m_ViewStack and offers the new top
// to ShowSubView; what that turns down goes on to ShowView, for the log-on scene, game list, desk
// or table list. The open view is held in m_gameWidget, the desk in m_DesktopLayer. Game picks
// meet in chooseKind, which sets m_wKindID before the desk view reads it. Buttons come back
// through OnBtnCallBack, where a tag without a case of its own pops the view, so a new button that
// must not close anything needs its own case.
int Edition() { return OrvexUtility::getInstance()->type; }

// A view the lobby takes away: a dialog closes (safe from its own handler), any other
// node leaves at the frame's end.
void RemoveView(engine::Node* view) {
  if (!view) return;
  if (auto* dialog = dynamic_cast<ui::Dialog*>(view)) {
    dialog->close();
  } else {
    view->removeFromParentLater();
  }
}

// The tag of a button (or of any node) that reports to the lobby; -1 for none.
int TagOf(engine::Object* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  return node ? node->tag() : -1;
}

// Stops the build if the sound's number shifts, since kind 709 plays it by this constant.
static_assert(FISH_GAME_START == 120, "the fishing game's start effect");

// The sound that marks the choice of a game.
void PlayChoiceSound(WORD kind) {
  // A kind without a case is simply silent. Some sounds are played by file path, the others by
  // effect number.
  Sound* sound = Sound::getInstance();
  switch (kind) {
    case 208: sound->playEffectByPath("sounds/niuniu/tw_niuniu.mp3"); return;
    case 218: sound->playEffect(BA28_ROOM_TTZ); return;
    case 312: sound->playEffectByPath("sounds/BJ/tw_BlackJack.mp3"); return;
    case 402: sound->playEffect(LAND_DOUDIZHU); return;
    case 709: sound->playEffect(FISH_GAME_START); return;
    default: return;
  }
}

}  // namespace

// ---- the stack ----

void LobbyScene::ShowNewView(int view) { BackView(false, view); }

// When going back, the view argument is not used; the value beneath the top decides. With the game
// list and the store stacked, going back pops the store, ShowSubView closes its dialog and returns
// true, and ShowView is skipped, so the list is not built again.
void LobbyScene::BackView(bool back, int view) {
  if (back) {
    // Nothing to leave: nothing changes.
    if (m_ViewStack.empty()) return;
    // Kept before the pop, because the clean-up below depends on which view is being left.
    const int leaving = m_ViewStack.back();
    m_ViewStack.pop_back();
    // The table list belongs to a room that is connected, so leaving it ends that connection.
    if (leaving == kViewTableList) CloseGameRoom();
    if (leaving == kViewActivity) {
      // This has to come before ShowSubView below, which closes the dialog and clears
      // m_gameWidget.
      if (auto* activity = dynamic_cast<ActivityLayer*>(getGameWidget())) activity->removeWebView();
    }
  } else {
    m_ViewStack.push_back(view);
  }
  if (!ShowSubView(back, currentView())) ShowView();
}

void LobbyScene::addSubView(engine::Node* view, bool centred) {
  if (!view) return;
  if (centred) {
    const engine::Size size = view->contentSize();
    // Centres within a 1920 by 1080 layout: a 1200 by 800 view goes to (360, 140). A view that is
    // not centred keeps the place it gave itself.
    view->setPosition(engine::Point((1920 - size.width) / 2, (1080 - size.height) / 2));
  }
  // The lobby's back key closes its views in its own order (a box over the view first,
  // the waiting animation with the view).
  if (auto* dialog = dynamic_cast<ui::Dialog*>(view)) dialog->setTakesBackKey(false);
  addChild(view, kSubViewZ);
  m_gameWidget = view;
}

// For dialogs that have SetBtnCallBack; the ranking, mail and password views hook up under other
// names and call addSubView themselves. A dialog that could not be made gives null, so callers can
// skip filling it.
template <class T>
T* LobbyScene::openDialog(T* dialog, bool centred) {
  if (!dialog) return nullptr;
  dialog->SetBtnCallBack(this, &LobbyScene::OnBtnCallBack);
  addSubView(dialog, centred);
  return dialog;
}

// True means the value is dealt with here, even if the dialog could not be made; false sends
// BackView on to ShowView.
bool LobbyScene::ShowSubView(bool close, int view) {
  if (close && m_gameWidget) {
    // Noted before the removal. If a view really was open, closing it is the whole step, as the
    // view beneath is still there. If the handle no longer leads to a node, it is only cleared and
    // the switch opens the view that is now on top.
    const bool open = getGameWidget() != nullptr;
    RemoveView(getGameWidget());
    m_gameWidget.reset();
    if (open) return true;
  }
  CMissionPlaza* plaza = Plaza();
  switch (view) {
    case kViewProfile:
      if (UserInfoLayer* profile = openDialog(UserInfoLayer::create(1.0f), false)) {
        // The profile can ask for another view; OnToOtherLayer then replaces it with the store.
        profile->setfun_TransToOther([this](unsigned value) { OnToOtherLayer(value); });
        profile->updateView();
      }
      return true;
    case kViewSettings: openDialog(SystemLayer::create(1.0f), true); return true;
    case kViewRanking:
      if (Rank* rank = Rank::create()) {
        rank->onCallBack(this, &LobbyScene::OnBtnCallBack);
        addSubView(rank, false);
      }
      return true;
    case kViewStore: openDialog(StoredLayer::create(1.0f), false); return true;
    case kViewRoomPassword:
      if (PasswordBox* box = PasswordBox::create(0)) {
        box->SetBenCallBack(this, &LobbyScene::OnBtnCallBack);
        addSubView(box, false);
      }
      return true;
    case kViewExchange:
      if (ExchangeLayer* exchange = openDialog(ExchangeLayer::create(), false)) exchange->updateEntity();
      return true;
    case kViewService: openDialog(ServerLayer::create(1.0f), true); return true;
    case kViewSignIn:
      ShowWaitAction(true);
      openDialog(SignInLayer::create(1.0f), false);
      if (plaza) plaza->QuerySignItem();
      return true;
    case kViewForum:
      // TAG_FORUM put the animation up when it asked for the list, and the opening view ends it.
      ShowWaitAction(false);
      openDialog(ForumLayer::create(1.0f), true);
      return true;
    case kViewHelp: openDialog(HelpLayer::create(), true); return true;
    case kViewActivity: openDialog(ActivityLayer::create(1.0f), true); return true;
    case kViewBank:
      if (GiveLayer* bank = openDialog(GiveLayer::create(1.0f), false)) bank->updateView();
      return true;
    case kViewSlots:
      // Accepted; nothing is made.
      return true;
    case kViewMail:
      if (MailView* mail = MailView::create()) {
        mail->onCallBack(this, &LobbyScene::OnBtnCallBack);
        addSubView(mail, false);
      }
      return true;
    case kViewLottery:
      // Returning here keeps the main layout visible; hidden without a dialog, it would have no
      // close button to bring it back.
      if (!openDialog(TicketView::create(), false)) return true;
      if (plaza) plaza->OnQueryTicket();
      ShowWaitAction(true);
      if (m_pMainLayout) m_pMainLayout->setVisible(false);
      return true;
    default:
      return false;
  }
}

void LobbyScene::ShowView() {
  switch (currentView()) {
    case kViewLogon:
      // The lobby is left before the scene is replaced, as OpenGameScene does too.
      leaveLobby();
      engine::Director::instance().replaceScene(LogonScene::createScene(true, false),
                                                engine::Transition::FlipHorizontal, kFlipSeconds);
      return;
    case kViewGameList:
      showGameList();
      return;
    case kViewDesk:
      showDesk();
      return;
    case kViewTableList:
      // Tables are drawn inside the game list view, so nothing happens if that was never made.
      if (m_pGameListView) m_pGameListView->loadTableView(this, &LobbyScene::TableListCallback);
      return;
    default:
      return;
  }
}

// Replaces the open view with the mail. The layout is shown again first because the lottery hides
// it, and the pop comes before the push so that closing the mail leads to what lay under the old
// view.
void LobbyScene::ShowMailView() {
  if (m_pMainLayout) m_pMainLayout->setVisible(true);
  BackView(true, kViewGameList);
  ShowWaitAction(false);
  if (Plaza()) Plaza()->QueryInsureInfo();
  ShowNewView(kViewMail);
}

// The value passed in is not looked at: whatever the profile asks for, the store opens in its
// place.
void LobbyScene::OnToOtherLayer(unsigned) {
  BackView(true, kViewGameList);
  ShowNewView(kViewStore);
}

// ---- the game list ----

void LobbyScene::showGameList() {
  const int edition = Edition();
  if (edition == OrvexUtility::kCendral) {
    // This runs whenever the game list has to be shown, so a list already there must not be added
    // twice.
    if (childByName("LobbyGameList")) return;
    LobbyGameList* slots = LobbyGameList::create();
    if (!slots) return;
    slots->setPosition(engine::Point(160, 200));
    slots->setCallBackFuction([this] { updateCoin(); });
    addChild(slots, kSlotListZ);
    return;
  }
  // Made once and used again; later calls only show it and load its contents.
  if (!m_pGameListView) {
    m_pGameListView = GameListView::create();
    if (!m_pGameListView) return;
    if (m_pMainLayout) {
      m_pMainLayout->addChild(m_pGameListView);
    } else {
      addChild(m_pGameListView, 1);
    }
    // Centred: the view's origin at the lobby's middle; its lists lie around it.
    const engine::Size lobby = engine::Director::instance().winSize();
    m_pGameListView->setPosition(engine::Point(lobby.width / 2, lobby.height / 2));
  }
  m_pGameListView->setVisible(true);
  // These editions load the older list, whose handler gets just the item; the others use the new
  // list, whose handler gets touch events too.
  if (edition == OrvexUtility::kTalvor || edition == 3 || edition == 4) {
    m_pGameListView->loadGameView([this](engine::Object* item) { GameListCallback(item); });
    if (edition == OrvexUtility::kTalvor) {
      const engine::Size lobby = engine::Director::instance().winSize();
      // Worked out from the middle each time, not from the present place, so repeated calls do not
      // drift: a 1920 by 1080 window gives (905, 580).
      m_pGameListView->setPosition(engine::Point(lobby.width / 2 - 55, lobby.height / 2 + 40));
    }
    return;
  }
  m_pGameListView->setCallBackFuction(
      [this](engine::Object* sender, TouchEvent event) { newGameListCallback(sender, event); });
  m_pGameListView->createNewListView();
}

void LobbyScene::newGameListCallback(engine::Object* sender, TouchEvent event) {
  if (event != TouchEvent::Ended) return;
  const int tag = TagOf(sender);
  if (tag < 0) return;
  const WORD kind = static_cast<WORD>(tag);
  // Slots never reach the desk view: the pick is answered by a box or by a download, and the stack
  // stays as it is.
  if (kind == kKindSlots) {
    const int edition = Edition();
    if (edition == 3 || edition == 4) {
      MessageBox("msgbox_bg_3.png", ui::LanguageText("friend_tips"), PopupLayer::Callback(), 0);
      return;
    }
    if (CGameLobby* lobby = CGameLobby::m_pGameLobby) lobby->GetGameDownload().StartDownload(kKindSlots, false);
    return;
  }
  chooseKind(kind);
}

// No touch phase to filter here, as loadGameView reports only the item. A sender without a tag
// gives -1 and is ignored.
void LobbyScene::GameListCallback(engine::Object* sender) {
  const int tag = TagOf(sender);
  if (tag < 0) return;
  const WORD kind = static_cast<WORD>(tag);
  if (kind == kKindSlots) {
    if (Edition() == 3) {
      OrvexUtility::getInstance()->MessageBox(CommonRes::getInstance()["alertView"].c_str(),
                                              ui::LanguageText("friend_tips").c_str(), PopupLayer::Callback(), 0);
      return;
    }
    if (CGameLobby* lobby = CGameLobby::m_pGameLobby) lobby->GetGameDownload().StartDownload(kKindSlots, false);
    return;
  }
  chooseKind(kind);
}

void LobbyScene::chooseKind(WORD kind) {
  // While a desk is open, a second pick is dropped.
  if (desk()) return;
  // Must be set before ShowNewView, which runs showDesk at once and reads it there.
  m_wKindID = kind;
  ShowNewView(kViewDesk);
}

// ---- the desk ----

void LobbyScene::showDesk() {
  const WORD kind = m_wKindID;
  if (kind == kKindRoomList) {
    if (m_pGameListView) m_pGameListView->loadRoomView(1, this, &LobbyScene::RoomListCallback);
    return;
  }
  if (kind == kKindShowHand) {
    MessageBox(ui::LanguageText("dzpk_tips"), PopupLayer::Callback(), 0);
    return;
  }
  if (kind == kKindLottery) {
    // The lottery is stacked on top of the desk value. Closing its dialog ends in ShowSubView, so
    // this function does not run again and reopen it.
    ShowNewView(kViewLottery);
    return;
  }
  // A loading layout that is already up is used again. It is in place before the download starts,
  // so the back key is held from the beginning; if it cannot be made, the download still goes
  // ahead.
  if (!loadingLayout()) {
    if (engine::ui::Widget* loading = MakePackLoading()) {
      addChild(loading, kDeskZ);
      // While a pack downloads the back key does nothing, whatever is open beneath.
      engine::KeyListener* keys = engine::KeyListener::create();
      keys->takes = [](int key) { return key == engine::keys::kBack; };
      engine::Director::instance().events().addForNode(keys, loading);
      setLoadingLayout(loading);
    }
  }
  if (CGameLobby* lobby = CGameLobby::m_pGameLobby) lobby->GetGameDownload().StartDownload(kind, false);
  PlayChoiceSound(kind);
}

// ---- the back key ----

void LobbyScene::onLayerExit() {
  // A pack downloading: the loading layout's own listener took the key already.
  if (loadingLayout()) return;
  if (PopupLayer::popLayer) {
    closeOpenPopup();
    return;
  }
  engine::Node* open = getGameWidget();
  // The open view may be the desk itself, which has its own way out below.
  if (open && open != desk()) {
    BackView(true, kViewGameList);
    ShowWaitAction(false);
    return;
  }
  if (DeskTopLayer* table = desk()) {
    if (table->closeSubLayer()) return;
    // The handle is cleared before the node goes, so that it does not outlive the desk.
    if (open == table) m_gameWidget.reset();
    table->removeFromParent();
    m_DesktopLayer.reset();
    return;
  }
  const CGameLobby* root = CGameLobby::m_pGameLobby;
  // Asked only by the lobby that is registered as the current one, and not when the root reports
  // IsFormLobbyStart.
  if (m_pLobbyScene.load() == this && !(root && root->IsFormLobbyStart())) askLogout();
}

// ---- the buttons ----

void LobbyScene::OnBtnCallBack(engine::Object* sender, TouchEvent event) {
  if (event != TouchEvent::Ended) return;
  const int tag = TagOf(sender);
  // Also drops senders that are no node, whose tag reads as -1.
  if (tag < 0 || tag >= kTagEnd) return;
  // The room's own buttons (close, update, the password's OK) are room entry's.
  if (OnRoomButton(tag)) return;
  CMissionPlaza* plaza = Plaza();
  switch (tag) {
    case TAG_ACTIVITY: ShowNewView(kViewActivity); return;
    case TAG_SERVICE: ShowNewView(kViewService); return;
    case TAG_BUY: ShowNewView(kViewStore); return;
    case TAG_SYSTEM: ShowNewView(kViewSettings); return;
    case TAG_FACE:
      ShowNewView(kViewProfile);
      if (plaza) plaza->QueryInsureInfo();
      return;
    case TAG_RANK:
      ShowNewView(kViewRanking);
      ShowWaitAction(true);
      if (plaza) plaza->QueryCharts(0, 20);
      return;
    // These tags do nothing on purpose of the switch: in the default case they would pop the view
    // beneath the box they answer.
    case 12:
    case 13:
    case 20:
    case TAG_UPDATE_LATER:
    case 25:
    case 26:
    case 27:
    case 28:
    case TAG_LOGOUT_CANCEL:
      return;
    case TAG_FORUM:
      // The forum opens when its list arrives.
      ShowWaitAction(true);
      if (plaza) plaza->QueryForumList(1, 10, 0);
      return;
    case TAG_BACK_WAIT:
    case TAG_BACK_WAIT_2:
      BackView(true, kViewGameList);
      ShowWaitAction(false);
      return;
    case TAG_SIGN_IN: ShowNewView(kViewSignIn); return;
    case TAG_CAROUSEL_ENTER:
      // The carousel item's tag is the server id.
      if (m_pCarousel) PickRoom(static_cast<WORD>(m_pCarousel->getItemTag()));
      return;
    case TAG_HELP: ShowNewView(kViewHelp); return;
    case TAG_GIVE:
      ShowNewView(kViewBank);
      if (plaza) plaza->QueryInsureInfo();
      return;
    case TAG_FRIEND:
      if (KTPlayC::isEnabled()) {
        KTPlayC::show();
      } else {
        MessageBox(ui::LanguageText("friend_tips"), PopupLayer::Callback(), 0);
      }
      return;
    case TAG_EMAIL: ShowNewView(kViewMail); return;
    case TAG_MAIL_CLOSE:
      BackView(true, kViewGameList);
      showUnreadIcon();
      return;
    case TAG_MISSION: createAchievementsLayout(); return;
    case TAG_DESK_CLOSE:
      // The desk cannot be closed while it is loading.
      if (isLoading()) return;
      BackView(true, kViewGameList);
      m_DesktopLayer.reset();
      return;
    case TAG_LOGOUT_OK: logout(); return;
    case TAG_LOTTERY: ShowNewView(kViewLottery); return;
    case TAG_LOTTERY_CLOSE:
      // Undoes the hiding done when the lottery view opened.
      if (m_pMainLayout) m_pMainLayout->setVisible(true);
      BackView(true, kViewGameList);
      ShowWaitAction(false);
      if (plaza) plaza->QueryInsureInfo();
      return;
    case TAG_SERVICE_PAGE: openWebPage(zg::settings::kCustomerServiceAddress); return;
    case TAG_SOCIAL_PAGE: openWebPage(zg::settings::kSocialPageAddress); return;
    default:
      // The dialogs' close buttons.
      BackView(true, kViewGameList);
      return;
  }
}

void LobbyScene::openWebPage(const char* address) {
  // Added beside the stack and not kept in m_gameWidget, so opening a page does not change the
  // current view.
  if (CustomWebView* page = CustomWebView::create(address)) addChild(page, kSubViewZ);
}

// ---- the dialogs shown after log-on ----

void LobbyScene::autoShowSignLayer(float) {
  // If the player has opened something else by now, nothing is put over it.
  if (currentView() != kViewGameList) return;
  if (m_wKindID == kFreshLogon && LogonScene::bFirstEnter) {
    ShowNewView(kViewActivity);
    // openDialog has just pointed the buttons at OnBtnCallBack; they are turned to
    // OnActivityCallBack here, so that closing the activity leads on to the sign-in.
    if (auto* activity = dynamic_cast<ActivityLayer*>(getGameWidget()))
      activity->SetBtnCallBack(this, &LobbyScene::OnActivityCallBack);
    return;
  }
  ShowNewView(kViewSignIn);
}

void LobbyScene::autoShowActivity(float) {
  if (LogonScene::bFirstEnter && currentView() == kViewGameList) ShowNewView(kViewActivity);
}

void LobbyScene::OnActivityCallBack(engine::Object*, TouchEvent event) {
  if (event != TouchEvent::Ended) return;
  // Popping first leaves the game list under the sign-in; otherwise closing that would lead back
  // to the activity.
  BackView(true, kViewGameList);
  ShowNewView(kViewSignIn);
}

// ---- the treasure box ----

void LobbyScene::createAchievementsLayout() {
  AchievementsLayout* box = AchievementsLayout::create();
  if (!box) return;
  box->setCallBackFunc([this](engine::Object* sender, TouchEvent event) { achievementsLayoutCallBack(sender, event); });
  addChild(box, kSubViewZ);
  // The box is kept in a handle of its own, outside the view stack, so it opens and closes without
  // changing the current view.
  m_pAchievements = box;
}

void LobbyScene::removeAchievementsLayout() {
  // Runs from the box's own touch handler, so it relies on RemoveView, which closes a dialog or
  // defers the removal of any other node to the frame's end.
  RemoveView(achievementsLayout());
  m_pAchievements.reset();
}

void LobbyScene::achievementsLayoutCallBack(engine::Object*, TouchEvent event) {
  if (event == TouchEvent::Ended) removeAchievementsLayout();
}
