// The log-on form: what it checks, what it hands the scene, the stored user and quick
// play.
#include "lobby/LogonLayer.h"

#include <gtest/gtest.h>

#include <cctype>

#include "app/GameLogonSink.h"
#include "tests/lobby/LogonFixture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Panel.h"
#include "tests/support/LogCapture.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/LoginRes.h"

namespace {

using testsupport::findPath;
using testsupport::tap;
using testsupport::typeInto;

class LogonLayerTest : public lobbytest::LogonFixture {
 protected:
  void SetUp() override {
    LogonFixture::SetUp();
    startLobby();
    form = LogonLayer::create();
    ASSERT_NE(form, nullptr);
    form->setBtnCallback([this](engine::Object* sender, engine::ui::TouchEvent) {
      calls.push_back(dynamic_cast<engine::Node*>(sender)->tag());
    });
    form->setPosition(engine::Point(960, 540));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(form, 97);
    runScene(scene);
  }

  void logOn(const std::string& account, const std::string& password) {
    form->switchLayerStatue(2);
    form->logonAccountBox()->setText(account);
    form->logonPasswordBox()->setText(password);
    ASSERT_TRUE(tap(findPath("btn_logon")));
  }

  LogonLayer* form = nullptr;
  std::vector<int> calls;
};

TEST_F(LogonLayerTest, AnAccountInCapitalsIsStoredInLowerCaseWithTheDigestOfThePasswordAsTyped) {
  form->switchLayerStatue(2);
  ASSERT_TRUE(typeInto(form->logonAccountBox(), "PlayerOne1", true));
  ASSERT_TRUE(typeInto(form->logonPasswordBox(), "Secret123", true));
  ASSERT_TRUE(tap(findPath("btn_logon")));
  ASSERT_EQ(calls, std::vector<int>{LogonLayer::TAG_LOGON});
  EXPECT_EQ(form->getAccounts(), "playerone1");
  EXPECT_EQ(form->getPassword(), "5C90B96A75D4F9D5A1CFAA6F532AFDC8");
}

TEST_F(LogonLayerTest, BadTextsShowTheirMessageAndGoNoFurther) {
  struct Case {
    const char* account;
    const char* password;
    const char* message;
  };
  const Case cases[] = {
      {"player01", "1234567", "account_length_tips"},      // 7 bytes
      {"short", "12345678", "account_length_tips"},
      {"player01", "pass_word1", "again_input_account"},   // "_"
      {"player-01", "12345678", "again_input_account"},
      {"player01", "p\xC3\xA9ssword", "again_input_account"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.account) + " / " + c.password);
    logOn(c.account, c.password);
    EXPECT_TRUE(calls.empty());
    ASSERT_NE(PopupLayer::popLayer, nullptr);
    const std::string text = ui::LanguageText(c.message);
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(screenShows(text));
    PopupLayer::popLayer->removeFromParent();
    clock.frame();
  }
}

TEST_F(LogonLayerTest, TheStoredUsersDigestIsUsedUntilThePasswordBoxIsTouched) {
  const std::string stored = "0123456789ABCDEF0123456789ABCDEF";
  sink()->StoreLogonUser(1234, "storedacct", stored);
  form->switchLayerStatue(2);
  EXPECT_EQ(form->logonAccountBox()->text(), "storedacct");
  EXPECT_EQ(form->logonPasswordBox()->text(), LogonLayer::NoPasswordCode());
  ASSERT_TRUE(tap(findPath("btn_logon")));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(form->getPassword(), stored);

  // Touching the box takes the marker out; what is typed counts.
  ASSERT_TRUE(typeInto(form->logonPasswordBox(), "Typed1234", true));
  EXPECT_EQ(form->logonPasswordBox()->text(), "Typed1234");
  ASSERT_TRUE(tap(findPath("btn_logon")));
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(form->getPassword(), "9829BAC76E47E76DD1B0FE24834C1E89");
}

TEST_F(LogonLayerTest, WithoutAStoredUserTheLogOnPageIsEmpty) {
  form->logonAccountBox()->setText("left over");
  form->switchLayerStatue(2);
  EXPECT_EQ(form->logonAccountBox()->text(), "");
  EXPECT_EQ(form->logonPasswordBox()->text(), "");
  EXPECT_TRUE(form->logonPage()->isVisible());
  EXPECT_FALSE(form->registerPage()->isVisible());
  EXPECT_FALSE(form->mainPage()->isVisible());
  form->switchLayerStatue(17);
  EXPECT_TRUE(form->mainPage()->isVisible());
  EXPECT_FALSE(form->logonPage()->isVisible());
}

TEST_F(LogonLayerTest, QuickPlayFillsARandomAccountAndPasswordThatRegister) {
  ASSERT_TRUE(tap(findPath("btn_mian_login")));
  EXPECT_TRUE(form->registerPage()->isVisible());
  const std::string account = form->registerAccountBox()->text();
  const std::string password = form->registerPasswordBox()->text();
  ASSERT_EQ(account.size(), 8u);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::islower(static_cast<unsigned char>(account[i]))) << account;
  for (int i = 4; i < 8; ++i) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(account[i]))) << account;
  ASSERT_EQ(password.size(), 8u);
  for (char c : password) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << password;

  testsupport::LogCapture log;
  ASSERT_TRUE(tap(findPath("btn_resgister")));
  ASSERT_EQ(calls, std::vector<int>{LogonLayer::TAG_REGISTER});
  EXPECT_EQ(form->getAccounts(), account);
  EXPECT_EQ(form->getPassword().size(), 32u);
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.text.find(password), std::string::npos) << "the password reached the log: " << line.text;
    EXPECT_EQ(line.text.find(form->getPassword()), std::string::npos) << "the digest reached the log";
  }

  // The system's random source, not the clock: two taps in one second differ.
  form->switchLayerStatue(3);
  EXPECT_NE(form->registerAccountBox()->text() + form->registerPasswordBox()->text(), account + password);
}

TEST_F(LogonLayerTest, TheBoxesTakeAtMostSixteenCharacters) {
  form->logonPasswordBox()->setText("12345678901234567");
  EXPECT_EQ(form->logonPasswordBox()->text(), "1234567890123456");
}

TEST_F(LogonLayerTest, TheLogOnPasswordBoxIsMasked) {
  form->switchLayerStatue(2);
  ASSERT_TRUE(typeInto(form->logonPasswordBox(), "Secret123", true));
  EXPECT_TRUE(form->logonPasswordBox()->isPassword());
  EXPECT_FALSE(screenShows("Secret123")) << "the typed password is on the screen";
}

TEST_F(LogonLayerTest, TheBackButtonsAndTheBackgroundShowTheirPictures) {
  const std::string close = CommonRes::getInstance()["btn_close_normal"];
  const std::string closeHover = CommonRes::getInstance()["btn_close_hover"];
  ASSERT_FALSE(close.empty());
  for (const char* name : {"btn_register_back_mainlayer", "btn_logon_back_mainlayer"}) {
    auto* back = engine::ui::findWidgetAs<engine::ui::Button>(form, name);
    ASSERT_NE(back, nullptr) << name;
    EXPECT_EQ(back->normalImage().name, close) << name;
    EXPECT_EQ(back->pressedImage().name, closeHover) << name;
  }
  // The layout's panel holds the picture itself, as a layout without extra images has it.
  auto* panel = engine::ui::findWidgetAs<engine::ui::Panel>(form, "Panel_14");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->backgroundImage().name, LoginRes::getInstance()["backgroudImg"]);
  EXPECT_FALSE(panel->backgroundImage().empty());
}

TEST(LogonLayerRules, LengthAndCharacterChecks) {
  EXPECT_TRUE(LogonLayer::isLengthValid("12345678"));
  EXPECT_TRUE(LogonLayer::isLengthValid("1234567890123456"));
  EXPECT_FALSE(LogonLayer::isLengthValid("1234567"));
  EXPECT_FALSE(LogonLayer::isLengthValid("12345678901234567"));
  EXPECT_TRUE(LogonLayer::isCharValid("azAZ09"));
  for (const char* bad : {"a b", "a_b", "a.b", "\xC3\xA9", "a@b"}) EXPECT_FALSE(LogonLayer::isCharValid(bad)) << bad;
  EXPECT_FALSE(LogonLayer::isCharValid(LogonLayer::NoPasswordCode()));
  EXPECT_EQ(LogonLayer::NoPasswordCode().size() > 0, true);
}

}  // namespace
