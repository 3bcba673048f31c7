// The lobby's HTTP requests over loopback: the remote configuration from the stand-in
// content server, and the slot web service's experience value and phone gift.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "config/AppContext.h"
#include "lobby/LobbyScene.h"
#include "platform/engine/services/HttpClient.h"
#include "platform/engine/ui/JsonText.h"
#include "platform/engine/ui/Panel.h"
#include "tests/lobby/LobbyFixture.h"
#include "tools/platform-sim/ContentServer.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

namespace {

using notice::LobbyMission;

// Reads in binary mode, so that no line ending is changed and the tests can compare the lobby's
// string with the file byte for byte. A file that can't be opened gives an empty string here, not
// a failure.
std::string Sample() {
  std::ifstream in(testsupport::assetsFolder() + "RemoteConfig/ZelmConfig.Json", std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Runs a content server beside the plaza of the base fixture. A test first puts what the server
// shall answer, then shows the lobby, whose requests go out by themselves, then calls settle
// before it looks at a result.
class LobbyHttpTest : public lobbytest::LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    ASSERT_TRUE(content.start());
    endpoints().contentBase = content.url("");
    endpoints().slotBase = content.url("slot/");
    // A text is its own key in angle brackets, so an expected alert such as "<GiftSuccess>" tells
    // which key was looked up and depends on no language file.
    zg::appContext().languageText = [](const std::string& key) { return "<" + key + ">"; };
  }
  // The Brisca edition's lobby; its own art is not among the assets, so it wears the
  // normal edition's (the resource table is made once, for the edition it first sees).
  void brisca() {
    LobbyRes::getInstance();
    OrvexUtility::getInstance()->type = OrvexUtility::kBrisca;
  }
  void TearDown() override {
    // The edition sits in a shared instance that outlives the test. Left at Brisca, it would make
    // a later test's lobby ask the slot service.
    OrvexUtility::getInstance()->type = OrvexUtility::kNormal;
    LobbyFixture::TearDown();
    // Stopped last, so that the server still listens while the base fixture is torn down.
    content.stop();
  }
  LobbyScene* showLobby() {
    LobbyScene* lobby = show(LobbyScene::kFreshLogon);
    clock.advance(LobbyScene::kFlipSeconds);
    return lobby;
  }
  // Every request sent so far answered and its answer delivered.
  void settle() {
    // A timeout ends only this helper: ASSERT_TRUE returns from settle, and the calling test goes
    // on with the failure recorded.
    ASSERT_TRUE(engine::HttpClient::instance()->waitIdle(std::chrono::seconds(10)));
    clock.frame();
    clock.frame();
  }
  // The bodies the content server was posted to the path.
  std::vector<std::string> posted(const std::string& path) {
    // The path must match whole, leading slash included. The result's size counts the requests and
    // its front is the earliest listed.
    std::vector<std::string> bodies;
    for (const auto& request : content.http().requests()) {
      if (request.method == "POST" && request.target == path) bodies.push_back(request.body);
    }
    return bodies;
  }
  // Needs a main layout, and gives null for a name that isn't found, so the tests assert both
  // before they read a size.
  engine::ui::Widget* widget(LobbyScene* lobby, const char* name) {
    return engine::ui::findWidget(lobby->mainLayout(), name);
  }
  // A desk built as the end of the game packs builds it.
  DeskTopLayer* buildDesk(LobbyScene* lobby) {
    // The extra reference keeps the panel valid until the function returns, even after the end of
    // the packs has taken it off the lobby.
    engine::Retained<engine::ui::Panel> loading(engine::ui::Panel::create());
    lobby->addChild(loading.get());
    lobby->setLoadingLayout(loading.get());
    // The total is a 32-bit 5, lowest byte first. It equals the done count posted with it, which
    // is what gets a desk built.
    const unsigned char total[4] = {5, 0, 0, 0};
    notice::post(notice::kLobbyMission, LobbyMission::kGamePacksDone, 5, total, 4);
    clock.frame();
    return lobby->desk();
  }
  void bindPhone() {
    // Other editions show this text as the alert; the Brisca lobby asks the slot service for the
    // gift instead.
    const std::string text = "<PhoneRegDone>";
    notice::post(notice::kLobbyMission, LobbyMission::kBindPhone, 0, text.data(), static_cast<unsigned>(text.size()));
    clock.frame();
  }

  zg::sim::ContentServer content;
};

TEST_F(LobbyHttpTest, AConfigurationAnsweredWith200IsKeptAsItCame) {
  content.put(zg::settings::kRemoteConfigPath, Sample());
  LobbyScene* lobby = showLobby();
  settle();
  EXPECT_EQ(content.hits(zg::settings::kRemoteConfigPath), 1);
  EXPECT_EQ(lobby->getJsonString(), Sample());
  // The sample names the seven games.
  rapidjson::Document doc;
  std::string error;
  ASSERT_TRUE(engine::parseJsonText(lobby->getJsonString(), doc, error)) << error;
  for (const char* game : {"Baccarat", "Niuniu", "Ba28Gang", "BlackJack", "Landlords", "Fish", "Default"}) {
    // Asserted, not merely expected, because indexing a rapidjson object by a missing name is
    // itself an error.
    ASSERT_TRUE(doc["Game"].HasMember(game)) << game;
    const rapidjson::Value& tiers = doc["Game"][game];
    // The three lists are read side by side by index, so a tier needs an entry in each.
    EXPECT_EQ(tiers["GameName"].Size(), tiers["BetMin"].Size()) << game;
    EXPECT_EQ(tiers["GameName"].Size(), tiers["BetMax"].Size()) << game;
  }
}

// Nothing is put at the path, so the answer is no 200. The hit count shows that the request did go
// out and that the empty string is not just a missing request.
TEST_F(LobbyHttpTest, AnyOtherAnswerLeavesTheConfigurationEmpty) {
  LobbyScene* lobby = showLobby();
  settle();
  EXPECT_EQ(content.hits(zg::settings::kRemoteConfigPath), 1);
  EXPECT_EQ(lobby->getJsonString(), "");
}

TEST_F(LobbyHttpTest, ALateConfigurationReachesOnlyTheDesksBuiltAfterIt) {
  content.put(zg::settings::kRemoteConfigPath, Sample());
  // Held before the lobby is shown, otherwise the answer could be out before the first desk is
  // built.
  content.hold("ZelmConfig.Json");
  LobbyScene* lobby = showLobby();
  // Waits for the request to reach the server. settle can't serve here, as it would wait for the
  // very answer that is held back.
  ASSERT_TRUE(content.waitHeld(1, std::chrono::seconds(10)));
  DeskTopLayer* early = buildDesk(lobby);
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(early->jsonString(), "");

  content.release();
  settle();
  EXPECT_EQ(lobby->getJsonString(), Sample());
  // The first desk keeps the empty string it was built with, though the lobby now has the
  // configuration.
  EXPECT_EQ(early->jsonString(), "");
  early->removeFromParent();
  DeskTopLayer* later = buildDesk(lobby);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->jsonString(), Sample());
}

TEST_F(LobbyHttpTest, TheBriscaLobbyShowsTheExperienceOnTheVipBar) {
  brisca();
  LobbyScene* lobby = showLobby();
  ASSERT_NE(lobby->mainLayout(), nullptr);
  settle();
  EXPECT_EQ(posted("/slot/getPlayerBet"), std::vector<std::string>{"{\"userID\":10001}"});
  ASSERT_NE(widget(lobby, "lobby_vipbar"), nullptr);
  // That is 360.6: the bar starts at 60 and gains nine tenths of 334, although 950 of 1000 is
  // 0.95. The value 1e300 in the next test gets no wider.
  EXPECT_FLOAT_EQ(widget(lobby, "lobby_vipbar")->contentSize().width, 0.9f * 334 + 60);
  EXPECT_FLOAT_EQ(widget(lobby, "lobby_vipbar")->contentSize().height, 64);
  EXPECT_EQ(textOf(lobby->mainLayout(), "txt_vipbar"), "950.0/1000");
  EXPECT_EQ(textOf(lobby->mainLayout(), "Label_VipNum"), "11");
  EXPECT_TRUE(engine::screen::picture(picturePath("lobby-experience-bar.png")));
}

// Numbers move the bar from 60 upwards: 12.5 of 50 is a quarter, 83.5 more, so 143.5. A string, a
// missing field or an array counts as 0. Huge values stop at the 32-bit integer limits, and a
// negative one keeps the width at 60 while the text still shows it.
TEST_F(LobbyHttpTest, ExperienceAnswersAndValuesSetTheBarWithinItsBounds) {
  struct Case {
    const char* answer;
    float width;
    const char* text;
  } cases[] = {
      {R"({"exp":950})", 0.9f * 334 + 60, "950.0/1000"},
      {R"({"exp":12.5})", 12.5f / 50 * 334 + 60, "12.5/50"},
      {R"({"exp":"950"})", 60, "0.0/50"},
      {R"({"other":1})", 60, "0.0/50"},
      {R"([950])", 60, "0.0/50"},
      {R"({"exp":-500})", 60, "-500.0/50"},
      {R"({"exp":1e300})", 0.9f * 334 + 60, "2147483647.0/39000"},
      {R"({"exp":-1e300})", 60, "-2147483648.0/50"},
  };
  brisca();
  LobbyScene* lobby = showLobby();
  ASSERT_NE(lobby->mainLayout(), nullptr);
  settle();
  // One lobby serves all cases, so each starts from the bar the last one left; getExp sends the
  // request again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    zg::sim::SlotServiceAnswers answers;
    answers.playerBet = c.answer;
    content.setSlotAnswers(answers);
    lobby->getExp();
    settle();
    EXPECT_FLOAT_EQ(widget(lobby, "lobby_vipbar")->contentSize().width, c.width);
    EXPECT_EQ(textOf(lobby->mainLayout(), "txt_vipbar"), c.text);
  }
  // A failed answer leaves the bar as it was.
  zg::sim::SlotServiceAnswers failing;
  failing.status = "HTTP/1.1 500 Internal Server Error";
  // A valid body under a failing status: were the status ignored, the text would turn to
  // "950.0/1000".
  failing.playerBet = R"({"exp":950})";
  content.setSlotAnswers(failing);
  lobby->getExp();
  settle();
  EXPECT_EQ(textOf(lobby->mainLayout(), "txt_vipbar"), "-2147483648.0/50");
}

// Only a numeric code decides: 1 adds Number to the score, 2 tells the failure, and a missing
// code, the string "1", broken JSON or a 404 pass silently. In the last case the maximum less 100,
// plus 500, stops at the maximum instead of overflowing.
TEST_F(LobbyHttpTest, TheBriscaPhoneGiftAddsItsNumberOrTellsTheFailure) {
  struct Case {
    const char* answer;
    const char* status;
    long long start;
    long long score;
    std::string alert;
  } cases[] = {
      {R"({"code":1,"Number":500})", "HTTP/1.1 200 OK", 1000, 1500, "<GiftSuccess>"},
      {R"({"code":2})", "HTTP/1.1 200 OK", 1000, 1000, "<GiftFail>"},
      {R"({"Number":500})", "HTTP/1.1 200 OK", 1000, 1000, ""},
      {R"({"code":"1","Number":500})", "HTTP/1.1 200 OK", 1000, 1000, ""},
      {R"(not json)", "HTTP/1.1 200 OK", 1000, 1000, ""},
      {R"({"code":1,"Number":500})", "HTTP/1.1 404 Not Found", 1000, 1000, ""},
      {R"({"code":1,"Number":500})", "HTTP/1.1 200 OK", std::numeric_limits<long long>::max() - 100,
       std::numeric_limits<long long>::max(), "<GiftSuccess>"},
  };
  brisca();
  LobbyScene* lobby = showLobby();
  ASSERT_NE(lobby->mainLayout(), nullptr);
  settle();
  size_t asked = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + " " + c.status);
    CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo(
        [&c](tagGlobalUserInfo& info) { info.UserData.lUserScore = c.start; });
    zg::sim::SlotServiceAnswers answers;
    answers.regPhoneGift = c.answer;
    answers.status = c.status;
    content.setSlotAnswers(answers);
    bindPhone();
    settle();
    // The server's list grows over the cases, so this demands exactly one more request per bound
    // phone, whatever the answer was.
    EXPECT_EQ(posted("/slot/getRegPhoneGift").size(), ++asked);
    EXPECT_EQ(CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserData().lUserScore, c.score);
    EXPECT_EQ(alertText(), c.alert);
    if (c.score == 1500) {
      EXPECT_EQ(textOf(lobby->mainLayout(), "Label_Coin"), "1,500");
      EXPECT_TRUE(engine::screen::picture(picturePath("lobby-phone-gift.png")));
    }
    // An alert left open would be read as the next case's, and some of those expect none.
    closeAlert();
  }
  EXPECT_EQ(posted("/slot/getRegPhoneGift").front(), "{\"userID\":10001}");
}

TEST_F(LobbyHttpTest, OtherEditionsAskTheSlotServiceNothing) {
  showLobby();
  bindPhone();
  settle();
  // Checked after settle, so a request that had been sent would be listed by now.
  EXPECT_TRUE(posted("/slot/getPlayerBet").empty());
  EXPECT_TRUE(posted("/slot/getRegPhoneGift").empty());
  // The notice's own text, shown as it came; a lookup would have put a second pair of brackets
  // around it.
  EXPECT_EQ(alertText(), "<PhoneRegDone>");
  closeAlert();
}

}  // namespace
