// The bank dialog over the plaza role: what each tab sends (and what it refuses to
// send), the clamping of typed amounts, the password digests on the wire, the transfer
// tab's rule, and pictures of every tab.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "lobby/GiveLayer.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/lobby/PlazaDialogFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenPicture.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

namespace {

using lobbytest::AsciiAt;
using lobbytest::I64At;
using lobbytest::U32At;
using testsupport::tap;
using testsupport::typeInto;

// Each test opens the bank dialog on a logged-on player, works it as a player would through Tab,
// Type and Press, and then looks at what reached the plaza role. Sent(3, n) hands back the request
// with that sub-command and NothingSent(3, n) proves there was none. The raw body is read by byte
// offset, so a changed field order or size shows up here.
class GiveLayerTest : public lobbytest::PlazaDialogTest {
 protected:
  void SetUp() override {
    PlazaDialogTest::SetUp();
    Logon();
    // The first number is carried and the second is in the bank. The tests that set no coins of
    // their own rest on 1500 and 800.
    SetCoins(1500, 800);
  }
  // The edition lives in a singleton that outlasts the test, and some tests change it. Without
  // this reset the next test would build its dialog in the wrong edition.
  void TearDown() override {
    OrvexUtility::getInstance()->type = OrvexUtility::kNormal;
    PlazaDialogTest::TearDown();
  }
  // The transfer tab is offered to a VIP with a bound phone and the log-on flag.
  void OfferTransfer() {
    // All three values are needed together in the normal edition. Call this before Open, as tab 3
    // is otherwise hidden when the dialog is built.
    SetUser([](tagGlobalUserInfo& info) {
      info.Head.cbHeadFlag = 1;
      info.UserData.wDescribe24 = 2;
      info.UserData.wBindPhone = 1;
    });
  }
  // Returns null after a recorded failure. The check is an EXPECT because gtest's ASSERT macros
  // can't be used in a function that returns a value.
  GiveLayer* Open() {
    GiveLayer* bank = GiveLayer::create(1.0f);
    EXPECT_NE(bank, nullptr);
    if (!bank) return nullptr;
    scene->addChild(bank, 50);
    bank->updateView();
    // Runs the opening animation to its end, so later taps meet a dialog at rest.
    clock.advance(ui::Dialog::kPopSeconds);
    return bank;
  }
  // Tabs count from 1 to 4: save, take, transfer, password. A failed ASSERT in this helper leaves
  // only the helper, and the test itself runs on.
  void Tab(GiveLayer* bank, int tab) {
    ASSERT_TRUE(tap(bank->widget(("MoneyBgButton" + std::to_string(tab)).c_str())));
  }
  // Return is what makes the dialog take over the text: it clamps the amount and fills the copy
  // that the buttons send. Pass false to leave a text in the box only.
  void Type(GiveLayer* bank, GiveLayer::Box box, const std::string& text, bool pressReturn = true) {
    ASSERT_TRUE(typeInto(bank->editBox(box), text, pressReturn));
  }
  // Puts a text the keyboard would not type into a box, then presses return.
  void Force(GiveLayer* bank, GiveLayer::Box box, const std::string& text) {
    engine::ui::EditBox* edit = bank->editBox(box);
    // Setting the text between begin and finish skips the keyboard's filter but still ends in the
    // same return handling, so "-500" or "12ab" reaches the dialog's own checks.
    edit->beginEditing();
    edit->setText(text);
    edit->finishEditing(true);
  }
  void Press(GiveLayer* bank, const char* button) { ASSERT_TRUE(tap(bank->widget(button))); }
  std::string Shown(GiveLayer* bank, const char* name) {
    // A widget without a text gives "(none)", which fails the comparison with a readable message
    // instead of throwing on an empty optional.
    return testsupport::textOf(bank->widget(name)).value_or("(none)");
  }
};

TEST_F(GiveLayerTest, ShowsTheCoinsGroupedAndOpensOnTheSaveTab) {
  SetCoins(1234567, 0);
  GiveLayer* bank = Open();
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(bank->name(), "GiveLayer");
  EXPECT_EQ(Shown(bank, "MoneyText"), "1,234,567");
  EXPECT_EQ(Shown(bank, "MoneyBoxText"), "0");
  EXPECT_TRUE(bank->widget("SaveMoneyPanel")->isVisible());
  EXPECT_FALSE(bank->widget("GetMoneyPanel")->isVisible());
  EXPECT_FALSE(bank->widget("MoneyBgButton1")->isHighlighted()) << "the selected tab is the one not highlighted";
  EXPECT_TRUE(bank->widget("MoneyBgButton2")->isHighlighted());
  EXPECT_EQ(bank->editBox(GiveLayer::kSaveAmount)->placeholder(), "<CinError4>");
  EXPECT_EQ(bank->editBox(GiveLayer::kTakePassword)->inputFlag(), engine::ui::InputFlag::Password);
  EXPECT_EQ(bank->editBox(GiveLayer::kReceiver)->inputMode(), engine::ui::InputMode::Numeric);
  EXPECT_EQ(testsupport::textOf(testsupport::findPath("#989")).value_or(""), "<userOwnChips>");
}

TEST_F(GiveLayerTest, ReturnClampsTheAmountToTheCoinsThereAre) {
  struct Case {
    const char* name;
    SCORE carried, inBank;
    GiveLayer::Box box;
    int tab;
    const char* typed;
    const char* shown;
  };
  // The box ends up with the smaller of the typed amount and the coins available: 999999 against
  // 1500 gives 1500, while 200 stays. With no coins at all the box is emptied rather than set to
  // 0. Twenty nines don't fit in a signed 64-bit number and must still end at 1500, not wrap round
  // to something small or negative.
  const Case cases[] = {
      {"save above the coins", 1500, 800, GiveLayer::kSaveAmount, 1, "999999", "1500"},
      {"save of all the coins", 1500, 800, GiveLayer::kSaveAmount, 1, "1500", "1500"},
      {"save below", 1500, 800, GiveLayer::kSaveAmount, 1, "200", "200"},
      {"nothing carried", 0, 800, GiveLayer::kSaveAmount, 1, "5", ""},
      {"save past 64 bits", 1500, 800, GiveLayer::kSaveAmount, 1, "99999999999999999999", "1500"},
      {"take above the bank", 1500, 800, GiveLayer::kTakeAmount, 2, "900", "800"},
      {"take from an empty bank", 1500, 0, GiveLayer::kTakeAmount, 2, "1", ""},
      {"a transfer is not clamped", 1500, 800, GiveLayer::kTransferAmount, 3, "999999", "999999"},
  };
  // The last row works on tab 3, which is hidden without these flags.
  OfferTransfer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCoins(c.carried, c.inBank);
    // Every row gets a new dialog, made after its coins are set, so no text or copy carries over
    // from the row before.
    GiveLayer* bank = Open();
    ASSERT_NE(bank, nullptr);
    Tab(bank, c.tab);
    Type(bank, c.box, c.typed);
    EXPECT_EQ(bank->editBox(c.box)->text(), c.shown);
    bank->close();
    clock.frame();
  }
}

TEST_F(GiveLayerTest, ASaveSendsTheCopiedAmountOnly) {
  GiveLayer* bank = Open();
  // Typed but not returned: the copy is still empty.
  Type(bank, GiveLayer::kSaveAmount, "300", false);
  Press(bank, "SaveMoneyButton");
  EXPECT_TRUE(NothingSent(3, 400));

  // Finishes the same edit with return. Now the copy holds 300 and the same button sends it.
  bank->editBox(GiveLayer::kSaveAmount)->finishEditing(true);
  Press(bank, "SaveMoneyButton");
  auto save = Sent(3, 400);
  ASSERT_TRUE(save);
  // The body is packed: four bytes of user id, eight of amount, then from 12 the machine name in
  // two-byte characters.
  EXPECT_EQ(U32At(save->body, 0), kUserID);
  EXPECT_EQ(I64At(save->body, 4), 300);
  EXPECT_EQ(AsciiAt(save->body, 12, 33), "MACHINE-1");
}

TEST_F(GiveLayerTest, ATakeCarriesTheDigestOfThePasswordAsTyped) {
  struct Case {
    const char* password;
    const char* digest;  // MD5 of the GBK bytes, upper-case hex
  };
  // The second password shows which bytes are digested. Its two Chinese characters and one digit
  // make five bytes in GBK but seven in UTF-8, so a digest taken without the conversion would not
  // match.
  const Case cases[] = {
      {"123456", "E1DB6F0379E148A24BE84916D1457BD0"},
      {"密码9", "0BAC8FFBDFA007BC9C82C46EBE32054C"},
  };
  GiveLayer* bank = Open();
  Tab(bank, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    Type(bank, GiveLayer::kTakeAmount, "250");
    Type(bank, GiveLayer::kTakePassword, c.password);
    Press(bank, "GetMoneyButton");
    auto take = Sent(3, 401);
    ASSERT_TRUE(take);
    // User id, amount, 33 two-byte characters of digest, 7 of a third text and 33 more at the end:
    // 158 bytes. The digest therefore starts at 4 + 8 = 12 and the third text at 12 + 66 = 78. The
    // size is asserted first because the reads below rely on it.
    ASSERT_EQ(take->body.size(), 4u + 8 + 66 + 14 + 66);
    EXPECT_EQ(U32At(take->body, 0), kUserID);
    EXPECT_EQ(I64At(take->body, 4), 250);
    EXPECT_EQ(AsciiAt(take->body, 12, 33), c.digest);
    EXPECT_EQ(AsciiAt(take->body, 78, 7), "") << "no third text";
    // The check after the loop types an amount but no password, so the last round's password has
    // to be gone by then.
    bank->updateView();
  }
  // Without a password nothing goes.
  Type(bank, GiveLayer::kTakeAmount, "250");
  Press(bank, "GetMoneyButton");
  EXPECT_TRUE(NothingSent(3, 401));
}

TEST_F(GiveLayerTest, ATransferAsksForTheReceiverThenSendsAtOnce) {
  OfferTransfer();
  GiveLayer* bank = Open();
  Tab(bank, 3);
  Type(bank, GiveLayer::kReceiver, "880002");
  // The largest amount a transfer takes, 2^32 - 1; one more is refused in the table of the next
  // test. It is also far above the 800 in the bank, which the dialog does not hold against it.
  Type(bank, GiveLayer::kTransferAmount, "4294967295");
  Type(bank, GiveLayer::kTransferPassword, "123456");
  Press(bank, "PostMoneyButton");
  // The receiver query goes out first and the transfer follows without a further press. Both
  // requests come from the single tap above.
  auto query = Sent(3, 407);
  ASSERT_TRUE(query);
  EXPECT_EQ(query->body.at(0), 0) << "by game id";
  EXPECT_EQ(AsciiAt(query->body, 1, 32), "880002");
  auto transfer = Sent(3, 402);
  ASSERT_TRUE(transfer);
  EXPECT_EQ(U32At(transfer->body, 0), kUserID);
  // This single byte is followed directly by the amount at 5, with no padding. The digest then
  // starts at 5 + 8 = 13 and the receiver at 13 + 66 = 79.
  EXPECT_EQ(transfer->body.at(4), 0);
  EXPECT_EQ(I64At(transfer->body, 5), 4294967295LL);
  EXPECT_EQ(AsciiAt(transfer->body, 13, 33), "E1DB6F0379E148A24BE84916D1457BD0");
  EXPECT_EQ(AsciiAt(transfer->body, 79, 32), "880002");
}

TEST_F(GiveLayerTest, AmountsThatAreNotWholePositiveNumbersSendNothing) {
  struct Case {
    const char* name;
    int tab;
    GiveLayer::Box amountBox;
    const char* amount;
    const char* button;
    uint16_t sub;
    const char* alert;  // "" none
  };
  // An amount has to be a whole number throughout: "1.5" and "12ab" are turned down, not read as 1
  // and 12. Only a transfer above 4294967295 tells the player why; the other rows fail silently.
  // The amount past 64 bits must land in the same alert as 4294967296.
  const Case cases[] = {
      {"save -500", 1, GiveLayer::kSaveAmount, "-500", "SaveMoneyButton", 400, ""},
      {"save 0", 1, GiveLayer::kSaveAmount, "0", "SaveMoneyButton", 400, ""},
      {"save 1.5", 1, GiveLayer::kSaveAmount, "1.5", "SaveMoneyButton", 400, ""},
      {"take -500", 2, GiveLayer::kTakeAmount, "-500", "GetMoneyButton", 401, ""},
      {"take 12ab", 2, GiveLayer::kTakeAmount, "12ab", "GetMoneyButton", 401, ""},
      {"transfer -500", 3, GiveLayer::kTransferAmount, "-500", "PostMoneyButton", 402, ""},
      {"transfer 0", 3, GiveLayer::kTransferAmount, "0", "PostMoneyButton", 402, ""},
      {"transfer 4294967296", 3, GiveLayer::kTransferAmount, "4294967296", "PostMoneyButton", 402,
       "<transfer_too_large>"},
      {"transfer past 64 bits", 3, GiveLayer::kTransferAmount, "99999999999999999999", "PostMoneyButton", 402,
       "<transfer_too_large>"},
  };
  OfferTransfer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GiveLayer* bank = Open();
    Tab(bank, c.tab);
    Force(bank, c.amountBox, c.amount);
    // The remaining boxes get good values whatever the tab, so that the amount is the only thing
    // left that can stop the request.
    Force(bank, GiveLayer::kTakePassword, "123456");
    Force(bank, GiveLayer::kReceiver, "880002");
    Force(bank, GiveLayer::kTransferPassword, "123456");
    Press(bank, c.button);
    EXPECT_TRUE(NothingSent(3, c.sub));
    // A transfer starts with the receiver query, so the amount must be checked before that query
    // and not just before the transfer.
    if (c.sub == 402) {
      EXPECT_TRUE(NothingSent(3, 407)) << "not even the receiver query";
    }
    // The right side is true when the row names an alert, so this checks both that the alert
    // appears and that the silent rows stay silent.
    EXPECT_EQ(Shows("<transfer_too_large>"), *c.alert != 0);
    // Clears what the row put on the scene, so an alert from one row can't be taken for the next
    // row's.
    scene->removeAllChildren();
    clock.frame();
  }
}

TEST_F(GiveLayerTest, ThePasswordChangeChecksItsThreeBoxes) {
  GiveLayer* bank = Open();
  Tab(bank, 4);
  // Types all three boxes with return and confirms, since a refusal empties them and each attempt
  // has to start over.
  auto fill = [&](const char* old, const char* fresh, const char* confirm) {
    Type(bank, GiveLayer::kOldPassword, old);
    Type(bank, GiveLayer::kNewPassword, fresh);
    Type(bank, GiveLayer::kConfirmPassword, confirm);
    Press(bank, "ChangeMoneyPwdButton");
  };
  auto emptied = [&] {
    for (GiveLayer::Box box : {GiveLayer::kOldPassword, GiveLayer::kNewPassword, GiveLayer::kConfirmPassword})
      if (!bank->editBox(box)->text().empty()) return false;
    return true;
  };
  // New and confirmation agree here, so only the rule that the new password must differ from the
  // old can refuse it. The next attempt passes that rule and fails on the confirmation alone.
  fill("111111", "111111", "111111");
  EXPECT_TRUE(Shows("<error_oldSameToNew>"));
  EXPECT_TRUE(emptied());
  // Closes the first alert, so that the next check looks at a new one.
  DismissAlerts();
  fill("111111", "222222", "333333");
  EXPECT_TRUE(Shows("<error_newSameToCon>"));
  EXPECT_TRUE(emptied());
  DismissAlerts();
  // The emptied texts went with the boxes: confirming again sends nothing.
  Press(bank, "ChangeMoneyPwdButton");
  EXPECT_TRUE(NothingSent(3, 102));

  fill("111111", "123456", "123456");
  auto change = Sent(3, 102);
  ASSERT_TRUE(change);
  EXPECT_EQ(U32At(change->body, 0), kUserID);
  EXPECT_EQ(AsciiAt(change->body, 4, 33), "E1DB6F0379E148A24BE84916D1457BD0") << "the new password first";
  // The old password's digest follows at 4 + 66 = 70. The wire order is the reverse of the order
  // of the boxes, and swapping the two would still give a body of the right size.
  EXPECT_EQ(AsciiAt(change->body, 70, 33), "96E79218965EB72C92A549DD5A330112");
}

TEST_F(GiveLayerTest, ATabSwitchEmptiesEveryBoxAndItsCopy) {
  OfferTransfer();
  GiveLayer* bank = Open();
  // Entered with return, so both the box and its copy hold 300 when the tab changes.
  Type(bank, GiveLayer::kSaveAmount, "300");
  Tab(bank, 2);
  Type(bank, GiveLayer::kTakeAmount, "100");
  Type(bank, GiveLayer::kTakePassword, "123456");
  Tab(bank, 3);
  // Goes through the boxes of every panel, hidden ones included, not just those of the tab that
  // was left.
  for (int box = 0; box < GiveLayer::kBoxes; ++box)
    EXPECT_EQ(bank->editBox(static_cast<GiveLayer::Box>(box))->text(), "") << box;
  EXPECT_TRUE(bank->widget("PostMoneyPanel")->isVisible());
  EXPECT_FALSE(bank->widget("GetMoneyPanel")->isVisible());
  EXPECT_FALSE(bank->widget("MoneyBgButton3")->isHighlighted());
  EXPECT_TRUE(bank->widget("MoneyBgButton2")->isHighlighted());
  // An empty box doesn't prove an empty copy, because the button sends the copy. Going back and
  // pressing without typing would send 300 if the copy had survived.
  Tab(bank, 1);
  Press(bank, "SaveMoneyButton");
  EXPECT_TRUE(NothingSent(3, 400)) << "the copied 300 went with its box";
}

TEST_F(GiveLayerTest, TheTransferTabIsOfferedByTheFlagsOrInTheBriscaEditionByPhoneOrLevel) {
  struct Case {
    int edition;
    BYTE headFlag;
    WORD vip, phone;
    int exp;  // the player's level comes from it
    bool offered;
  };
  // In the normal edition the flag, the VIP value and a phone value of exactly 1 must all hold: a
  // phone value of 2 is refused. In the Brisca edition the phone alone is enough, and so is the
  // level that 39000 experience gives, while flag and VIP without either count for nothing.
  const Case cases[] = {
      {OrvexUtility::kNormal, 1, 1, 1, 0, true},    {OrvexUtility::kNormal, 0, 1, 1, 0, false},
      {OrvexUtility::kNormal, 1, 0, 1, 0, false},   {OrvexUtility::kNormal, 1, 1, 0, 0, false},
      {OrvexUtility::kNormal, 1, 1, 2, 0, false},   {OrvexUtility::kBrisca, 0, 0, 1, 0, true},
      {OrvexUtility::kBrisca, 1, 1, 0, 0, false},   {OrvexUtility::kBrisca, 0, 0, 0, 39000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "edition " << c.edition << " flag " << int(c.headFlag) << " vip " << c.vip
                                    << " phone " << c.phone << " exp " << c.exp);
    OrvexUtility::getInstance()->type = c.edition;
    // The result is dropped: the call is made for the level it leaves in the singleton. That is
    // why the test ends by calling it again with 0.
    OrvexUtility::getInstance()->getLvNumber(c.exp);
    SetUser([&](tagGlobalUserInfo& info) {
      info.Head.cbHeadFlag = c.headFlag;
      info.UserData.wDescribe24 = c.vip;
      info.UserData.wBindPhone = c.phone;
    });
    GiveLayer* bank = GiveLayer::create(1.0f);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->transferOffered(), c.offered);
    EXPECT_EQ(bank->widget("MoneyBgButton3")->isVisible(), c.offered);
    if (!c.offered) {
      // A hidden tab 3 leaves no gap, as tab 4 moves into its place.
      EXPECT_EQ(bank->widget("MoneyBgButton4")->position(), bank->widget("MoneyBgButton3")->position());
    }
  }
  OrvexUtility::getInstance()->getLvNumber(0);
}

TEST_F(GiveLayerTest, TheTalvorSkinStacksTheTabs) {
  OrvexUtility::getInstance()->type = OrvexUtility::kTalvor;
  GiveLayer* plain = nullptr;
  {
    // The edition is read when a dialog is created, so switching it between two creations gives a
    // plain dialog to measure the skinned one against.
    OrvexUtility::getInstance()->type = OrvexUtility::kNormal;
    plain = GiveLayer::create(1.0f);
    OrvexUtility::getInstance()->type = OrvexUtility::kTalvor;
  }
  GiveLayer* skinned = GiveLayer::create(1.0f);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(skinned, nullptr);
  const engine::Point tab1 = plain->widget("MoneyBgButton1")->position();
  const float h = plain->widget("MoneyBgButton1")->contentSize().height;
  EXPECT_EQ(skinned->widget("MoneyBgButton1")->position(), engine::Point(tab1.x - 15, tab1.y - 30));
  // Positions are taken relative to the plain dialog, so the art's size doesn't matter. With y
  // growing upwards, tab 2 lies one button height plus 12 below tab 1: a height of 80 would put it
  // 30 + 92 = 122 under the plain tab 1.
  EXPECT_EQ(skinned->widget("MoneyBgButton2")->position(), engine::Point(tab1.x - 15, tab1.y - 30 - (h + 12)));
  EXPECT_EQ(skinned->widget("MoneyText")->position().x, plain->widget("MoneyText")->position().x + 20);
  // Tab 3 is hidden for this player: tab 4 took its place, then went 6 down in all.
  const engine::Point tab3 = plain->widget("MoneyBgButton3")->position();
  EXPECT_EQ(skinned->widget("MoneyBgButton4")->position(), engine::Point(tab1.x - 15, tab3.y - 6));
}

TEST_F(GiveLayerTest, NoPasswordOrDigestReachesTheLog) {
  OfferTransfer();
  // Listens from before the dialog exists until after the last request. Each request is asserted
  // as sent, so the secrets really have passed through the sending code when the log is searched.
  testsupport::LogCapture log;
  GiveLayer* bank = Open();
  Tab(bank, 2);
  Type(bank, GiveLayer::kTakeAmount, "10");
  Type(bank, GiveLayer::kTakePassword, "s3cretPw");
  Press(bank, "GetMoneyButton");
  ASSERT_TRUE(Sent(3, 401));
  Tab(bank, 3);
  Type(bank, GiveLayer::kReceiver, "880002");
  Type(bank, GiveLayer::kTransferAmount, "10");
  Type(bank, GiveLayer::kTransferPassword, "s3cretPw");
  Press(bank, "PostMoneyButton");
  ASSERT_TRUE(Sent(3, 402));
  Tab(bank, 4);
  Type(bank, GiveLayer::kOldPassword, "s3cretPw");
  Type(bank, GiveLayer::kNewPassword, "n3wSecret");
  Type(bank, GiveLayer::kConfirmPassword, "n3wSecret");
  Press(bank, "ChangeMoneyPwdButton");
  ASSERT_TRUE(Sent(3, 102));
  EXPECT_FALSE(testsupport::dumpScreen().find("s3cretPw") != std::string::npos) << "boxes show masks";
  for (const char* secret :
       {"s3cretPw", "n3wSecret", "B7BFA8F0F303D973F983C7E1ADE6ED75", "EBEE2EB9DC1A8A7B84ABD0C0D1574F85"}) {
    EXPECT_FALSE(log.contains(secret)) << secret;
  }
  for (const testsupport::LogLine& line : log.lines()) {
    // No 32-digit hex run (a digest) in any line.
    int run = 0;
    // Counts hex digits in a row and starts again at any other character. This also catches a
    // digest in lower case or of another text, which the exact strings above would miss. The cast
    // is needed because isxdigit is undefined for negative char values.
    for (char ch : line.text) {
      run = std::isxdigit(static_cast<unsigned char>(ch)) ? run + 1 : 0;
      ASSERT_LT(run, 32) << line.text;
    }
  }
}

// A person can look at every tab.
TEST_F(GiveLayerTest, KeepsAPictureOfEachTab) {
  OfferTransfer();
  UseLanguageFile();
  SetCoins(1234567, 89000);
  GiveLayer* bank = Open();
  // The empty first entry lets the tab number, which starts at 1, serve as the index.
  const char* names[] = {"", "bank-save.png", "bank-take.png", "bank-transfer.png", "bank-password.png"};
  for (int tab = 1; tab <= 4; ++tab) {
    Tab(bank, tab);
    if (tab == 1) Type(bank, GiveLayer::kSaveAmount, "5000");
    if (tab == 2) Type(bank, GiveLayer::kTakePassword, "123456");
    Picture(names[tab]);
  }
}

}  // namespace
