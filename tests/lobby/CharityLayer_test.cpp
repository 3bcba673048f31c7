// The relief and quick-pay dialog, at the lobby against the stand-in plaza and at a table
// against the stand-in room too: what it asks for when it opens, the payment it starts,
// what a result credits, and the relief panel.
#include <jni.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>

#include "app/GameCatalog.h"
#include "app/GameRoom.h"
#include "app/Notices.h"
#include "app/UINotificationCenter.h"
#include "app/lib/GameCatalogRows.h"
#include "config/ClientSettings.h"
#include "games/common/GameSink.h"
#include "games/common/StandInGameSink.h"
#include "kernel/GameServerItem.h"
#include "lobby/CharityLayer.h"
#include "lobby/StorePackage.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Button.h"
#include "tests/lobby/PaymentFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RoomFixture.h"
#include "tests/support/Screen.h"
#include "tests/support/ScreenPicture.h"
#include "tools/platform-sim/BodyBytes.h"
#include "tools/platform-sim/RoomRole.h"
#include "ui/DialogRegistry.h"
#include "ui/LanguageText.h"

namespace {

using namespace paytest;

// Each test here opens the dialog itself through open(), because what surrounds it (lobby, table
// or bare scene) decides which requests it sends. PaymentFixture brings the simulated plaza and
// room, the Java host and the clock.
class CharityLayerTest : public PaymentFixture {
 protected:
  // The relief text goes in after the base SetUp and before a test opens the dialog; the relief
  // panel test compares txt_award with exactly this string.
  void SetUp() override {
    PaymentFixture::SetUp();
    ui::SetLanguageTexts({{"Charity_award", "Collect your relief coins and play on!"}});
  }

  // The dialog over the running scene, as a view adds it.
  CharityLayer* open() {
    // Cleared first, so the googlePay and googlePayQuery counts a test reads cover this opening
    // and what follows it, not the lobby's own start.
    java.host().clearCalls();
    // By name, as a table view below the lobby opens it.
    auto* charity = dynamic_cast<CharityLayer*>(ui::DialogRegistry::open(
        ui::dialogs::kCharity, engine::Director::instance().runningScene(), CharityLayer::kZOrder));
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed opening is
    // recorded here and each caller asserts on the returned pointer before using it.
    EXPECT_NE(charity, nullptr);
    if (charity) charity->setName(CharityLayer::kName);
    clock.frame();
    return charity;
  }
  // Looks only among the running scene's children by name, so it depends on open() having named
  // the dialog.
  static bool onStage(const char* name = CharityLayer::kName) {
    return engine::Director::instance().runningScene()->childByName(name) != nullptr;
  }
  // The ASSERT leaves only this helper, not the calling test, so a button that was not found shows
  // up as a failure here and the test carries on.
  static void tapButton(CharityLayer* charity, const char* name) {
    ASSERT_TRUE(testsupport::tap(testsupport::findPath(charity, name))) << name;
  }
};

// Coins are price times rate, raised by the bonus percentage: 300 at 5000 is 1,500,000, and 5
// percent more gives 1,575,000. A zero price or a zero rate gives zero, whatever the bonus.
TEST(StorePackage, CreditsThePriceAtTheRateWithItsBonus) {
  struct Case {
    int price, bonus, rate;
    int64_t coins;
  } cases[] = {
      {149, store::kNoBonus, 5000, 745000},  // the relief offer's package
      {300, 5, 5000, 1575000},
      {2990, 30, 5000, 19435000},
      {59, 0, 5000, 295000},
      {0, 30, 5000, 0},
      {149, 15, 0, 0},
      {2990, 30, 100000, 388700000},  // past 32 bits before the bonus is added
  };
  for (const Case& c : cases)
    EXPECT_EQ(store::PackageCoins(c.price, c.bonus, c.rate), c.coins) << c.price << " " << c.bonus << " " << c.rate;
  // The dialog's own amount must equal the first row of the table. The table tests below expect
  // the same 745000 in the packets to the room.
  EXPECT_EQ(CharityLayer::packageCoins(), 745000);
}

// The requests go out from opening alone, with no button touched: one call to the Java host and
// two packets to the plaza. A payment result is not listened for yet.
TEST_F(CharityLayerTest, AtTheLobbyItAsksForPendingPurchasesTheStorePageAndTheRate) {
  ASSERT_NE(show(LobbyScene::kFreshLogon), nullptr);
  // Moves the lobby on by its flip time before the dialog covers it, since this test compares a
  // picture of the whole screen.
  clock.advance(LobbyScene::kFlipSeconds);
  CharityLayer* charity = open();
  ASSERT_NE(charity, nullptr);
  EXPECT_EQ(java.host().calls("googlePayQuery").size(), 1u);
  auto page = sim.expect(3, 506, kWait);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->body, Bytes{0}) << "page 0";
  EXPECT_TRUE(sent(3, 526));
  EXPECT_FALSE(charity->payInFlight()) << "nothing heard before a payment starts";

  // The offer takes every touch: the lobby beneath hears none.
  EXPECT_TRUE(testsupport::tapAt({40, 40}));
  EXPECT_TRUE(onStage());
  EXPECT_TRUE(engine::screen::picture(picturePath("charity-offer.png")));
}

// The four Java arguments are checked in order: account, product, price, signing value. The texts
// are compared as bytes, so a change of encoding fails here even if the text reads the same.
TEST_F(CharityLayerTest, BuyPaysThePackageWithTheAccountAsGbkAndTheSigningValue) {
  ASSERT_NE(show(LobbyScene::kFreshLogon), nullptr);
  CharityLayer* charity = open();
  ASSERT_NE(charity, nullptr);
  // Must exist before the tap, since it is the tap that handles the signing value.
  testsupport::LogCapture log;
  tapButton(charity, "btn_store");
  EXPECT_FALSE(log.contains(zg::settings::kPaySigningKey)) << "the signing value is never logged";
  const auto calls = java.host().calls("googlePay");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].args.size(), 4u);
  EXPECT_EQ(calls[0].args[0], AccountGbk());
  EXPECT_EQ(calls[0].args[1], BytesOf("vymtrade_6"));
  // The price crosses to Java as a float, not as an integer or a text; the same 149 is a whole
  // number in the VIP query.
  EXPECT_EQ(calls[0].args[2], JavaValue::floating(149.0f));
  EXPECT_EQ(calls[0].args[3], BytesOf(zg::settings::kPaySigningKey));
}

// Result 0 counts as paid. The dialog goes at once, while the coins change only when the bank has
// answered, which is why the label is polled at the end.
TEST_F(CharityLayerTest, APaidResultAtTheLobbyClosesTheDialogAndRefreshesVipAndBank) {
  LobbyScene* lobby = show(LobbyScene::kFreshLogon);
  ASSERT_NE(lobby, nullptr);
  // Pins the balance before the payment, so that the 100,000 awaited at the end can only be a
  // change.
  EXPECT_EQ(textOf(lobby->mainLayout(), "Label_Coin"), "1,234,567");
  CharityLayer* charity = open();
  ASSERT_NE(charity, nullptr);
  tapButton(charity, "btn_store");
  EXPECT_TRUE(charity->payInFlight());
  payResult(0);
  EXPECT_FALSE(onStage());
  EXPECT_TRUE(sentWith(sim, 3, 504, 4, 149)) << "the VIP query with the price";
  EXPECT_TRUE(sent(3, 404));
  // The bank's answer carries the credited coins, and the lobby shows them.
  EXPECT_TRUE(until([&] { return textOf(lobby->mainLayout(), "Label_Coin") == "100,000"; }));
}

// A result other than 0 ends the payment but not the offer, so the player can tap buy again.
TEST_F(CharityLayerTest, AFailedResultLeavesTheOfferOpenAndSendsNothing) {
  ASSERT_NE(show(LobbyScene::kFreshLogon), nullptr);
  CharityLayer* charity = open();
  ASSERT_NE(charity, nullptr);
  tapButton(charity, "btn_store");
  payResult(-1);
  EXPECT_TRUE(onStage());
  EXPECT_NE(charity->offerPanel(), nullptr);
  EXPECT_FALSE(charity->payInFlight()) << "the first result ends the payment";
  // Checks that nothing was sent have to wait out a quiet period; the tighter kQuiet limit keeps
  // that wait from costing as much as a real one.
  EXPECT_FALSE(sentWith(sim, 3, 504, 4, 149, kQuiet));
  EXPECT_TRUE(notSent(3, 404));

  // A paid result after that belongs to no payment of the dialog's.
  payResult(0);
  EXPECT_TRUE(onStage());
  EXPECT_TRUE(notSent(3, 404));
}

// Heard exactly from GamePay to the first result: the pending purchases reported at
// opening and a store's own results are not this dialog's.
TEST_F(CharityLayerTest, TheResultObserverLivesFromThePaymentToItsFirstResult) {
  ASSERT_NE(show(LobbyScene::kFreshLogon), nullptr);
  CUINotificationCenter* centre = CUINotificationCenter::getInstance();
  CharityLayer* charity = open();
  ASSERT_NE(charity, nullptr);
  // Counted after opening, so observers of the lobby and of anything else on the scene are in the
  // baseline and only the payment's own makes a difference.
  const size_t idle = centre->observerCount();

  payResult(0);  // a pending purchase reported at opening
  EXPECT_TRUE(onStage()) << "credits nothing";
  EXPECT_TRUE(notSent(3, 404));

  tapButton(charity, "btn_store");
  EXPECT_EQ(centre->observerCount(), idle + 1);
  // A second tap starts a second payment in the Java host but must not register again; two
  // observers would handle one result twice.
  tapButton(charity, "btn_store");
  EXPECT_EQ(centre->observerCount(), idle + 1) << "one observer however often buy is tapped";
  EXPECT_EQ(java.host().calls("googlePay").size(), 2u);

  payResult(0);
  EXPECT_FALSE(onStage());
  EXPECT_EQ(centre->observerCount(), idle) << "ended at the first result";
  EXPECT_TRUE(sent(3, 404));
}

// isFinish is false only when the plaza's task info holds a record for that task with wFinished at
// 0. A missing record therefore counts as finished.
TEST_F(CharityLayerTest, IsFinishOverNoRecordAnUnfinishedAndAFinishedOne) {
  GameTaskInfo* tasks = CMissionPlaza::m_pMissionPlaza->GetGameTaskInfo();
  ASSERT_NE(tasks, nullptr);
  EXPECT_TRUE(CharityLayer::isFinish(CharityLayer::kReliefTask)) << "no record";
  tagTaskProgressInfo progress{};
  progress.wTaskID = CharityLayer::kReliefTask;
  progress.wFinished = 0;
  tasks->InsertTaskProgress(&progress);
  EXPECT_FALSE(CharityLayer::isFinish(CharityLayer::kReliefTask)) << "unfinished";
  progress.wFinished = 1;
  // Inserting the same wTaskID again has to replace the earlier progress, or the next check would
  // still see the unfinished one.
  tasks->InsertTaskProgress(&progress);
  EXPECT_TRUE(CharityLayer::isFinish(CharityLayer::kReliefTask)) << "finished";
  EXPECT_TRUE(CharityLayer::isFinish(7)) << "another task's record is none of its";
}

// At a table the store query and the VIP query move to the room connection (5/13 and 5/12), while
// the rate is still asked of the plaza with 3/526. The credit is sent to the room instead of being
// read back from the bank.
TEST_F(CharityLayerTest, AtATableItAsksTheRoomForTheStoreAndAPaidResultCreditsThroughTheRoom) {
  sitAtTable(304);
  CharityLayer* charity = open();
  ASSERT_NE(charity, nullptr);
  auto store = roomSim.expect(5, 13, kWait);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->body, Bytes{0});
  EXPECT_TRUE(sent(3, 526));
  EXPECT_TRUE(notSent(3, 506)) << "the room's store query instead of the plaza's";

  tapButton(charity, "btn_store");
  payResult(0);
  EXPECT_FALSE(onStage());
  EXPECT_TRUE(sentWith(roomSim, 5, 12, 4, 149)) << "the room's VIP query with the price";
  auto coins = roomSim.expect(5, 10, kWait);
  ASSERT_TRUE(coins);
  Bytes expected;
  // The body is the coin amount alone, as 64 bits; comparing all the bytes also catches extra
  // fields.
  zg::sim::PutU64(expected, 745000);
  EXPECT_EQ(coins->body, expected);
  // The packet found above has been taken from the queue, so a second 5/10 here would mean the
  // purchase was credited twice.
  EXPECT_FALSE(roomSim.expect(5, 10, kQuiet)) << "once per paid purchase";
  EXPECT_TRUE(notSent(3, 404));
}

// The kind of table chooses the way of crediting: 709 sends 200/1, where the table of kind 304
// above sends 5/10. Both carry the same 745000.
TEST_F(CharityLayerTest, AtAFishingTableTheCoinsGoThroughTheFishingScoreRequest) {
  sitAtTable(709);
  CharityLayer* charity = open();
  ASSERT_NE(charity, nullptr);
  tapButton(charity, "btn_store");
  payResult(0);
  auto score = roomSim.expect(200, 1, kWait);
  ASSERT_TRUE(score);
  Bytes expected;
  // Here the coins come after a 32-bit field, so the body is 12 bytes long and not 8.
  zg::sim::PutU32(expected, 3);
  zg::sim::PutU64(expected, 745000);
  EXPECT_EQ(score->body, expected);
  EXPECT_FALSE(roomSim.expect(5, 10, kQuiet)) << "not through the room";
}

// Closing the offer does not close the dialog: it swaps the offer panel for the relief panel, and
// only the relief OK removes the dialog and sends the request.
TEST_F(CharityLayerTest, CloseShowsTheReliefPanelWhoseOkAsksTheKernelOnce) {
  sitAtTable(304);
  CharityLayer* charity = open();
  ASSERT_NE(charity, nullptr);
  tapButton(charity, "btn_close");
  EXPECT_EQ(charity->offerPanel(), nullptr);
  ASSERT_NE(charity->reliefPanel(), nullptr);
  EXPECT_EQ(testsupport::findPath(charity, "btn_store"), nullptr) << "the offer is gone";
  // Read before the clock moves, while the panel is still at the start of its way in;
  // kReliefSeconds later it rests at 520.
  EXPECT_FLOAT_EQ(charity->reliefPanel()->position().y, 363.5f);
  clock.advance(CharityLayer::kReliefSeconds);
  EXPECT_FLOAT_EQ(charity->reliefPanel()->position().y, 520.0f) << "bounced in";
  EXPECT_EQ(testsupport::textOf(testsupport::findPath(charity, "txt_award")).value_or(""),
            "Collect your relief coins and play on!");
  EXPECT_TRUE(engine::screen::picture(picturePath("charity-relief.png")));

  engine::ui::Button* ok = charity->reliefButton();
  ASSERT_NE(ok, nullptr);
  // Keeps the dialog and its button alive for the direct callback below, even if the tap has
  // already begun to remove them. The release after the frame balances it.
  charity->retain();
  EXPECT_TRUE(testsupport::tap(ok));
  charity->OnCallBack(ok, engine::ui::TouchEvent::Ended);  // a second release before it goes
  // The disabled button is how the first release shows; the single 5/8 at the end proves that the
  // second one asked for nothing.
  EXPECT_FALSE(ok->isEnabled());
  clock.frame();
  EXPECT_FALSE(onStage());
  charity->release();
  auto alms = roomSim.expect(5, 8, kWait);
  ASSERT_TRUE(alms);
  // The request starts with the player's id as 32 bits.
  EXPECT_EQ(U32At(alms->body, 0), lobbytest::kPlayerID);
  EXPECT_FALSE(roomSim.expect(5, 8, kQuiet)) << "asked once";
}

// Edition 2 lifts the buy button by 20, the relief text by 80 and its OK by 60.
TEST_F(CharityLayerTest, EditionTwoLiftsTheBuyButtonAndTheReliefTextAndOk) {
  struct Case {
    int edition;
    float buy, text, ok;
  } cases[] = {{1, 220, 150, 70}, {2, 240, 230, 130}, {3, 220, 150, 70}};
  // A bare scene is enough, as only positions are read; neither a lobby nor a table is needed.
  runScene(engine::Scene::create());
  for (const Case& c : cases) {
    // The edition is copied into the function, which outlives this turn of the loop. It is set
    // before open(), so the new dialog is laid out for it.
    zg::appContext().edition = [e = c.edition] { return e; };
    CharityLayer* charity = open();
    ASSERT_NE(charity, nullptr);
    EXPECT_FLOAT_EQ(testsupport::findPath(charity, "btn_store")->position().y, c.buy) << c.edition;
    tapButton(charity, "btn_close");
    EXPECT_FLOAT_EQ(testsupport::findPath(charity, "txt_award")->position().y, c.text) << c.edition;
    EXPECT_FLOAT_EQ(charity->reliefButton()->position().y, c.ok) << c.edition;
    // Each turn removes its dialog and runs a frame, so the next edition starts on an empty scene.
    charity->close();
    clock.frame();
  }
}

// Tag 1 on the relief OK (the fishing view's) re-arms the view's offer through the room's
// row for the kind, and asks the kernel for nothing.
TEST_F(CharityLayerTest, TheReArmTagGoesThroughTheRoomsRowForTheKind) {
  sitAtTable(709);
  // Counts only calls that were handed an engine, so the 1 expected below also shows that a
  // table's engine was passed.
  int rearmed = 0;
  std::optional<GameCatalogRow> fishing = GameCatalog::instance().Find(709);
  ASSERT_TRUE(fishing);
  // The same engine kind with a re-arm of its own: the current room reads the row anew.
  GameCatalogRow row = *fishing;
  row.rearmReliefOffer = [&rearmed](IGameEngine* engine) { rearmed += engine != nullptr; };
  // Clear() empties the whole catalogue, so the other kinds are copied out first and added back
  // after the changed row.
  std::vector<GameCatalogRow> others;
  for (WORD kind : GameCatalog::instance().Kinds())
    if (kind != 709) others.push_back(*GameCatalog::instance().Find(kind));
  GameCatalog::instance().Clear();
  GameCatalog::instance().Add(row);
  for (GameCatalogRow& other : others) GameCatalog::instance().Add(std::move(other));

  CharityLayer* charity = open();
  ASSERT_NE(charity, nullptr);
  tapButton(charity, "btn_close");
  clock.advance(CharityLayer::kReliefSeconds);
  // The tag is set on the live button just before the tap, so the callback has to read it at that
  // moment and not when the panel is built.
  charity->reliefButton()->setTag(CharityLayer::TAG_REARM);
  ASSERT_TRUE(testsupport::tap(charity->reliefButton()));
  clock.frame();
  EXPECT_EQ(rearmed, 1);
  EXPECT_FALSE(onStage());
  // 5/8 is the request that an untagged OK sends; here it must stay away.
  EXPECT_FALSE(roomSim.expect(5, 8, kQuiet));
}

}  // namespace
