// The lobby's views: the stack and what each view opens, the back key's order, the
// button table, the game list by edition, the desk by kind, the dialogs shown after
// log-on and the treasure box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/GameLobby.h"
#include "config/AppContext.h"
#include "config/ClientSettings.h"
#include "kernel/GameListData.h"
#include "lobby/AchievementsLayout.h"
#include "lobby/ActivityLayer.h"
#include "lobby/CustomWebView.h"
#include "lobby/GameListView.h"
#include "lobby/LobbyGameList.h"
#include "lobby/LobbyScene.h"
#include "lobby/LogonScene.h"
#include "lobby/MailView.h"
#include "lobby/RolMenu.h"
#include "lobby/ServerLayer.h"
#include "lobby/SignInLayer.h"
#include "lobby/StoredLayer.h"
#include "lobby/TicketView.h"
#include "lobby/UserInfoLayer.h"
#include "platform/engine/services/AudioEngine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/TextField.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/Screen.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"
#include "ui/PasswordBox.h"
#include "ui/PopupLayer.h"
#include "ui/Sound.h"

namespace {

using engine::ui::TouchEvent;
using Stack = std::vector<int>;

// Every case works on a real lobby from home(), where the view stack reads {1, 1, 2}: two log-on
// values, then the game list. A view that opens pushes its number on top, so the expected stacks
// below are that base plus what the step added. The edition and the first-entry flag are shared by
// the whole process, so SetUp and TearDown reset them around each case.
class LobbyViewsTest : public lobbytest::LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    // Each text comes back as its own key in angle brackets, so an alert check such as
    // "<LogoutPrompt>" tells which key was asked for and does not depend on a language file.
    zg::appContext().languageText = [](const std::string& key) { return "<" + key + ">"; };
    engine::AudioEngine::instance()->reset();
    // With the flag down, autoShowActivity opens nothing, so a case starts in the plain home view.
    // A case that wants the first entry raises the flag itself.
    LogonScene::bFirstEnter = false;
    // The resource table is made once, from the edition of its first use: the normal
    // edition's files serve every edition a case sets (the others' folders are not here).
    LobbyRes::getInstance();
  }
  // Both values outlive the fixture object. Left as a case set them, they would change the lobby
  // that the next case builds.
  void TearDown() override {
    OrvexUtility::getInstance()->type = m_nEdition;
    LogonScene::bFirstEnter = false;
    LobbyFixture::TearDown();
  }
  // Set the edition before calling this, as the lobby chooses its game list while it is made. The
  // clock then runs through the flip, so callers act on a lobby that has settled. Callers check
  // the result for null before using it.
  LobbyScene* home() {
    LobbyScene* lobby = show(LobbyScene::kFreshLogon);
    clock.advance(LobbyScene::kFlipSeconds);
    return lobby;
  }
  // A button of the lobby's tag space, pressed and released.
  void press(LobbyScene* lobby, int tag) {
    // The button belongs to no layout: the handler is called directly and acts on the tag alone,
    // so tags without a visible button can be tried too. Began goes before Ended, as in a real
    // tap.
    engine::Retained<engine::ui::Button> button(engine::ui::Button::create());
    button->setTag(tag);
    lobby->OnBtnCallBack(button.get(), TouchEvent::Began);
    lobby->OnBtnCallBack(button.get(), TouchEvent::Ended);
  }
  template <class T>
  T* openAs(const LobbyScene* lobby) {
    // The result is null both when no sub-view is open and when the open one is of another type,
    // so a non-null answer proves the type as well.
    return dynamic_cast<T*>(lobby->getGameWidget());
  }
  // A room of the plaza's list.
  static tagGameServer Room(WORD id, WORD kind, bool password) {
    tagGameServer server;
    // Zeroing first gives every field not set below a known value. It also supplies the end of the
    // address, as the loop below stops before copying the terminator.
    std::memset(&server, 0, sizeof server);
    server.wServerID = id;
    server.wKindID = kind;
    server.wServerPort = 1;
    server.cbServerFlags = password ? SERVER_FLAG_PASSWORD : 0;
    const char16_t addr[] = u"127.0.0.1";
    for (size_t i = 0; addr[i]; ++i) server.szServerAddr[i] = addr[i];
    return server;
  }
  // The lobby's carousel holding one item of the tag, selected once its layout has run.
  void selectInCarousel(LobbyScene* lobby, int tag) {
    // The carousel is used without a null check, so the caller must have a lobby whose game list
    // has one. Emptying it first leaves the new item as the sole candidate for the selection. Its
    // tag must be the room's server ID, since the enter button finds the room by it.
    RolMenu* carousel = lobby->carousel();
    carousel->RemoveAllItem();
    engine::MenuItem* item = engine::MenuItem::create();
    item->setTag(tag);
    carousel->addMenuItem(item);
    // The selection settles when the carousel's animation is over. The extra 0.05 s takes the
    // clock safely past its end.
    clock.advance(RolMenu::kAnimationSeconds + 0.05);
  }
  // Searches depth first: a child is tested before its own children, and its whole branch before
  // the next sibling. With a tag present twice, the first in that order wins. The root itself is
  // not tested, and null means that nothing below it has the tag.
  static engine::Node* withTag(engine::Node* root, int tag) {
    for (engine::Node* child : root->children()) {
      if (child->tag() == tag) return child;
      if (engine::Node* found = withTag(child, tag)) return found;
    }
    return nullptr;
  }
  // An empty string means that no effect has played since the last reset, which is how a case can
  // expect silence.
  static std::string lastEffect() {
    const auto& effects = engine::AudioEngine::instance()->effects();
    return effects.empty() ? std::string() : effects.back().file;
  }
  // Read while the fixture is constructed, before SetUp and the case body, so it holds the edition
  // as it was before the case changed it.
  int m_nEdition = OrvexUtility::getInstance()->type;
};

TEST_F(LobbyViewsTest, TheProfileClosesBackToTheListAndASecondBackAsksToLogOut) {
  LobbyScene* lobby = home();
  ASSERT_NE(lobby, nullptr);
  GameListView* list = lobby->gameListView();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  ASSERT_TRUE(testsupport::tap(engine::ui::findWidget(lobby->mainLayout(), "Btn_Face")));
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2, 5}));
  auto* profile = openAs<UserInfoLayer>(lobby);
  ASSERT_NE(profile, nullptr);
  // The lobby lets go of the view when it closes. This reference keeps the object alive, so that
  // its parent can still be read afterwards.
  engine::Retained<UserInfoLayer> held(profile);
  EXPECT_EQ(profile->zOrder(), LobbyScene::kSubViewZ);
  EXPECT_EQ(profile->calls(), std::vector<std::string>{"updateView"});
  clock.advance(0.5);
  EXPECT_TRUE(engine::screen::picture(picturePath("lobby-profile-open.png")));

  testsupport::pressBack();
  clock.frame();
  // The 5 pushed by the profile is gone and the 2 beneath it is on top again, so the next back
  // step starts from the game list.
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2}));
  EXPECT_EQ(lobby->getGameWidget(), nullptr);
  EXPECT_EQ(profile->parent(), nullptr);
  EXPECT_EQ(lobby->gameListView(), list) << "the list is the one made at the start";
  EXPECT_FALSE(alertOpen());

  // A view opened with the waiting animation: the back key takes both away, a box over
  // the view first.
  ASSERT_TRUE(testsupport::tap(engine::ui::findWidget(lobby->mainLayout(), "Btn_SignIn")));
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2, 12}));
  EXPECT_TRUE(lobby->isLoading());
  // The box lies over a view that is itself over the list, so two presses are needed: the first
  // takes the box and leaves 12 on the stack, the second takes the view and its waiting animation
  // together.
  lobby->alert("over the sign-in");
  testsupport::pressBack();
  clock.frame();
  EXPECT_FALSE(alertOpen());
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2, 12}));
  testsupport::pressBack();
  clock.frame();
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2}));
  EXPECT_EQ(lobby->getGameWidget(), nullptr);
  EXPECT_FALSE(lobby->isLoading());

  // On the game list there is nothing left to close, so the key asks instead of stepping back. The
  // stack stays as it is until the question is answered.
  testsupport::pressBack();
  EXPECT_EQ(alertText(), "<LogoutPrompt>");
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2}));
  clock.advance(0.5);
  EXPECT_TRUE(engine::screen::picture(picturePath("lobby-logout-prompt.png")));
  // Cancel (41) only closes the box.
  PopupLayer* box = PopupLayer::popLayer;
  ASSERT_NE(box, nullptr);
  // The button is looked up by tag inside the box alone, so a widget elsewhere in the lobby with
  // the same number cannot be hit.
  ASSERT_TRUE(testsupport::tap(withTag(box, LobbyScene::TAG_LOGOUT_CANCEL)));
  clock.frame();
  EXPECT_FALSE(alertOpen());
  // Logging out would clear this pointer, as the case with the empty stack shows. Finding the
  // lobby here proves that cancelling kept the session's scene.
  EXPECT_EQ(LobbyScene::m_pLobbyScene.load(), lobby);
}

TEST_F(LobbyViewsTest, TheBackKeyWaitsForAPackDownloadThenClosesThePopupTheDeskAndAsks) {
  LobbyScene* lobby = home();
  ASSERT_NE(lobby, nullptr);
  // clipArea takes a position in the list, not a game kind. This pins position 6 to kind 208, on
  // which the desk's room number below depends; if the list is reordered, the case stops here with
  // a clear reason.
  ASSERT_EQ(gameListTag[6], 208);
  ASSERT_TRUE(testsupport::tap(lobby->gameListView()->clipArea(6)));
  ASSERT_NE(lobby->loadingLayout(), nullptr);
  EXPECT_EQ(lobby->loadingLayout()->zOrder(), LobbyScene::kDeskZ);
  // A dialog beneath the download does not hear the key either.
  lobby->ShowNewView(LobbyScene::kViewSettings);
  ASSERT_NE(lobby->getGameWidget(), nullptr);
  testsupport::pressBack();
  // The download pushed 3 and the settings 6. Both are still there after the key, so the press was
  // swallowed and not passed to the dialog.
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2, 3, 6}));
  EXPECT_NE(lobby->getGameWidget(), nullptr);
  // Stepping back in code is not held up by the download: one step takes the settings' 6 and
  // leaves the download's 3 in place.
  lobby->BackView(true, LobbyScene::kViewGameList);
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2, 3}));

  // With no index the updater reports at once that nothing is to fetch: the desk comes.
  ASSERT_TRUE(until([&] { return lobby->desk() != nullptr; }));
  EXPECT_EQ(lobby->loadingLayout(), nullptr);
  EXPECT_EQ(lobby->desk()->roomNumber(), 208);
  // From here each press takes one layer: first the box, then the desk, and with both gone the
  // third asks about logging out.
  lobby->alert("over the desk");
  testsupport::pressBack();
  clock.frame();
  EXPECT_FALSE(alertOpen());
  EXPECT_NE(lobby->desk(), nullptr) << "only the box closed";
  testsupport::pressBack();
  clock.frame();
  EXPECT_EQ(lobby->desk(), nullptr);
  EXPECT_EQ(lobby->getGameWidget(), nullptr);
  EXPECT_FALSE(alertOpen());
  testsupport::pressBack();
  EXPECT_EQ(alertText(), "<LogoutPrompt>");
}

TEST_F(LobbyViewsTest, ThePasswordOfALockedRoomIsAskedAndAOneCharacterPasswordKeepsTheBox) {
  LobbyScene* lobby = home();
  ASSERT_NE(lobby, nullptr);
  GameListData* lists = GameListData::m_pGameListData;
  ASSERT_NE(lists, nullptr);
  const tagGameServer locked = Room(77, 208, true);
  // The room goes straight into the shared list, with no server involved. The lobby later finds it
  // there by its ID, 77.
  ASSERT_TRUE(lists->InsertGameServer(&locked));
  ASSERT_NE(lobby->carousel(), nullptr);
  // No room selected: nothing changes.
  press(lobby, LobbyScene::TAG_CAROUSEL_ENTER);
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2}));
  EXPECT_EQ(lobby->chosenRoom(), nullptr);

  selectInCarousel(lobby, 77);
  press(lobby, LobbyScene::TAG_CAROUSEL_ENTER);
  // The password flag of the room makes the enter button push the password view, 9, where an open
  // room would be entered at once. The room is already recorded as chosen while the password is
  // still being asked.
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2, 9}));
  ASSERT_NE(lobby->chosenRoom(), nullptr);
  EXPECT_EQ(lobby->chosenRoom()->wServerID, 77);
  auto* box = openAs<PasswordBox>(lobby);
  ASSERT_NE(box, nullptr);
  engine::Retained<PasswordBox> held(box);
  ASSERT_NE(box->input(), nullptr);
  EXPECT_TRUE(box->input()->isPasswordEnabled()) << "the typed password is masked";
  clock.advance(0.5);
  // One character is refused with a notice and changes neither the box nor the stack. The four
  // characters typed further down are accepted and close the view.
  ASSERT_TRUE(testsupport::typeInto(box->input(), "1", false));
  ASSERT_TRUE(testsupport::tap(engine::ui::findWidget(box, "btn_ok")));
  EXPECT_EQ(alertText(), "<RoomPasswordShort>");
  EXPECT_EQ(openAs<PasswordBox>(lobby), box) << "the box stays for another try";
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2, 9}));
  clock.advance(0.5);
  EXPECT_TRUE(engine::screen::picture(picturePath("lobby-password-short.png")));
  closeAlert();

  ASSERT_TRUE(testsupport::typeInto(box->input(), "abcd", false));
  ASSERT_TRUE(testsupport::tap(engine::ui::findWidget(box, "btn_ok")));
  clock.frame();
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2}));
  EXPECT_EQ(lobby->getGameWidget(), nullptr);
  EXPECT_EQ(box->parent(), nullptr);
}

TEST_F(LobbyViewsTest, EachButtonTagPushesItsViewOrSendsItsRequest) {
  // A failed assertion inside a helper only leaves that helper, so the macro is needed to stop the
  // case itself. The connection must stand before the lobby is made, because start-up already
  // sends a request.
  ASSERT_NO_FATAL_FAILURE(connectPlaza());
  LobbyScene* lobby = home();
  ASSERT_NE(lobby, nullptr);
  // What start-up sent.
  ASSERT_TRUE(sent(101, 105));
  struct Case {
    int tag;
    Stack stack;            // after the tag
    const char* widget;     // the open sub-view's kind, "" for none
    bool waiting;           // the waiting animation
    uint16_t main, sub;     // a request sent, 0 0 for none
  };
  // Each row starts from {1, 1, 2}. Tag 16, for example, pushes 12, opens the sign-in, starts the
  // waiting animation and sends 3/507, while tag 14 waits and sends 101/110 without opening a
  // view. A row with 0 0 makes no check on requests at all.
  const Case cases[] = {
      {0, {1, 1, 2, 15}, "ActivityLayer", false, 0, 0},
      {2, {1, 1, 2, 11}, "ServerLayer", false, 0, 0},
      {4, {1, 1, 2, 8}, "StoredLayer", false, 0, 0},
      {6, {1, 1, 2, 6}, "SystemLayer", false, 0, 0},
      {8, {1, 1, 2, 5}, "UserInfoLayer", false, 3, 404},
      {10, {1, 1, 2, 7}, "Rank", true, 101, 105},
      {12, {1, 1, 2}, "", false, 0, 0},
      {14, {1, 1, 2}, "", true, 101, 110},
      {16, {1, 1, 2, 12}, "SignInLayer", true, 3, 507},
      {20, {1, 1, 2}, "", false, 0, 0},
      {21, {1, 1, 2}, "", false, 0, 0},
      {25, {1, 1, 2}, "", false, 0, 0},
      {30, {1, 1, 2, 14}, "HelpLayer", false, 0, 0},
      {32, {1, 1, 2, 16}, "GiveLayer", false, 3, 404},
      {35, {1, 1, 2, 18}, "MailView", false, 0, 0},
      {41, {1, 1, 2}, "", false, 0, 0},
      {42, {1, 1, 2, 20}, "TicketView", true, 3, 518},
      {46, {1, 1, 2}, "", false, 0, 0},
      {99, {1, 1, 2}, "", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    press(lobby, c.tag);
    EXPECT_EQ(lobby->viewStack(), c.stack);
    engine::Node* open = lobby->getGameWidget();
    EXPECT_EQ(open ? std::string(open->kindName()) : std::string(), c.widget);
    if (open) {
      EXPECT_EQ(open->zOrder(), LobbyScene::kSubViewZ);
    }
    EXPECT_EQ(lobby->isLoading(), c.waiting);
    if (c.main) {
      EXPECT_TRUE(sent(c.main, c.sub));
    }
    // The store brings up a message of its own as it opens. It is expected and closed here, so
    // that the next check can demand that no other row leaves a box behind.
    if (dynamic_cast<StoredLayer*>(open)) {
      EXPECT_TRUE(alertOpen()) << "the store's opening message";
      closeAlert();
    }
    EXPECT_FALSE(alertOpen());
    // Each stand-in's close button takes the lobby home again (the real dialogs' own
    // tests tap theirs).
    if (auto* dialog = dynamic_cast<DialogStandIn*>(open)) {
      ASSERT_TRUE(testsupport::tap(dialog->widget("btn_close")));
      EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2})) << "close tag " << dialog->closeTag();
      EXPECT_EQ(lobby->getGameWidget(), nullptr);
    } else if (open) {
      lobby->BackView(true, LobbyScene::kViewGameList);
    }
    // Closing a view need not undo everything: tag 14 leaves the animation running with no view to
    // close, and the lottery hides the main layout. Both are put back so that one row cannot
    // affect the next.
    lobby->ShowWaitAction(false);
    if (auto* main = lobby->mainLayout()) main->setVisible(true);
    clock.frame();
  }
}

TEST_F(LobbyViewsTest, TheDialogsTagsCloseTheTopViewAndThePagesOpenTheirAddresses) {
  LobbyScene* lobby = home();
  ASSERT_NE(lobby, nullptr);
  for (int tag : {1, 3, 5, 7, 9, 11, 23, 31, 34, 38, 15, 17, 36, 43}) {
    SCOPED_TRACE(tag);
    // The same view is opened for every tag, which shows that these tags close whatever is on top
    // and not just the dialog they belong to.
    lobby->ShowNewView(LobbyScene::kViewHelp);
    // The animation is started by hand so that the tags can be told apart: 15, 17 and 43 stop it
    // along with the view, the others leave it running.
    lobby->ShowWaitAction(true);
    press(lobby, tag);
    EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2}));
    EXPECT_EQ(lobby->getGameWidget(), nullptr);
    const bool removesWait = tag == 15 || tag == 17 || tag == 43;
    EXPECT_EQ(lobby->isLoading(), !removesWait);
    lobby->ShowWaitAction(false);
    clock.frame();
  }
  // 44 and 45: the pages in the app, at the sub-views' depth, over whatever is open.
  press(lobby, LobbyScene::TAG_SERVICE_PAGE);
  press(lobby, LobbyScene::TAG_SOCIAL_PAGE);
  std::vector<std::string> pages;
  // The pages hang on the lobby directly and are not its open sub-view, so they are looked for
  // among its children. Comparing the whole list checks the addresses, their order and that there
  // are just two pages.
  for (engine::Node* child : lobby->children()) {
    if (auto* page = dynamic_cast<CustomWebView*>(child)) {
      pages.push_back(page->address());
      EXPECT_EQ(page->zOrder(), LobbyScene::kSubViewZ);
    }
  }
  EXPECT_EQ(pages, (std::vector<std::string>{zg::settings::kCustomerServiceAddress, zg::settings::kSocialPageAddress}));
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2}));
  // 33 without the community SDK: its notice.
  press(lobby, LobbyScene::TAG_FRIEND);
  EXPECT_EQ(alertText(), "<friend_tips>");
}

TEST_F(LobbyViewsTest, BackViewOnAnEmptyStackDoesNothingAndAForgottenDialogIsNotClosedTwice) {
  LobbyScene* lobby = home();
  ASSERT_NE(lobby, nullptr);
  lobby->ShowNewView(LobbyScene::kViewMail);
  auto* mail = openAs<MailView>(lobby);
  ASSERT_NE(mail, nullptr);
  // Gone by itself: the back step finds no open dialog and shows the list again.
  mail->removeFromParent();
  lobby->BackView(true, LobbyScene::kViewGameList);
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2}));
  EXPECT_EQ(lobby->getGameWidget(), nullptr);

  // Down to the two log-on values: a further step would log out; an empty stack stays.
  engine::Retained<LobbyScene> keep(lobby);
  // This step takes the 2 and uncovers a 1, and it is the uncovered value that triggers the
  // log-out. The next two steps remove both 1s, and the last one finds the stack empty.
  lobby->BackView(true, 2);
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1}));
  EXPECT_EQ(LobbyScene::m_pLobbyScene.load(), nullptr) << "view 1 logs out";
  lobby->BackView(true, 2);
  lobby->BackView(true, 2);
  EXPECT_TRUE(lobby->viewStack().empty());
  lobby->BackView(true, 2);
  EXPECT_TRUE(lobby->viewStack().empty());
  clock.advance(LobbyScene::kFlipSeconds);
}

TEST_F(LobbyViewsTest, TheLotteryLeadsToTheMailAndTheProfileToTheStore) {
  LobbyScene* lobby = home();
  ASSERT_NE(lobby, nullptr);
  press(lobby, LobbyScene::TAG_LOTTERY);
  ASSERT_NE(openAs<TicketView>(lobby), nullptr);
  // The lottery hides the main layout and starts the animation. Going on to the mail has to undo
  // both, or the player would come back to an empty, blocked lobby.
  EXPECT_FALSE(lobby->mainLayout()->isVisible());
  EXPECT_TRUE(lobby->isLoading());
  lobby->ShowMailView();
  EXPECT_TRUE(lobby->mainLayout()->isVisible());
  EXPECT_FALSE(lobby->isLoading());
  // The mail's 18 takes the place of the lottery's 20 and is not put on top of it, so a single
  // close leads home.
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2, 18}));
  ASSERT_NE(openAs<MailView>(lobby), nullptr);
  clock.advance(0.5);
  EXPECT_TRUE(engine::screen::picture(picturePath("lobby-mail-view.png")));
  ASSERT_TRUE(testsupport::tap(openAs<MailView>(lobby)->widget("btn_close")));
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2}));

  press(lobby, LobbyScene::TAG_FACE);
  auto* profile = openAs<UserInfoLayer>(lobby);
  ASSERT_NE(profile, nullptr);
  engine::Retained<UserInfoLayer> held(profile);
  // The profile is replaced from within its own call: 5 gives way to 8. The reference above keeps
  // the profile alive through this and until its parent is read.
  profile->transToOther(0);
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2, 8}));
  EXPECT_NE(openAs<StoredLayer>(lobby), nullptr);
  clock.frame();
  EXPECT_EQ(profile->parent(), nullptr);
}

TEST_F(LobbyViewsTest, TheDeskOfEachKind) {
  LobbyScene* lobby = home();
  ASSERT_NE(lobby, nullptr);
  Sound* sound = Sound::getInstance();
  struct Case {
    WORD kind;
    bool loading;
    std::string sound;
  };
  const Case cases[] = {
      {208, true, "sounds/niuniu/tw_niuniu.mp3"},
      {218, true, sound->getEffect(BA28_ROOM_TTZ)},
      {312, true, "sounds/BJ/tw_BlackJack.mp3"},
      {402, true, sound->getEffect(LAND_DOUDIZHU)},
      {709, true, sound->getEffect(FISH_GAME_START)},
      {122, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Emptied for each kind, as kind 122 expects no sound and would otherwise still find the one
    // played for 709.
    engine::AudioEngine::instance()->reset();
    engine::Retained<engine::ui::Button> icon(engine::ui::Button::create());
    icon->setTag(c.kind);
    lobby->newGameListCallback(icon.get(), TouchEvent::Ended);
    EXPECT_EQ(lobby->kind(), c.kind);
    EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2, 3}));
    ASSERT_NE(lobby->loadingLayout(), nullptr);
    EXPECT_NE(engine::ui::findWidget(lobby->loadingLayout(), "Slider_loading"), nullptr);
    EXPECT_EQ(lastEffect(), c.sound);
    // The pack reports; the desk of the kind comes.
    ASSERT_TRUE(until([&] { return lobby->desk() != nullptr; }));
    EXPECT_EQ(lobby->desk()->roomNumber(), c.kind);
    // While the desk is open another icon does nothing.
    icon->setTag(312);
    lobby->newGameListCallback(icon.get(), TouchEvent::Ended);
    EXPECT_EQ(lobby->kind(), c.kind);
    press(lobby, LobbyScene::TAG_DESK_CLOSE);
    EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2}));
    clock.frame();
    EXPECT_EQ(lobby->desk(), nullptr);
  }

  // 304: its notice only; 111: the lottery; 1: the room list.
  engine::Retained<engine::ui::Button> icon(engine::ui::Button::create());
  icon->setTag(304);
  lobby->newGameListCallback(icon.get(), TouchEvent::Ended);
  EXPECT_EQ(alertText(), "<dzpk_tips>");
  EXPECT_EQ(lobby->loadingLayout(), nullptr);
  closeAlert();
  // The notice opens no desk, yet the icon has pushed its 3. Without this step back, the lottery's
  // stack below would hold one 3 too many.
  lobby->BackView(true, 2);
  icon->setTag(111);
  lobby->newGameListCallback(icon.get(), TouchEvent::Ended);
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2, 3, 20}));
  EXPECT_NE(openAs<TicketView>(lobby), nullptr);
  // The lottery was opened through an icon and so left two entries, 3 and 20. Its close button
  // takes the 20 and the step back takes the 3.
  press(lobby, LobbyScene::TAG_LOTTERY_CLOSE);
  lobby->BackView(true, 2);
  // Kind 1 leads to a list of rooms and not to a download, so it needs a room of that kind in the
  // shared list. The one inserted here must give exactly one row, with a button that reacts to
  // touch.
  const tagGameServer room = Room(31, 1, false);
  ASSERT_TRUE(GameListData::m_pGameListData->InsertGameServer(&room));
  icon->setTag(1);
  lobby->newGameListCallback(icon.get(), TouchEvent::Ended);
  engine::ui::ListView* rooms = lobby->gameListView()->roomList();
  EXPECT_TRUE(rooms->isVisible());
  ASSERT_EQ(rooms->itemCount(), 1u);
  EXPECT_TRUE(static_cast<RoomItem*>(rooms->item(0))->roomButton()->hasTouchHandler());
  EXPECT_EQ(lobby->loadingLayout(), nullptr);
}

TEST_F(LobbyViewsTest, TheGameListFollowsTheEdition) {
  struct Case {
    int edition;
    const char* call;       // the game list's last call, "" for no game list
    bool slotList;
  };
  const Case cases[] = {
      {1, "createNewListView", false},
      {2, "loadGameView", false},
      {3, "loadGameView", false},
      {4, "loadGameView", false},
      {5, "createNewListView", false},
      {6, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition);
    OrvexUtility::getInstance()->type = c.edition;
    LobbyScene* lobby = home();
    ASSERT_NE(lobby, nullptr);
    GameListView* list = lobby->gameListView();
    // The name of the call decides three things: an empty one means no game list,
    // "createNewListView" means the icon list and "loadGameView" the carousel. The two forms
    // exclude each other.
    EXPECT_EQ(list != nullptr, std::string(c.call) != "");
    if (list) {
      const bool icons = std::string(c.call) == "createNewListView";
      EXPECT_EQ(list->iconList() != nullptr, icons);
      EXPECT_EQ(list->carousel() != nullptr, !icons);
      EXPECT_EQ(list->parent(), lobby->mainLayout());
    }
    if (c.edition == 2) {
      const engine::Size win = engine::Director::instance().winSize();
      // The offset is taken from the centre of the window, 55 to the left and 40 up: a window of
      // 1920 by 1080 gives 905, 580.
      EXPECT_EQ(list->position(), engine::Point(win.width / 2 - 55, win.height / 2 + 40));
    }
    auto* slots = lobby->childByNameAs<LobbyGameList>("LobbyGameList");
    EXPECT_EQ(slots != nullptr, c.slotList);
    if (slots) {
      EXPECT_EQ(slots->position(), engine::Point(160, 200));
      EXPECT_EQ(slots->zOrder(), LobbyScene::kSlotListZ);
      // The slot list does not follow the score by itself here: the stored value is changed first
      // and totalReceived() then writes it to the label, in full and with a comma.
      CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([](tagGlobalUserInfo& info) { info.UserData.lUserScore = 5000; });
      slots->totalReceived();
      EXPECT_EQ(textOf(lobby, "Label_Coin"), "5,000");
    }
    // The slot-game pack: editions 3 and 4 show their notice instead.
    engine::Retained<engine::ui::Button> icon(engine::ui::Button::create());
    icon->setTag(228);
    lobby->newGameListCallback(icon.get(), TouchEvent::Ended);
    EXPECT_EQ(alertText(), (c.edition == 3 || c.edition == 4) ? "<friend_tips>" : "");
    closeAlert();
    // No edition pushes a view for this icon, whether it shows the notice or not, so the round
    // ends on the same stack it began with.
    EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2}));
    // The carousel's own handler: only edition 3 tells.
    lobby->GameListCallback(icon.get());
    EXPECT_EQ(alertText(), c.edition == 3 ? "<friend_tips>" : "");
    closeAlert();
  }
}

TEST_F(LobbyViewsTest, TheSignInFollowsTheActivityPageOnAFirstFreshLogOn) {
  LobbyScene* lobby = home();
  ASSERT_NE(lobby, nullptr);
  lobby->autoShowActivity(0);
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2})) << "not the first entry";
  lobby->autoShowSignLayer(0);
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2, 12}));
  EXPECT_NE(openAs<SignInLayer>(lobby), nullptr);
  lobby->autoShowSignLayer(0);
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2, 12})) << "only in the home view";
  lobby->BackView(true, 2);

  // Raised after the lobby was made, which shows that the flag is read at the moment of the call.
  LogonScene::bFirstEnter = true;
  lobby->autoShowActivity(0);
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2, 15}));
  lobby->BackView(true, 2);
  // On a first entry this call brings up the activity page, 15, and not the sign-in. The sign-in
  // comes when that page is closed, where 12 takes the place of 15.
  lobby->autoShowSignLayer(0);
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2, 15}));
  auto* activity = openAs<ActivityLayer>(lobby);
  ASSERT_NE(activity, nullptr);
  engine::Retained<ActivityLayer> held(activity);
  ASSERT_TRUE(testsupport::tap(activity->widget("btn_close")));
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2, 12}));
  EXPECT_NE(openAs<SignInLayer>(lobby), nullptr);
  EXPECT_EQ(activity->calls(), std::vector<std::string>{"removeWebView"});
}

TEST_F(LobbyViewsTest, TheUpdateTagRunsTheAppUpdateOfTheChosenRoomAtTheMakersSite) {
  LobbyScene* lobby = home();
  ASSERT_NE(lobby, nullptr);
  // Calls made to the host while the lobby started are dropped, so that the counts below cover the
  // presses of this case alone.
  java.host().clearCalls();
  // No room chosen yet: the update only closes the room connection.
  for (int tag : {LobbyScene::TAG_ROOM_CLOSE, LobbyScene::TAG_ROOM_ALERT_OK, LobbyScene::TAG_UPDATE}) press(lobby, tag);
  EXPECT_TRUE(java.host().calls("onUpdateApk").empty());
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2}));

  const tagGameServer room = Room(12, 208, false);
  ASSERT_TRUE(GameListData::m_pGameListData->InsertGameServer(&room));
  selectInCarousel(lobby, 12);
  // Entering is what makes the selected room the chosen one. The same update tag that did nothing
  // above now has a room to work for.
  press(lobby, LobbyScene::TAG_CAROUSEL_ENTER);
  ASSERT_NE(lobby->chosenRoom(), nullptr);
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2})) << "an open room is entered at once";
  press(lobby, LobbyScene::TAG_UPDATE);
  const auto calls = java.host().calls("onUpdateApk");
  // The sizes are asserted before anything is indexed, so a missing call ends the case instead of
  // reading past the end.
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].args.size(), 2u);
  EXPECT_EQ(calls[0].args[0].asBytesText(), zg::settings::kMakerWebAddress);
  EXPECT_EQ(calls[0].args[1].asBytesText(), CGameLobby::m_pGameLobby->getGamePath());
}

TEST_F(LobbyViewsTest, TheTalvorEditionsLoadingBarStandsUnderItsImageMovedLeft) {
  OrvexUtility::getInstance()->type = OrvexUtility::kTalvor;
  LobbyScene* lobby = home();
  ASSERT_NE(lobby, nullptr);
  engine::Retained<engine::ui::Button> icon(engine::ui::Button::create());
  icon->setTag(208);
  lobby->newGameListCallback(icon.get(), TouchEvent::Ended);
  ASSERT_NE(lobby->loadingLayout(), nullptr);
  engine::ui::Widget* picture = engine::ui::findWidget(lobby->loadingLayout(), "Image_2");
  engine::ui::Widget* bar = engine::ui::findWidget(lobby->loadingLayout(), "Slider_loading");
  ASSERT_TRUE(picture && bar);
  // Both parts stand at 960 in the layout and are moved by the same 40 to 920, so the bar stays
  // centred under the picture.
  EXPECT_FLOAT_EQ(picture->position().x, 960 - 40);
  EXPECT_FLOAT_EQ(bar->position().x, 960 - 40);
  EXPECT_TRUE(engine::screen::picture(picturePath("lobby-pack-loading.png")));
}

TEST_F(LobbyViewsTest, TheMissionButtonOpensTheTreasureBoxAndItsCloseRemovesIt) {
  LobbyScene* lobby = home();
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(testsupport::tap(engine::ui::findWidget(lobby->mainLayout(), "Btn_Mission")));
  // The box has its own pointer in the lobby and does not count as the open sub-view, which is why
  // the stack is unchanged below.
  auto* box = dynamic_cast<AchievementsLayout*>(lobby->achievementsLayout());
  ASSERT_NE(box, nullptr);
  engine::Retained<AchievementsLayout> held(box);
  EXPECT_EQ(box->parent(), lobby);
  EXPECT_EQ(lobby->viewStack(), (Stack{1, 1, 2})) << "no view of its own";
  clock.advance(0.5);
  ASSERT_TRUE(testsupport::tap(box->widget("btn_close")));
  clock.frame();
  // Closing has to clear the lobby's pointer as well as detach the box; a pointer left behind
  // would refer to an object that is about to go.
  EXPECT_EQ(lobby->achievementsLayout(), nullptr);
  EXPECT_EQ(box->parent(), nullptr);
}

}  // namespace
