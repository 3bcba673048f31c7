// The quick withdrawal at a table, over loopback: the amount filter, the checks before
// anything is sent, the request through the room (in service) or the plaza, the room's
// answer refreshing the open panel through the game scene, and the panel's modality.
#include "games/common/FastDrawMoney.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "games/common/GameScene.h"
#include "games/common/GameStore.h"
#include "net/DataEncrypt.h"
#include "net/TextConvert.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/TextField.h"
#include "tests/games/BankerTableFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenPicture.h"

namespace {

using bankertest::BoxText;
using bankertest::kWait;
using engine::ui::TextField;

// The texts of the refusals in the normal edition's language file.
const char kCinError2[] = "The amount is more than your bank holds.";
// One text covers three cases: no amount, no password, and an amount the filter reduces to
// nothing, such as 0100.
const char kCinError3[] = "Please enter the amount and the bank password.";

// The UTF-16 digest the bank requests carry for a password of GBK bytes.
std::u16string DigestOf(const std::string& gbk) {
  // The digest is taken over the bytes of the string without a terminator, so the length handed
  // over decides the result. Its 32 characters are plain ASCII, which is why widening them one by
  // one gives the UTF-16 form.
  char hex[CDataEncrypt::kMD5TextSize] = {};
  md5_encryptex(reinterpret_cast<const BYTE*>(gbk.data()), static_cast<DWORD>(gbk.size()), hex);
  return std::u16string(hex, hex + 32);
}

// The zero-terminated UTF-16 text at an offset of a body.
std::u16string WideAt(const zg::sim::Bytes& body, size_t offset) {
  std::u16string text;
  // Units are read low byte first. A missing terminator ends the text at the end of the body, and
  // an offset past the end gives an empty text, so callers check the body's size before they rely
  // on an empty result.
  for (size_t i = offset; i + 1 < body.size(); i += 2) {
    const char16_t unit = static_cast<char16_t>(body[i] | body[i + 1] << 8);
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

// Puts eight bytes together, lowest first. The sum is unsigned so that the top byte can be shifted
// into place without touching a sign bit; bytes beyond the end of the body count as 0.
int64_t I64At(const zg::sim::Bytes& body, size_t offset) {
  uint64_t v = 0;
  for (int i = 0; i < 8 && offset + i < body.size(); ++i) v |= uint64_t{body[offset + i]} << (8 * i);
  return static_cast<int64_t>(v);
}

// Neither the password nor its digest is in any log line.
void ExpectNothingSecretLogged(const testsupport::LogCapture& log, const std::string& password) {
  // The digest is hexadecimal ASCII, so its UTF-16 units can be narrowed to chars and searched for
  // in the log text.
  const std::u16string digest = DigestOf(password);
  const std::string digestText(digest.begin(), digest.end());
  for (const testsupport::LogLine& line : log.lines()) {
    EXPECT_EQ(line.text.find(password), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(digestText), std::string::npos) << line.text;
  }
}

TEST(FastDrawMoneyNumber, KeepsTheLeadingDigitsOfAnAmountOfAtMostElevenCharacters) {
  struct Case {
    const char* source;
    const char* kept;
  };
  // Reading stops at the first character that is no digit: 12a4 keeps 12. A leading 0 voids the
  // whole amount, and so does a twelfth character: the text is emptied, not cut to eleven.
  const Case cases[] = {
      {"0123", ""},           {"0", ""},          {"12a4", "12"},        {"a12", ""},
      {"1234", "1234"},       {"", ""},           {"12345678901", "12345678901"},
      {"123456789012", ""},  // twelve characters
      {"1 000", "1"},
  };
  for (const Case& c : cases) {
    char out[FastDrawMoney::kNumberBufferSize] = {};
    FastDrawMoney::GetNumber(c.source, out);
    EXPECT_STREQ(out, c.kept) << '"' << c.source << '"';
  }
  char out[FastDrawMoney::kNumberBufferSize] = {};
  // A null source is accepted and counts as an empty amount.
  FastDrawMoney::GetNumber(nullptr, out);
  EXPECT_STREQ(out, "");
}

class FastDrawMoneyTest : public bankertest::BankerTableTest {
 protected:
  void SetUp() override {
    // The amounts go into the plaza's script after the base has set up and before a test logs on
    // or opens a panel. They are 5000 carried and 700 in the bank, the figures the tests below
    // count with.
    BankerTableTest::SetUp();
    plazaScript.score = carried;
    plazaScript.bank = bank;
  }

  // The panel open over the table, grown to its full size.
  FastDrawMoney* OpenPanel(engine::Node* parent) {
    FastDrawMoney* panel = FastDrawMoney::create();
    // An ASSERT macro cannot stand in a function that returns a value, so a failed creation is
    // recorded here and null goes back; the callers assert on it.
    EXPECT_NE(panel, nullptr);
    if (!panel) return nullptr;
    panel->setPosition({960, 540});
    parent->addChild(panel, 50);
    // The panel opens with a growth animation. Running the clock to its end brings the scale to 1,
    // so that taps aimed at the buttons meet them at their final places.
    clock.advance(FastDrawMoney::kGrowSeconds);
    return panel;
  }
  TextField* Field(FastDrawMoney* panel, int n) {
    // Null if the widget is missing or is no text field, so a test that uses the result directly
    // relies on the layout having both.
    return dynamic_cast<TextField*>(testsupport::findPath(panel, n == 0 ? "fdm_txt0" : "fdm_txt1"));
  }
  std::string Label(FastDrawMoney* panel, const char* name) {
    return testsupport::textOf(testsupport::findPath(panel, name)).value_or("(none)");
  }
  // An empty password is not typed at all, so text already in that field stays and the caller must
  // clear it. A failed ASSERT in here leaves this helper but not the test that called it.
  void Fill(FastDrawMoney* panel, const std::string& amount, const std::string& password) {
    ASSERT_TRUE(testsupport::typeInto(Field(panel, 0), amount, true));
    if (!password.empty()) {
      ASSERT_TRUE(testsupport::typeInto(Field(panel, 1), password, true));
    }
  }
  // True means the button took the tap, not that the withdrawal was accepted; the outcome shows in
  // the box or at the server.
  bool PressOk(FastDrawMoney* panel) { return testsupport::tap(testsupport::findPath(panel, "fdm_btn1")); }
  // Frames until the scene shows a box.
  bool WaitForBox() {
    // Frames have to run while waiting, because an answer that comes over loopback reaches the
    // scene through them. The result is false when the wait runs out.
    return testsupport::waitUntil([] { return bankertest::OpenBox() != nullptr; }, [this] { clock.frame(); });
  }
  void CloseBox() {
    // Call this between two attempts: WaitForBox returns at once if a box is still open, and the
    // test would then read the old text.
    if (PopupLayer* box = bankertest::OpenBox()) box->removeFromParent(true);
    clock.frame();
  }
};

TEST_F(FastDrawMoneyTest, ShowsBothAmountsAndTakesDigitsOnlyAndMasksThePassword) {
  runScene(engine::Scene::create());
  FastDrawMoney* panel = OpenPanel(director().runningScene());
  ASSERT_NE(panel, nullptr);
  // The static pointer names the open panel while it exists; the end of this test checks that it
  // is null again once the panel has closed.
  EXPECT_EQ(FastDrawMoney::m_drawMoney, panel);
  EXPECT_EQ(Label(panel, "textMoney_YH"), "700");
  EXPECT_EQ(Label(panel, "textMoney_BB"), "5000");
  EXPECT_EQ(panel->scale(), 1.0f);

  TextField* amount = Field(panel, 0);
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->tag(), FastDrawMoney::TAG_AMOUNT);
  EXPECT_EQ(Field(panel, 1)->tag(), FastDrawMoney::TAG_PASSWORD);
  for (int n : {0, 1}) {
    EXPECT_EQ(Field(panel, n)->textHorizontalAlignment(), engine::HAlign::Center);
    EXPECT_EQ(Field(panel, n)->textVerticalAlignment(), engine::VAlign::Center);
  }
  EXPECT_EQ(testsupport::findPath(panel, "fdm_btn0")->tag(), FastDrawMoney::TAG_CLOSE);
  EXPECT_EQ(testsupport::findPath(panel, "fdm_btn1")->tag(), FastDrawMoney::TAG_OK);

  // Key by key: a leading 0 is dropped, a letter goes, digits stay.
  ASSERT_TRUE(testsupport::typeInto(amount, "0", false));
  EXPECT_EQ(amount->text(), "");
  ASSERT_TRUE(testsupport::typeInto(amount, "12a", false));
  EXPECT_EQ(amount->text(), "12");
  // The field still holds 12 from the step before, so these nine digits bring it to exactly
  // eleven, the longest amount it keeps.
  ASSERT_TRUE(testsupport::typeInto(amount, "345678901", false));
  EXPECT_EQ(amount->text(), "12345678901");
  ASSERT_TRUE(testsupport::typeInto(amount, "2", true));
  EXPECT_EQ(amount->text(), "") << "a twelfth character empties the field";
  // Gaining the keyboard clears the field.
  amount->setText("77");
  ASSERT_TRUE(testsupport::typeInto(amount, "", true));
  EXPECT_EQ(amount->text(), "");

  TextField* password = Field(panel, 1);
  ASSERT_TRUE(testsupport::typeInto(password, "s3cret", true));
  EXPECT_TRUE(password->isPasswordEnabled());
  EXPECT_EQ(password->shownText(), "******");
  // The field holds the real text while it shows stars, so the dump of the whole screen is
  // searched as well.
  EXPECT_EQ(testsupport::dumpScreen().find("s3cret"), std::string::npos);

  // Close removes the panel, which is then forgotten.
  ASSERT_TRUE(testsupport::tap(testsupport::findPath(panel, "fdm_btn0")));
  clock.frame();
  EXPECT_EQ(FastDrawMoney::m_drawMoney, nullptr);
  EXPECT_EQ(testsupport::findPath("FastDrawMoney"), nullptr);
}

TEST_F(FastDrawMoneyTest, TouchesStopAtThePanel) {
  runScene(engine::Scene::create());
  engine::Scene* scene = director().runningScene();
  int tableTaps = 0;
  auto* beneath = engine::ui::Button::create();
  beneath->setSize({1920, 1080});
  beneath->setPosition({960, 540});
  // A tap sends several touch events; counting the Ended ones alone makes one tap one count.
  beneath->setTouchHandler([&](engine::Object*, engine::ui::TouchEvent e) {
    if (e == engine::ui::TouchEvent::Ended) ++tableTaps;
  });
  scene->addChild(beneath, 0);
  // Shows that the button beneath does count taps. Without this step a count that stays the same
  // later on would prove nothing.
  ASSERT_TRUE(testsupport::tapAt({100, 100}));
  ASSERT_EQ(tableTaps, 1) << "the table takes taps before the panel opens";

  ASSERT_NE(OpenPanel(scene), nullptr);
  // The tap is still reported as taken, because the panel swallows it. The button beneath covers
  // the whole screen, so a tap let through would have raised the count.
  EXPECT_TRUE(testsupport::tapAt({100, 100})) << "outside the panel's widgets";
  EXPECT_TRUE(testsupport::tapAt({960, 540})) << "on the panel";
  EXPECT_EQ(tableTaps, 1);
}

TEST_F(FastDrawMoneyTest, WithTheRoomInServiceTheBalanceGoesAsFiveThreeAndTheAnswerRefreshesThePanel) {
  SitAtTable(208);
  CGameScene* scene = ShowScene();
  ASSERT_NE(scene, nullptr);
  FastDrawMoney* panel = OpenPanel(scene);
  ASSERT_NE(panel, nullptr);
  // Starts before a password is typed, so the refused attempt and the one that is sent both fall
  // under the log check at the end.
  testsupport::LogCapture log;

  // One coin above the bank: refused here, nothing sent.
  Fill(panel, "701", "s3cret");
  ASSERT_TRUE(PressOk(panel));
  ASSERT_TRUE(WaitForBox());
  EXPECT_EQ(BoxText(), kCinError2);
  CloseBox();

  // The whole bank: sent to the room.
  Fill(panel, "700", "s3cret");
  ASSERT_TRUE(PressOk(panel));
  const auto take = roomSim.expect(5, 3, kWait);
  ASSERT_TRUE(take.has_value());
  // The layout is one byte, the amount at 1, the digest at 9 and the code at 75: 1 + 8 + 66 + 14 =
  // 89, the 66 being 32 digits and a terminator in UTF-16. The size is asserted first, since the
  // readers stop quietly at the end of a short body.
  ASSERT_EQ(take->body.size(), 89u);
  EXPECT_EQ(I64At(take->body, 1), 700) << "the first withdrawal the room hears is this one";
  EXPECT_EQ(WideAt(take->body, 9), DigestOf("s3cret"));
  EXPECT_EQ(WideAt(take->body, 75), u"") << "no code";

  // The room's answer: its text in a box, then both amounts from the user data.
  ASSERT_TRUE(WaitForBox());
  // The room's text comes first. The labels below follow the user data, 700 - 700 = 0 in the bank
  // and 5000 + 700 = 5700 carried, without the panel being opened again.
  EXPECT_EQ(BoxText(), "taken");
  EXPECT_EQ(Label(panel, "textMoney_YH"), "0");
  EXPECT_EQ(Label(panel, "textMoney_BB"), "5700");
  EXPECT_EQ(FastDrawMoney::m_drawMoney, panel) << "the panel stays open";
  CloseBox();

  // What stands on the screen while a withdrawal is typed.
  Fill(panel, "300", "s3cret");
  EXPECT_TRUE(engine::screen::picture("/tmp/i29-fast-draw-money.png"));

  ExpectNothingSecretLogged(log, "s3cret");
}

TEST_F(FastDrawMoneyTest, WithoutARoomInServiceTheWithdrawalGoesToThePlaza) {
  // Logged on to the plaza but seated at no table, so the panel has no room to send through; the
  // same steps as in the test before now have to reach the plaza.
  LogOnPlaza();
  runScene(engine::Scene::create());
  FastDrawMoney* panel = OpenPanel(director().runningScene());
  ASSERT_NE(panel, nullptr);
  testsupport::LogCapture log;

  Fill(panel, "701", "s3cret");
  ASSERT_TRUE(PressOk(panel));
  EXPECT_EQ(BoxText(), kCinError2);
  CloseBox();

  Fill(panel, "700", "s3cret");
  ASSERT_TRUE(PressOk(panel));
  const auto take = plazaSim.expect(3, 401, kWait);
  ASSERT_TRUE(take.has_value());
  // Here the amount is at 4, the digest at 12 and the machine's text at 92. That last field fills
  // the rest, 158 - 92 = 66 bytes, or 33 UTF-16 units with the terminator.
  ASSERT_EQ(take->body.size(), 158u);
  // The request carries the user's number in two bytes, so it is compared with the low 16 bits of
  // the id.
  EXPECT_EQ(take->body[0] | take->body[1] << 8, static_cast<int>(bankertest::kUserID & 0xFFFF));
  EXPECT_EQ(I64At(take->body, 4), 700) << "the first withdrawal the plaza hears is this one";
  EXPECT_EQ(WideAt(take->body, 12), DigestOf("s3cret"));
  EXPECT_EQ(WideAt(take->body, 92), u"MACHINE-1");
  // The plaza's answer moves the amounts in the user data.
  ASSERT_TRUE(testsupport::waitUntil(
      [] { return CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserData().lUserInsure == 0; },
      [this] { clock.frame(); }));
  EXPECT_EQ(CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserData().lUserScore, 5700);
  ExpectNothingSecretLogged(log, "s3cret");
}

TEST_F(FastDrawMoneyTest, AnEmptyAmountOrPasswordIsRefusedHere) {
  SitAtTable(208);
  CGameScene* scene = ShowScene();
  FastDrawMoney* panel = OpenPanel(scene);
  ASSERT_NE(panel, nullptr);
  struct Case {
    const char* amount;
    const char* password;
  };
  for (const Case& c : {Case{"100", ""}, Case{"", "s3cret"}}) {
    Fill(panel, c.amount, c.password);
    // Fill leaves the password alone when it is given none, so the field is emptied here.
    if (!c.password[0]) Field(panel, 1)->setText("");
    ASSERT_TRUE(PressOk(panel));
    EXPECT_EQ(BoxText(), kCinError3) << c.amount << "/" << c.password;
    CloseBox();
  }
  // Text an input method put in without an insert event is filtered again at OK.
  Field(panel, 0)->setText("0100");
  ASSERT_TRUE(testsupport::typeInto(Field(panel, 1), "s3cret", true));
  // Put in again after the password was typed, so that OK meets the unfiltered text whatever the
  // change of fields did to it. The leading 0 then empties the amount, and the field is rewritten
  // to match.
  Field(panel, 0)->setText("0100");
  ASSERT_TRUE(PressOk(panel));
  EXPECT_EQ(BoxText(), kCinError3);
  EXPECT_EQ(Field(panel, 0)->text(), "");
  CloseBox();
  // The filter turns 50x into 50 and the request goes out. The password is not typed again: the
  // refusal before has to leave it in its field, or this press would be refused too.
  Field(panel, 0)->setText("50x");
  ASSERT_TRUE(PressOk(panel));
  const auto take = roomSim.expect(5, 3, kWait);
  ASSERT_TRUE(take.has_value());
  EXPECT_EQ(I64At(take->body, 1), 50) << "nothing was sent before";
}

TEST_F(FastDrawMoneyTest, TheDigestReadsTheTerminatedBuffersOnly) {
  SitAtTable(208);
  CGameScene* scene = ShowScene();
  FastDrawMoney* panel = OpenPanel(scene);
  ASSERT_NE(panel, nullptr);
  // 40 characters: the request's field holds 32 and its end; the digest is that of the 32.
  const std::string longer = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
  // Two-byte GBK characters: 中文 is D6 D0 CE C4.
  const std::string chinese = "\xE4\xB8\xAD\xE6\x96\x87";
  struct Case {
    std::string password;
    std::string hashed;
  };
  // The password goes into the request's buffer as GBK before it is hashed. The 40 characters are
  // cut to 32, and the two Chinese characters, six bytes in UTF-8, are hashed as their four GBK
  // bytes.
  const Case cases[] = {
      {"s3cret", "s3cret"},
      {longer, longer.substr(0, 32)},
      {chinese, "\xD6\xD0\xCE\xC4"},
  };
  // A different amount for each case ties each request to its password. The three together are 6
  // coins, well inside the bank of 700.
  int amount = 1;
  for (const Case& c : cases) {
    Fill(panel, std::to_string(amount), c.password);
    ASSERT_TRUE(PressOk(panel));
    const auto take = roomSim.expect(5, 3, kWait);
    ASSERT_TRUE(take.has_value());
    EXPECT_EQ(I64At(take->body, 1), amount);
    EXPECT_EQ(WideAt(take->body, 9), DigestOf(c.hashed)) << c.password;
    // The room's answer is awaited and its box removed before the next case, so that the box does
    // not stand over the panel while the next password is typed.
    ASSERT_TRUE(WaitForBox());
    CloseBox();
    ++amount;
  }
}

// The coin store of a table: the carried coins, and a quit button the view handles.
class StoreHost : public engine::Node {
 public:
  // Records the tag of the button once per tap, at the end of the touch. The sender must be a
  // node, since the cast is used without a check.
  void onQuit(engine::Object* sender, engine::ui::TouchEvent event) {
    if (event == engine::ui::TouchEvent::Ended) quits.push_back(dynamic_cast<engine::Node*>(sender)->tag());
  }
  std::vector<int> quits;
};

TEST_F(FastDrawMoneyTest, TheStoreShowsTheCarriedCoinsAndHandsItsQuitButtonToTheView) {
  runScene(engine::Scene::create());
  auto* host = engine::createAndInit<StoreHost>();
  director().runningScene()->addChild(host);
  GameStore* store = GameStore::create();
  ASSERT_NE(store, nullptr);
  // The callback is set before the store joins the tree, so its quit button has a receiver by the
  // time it can be tapped.
  store->onCallback(host, &StoreHost::onQuit);
  host->addChild(store);
  EXPECT_EQ(testsupport::textOf(testsupport::findPath(store, "gamestore_coin")).value_or(""), "5000");
  engine::Node* quit = testsupport::findPath(store, "gamestore_quit");
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->tag(), GameStore::kQuitTag);
  EXPECT_EQ(testsupport::findPath(store, "gamestore_root")->zOrder(), GameStore::kTreeZ);
  ASSERT_TRUE(testsupport::tap(quit));
  EXPECT_EQ(host->quits, std::vector<int>{80});
}

}  // namespace
