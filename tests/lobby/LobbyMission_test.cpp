// What the lobby does with each "update_lobbymission" item: the dialog it refreshes (only
// while it is the open sub-view), the alert it shows, and that a payload shorter than the
// fields it reads is dropped whole.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/AppLinks.h"
#include "app/Notices.h"
#include "app/UsersTree.h"
#include "net/DataEncrypt.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "app/lib/LobbyRoot.h"
#include "lobby/ActivityLayer.h"
#include "lobby/DeskTopLayer.h"
#include "lobby/ExchangeLayer.h"
#include "lobby/ForumLayer.h"
#include "lobby/GiveLayer.h"
#include "lobby/MailView.h"
#include "lobby/Rank.h"
#include "lobby/SignInLayer.h"
#include "lobby/StorePackage.h"
#include "lobby/StoredLayer.h"
#include "lobby/TicketHistoryView.h"
#include "lobby/TicketView.h"
#include "lobby/UserInfoLayer.h"
#include "platform/engine/ui/ValueWidgets.h"
#include "tests/lobby/LobbyFixture.h"
#include "ui/LanguageText.h"

namespace {

using Bytes = std::vector<unsigned char>;
using notice::LobbyMission;

// Packs the values as 32-bit integers, lowest byte first: 1000 becomes E8 03 00 00 and -1 becomes
// four FF bytes. The cast to unsigned comes first so that shifting a negative value brings in no
// sign bits.
Bytes I32s(std::initializer_list<int32_t> values) {
  Bytes out;
  for (int32_t v : values) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(u >> (8 * i)));
  }
  return out;
}
// No closing zero is added; the payload's size alone tells where the text ends.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }
// Builds a draw of 14 bytes: the issue in eight, lowest first, then five digits and a zero. The
// lobby's minimum is 13, so the closing zero is not needed for the item to be taken. digits must
// hold at least five characters.
Bytes Draw(int64_t issue, const char* digits) {
  Bytes out;
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(static_cast<uint64_t>(issue) >> (8 * i)));
  for (int i = 0; i < 6; ++i) out.push_back(i < 5 ? static_cast<unsigned char>(digits[i]) : 0);
  return out;
}

// Each test begins with a freshly shown lobby past its opening flip. A test opens a dialog with
// open or place, sends one item with post, and reads the effect from the dialog's recorded calls,
// its fields or the alert.
class LobbyMissionTest : public lobbytest::LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    lobby = show(LobbyScene::kFreshLogon);
    ASSERT_NE(lobby, nullptr);
    clock.advance(LobbyScene::kFlipSeconds);
  }
  // Opens the view: the lobby's own dialog of that view, the open sub-view.
  template <class T>
  T* open(int view) {
    // A wrong or missing dialog is recorded as a failure but still returned as null, so a caller
    // that goes on to use it does so at its own risk unless it asserts.
    lobby->ShowNewView(view);
    auto* dialog = dynamic_cast<T*>(lobby->getGameWidget());
    EXPECT_NE(dialog, nullptr) << "view " << view;
    return dialog;
  }
  // A dialog made by the test as the open sub-view, the current view unchanged.
  template <class T>
  T* place(T* dialog) {
    // The dialog must hang in the lobby as well as be named its game widget: the first makes the
    // lobby its parent, the second makes it the sub-view that items are sent to.
    lobby->addChild(dialog, LobbyScene::kSubViewZ);
    lobby->setGameWidget(dialog);
    return dialog;
  }
  void post(LobbyMission type, long long value, const Bytes& payload = {}) {
    // An empty payload goes out as a null pointer with size 0. The caller's bytes live until post
    // returns, so they are still there during the frame that follows.
    notice::post(notice::kLobbyMission, type, value, payload.empty() ? nullptr : payload.data(),
                 static_cast<unsigned>(payload.size()));
    clock.frame();
  }
  LobbyScene* lobby = nullptr;
};

// One row per type: the view and dialog open, the item, the dialog's calls and the alert.
TEST_F(LobbyMissionTest, EachTypeRefreshesItsOpenDialogAndShowsItsAlert) {
  ui::SetLanguageTexts({});
  // Keys come back in angle brackets. The alert column thus separates a looked-up text,
  // "<ExchangeS>", from one the item itself carried, "bound".
  zg::appContext().languageText = [](const std::string& key) { return "<" + key + ">"; };
  struct Case {
    const char* name;
    LobbyMission type;
    long long value;
    Bytes payload;
    int view;                                 // 0: none pushed
    bool dialog;                              // false: the view's dialog closed first
    // Only what the item caused; calls made while the view opened are cut off before comparing.
    std::vector<std::string> calls;
    std::string alert;                        // "": none
  };
  // All are true; the names merely tell in a row which dialog stays open.
  const bool profile = true, exchange = true, mail = true, lottery = true;
  // Rows come in pairs that differ in one thing. A mail award's first number is the mail passed
  // on, its second the kind: 1000 brings the coin alert, 7 none. The draw 20240101141 loses its
  // last digit to become 2024010114, while 20240101142 changes nothing. With the mail dialog
  // closed but its view current, the deletion still alerts; outside that view it doesn't. A
  // nickname with the profile closed stays silent.
  const Case cases[] = {
      {"bank info in the profile", LobbyMission::kInsureInfo, 1, {}, 5, profile, {"updateView"}, ""},
      {"bank info, profile closed", LobbyMission::kInsureInfo, 1, {}, 5, false, {}, ""},
      {"exchange done", LobbyMission::kExchange, 0, I32s({0}), 10, exchange, {"updateView"}, "<ExchangeS>"},
      {"exchange failed", LobbyMission::kExchange, 3, I32s({0}), 10, exchange, {}, "<ExchangeF>"},
      {"exchange check", LobbyMission::kExchangeCheck, 1, Text("checked"), 0, false, {}, "checked"},
      {"profile changed", LobbyMission::kIndividualChanged, 1, Text("ok"), 5, profile, {"updateView"}, ""},
      {"face changed", LobbyMission::kFaceChanged, 1, {}, 5, profile, {"updateHeadIcon"}, ""},
      {"phone bound", LobbyMission::kBindPhone, 0, Text("bound"), 5, profile, {"updateView"}, "bound"},
      {"nickname", LobbyMission::kNickName, 1, Text("renamed"), 5, profile, {"updateView"}, "renamed"},
      {"nickname, profile closed", LobbyMission::kNickName, 1, Text("renamed"), 5, false, {}, ""},
      {"prize data", LobbyMission::kEntityDate, 0, Bytes(40, 7), 10, exchange, {"updateEntity"}, ""},
      {"prize data outside the exchange", LobbyMission::kEntityDate, 0, Bytes(40, 7), 5, profile, {}, ""},
      {"online award", LobbyMission::kOnlineAward, 0, Bytes{1}, 0, false, {}, "<online_award>"},
      {"online award refused", LobbyMission::kOnlineAward, 0, Bytes{0}, 0, false, {}, ""},
      {"ranking", LobbyMission::kOrderList, 0, {}, 7, true,
       {"updateList"}, ""},
      {"sign-in calendar", LobbyMission::kSignItem, 0, Bytes(20, 1), 12,
       true, {"updateSignUI 20"}, ""},
      {"referrer refused", LobbyMission::kSpreaderAward, 2, I32s({0}), 6, false, {}, "<spreader_7>"},
      {"mail award", LobbyMission::kMailAward, 0, I32s({9, 1000, 50}), 18, mail, {"updateMailView 9"},
       "<mail_award_coin_tips>"},
      {"mail award of another kind", LobbyMission::kMailAward, 0, I32s({9, 7, 50}), 18, mail, {"updateMailView 9"}, ""},
      {"mail deleted", LobbyMission::kMailDeleted, 0, I32s({4}), 18, mail, {"updateMailView 4"}, "<mail_delete_tips>"},
      {"mail closed early", LobbyMission::kMailDeleted, 0, I32s({4}), 18, false, {}, "<mail_delete_tips>"},
      {"mail outside its view", LobbyMission::kMailDeleted, 0, I32s({4}), 0, false, {}, ""},
      {"all mail deleted", LobbyMission::kDeleteAllMail, 0, I32s({0}), 18, mail, {"updateMailView 0"},
       "<mail_all_delete_tips>"},
      {"draw at 141", LobbyMission::kTicketDraw, 0, Draw(20240101141, "12345"), 20, lottery,
       {"setCurTicketNum 2024010114", "setLastAwardNum 12345", "setLeaveTime 599"}, ""},
      {"draw at 142", LobbyMission::kTicketDraw, 0, Draw(20240101142, "12345"), 20, lottery, {}, ""},
      {"bet taken", LobbyMission::kBetTicket, 0, I32s({0}), 20, false, {}, "<ticket_bet_ok_tips>"},
      {"bet refused", LobbyMission::kBetTicket, 0, I32s({3}), 20, false, {}, "<BJAddGoldFail>"},
      {"ignored type", LobbyMission::kTrumpet, 0, Text("x"), 18, mail, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stays null when no view is pushed or its dialog was closed first; for such rows only the
    // alert is compared.
    DialogStandIn* dialog = nullptr;
    if (c.view) {
      lobby->ShowNewView(c.view);
      engine::Node* opened = lobby->getGameWidget();
      // Removing the dialog leaves the lobby's current view as it is, which is the state these
      // rows are about. If the view opened nothing at all, the other branch runs and fails the
      // row.
      if (!c.dialog && opened) {
        opened->removeFromParent();
      } else {
        dialog = dynamic_cast<DialogStandIn*>(opened);
        EXPECT_NE(dialog, nullptr);
      }
    }
    // What opening the view called already.
    const size_t before = dialog ? dialog->calls().size() : 0;
    post(c.type, c.value, c.payload);
    if (dialog) {
      // Compares the tail from the count taken before the post. An exchange that already called
      // updateEntity on opening must therefore call it again for its row to pass.
      EXPECT_EQ(std::vector<std::string>(dialog->calls().begin() + before, dialog->calls().end()), c.calls);
    }
    EXPECT_EQ(alertText(), c.alert);
    // The next row needs a clean start: no alert, no dialog, no game widget, and the game list as
    // the current view, so that pushing the same view again opens a new dialog.
    closeAlert();
    if (dialog) dialog->removeFromParent();
    lobby->setGameWidget(nullptr);
    lobby->ShowNewView(LobbyScene::kViewGameList);
    clock.frame();
  }
}

TEST_F(LobbyMissionTest, EveryShortPayloadIsDroppedWhole) {
  // The smallest size at which each item is taken; the test sends one byte less. They follow from
  // the fields: the application's progress has a float at offset 3, so 7 bytes, and the lottery
  // information ends with five 32-bit values from offset 26, so 46.
  const std::pair<LobbyMission, unsigned> minimums[] = {
      {LobbyMission::kAppProgress, 7},   {LobbyMission::kEntityDate, 40},     {LobbyMission::kVIPInfo, 13},
      {LobbyMission::kStoreItem, 28},    {LobbyMission::kMailAward, 12},      {LobbyMission::kTicketDraw, 13},
      {LobbyMission::kTicketInfo, 46},   {LobbyMission::kGamePacksDone, 4},   {LobbyMission::kGamePackProgress, 4},
      {LobbyMission::kMailDeleted, 4},   {LobbyMission::kDeleteAllMail, 4},   {LobbyMission::kBetTicket, 4},
      {LobbyMission::kTicketHistory, 4}, {LobbyMission::kGoldRate, 4},
  };
  // Gives the two pack items a loading layout to act on. Without it, their being dropped could not
  // be told from their having nothing to update.
  engine::ui::Panel* loading = engine::ui::Panel::create();
  lobby->addChild(loading);
  lobby->setLoadingLayout(loading);
  for (const auto& [type, size] : minimums) {
    SCOPED_TRACE(static_cast<int>(type));
    // Each in the view where a full item would act.
    for (int view : {8, 18, 20}) {
      lobby->ShowNewView(view);
      engine::Node* dialog = nullptr;
      StoredLayer* store = nullptr;
      DialogStandIn* standIn = nullptr;
      if (view == 8) dialog = store = open<StoredLayer>(view);
      if (view == 18) dialog = standIn = open<MailView>(view);
      if (view == 20) dialog = standIn = open<TicketView>(view);
      ASSERT_NE(dialog, nullptr);
      // Left open, this message would be taken for an alert of the short item in the check below.
      if (store) closeAlert();  // the store's opening message
      // Filled with ones rather than zeros, so that a field read from a short payload would more
      // likely leave a trace.
      post(type, 5, Bytes(size - 1, 1));
      if (standIn) {
        EXPECT_TRUE(standIn->calls().empty());
      }
      if (store) {
        // The rate and the bonuses must stay at what a newly opened store holds; a truncated store
        // or rate item that was read in part could move them.
        EXPECT_EQ(store->goldRate(), store::kCoinsPerPriceUnit);
        EXPECT_EQ(store->bonus(0), 0);
        EXPECT_EQ(store->bonus(1), 5);
      }
      EXPECT_FALSE(alertOpen());
      dialog->removeFromParent();
      lobby->setGameWidget(nullptr);
    }
  }
  // Checked once after all items and views, since the same layout served throughout.
  EXPECT_EQ(lobby->loadingLayout(), loading) << "no pack report was taken";
  EXPECT_EQ(lobby->downloadedBytes(), 0u);
}

// The value is the size of a chunk, the payload the whole pack's size. Chunks add up, while a
// total that is repeated counts once: 100, 200 and 300 bytes against 1000 give 10, 30 and 60
// percent.
TEST_F(LobbyMissionTest, TheGamePackBarAddsEachChunkAndAPackWithoutTotalShowsNothing) {
  auto* loading = engine::ui::Panel::create();
  auto* bar = engine::ui::LoadingBar::create();
  // The lobby finds the bar in the loading layout by this name.
  bar->setName("Slider_loading");
  loading->addChild(bar);
  lobby->addChild(loading);
  lobby->setLoadingLayout(loading);
  post(LobbyMission::kGamePackProgress, 100, I32s({1000}));
  EXPECT_FLOAT_EQ(bar->percent(), 10);
  post(LobbyMission::kGamePackProgress, 200, I32s({1000}));
  EXPECT_FLOAT_EQ(bar->percent(), 30);
  post(LobbyMission::kGamePackProgress, 300, I32s({1000}));
  EXPECT_FLOAT_EQ(bar->percent(), 60);
  EXPECT_EQ(lobby->downloadedBytes(), 600u);
  post(LobbyMission::kGamePackProgress, 50, I32s({0}));
  EXPECT_FLOAT_EQ(bar->percent(), 60) << "a total of 0 shows nothing";
  // A second pack reports against its own total: all bytes against all totals.
  post(LobbyMission::kGamePackProgress, 400, I32s({3000}));
  // 600 + 400 bytes against 1000 + 3000 make 25 percent. The 50 bytes reported with a total of 0
  // are not in the sum, or it would be 26.25.
  EXPECT_FLOAT_EQ(bar->percent(), 25);
  // More than a pack's total never takes the bar past 100 %.
  post(LobbyMission::kGamePackProgress, 5000, I32s({1000}));
  // By now 11000 bytes were reported, more than all the totals together, so the bar has to be
  // stopped at its end.
  post(LobbyMission::kGamePackProgress, 5000, I32s({3000}));
  EXPECT_FLOAT_EQ(bar->percent(), 100);
}

// The done count equal to the total, 5 of 5, builds the desk. With 3 of 5 nothing ends and the
// loading layout stays. A total of -1 reports failure whatever the count, as 0 and 4 both show.
TEST_F(LobbyMissionTest, TheGamePacksEndBuildTheDeskOrShowTheFailure) {
  struct Case {
    long long done;
    int32_t total;
    bool desk;
    bool ended;
    std::string alert;
  };
  zg::appContext().languageText = [](const std::string& key) { return "<" + key + ">"; };
  const Case cases[] = {
      {5, 5, true, true, ""},
      {3, 5, false, false, ""},
      {0, -1, false, true, "<update_resource_fail>"},
      {4, -1, false, true, "<update_resource_fail>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.done);
    // An activity page is the open sub-view, so that the test sees it told to drop its web view
    // when a desk takes its place.
    ActivityLayer* activity = place(ActivityLayer::create(1.0f));
    // Retained by the test, because its parent is read after the lobby may have let go of it.
    engine::Retained<engine::ui::Panel> loading(engine::ui::Panel::create());
    lobby->addChild(loading.get());
    lobby->setLoadingLayout(loading.get());
    // Puts 10 bytes on the counter first; otherwise a zero after the end would not prove that it
    // was reset.
    post(LobbyMission::kGamePackProgress, 10, I32s({100}));
    post(LobbyMission::kGamePacksDone, c.done, I32s({c.total}));
    EXPECT_EQ(lobby->loadingLayout() == nullptr, c.ended);
    EXPECT_EQ(loading->parent() == nullptr, c.ended);
    if (c.ended) {
      EXPECT_EQ(lobby->downloadedBytes(), 0u);
    }
    DeskTopLayer* desk = lobby->desk();
    if (c.desk) {
      ASSERT_NE(desk, nullptr);
      EXPECT_EQ(lobby->getGameWidget(), desk);
      // The room number is the kind that SetUp showed the lobby with.
      EXPECT_EQ(desk->roomNumber(), LobbyScene::kFreshLogon);
      EXPECT_EQ(desk->zOrder(), LobbyScene::kDeskZ);
      EXPECT_TRUE(desk->hasButtonHandler());
      EXPECT_EQ(activity->calls(), std::vector<std::string>{"removeWebView"});
      desk->removeFromParent();
    } else {
      // Without a desk the activity page must still be the game widget.
      EXPECT_NE(lobby->getGameWidget(), static_cast<engine::Node*>(desk));
    }
    EXPECT_EQ(alertText(), c.alert);
    closeAlert();
    activity->removeFromParent();
    lobby->setGameWidget(nullptr);
    // Only the unfinished case comes here with a layout. It is taken off by hand, parent first, as
    // the lobby's pointer is needed for that.
    if (lobby->loadingLayout()) {
      lobby->loadingLayout()->removeFromParent();
      lobby->setLoadingLayout(nullptr);
    }
  }
}

TEST_F(LobbyMissionTest, AChangedLogOnPasswordIsStoredAsItsSealedDigestOnlyOnSuccess) {
  // The stored user the new password goes to.
  ASSERT_NE(sink(), nullptr);
  // Gives the users file an entry to change, so the refusal and the success below can be told
  // apart by the file's content.
  sink()->StoreLogonUser(lobbytest::kPlayerID, "player", "OLDDIGEST");
  const std::string path = engine::FileUtils::instance()->writablePath() + UsersTree::kFileName;
  const std::string before = engine::FileUtils::instance()->getStringFromFile(path);
  // An empty file would make the later comparison with it pass without meaning anything.
  ASSERT_FALSE(before.empty());
  UserInfoLayer* profile = open<UserInfoLayer>(LobbyScene::kViewProfile);
  // The item carries just a message; the new password is taken from the profile dialog, so it has
  // to be there before the answer comes.
  profile->setNewLoginPassword("new-secret");
  post(LobbyMission::kLogonPassword, 0, Text("refused"));
  EXPECT_EQ(alertText(), "refused");
  EXPECT_EQ(profile->getNewLoginPassword(), "new-secret") << "a refusal leaves everything as it was";
  // The fixture's digest begins with this character, so the old one is still in place.
  EXPECT_EQ(CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserData().szPassword[0], u'0');
  EXPECT_EQ(engine::FileUtils::instance()->getStringFromFile(path), before);
  closeAlert();

  post(LobbyMission::kLogonPassword, 1, Text("changed"));
  EXPECT_EQ(alertText(), "changed");
  EXPECT_TRUE(profile->getNewLoginPassword().empty()) << "the clear password is gone";
  const tagGlobalUserData user = CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserData();
  char digest[CDataEncrypt::kMD5TextSize] = {};
  // 10 is the length of "new-secret"; the closing zero must not go into the digest.
  CDataEncrypt::MD5Encrypt(reinterpret_cast<const BYTE*>("new-secret"), 10, digest);
  // Takes exactly 32 characters by position, relying on no closing zero in the field; the digest
  // is widened the same way for the comparison.
  std::u16string stored(user.szPassword, user.szPassword + 32);
  EXPECT_EQ(stored, std::u16string(digest, digest + 32));
  // The users file keeps it sealed, never the digest in the clear.
  const std::string file = engine::FileUtils::instance()->getStringFromFile(path);
  EXPECT_NE(file, before) << "the stored user's password changed";
  // Neither the digest nor the password itself may be found in the file, while the check above
  // proves that something new was written.
  EXPECT_EQ(file.find(digest), std::string::npos);
  EXPECT_EQ(file.find("new-secret"), std::string::npos);
}

TEST_F(LobbyMissionTest, AForumListOpensTheForumWhenNothingIsOpenElseRefreshesIt) {
  // With no sub-view open, the list itself makes the forum the current view.
  post(LobbyMission::kForumList, 0);
  EXPECT_EQ(lobby->currentView(), LobbyScene::kViewForum);
  ForumLayer* forum = open<ForumLayer>(LobbyScene::kViewForum);
  post(LobbyMission::kForumList, 0);
  post(LobbyMission::kForumList, 1);
  // The item's value picks the refresh: 0 starts the list anew, 1 adds to it.
  EXPECT_EQ(forum->calls(), (std::vector<std::string>{"updateForumView first", "updateForumView more"}));
  // A reply went out: the reply box is emptied.
  forum->getEditBoxReply()->setText("my reply");
  // Value 2 is a reply that went out and 1 a new post; they act on different parts of the forum.
  post(LobbyMission::kPublished, 2, Text("replied"));
  EXPECT_EQ(forum->getEditBoxReply()->text(), "");
  EXPECT_EQ(alertText(), "replied");
  closeAlert();
  // Sets the page as it is while writing a post, with the main part hidden, so that the switch
  // back after "posted" can be seen.
  forum->getLayoutPublish()->setVisible(true);
  forum->getLayoutMain()->setVisible(false);
  post(LobbyMission::kPublished, 1, Text("posted"));
  EXPECT_TRUE(forum->getLayoutMain()->isVisible());
  EXPECT_FALSE(forum->getLayoutPublish()->isVisible());
}

TEST_F(LobbyMissionTest, TheLotteryInformationFillsTheOpenLotteryView) {
  TicketView* view = open<TicketView>(LobbyScene::kViewLottery);
  // Turns the waiting sign on, so that finding it off afterwards shows that the answer ended it.
  lobby->ShowWaitAction(true);
  Bytes info(46, 0);
  const int64_t issue = 20240101007;
  // The issue sits at 8, the digits at 16, the seconds at 22 and the five awards from 26. Copying
  // bytes avoids writing through misaligned pointers, as 22 is no multiple of 4.
  std::memcpy(info.data() + 8, &issue, 8);
  std::memcpy(info.data() + 16, "54321", 5);
  const int32_t seconds = 321;
  std::memcpy(info.data() + 22, &seconds, 4);
  for (int i = 0; i < 5; ++i) {
    const int32_t star = (i + 1) * 10;
    std::memcpy(info.data() + 26 + 4 * i, &star, 4);
  }
  post(LobbyMission::kTicketInfo, 0, info);
  EXPECT_FALSE(lobby->isLoading());
  // The issue 20240101007 loses its last digit, giving 2024010100. The awards go over in a single
  // call, in payload order.
  EXPECT_EQ(view->calls(), (std::vector<std::string>{"setCurTicketNum 2024010100", "setLastAwardNum 54321",
                                                      "setTicketStarAward 10 20 30 40 50", "setLeaveTime 321"}));
  TicketHistoryView* history = TicketHistoryView::create();
  // The history is only a child of the lobby and not its game widget, yet the item still reaches
  // it.
  lobby->addChild(history);
  lobby->ShowWaitAction(true);
  post(LobbyMission::kTicketHistory, 30, I32s({12}));
  EXPECT_FALSE(lobby->isLoading());
  // The item's value comes first, then the number from the payload.
  EXPECT_EQ(history->calls(), std::vector<std::string>{"updateView 30 12"});
}

TEST_F(LobbyMissionTest, TheVipAnswerRedrawsTheBarFromTheStoredAmounts) {
  CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([](tagGlobalUserInfo& info) { info.UserData.wDescribe24 = 1; });
  appLinks().setVipAmounts(5000, 999);
  // All zeros at the minimum size, so the 5000 and 999 on the bar can only come from the amounts
  // set above.
  Bytes vip(13, 0);
  post(LobbyMission::kVIPInfo, 0, vip);
  EXPECT_EQ(textOf(lobby, "txt_vipbar"), "5000/999");
}

TEST_F(LobbyMissionTest, AnApplicationDownloadShowsItsBarAndTellsWhenItFailed) {
  zg::appContext().languageText = [](const std::string& key) { return "<" + key + ">"; };
  // Builds the 7-byte item: the state in the first byte, the percentage as a float from offset 3.
  // State 2 shows the bar, 3 removes it with an alert, 4 removes it silently.
  auto progress = [](uint8_t state, float percent) {
    Bytes out(7, 0);
    out[0] = state;
    std::memcpy(out.data() + 3, &percent, 4);
    return out;
  };
  post(LobbyMission::kAppProgress, 0, progress(2, 42.0f));
  ASSERT_NE(lobby->apkProgress(), nullptr);
  EXPECT_FLOAT_EQ(lobby->apkProgress()->percentage(), 42.0f);
  post(LobbyMission::kAppProgress, 0, progress(3, 0));
  EXPECT_EQ(lobby->apkProgress(), nullptr);
  EXPECT_EQ(alertText(), "<apk_download_fail>");
  closeAlert();
  // Brings the bar back first, so that state 4 has one to remove.
  post(LobbyMission::kAppProgress, 0, progress(2, 10.0f));
  post(LobbyMission::kAppProgress, 0, progress(4, 100.0f));
  EXPECT_EQ(lobby->apkProgress(), nullptr);
  EXPECT_FALSE(alertOpen());
}

TEST_F(LobbyMissionTest, ADialogClosedByItsOwnButtonIsSkippedAndTheAlwaysPartStillRuns) {
  GiveLayer* bank = open<GiveLayer>(LobbyScene::kViewBank);
  ASSERT_NE(bank, nullptr);
  clock.advance(0.5);
  // It closes itself, the view staying the bank's.
  bank->close();
  clock.frame();  // freed at the frame's end
  EXPECT_EQ(lobby->getGameWidget(), nullptr) << "a closed dialog is no open sub-view";
  // Changes the stored score without touching the label, so the new number on screen must come
  // from the item's handling.
  CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([](tagGlobalUserInfo& info) { info.UserData.lUserScore = 42000; });
  post(LobbyMission::kSaveScore, 1, Text("saved"));
  // The coins and the alert belong to the part that runs with or without the bank dialog.
  EXPECT_EQ(textOf(lobby, "Label_Coin"), "42,000");
  EXPECT_EQ(alertText(), "saved");
}

// The exchange rebuilds its prizes from the stored block: the block is stored in every
// view, the exchange's own included, before it is asked to.
TEST_F(LobbyMissionTest, TheEntityBlockIsStoredInEveryViewBeforeTheExchangeRebuilds) {
  for (int view : {LobbyScene::kViewExchange, LobbyScene::kViewGameList, LobbyScene::kViewBank}) {
    SCOPED_TRACE(view);
    // Filled with the view's own number, so each round stores a different block and one left over
    // from the round before can't pass for it.
    const Bytes block(40, static_cast<unsigned char>(view));
    lobby->ShowNewView(view);
    auto* exchange = dynamic_cast<ExchangeLayer*>(lobby->getGameWidget());
    EXPECT_EQ(exchange != nullptr, view == LobbyScene::kViewExchange);
    post(LobbyMission::kEntityDate, 0, block);
    const tagGlobalUserInfo info = CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserInfo();
    EXPECT_EQ(Bytes(info.cbTail, info.cbTail + 40), block);
    if (exchange) {
      // Once as it opened, once for the block.
      EXPECT_EQ(exchange->calls(), (std::vector<std::string>{"updateEntity", "updateEntity"}));
    }
    // Goes back to the game list, so that the next round pushes its view from there.
    if (view != LobbyScene::kViewGameList) lobby->BackView(true, LobbyScene::kViewGameList);
    clock.frame();
  }
}

}  // namespace
