// The recharge store, at the lobby against the stand-in plaza and at a table
// against the stand-in room too: its rows and labels, the tap guard, both
// payment channels, what a paid result credits where, and how it shares the
// payment results with the relief dialog.
#include <gtest/gtest.h>

#include <string>

#include "app/UINotificationCenter.h"
#include "config/ClientSettings.h"
#include "lobby/CharityLayer.h"
#include "lobby/DeskTopLayer.h"
#include "lobby/StorePackage.h"
#include "lobby/StoredLayer.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/ScrollView.h"
#include "tests/lobby/PaymentFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Screen.h"
#include "tests/support/ScreenPicture.h"
#include "ui/DialogRegistry.h"
#include "ui/LanguageText.h"

namespace {

using namespace paytest;
using engine::ui::TouchEvent;
using notice::LobbyMission;

// The store is expected to start with this many coins per unit of price: row 1 costs 150, and 150
// * 5000 = 750000 is the label read before any rate has arrived. The expected credits further down
// are worked out with it too.
constexpr int kRate = 5000;

// Rows are counted from 0, and tests name a purchase by its row: rows 0 to 4 cost 50, 150, 300,
// 500 and 1000. A purchase goes through buy(), its answer through the base's payResult(), and the
// effect is read from the labels and from what the simulated servers received.
class StoredLayerTest : public PaymentFixture {
protected:
  void SetUp() override {
    PaymentFixture::SetUp();
    ui::SetLanguageTexts(
        {{"SaveMoneyMsg", "Coins arrive as soon as the payment is confirmed."},
         {"Charity_award", "Collect your relief coins and play on!"}});
  }
  void TearDown() override {
    // The store is looked up again because a test may have closed it, and then there is no
    // instance. Any payment is ended while the store still exists, so this has to come before the
    // base's teardown.
    if (StoredLayer *store = StoredLayer::getInstance())
      store->paymentFinish();
    PaymentFixture::TearDown();
  }

  // A store over the running scene, the opening message box dismissed.
  StoredLayer *open() {
    // Calls recorded before this opening are dropped, so a test that counts payment calls sees
    // only those of its own store.
    java.host().clearCalls();
    StoredLayer *store = StoredLayer::create(1.0f);
    EXPECT_NE(store, nullptr);
    // A function that returns a value cannot use ASSERT, so a failed create is handed back as null
    // and the tests assert on the result.
    if (!store)
      return nullptr;
    engine::Director::instance().runningScene()->addChild(store, 50);
    // The message box is looked for after a frame has run; closing it without that frame could
    // miss it.
    clock.frame();
    closeAlert();
    // The test starts with no payment under way, as buy() also arranges before its own tap.
    store->paymentFinish();
    return store;
  }
  // 0 means the first charge is still to come: the mark shows and row 0 moves to the last slot. 1
  // leaves the rows in their plain order. Set it before open(), or call udpateFirstChargeFlag() on
  // a store that is already open.
  void setFirstCharge(BYTE charged) {
    CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo(
        [&](tagGlobalUserInfo &info) { info.UserData.cbDescribe28 = charged; });
  }
  // Buy buttons carry consecutive tags, so row 2 is found at kFirstBuyTag + 2. The result is null
  // when the store has no such row.
  static engine::ui::Widget *buyButton(StoredLayer *store, int row) {
    return engine::ui::findWidgetByTag(store->root(),
                                       StoredLayer::kFirstBuyTag + row);
  }
  // A missing row gives a text that no label holds, so the comparison in the test fails with a
  // readable message instead of a null access.
  static std::string label(StoredLayer *store, int row, const char *name) {
    engine::Node *background = store->rowBackground(row);
    return background ? textOf(background, name) : "<no row>";
  }
  // Row tapped, then a channel of the chooser.
  void buy(StoredLayer *store, int row,
           int channel = StoredLayer::TAG_BROTHER) {
    // Two purchases in one test follow each other with no time on the clock, and the four-second
    // tap guard would drop the second. Ending the previous payment first lets the new tap through.
    store->paymentFinish();
    // Released directly: a row can sit below the scroll view's visible part.
    ASSERT_NE(buyButton(store, row), nullptr) << row;
    store->OnRechargeLayerCallBack(buyButton(store, row), TouchEvent::Ended);
    // A failed ASSERT in this helper leaves only buy(). The calling test goes on, and its later
    // checks then fail as well.
    ASSERT_NE(store->chooser(), nullptr);
    // A channel other than TAG_BROTHER takes the card button, so a wrong number passed here would
    // still pay by card.
    engine::ui::Widget *button = engine::ui::findWidget(
        store->chooser(),
        channel == StoredLayer::TAG_BROTHER ? "btn_brother" : "btn_mycard");
    ASSERT_NE(button, nullptr);
    store->onButtonEvent(button, TouchEvent::Ended);
    EXPECT_EQ(store->chooser(), nullptr) << "the chooser goes with the payment";
  }
  // The text has thousands separators. Tests start from 1,234,567 coins, so an expected sum has to
  // go through IntTransferThree before it is compared.
  static std::string chipsShown(StoredLayer *store) {
    return textOf(store->root(), "Chips_Num");
  }
};

// The store is built by hand here because open() would dismiss the message box before the test
// could look at it.
TEST_F(StoredLayerTest,
       OpensWithTheMessageBoxAndTheWaitAnimationUntilTheRatesArrive) {
  ASSERT_NE(show(LobbyScene::kFreshLogon), nullptr);
  clock.advance(LobbyScene::kFlipSeconds);
  StoredLayer *store = StoredLayer::create(1.0f);
  ASSERT_NE(store, nullptr);
  engine::Director::instance().runningScene()->addChild(store, 50);
  // This is checked before a frame has run: the wait animation has to be there as soon as the
  // store is in the scene, while the message box is read one frame later.
  ASSERT_NE(store->childByTag(StoredLayer::kWaitTag), nullptr)
      << "waiting for the server's rates";
  EXPECT_EQ(label(store, 1, "FrontLabel"), "750000") << "the default rate";
  EXPECT_TRUE(engine::screen::picture(picturePath("store-waiting.png")));
  clock.frame();
  // If the text were missing, the comparison below could pass with two empty strings.
  EXPECT_FALSE(ui::LanguageText("SaveMoneyMsg").empty());
  EXPECT_EQ(alertText(), ui::LanguageText("SaveMoneyMsg"));
  EXPECT_TRUE(sent(3, 526)) << "the rate is asked for";
  EXPECT_EQ(StoredLayer::getInstance(), store);
  closeAlert();
  EXPECT_EQ(chipsShown(store), "1,234,567");
  // The refresh is called directly here. When the rate comes as a lobby message, the animation
  // goes in the same way, which the test of the lobby's items checks.
  store->updateView();
  EXPECT_EQ(store->childByTag(StoredLayer::kWaitTag), nullptr);
  // The flag changes while the store is open, so the call below makes the store take it up before
  // the picture is kept.
  setFirstCharge(0);
  store->udpateFirstChargeFlag(false);
  EXPECT_TRUE(engine::screen::picture(picturePath("store.png")));
  store->paymentFinish();
  // A real tap, unlike the direct call in buy(): it also proves that row 1 can be reached by touch
  // when the store opens.
  ASSERT_TRUE(testsupport::tap(buyButton(store, 1)));
  ASSERT_NE(store->chooser(), nullptr);
  EXPECT_TRUE(engine::screen::picture(picturePath("store-chooser.png")));
}

TEST_F(StoredLayerTest, TheRowsFollowTheBonusTableAndTheRate) {
  ASSERT_NE(show(LobbyScene::kFreshLogon), nullptr);
  setFirstCharge(1); // no first-charge move in this table
  StoredLayer *store = open();
  ASSERT_NE(store, nullptr);
  // One row takes its own height plus a gap of 7, so this is how much the scroll area shrinks for
  // each hidden row.
  const float rowStep = store->rowBackground(0)->contentSize().height + 7;

  // The seventh row stays hidden whatever the server gives it.
  for (int seventh : {0, 7, -1}) {
    SCOPED_TRACE(seventh);
    // Entry i is the bonus of row i in per cent. 0 keeps the row without a bonus, and -1 hides it,
    // as the second table below does with row 2.
    const int32_t table[7] = {0, 5, 5, 10, 15, 25, seventh};
    store->setStoreAddition(table);
    store->updateView();
    EXPECT_FALSE(store->rowBackground(6)->isVisible());
    // A bonus of 7 goes in for the seventh row and kNoBonus comes out, so the given value is
    // replaced and not merely left undrawn.
    EXPECT_EQ(store->bonus(6), store::kNoBonus);
    EXPECT_EQ(label(store, 1, "MiddleLabel"), "+5%");
    // Slots count from 0, so the six visible rows 0 to 5 end in slot 5.
    EXPECT_EQ(store->lastRowSlot(), 5);
    // The height is taken from keptInnerHeight() on each refresh and not from the previous height.
    // All three passes of the loop expect one step less; shrinking the last result would give one,
    // two and then three.
    EXPECT_FLOAT_EQ(store->scrollView()->innerContainerSize().height,
                    store->keptInnerHeight() - rowStep);
  }

  // 150 at the rate, and 105 per cent of that.
  store->setGoldRate(3000);
  // The labels follow the rate without a call to updateView(): 150 * 3000 = 450000, and with 5 per
  // cent more 472500.
  EXPECT_EQ(label(store, 1, "FrontLabel"), "450000");
  EXPECT_EQ(label(store, 1, "BehindLabel"), "472500");
  // The store's own sum and the free function agree, which lets the later tests use PackageCoins()
  // for the coins they expect.
  EXPECT_EQ(store->packageCoins(1), store::PackageCoins(150, 5, 3000));

  // Without row 2, rows 3 to 5 each move one slot towards the start.
  const int32_t gap[7] = {0, 5, -1, 10, 15, 25, 0};
  store->setStoreAddition(gap);
  store->updateView();
  EXPECT_FALSE(store->rowBackground(2)->isVisible());
  for (int row : {3, 4, 5}) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(store->rowBackground(row)->isVisible());
    EXPECT_EQ(store->rowBackground(row)->position(), store->slot(row - 1));
  }
  // Five rows are left. Rows 0 and 1 keep slots 0 and 1, and row 5 ends in slot 4.
  EXPECT_EQ(store->lastRowSlot(), 4);
  EXPECT_FLOAT_EQ(store->scrollView()->innerContainerSize().height,
                  store->keptInnerHeight() - 2 * rowStep)
      << "one row and 7 less than with row 2";
  // The rows stay in the scroll view's inner container.
  EXPECT_EQ(store->rowBackground(3)->parent(),
            store->scrollView()->innerContainer());
}

// The flag is set to 0 before the store opens, so the layout is checked both with the offer open
// and after the purchase that uses it up.
TEST_F(StoredLayerTest,
       TheFirstChargeRowGoesLastAndItsFirstPurchaseCreditsDouble) {
  LobbyScene *lobby = show(LobbyScene::kFreshLogon);
  ASSERT_NE(lobby, nullptr);
  setFirstCharge(0);
  StoredLayer *store = open();
  ASSERT_NE(store, nullptr);
  const int32_t table[7] = {0, 5, 5, 10, 15, 25, 0};
  store->setStoreAddition(table);
  store->updateView();
  auto *mark = engine::ui::findWidget(store->root(), "Image_First");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->isVisible());
  // Row 0 leaves the front for slot 5, and rows 1 to 5 close up behind it into slots 0 to 4.
  EXPECT_EQ(store->rowBackground(0)->position(), store->slot(5))
      << "the first-charge row in the last slot";
  for (int row = 1; row <= 5; ++row)
    EXPECT_EQ(store->rowBackground(row)->position(), store->slot(row - 1))
        << row;

  buy(store, 0);
  payResult(0);
  // 50 * 5000 = 250000, doubled to 500000, so the label reads 1,734,567.
  EXPECT_EQ(chipsShown(store), LobbyScene::IntTransferThree(
                                   std::to_string(1234567 + 2 * 50 * kRate)));
  EXPECT_FALSE(mark->isVisible()) << "the mark goes with the first purchase";
  // The paid result itself puts the row back in front; the test makes no refresh of its own.
  EXPECT_EQ(store->rowBackground(0)->position(), store->slot(0));
  EXPECT_TRUE(sentWith(sim, 3, 504, 4, 50)) << "the VIP query with the price";
}

TEST_F(StoredLayerTest,
       BuyTapsWithinFourSecondsOfTheLastAcceptedOneAreDropped) {
  ASSERT_NE(show(LobbyScene::kFreshLogon), nullptr);
  StoredLayer *store = open();
  ASSERT_NE(store, nullptr);
  // buy() would not do here, because it ends the payment before its tap and so lifts the guard
  // this test is about.
  auto release = [&](int row) {
    store->OnRechargeLayerCallBack(buyButton(store, row), TouchEvent::Ended);
  };
  release(1);
  EXPECT_EQ(store->selectedPrice(), 150);
  clock.advance(3);
  release(2);
  EXPECT_EQ(store->selectedPrice(), 150) << "3 s after the last one";
  // The dropped tap does not start the wait again: this moment is 4 s after the accepted tap but
  // only 1 s after the dropped one, and the next tap is taken.
  clock.advance(1);
  release(2);
  EXPECT_EQ(store->selectedPrice(), 300) << "4 s after it";

  // testBuy takes indexes 1 to 7 only.
  store->testBuy(2000, 0);
  store->testBuy(2000, 8);
  EXPECT_EQ(store->selectedPrice(), 300);
  // No time has passed since the accepted tap, yet this call is taken, so testBuy() is not held by
  // the tap guard. The price comes from the first argument: index 2 does not bring back the 300 of
  // row 2.
  store->testBuy(2000, 2);
  EXPECT_EQ(store->selectedPrice(), 2000);
}

// The lookup is static and needs neither a lobby nor a store. The price has to match exactly: 149
// gives an empty id and does not fall to the package next to it.
TEST_F(StoredLayerTest, ProductIdsByPriceForBothChannels) {
  struct Case {
    int price;
    const char *brother;
    const char *card;
  } cases[] = {
      {50, "ORV01000000009", "vymtrade_6"},
      {150, "ORV01000000008", "vymtrade_5"},
      {300, "ORV01000000007", "vymtrade_4"},
      {500, "ORV01000000006", "vymtrade_3"},
      {1000, "ORV01000000005", "vymtrade_2"},
      {2000, "ORV01000000004", "vymtrade_1"},
      {149, "", ""},
      {0, "", ""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(StoredLayer::productId(StoredLayer::TAG_BROTHER, c.price),
              c.brother)
        << c.price;
    EXPECT_EQ(StoredLayer::productId(StoredLayer::TAG_MYCARD, c.price), c.card)
        << c.price;
  }
  // 50 has an id in both channels, so the empty result comes from the unknown channel alone.
  EXPECT_EQ(StoredLayer::productId(7, 50), "");
}

TEST_F(StoredLayerTest,
       BothChannelsPayWithTheAccountAsGbkAndTheCardOneWithTheMerchantKey) {
  ASSERT_NE(show(LobbyScene::kFreshLogon), nullptr);
  StoredLayer *store = open();
  ASSERT_NE(store, nullptr);
  // The capture starts before the first purchase, so it covers the log output of both channels.
  testsupport::LogCapture log;
  buy(store, 2, StoredLayer::TAG_BROTHER);
  // The first payment has had no result yet. buy() ends it before the second tap, and both calls
  // still reach the host.
  buy(store, 4, StoredLayer::TAG_MYCARD);
  EXPECT_FALSE(log.contains(zg::settings::kCardMerchantKey))
      << "the key is never logged";
  // The account is looked for as UTF-8 bytes here and as GBK bytes below, since a log line could
  // hold it before or after the conversion.
  EXPECT_FALSE(log.contains("ace\xE4\xB8\xAD")) << "nor the account";
  EXPECT_FALSE(log.contains("ace\xD6\xD0"));

  const auto telecom = java.host().calls("daGeDaPay");
  // The count is asserted before the arguments are indexed; reading the first call of an empty
  // list would be undefined behaviour.
  ASSERT_EQ(telecom.size(), 1u);
  ASSERT_EQ(telecom[0].args.size(), 3u);
  EXPECT_EQ(telecom[0].args[0], AccountGbk());
  EXPECT_EQ(telecom[0].args[1], BytesOf("ORV01000000007"));
  // The price crosses to Java as a float, and it is the price of the row, 300 for row 2, not the
  // coins it buys.
  EXPECT_EQ(telecom[0].args[2], JavaValue::floating(300.0f));
  const auto card = java.host().calls("myCardPay");
  ASSERT_EQ(card.size(), 1u);
  // The card channel takes one argument more than the other: the merchant key comes last.
  ASSERT_EQ(card[0].args.size(), 4u);
  EXPECT_EQ(card[0].args[0], AccountGbk());
  EXPECT_EQ(card[0].args[1], BytesOf("vymtrade_2"));
  EXPECT_EQ(card[0].args[2], JavaValue::floating(1000.0f));
  EXPECT_EQ(card[0].args[3], BytesOf(zg::settings::kCardMerchantKey));
}

TEST_F(StoredLayerTest,
       APaidResultAtTheLobbyAsksForVipAndBankAndShowsTheCoins) {
  ASSERT_NE(show(LobbyScene::kFreshLogon), nullptr);
  setFirstCharge(1);
  StoredLayer *store = open();
  ASSERT_NE(store, nullptr);
  CUINotificationCenter *centre = CUINotificationCenter::getInstance();
  // Counted with the store already open, so the differences below come from the payment's listener
  // alone.
  const size_t idle = centre->observerCount();

  payResult(0); // nothing in flight: credits nothing
  EXPECT_EQ(chipsShown(store), "1,234,567");
  EXPECT_FALSE(sentWith(sim, 3, 504, 4, 150, kQuiet));

  buy(store, 1);
  // The store listens for a result only while a payment is in flight. One observer is added by the
  // purchase and taken away by the first result, paid or failed, so a later result finds nobody.
  EXPECT_EQ(centre->observerCount(), idle + 1);
  payResult(-1); // failed
  EXPECT_EQ(chipsShown(store), "1,234,567");
  EXPECT_EQ(centre->observerCount(), idle)
      << "the first result ends the payment";
  EXPECT_FALSE(sentWith(sim, 3, 504, 4, 150, kQuiet));

  buy(store, 1); // a second payment in the same opening listens again
  payResult(0);
  // 150 * 5000 = 750000, and 5 per cent more is 787500, so the label ends at 2,022,067. The bonus
  // is the one the store opens with, as this test sets no table.
  const SCORE coins = store::PackageCoins(150, 5, kRate);
  EXPECT_EQ(chipsShown(store),
            LobbyScene::IntTransferThree(std::to_string(1234567 + coins)));
  EXPECT_TRUE(sentWith(sim, 3, 504, 4, 150));
  EXPECT_TRUE(sent(3, 404));
  EXPECT_TRUE(StoredLayer::getInstance() == store) << "the store stays open";
}

// At a table the credit and the VIP query go to the room's simulator, and the plaza hears no VIP
// query.
TEST_F(StoredLayerTest, AtATableAPaidResultGoesThroughTheRoom) {
  sitAtTable(304);
  setFirstCharge(1);
  StoredLayer *store = open();
  ASSERT_NE(store, nullptr);
  buy(store, 3);
  payResult(0);
  EXPECT_TRUE(sentWith(roomSim, 5, 12, 4, 500))
      << "the room's VIP query with the price";
  auto credited = roomSim.expect(5, 10, kWait);
  ASSERT_TRUE(credited);
  // The body is nothing but the coins as a 64-bit number: 500 * 5000 with 10 per cent more,
  // 2750000.
  Bytes expected;
  zg::sim::PutU64(expected,
                  static_cast<uint64_t>(store::PackageCoins(500, 10, kRate)));
  EXPECT_EQ(credited->body, expected);
  // The expect() above has taken the first such message, so one that arrives now would be a second
  // credit for the same purchase.
  EXPECT_FALSE(roomSim.expect(5, 10, kQuiet)) << "once per paid purchase";
  EXPECT_EQ(chipsShown(store),
            LobbyScene::IntTransferThree(
                std::to_string(1234567 + store::PackageCoins(500, 10, kRate))));
  EXPECT_TRUE(notSent(3, 504));
}

// Only the table differs from the test above, and that changes where the coins go: into one
// message for the cannon score, with the store's coin label left as it was.
TEST_F(StoredLayerTest, AtAFishingTableTheCoinsGoToTheCannonScore) {
  sitAtTable(709);
  setFirstCharge(1);
  StoredLayer *store = open();
  ASSERT_NE(store, nullptr);
  buy(store, 1);
  payResult(0);
  auto score = roomSim.expect(200, 1, kWait);
  ASSERT_TRUE(score);
  Bytes expected;
  // A 32-bit 3 comes before the 64-bit coins, here 787500 for row 1.
  zg::sim::PutU32(expected, 3);
  zg::sim::PutU64(expected,
                  static_cast<uint64_t>(store::PackageCoins(150, 5, kRate)));
  EXPECT_EQ(score->body, expected);
  EXPECT_FALSE(roomSim.expect(5, 10, kQuiet)) << "not through the room's coins";
  EXPECT_EQ(chipsShown(store), "1,234,567") << "nor onto the coins shown";
}

TEST_F(StoredLayerTest,
       WithTheReliefDialogOpenEachPaymentIsCreditedByTheDialogThatStartedIt) {
  ASSERT_NE(show(LobbyScene::kFreshLogon), nullptr);
  setFirstCharge(1);
  CharityLayer *charity = CharityLayer::create(1.0f);
  ASSERT_NE(charity, nullptr);
  // The checks below find the dialog by its name in the running scene, so a dialog built by hand
  // needs the name set.
  charity->setName(CharityLayer::kName);
  engine::Director::instance().runningScene()->addChild(charity,
                                                        CharityLayer::kZOrder);
  clock.frame();
  StoredLayer *store = open(); // above the relief offer
  ASSERT_NE(store, nullptr);
  store->setZOrder(CharityLayer::kZOrder + 1);

  buy(store, 1);
  // Both dialogs are open when the result arrives. Only the store has a payment in flight, so the
  // relief dialog must neither credit it nor close.
  payResult(0);
  EXPECT_TRUE(sentWith(sim, 3, 504, 4, 150)) << "the store's payment";
  EXPECT_NE(engine::Director::instance().runningScene()->childByName(
                CharityLayer::kName),
            nullptr)
      << "the relief dialog took nothing";

  // The store covers the offer: its buy button is pressed directly.
  charity->btnCallBack(testsupport::findPath(charity, "btn_store"),
                       TouchEvent::Ended);
  payResult(0);
  EXPECT_TRUE(sentWith(sim, 3, 504, 4, CharityLayer::kPackagePrice))
      << "the relief dialog's payment";
  // The relief dialog closes on its own paid result, while the store stays open on its own.
  EXPECT_EQ(engine::Director::instance().runningScene()->childByName(
                CharityLayer::kName),
            nullptr);
  // Still 2,022,067: the second result leaves the store's label alone, because the store's payment
  // ended with the first one.
  EXPECT_EQ(chipsShown(store),
            LobbyScene::IntTransferThree(
                std::to_string(1234567 + store::PackageCoins(150, 5, kRate))))
      << "the store credited its own payment only";
}

TEST_F(StoredLayerTest,
       TheLobbysRateAndBonusItemsReachTheStoreWhereverItIsOpen) {
  LobbyScene *lobby = show(LobbyScene::kFreshLogon);
  ASSERT_NE(lobby, nullptr);
  clock.advance(LobbyScene::kFlipSeconds);
  auto post = [&](LobbyMission type, const std::vector<int32_t> &ints) {
    // kGamePacksDone carries its number in the message itself, so its list must not be empty. The
    // other items are read from the data, whose size is given in bytes: seven values make 28.
    notice::post(notice::kLobbyMission, type,
                 type == LobbyMission::kGamePacksDone ? ints[0] : 0,
                 ints.data(), static_cast<unsigned>(ints.size() * 4));
    // The message is handled during the frame, so the checks after post() need it.
    clock.frame();
  };
  auto check = [&](StoredLayer *store) {
    ASSERT_NE(store, nullptr);
    post(LobbyMission::kGoldRate, {12});
    EXPECT_EQ(store->goldRate(), 12);
    EXPECT_EQ(store->childByTag(StoredLayer::kWaitTag), nullptr);
    post(LobbyMission::kStoreItem, {1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(store->bonus(3), 4);
    // Row 3 takes the fourth value, 4: 500 * 12 = 6000, and 4 per cent more is 6240.
    EXPECT_EQ(label(store, 3, "BehindLabel"),
              std::to_string(store::PackageCoins(500, 4, 12)));
  };
  {
    SCOPED_TRACE("view 8");
    lobby->ShowNewView(LobbyScene::kViewStore);
    check(dynamic_cast<StoredLayer *>(lobby->getGameWidget()));
    closeAlert();
    lobby->getGameWidget()->removeFromParent();
    // The lobby's pointer is cleared along with the removal, or it would go on naming a widget
    // that has left the scene.
    lobby->setGameWidget(nullptr);
  }
  {
    SCOPED_TRACE("the desk");
    lobby->ShowNewView(LobbyScene::kViewDesk);
    if (!lobby->loadingLayout()) {
      engine::ui::Panel *loading = engine::ui::Panel::create();
      lobby->addChild(loading);
      lobby->setLoadingLayout(loading);
    }
    post(LobbyMission::kGamePacksDone,
         {100}); // the game's pack is in: the desk opens
    ASSERT_NE(lobby->desk(), nullptr);
    ASSERT_EQ(lobby->currentView(), LobbyScene::kViewDesk);
    StoredLayer *store = StoredLayer::create(1.0f);
    // At the desk the store is a child with this tag; in the slot games below it is a child of the
    // game widget with a name. Each place needs its own mark for the lobby's items to arrive.
    lobby->desk()->addChild(store, 1, DeskTopLayer::kStoreTag);
    check(store);
    closeAlert();
    store->removeFromParent();
  }
  {
    SCOPED_TRACE("the slot games");
    lobby->ShowNewView(LobbyScene::kViewSlots);
    engine::ui::Panel *slots = engine::ui::Panel::create();
    lobby->addChild(slots);
    lobby->setGameWidget(slots);
    StoredLayer *store = StoredLayer::create(1.0f);
    store->setName("m_layer_store");
    slots->addChild(store);
    check(store);
    closeAlert();
  }
}

TEST_F(StoredLayerTest, AutoCreateGivesOneStorePerProcess) {
  ASSERT_NE(show(LobbyScene::kFreshLogon), nullptr);
  // Whatever earlier tests did: the first call here, or none at all, made the
  // one store.
  StoredLayer *first = StoredLayer::autoCreate(1.0f);
  // Null is a valid answer here when an earlier test in the process has used up the one store.
  if (first) {
    engine::Director::instance().runningScene()->addChild(first);
    // The store is taken out again before the second call, so the null below comes from the
    // once-per-process rule and not from a store still open.
    first->removeFromParent();
  }
  EXPECT_TRUE(StoredLayer::autoShown());
  EXPECT_EQ(StoredLayer::autoCreate(1.0f), nullptr);
}

TEST_F(StoredLayerTest, ClosingAtTheLobbyAsksForTheBankAndClearsTheInstance) {
  ASSERT_NE(show(LobbyScene::kFreshLogon), nullptr);
  StoredLayer *store = open();
  ASSERT_NE(store, nullptr);
  // Bank requests left from the opening are used up first; otherwise the last check could pass on
  // one of them.
  while (sim.expect(3, 404, kQuiet)) {
  }
  EXPECT_EQ(StoredLayer::getInstance(), store);
  auto *close = engine::ui::findWidget(store->root(), "Button_close");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->tag(), StoredLayer::kCloseTag);
  ASSERT_TRUE(testsupport::tap(close));
  // The tap does not remove the store on the spot, so frames have to run before the instance is
  // gone.
  clock.frame();
  clock.frame();
  EXPECT_EQ(StoredLayer::getInstance(), nullptr);
  EXPECT_TRUE(sent(3, 404));
}

TEST_F(StoredLayerTest, WithAnOwnerTheCloseButtonGoesToTheOwnerWithTagFive) {
  ASSERT_NE(show(LobbyScene::kFreshLogon), nullptr);
  StoredLayer *store = open();
  ASSERT_NE(store, nullptr);
  std::vector<int> heard;
  // With a handler set, closing is up to the owner, so the handler has to remove the store itself.
  // The removal is deferred because the handler runs inside the callback of one of the store's own
  // buttons.
  store->SetBtnCallBack([&](engine::Object *sender, TouchEvent event) {
    auto *button = dynamic_cast<engine::ui::Widget *>(sender);
    ASSERT_NE(button, nullptr);
    heard.push_back(button->tag());
    if (event == TouchEvent::Ended)
      store->removeFromParentLater();
  });
  ASSERT_TRUE(
      testsupport::tap(engine::ui::findWidget(store->root(), "Button_close")));
  // One entry for one tap: the owner is not called a second time for the press.
  EXPECT_EQ(heard, std::vector<int>{StoredLayer::kCloseTag});
  clock.frame();
  EXPECT_EQ(StoredLayer::getInstance(), nullptr);
}

TEST_F(StoredLayerTest, TheLobbyRootRegistersTheStoreByName) {
  ASSERT_NE(show(LobbyScene::kFreshLogon), nullptr);
  engine::Node *opened = ui::DialogRegistry::open(
      ui::dialogs::kStore, engine::Director::instance().runningScene(), 78);
  // The registry returns a plain node, so the cast proves that the name leads to a StoredLayer.
  ASSERT_NE(dynamic_cast<StoredLayer *>(opened), nullptr);
  EXPECT_EQ(StoredLayer::getInstance(), opened);
}

} // namespace

namespace {

TEST_F(StoredLayerTest, TheStoreTakesEveryTouchAndAPressedBuyLabelDropsAndGreys) {
  LobbyScene* lobby = show(LobbyScene::kFreshLogon);
  ASSERT_NE(lobby, nullptr);
  clock.advance(LobbyScene::kFlipSeconds);
  engine::ui::Widget* help = engine::ui::findWidget(lobby->mainLayout(), "Btn_Help");
  ASSERT_NE(help, nullptr);
  // A copy of the stack, taken before the store opens, to compare with after the tap.
  const auto stack = lobby->viewStack();
  StoredLayer* store = open();
  ASSERT_NE(store, nullptr);
  // The tap goes to a point on the screen and not to the help button, so the store in front gets
  // the first chance to take it.
  testsupport::tapAt(help->worldPosition());
  clock.frame();
  EXPECT_EQ(lobby->viewStack(), stack) << "the lobby beneath heard nothing";

  engine::ui::Widget* button = buyButton(store, 2);
  ASSERT_NE(button, nullptr);
  engine::ui::Widget* label = engine::ui::findWidget(button, "BtnLabel");
  ASSERT_NE(label, nullptr);
  const engine::Point kept = label->position();
  // The callback is called directly, so no touch sets the highlight. It is set by hand because the
  // label's look depends on it.
  button->setHighlighted(true);
  store->OnRechargeLayerCallBack(button, TouchEvent::Began);
  EXPECT_FLOAT_EQ(label->position().y, kept.y - 3);
  EXPECT_EQ(label->color().r, 205);
  button->setHighlighted(false);
  store->OnRechargeLayerCallBack(button, TouchEvent::Moved);
  // The label returns to the position it was kept at. Adding or taking away 3 on each event would
  // let it drift.
  EXPECT_FLOAT_EQ(label->position().y, kept.y);
  EXPECT_EQ(label->color().r, 255);
  EXPECT_EQ(store->chooser(), nullptr) << "only a release buys";
}

TEST_F(StoredLayerTest, TheFirstChargeDoubleAtAHugeRateStaysExact) {
  ASSERT_NE(show(LobbyScene::kFreshLogon), nullptr);
  setFirstCharge(0);
  StoredLayer* store = open();
  ASSERT_NE(store, nullptr);
  // The largest 32-bit rate: 50 * 2147483647 = 107374182350 no longer fits in 32 bits, so label
  // and credit need 64-bit sums.
  store->setGoldRate(2147483647);
  EXPECT_EQ(label(store, 0, "BehindLabel"), "107374182350");
  buy(store, 0);
  payResult(0);
  // The doubled 214748364700 and the starting coins make 214749599267. The LL makes the test's own
  // product 64 bits wide too, as it would overflow an int.
  EXPECT_EQ(chipsShown(store), LobbyScene::IntTransferThree(std::to_string(1234567 + 2 * 50 * 2147483647LL)));
}

}  // namespace
