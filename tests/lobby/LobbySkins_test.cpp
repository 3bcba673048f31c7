// The operator editions' re-skins of the lobby: the Brisca and Cendral re-tags and
// textures, the slot-total panel with its coin text and lit arrows, "0/50", the recharge
// tip of Brisca alone; the Talvor shifts; the normal edition untouched.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/AppContext.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutReader.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/Screen.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

namespace {

// The keys only another edition's lobby table has, added for as long as it lives (the
// program fixes the edition at start and fills the table once); the files of the normal
// edition serve the shared keys, as its folders are the only ones here.
class EditionTable {
 public:
  explicit EditionTable(int edition) : saved_(LobbyRes::getInstance()) {
    for (const auto& row : LobbyRes::buildFor(edition)) LobbyRes::getInstance().insert(row);
  }
  ~EditionTable() { LobbyRes::getInstance() = saved_; }
  EditionTable(const EditionTable&) = delete;
  EditionTable& operator=(const EditionTable&) = delete;

 private:
  ui::ResMap saved_;
};

class LobbySkinsTest : public lobbytest::LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    ui::SetLanguageTexts({});
    zg::appContext().languageText = [](const std::string& key) { return "<" + key + ">"; };
    // The table fills once, from the normal edition: its files serve every edition here.
    LobbyRes::getInstance();
  }
  void TearDown() override {
    OrvexUtility::getInstance()->type = m_nEdition;
    LobbyFixture::TearDown();
  }
  LobbyScene* home(int edition) {
    OrvexUtility::getInstance()->type = edition;
    LobbyScene* lobby = show(LobbyScene::kFreshLogon);
    clock.advance(LobbyScene::kFlipSeconds);
    return lobby;
  }
  static engine::ui::Widget* W(LobbyScene* lobby, const char* name) {
    return engine::ui::findWidget(lobby->mainLayout(), name);
  }
  static engine::Node* arrow(LobbyScene* lobby, const char* name) {
    engine::ui::Widget* panel = W(lobby, "SlotTotalBG");
    if (!panel) return nullptr;
    for (engine::Node* child : panel->children())
      if (child->name() == name) return child;
    return nullptr;
  }
  int m_nEdition = OrvexUtility::getInstance()->type;
};

TEST_F(LobbySkinsTest, BriscaAndCendralRetagTheButtonsAndAddTheSlotPanel) {
  for (int edition : {OrvexUtility::kBrisca, OrvexUtility::kCendral}) {
    SCOPED_TRACE(edition);
    EditionTable table(edition);
    LobbyScene* lobby = home(edition);
    ASSERT_NE(lobby, nullptr);
    ui::ResMap& res = LobbyRes::getInstance();
    struct Case {
      const char* name;
      int tag;
      const char* texture;
    };
    const Case cases[] = {{"Btn_SignIn", 44, "ServerIcon_Normal"},     {"Btn_Forum", 10, "LeaderboardIcon_Normal"},
                          {"Btn_Mission", 45, "FBIcon_Normal"},        {"Btn_Friend", 8, nullptr},
                          {"Btn_Face", -1, nullptr}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ASSERT_NE(W(lobby, c.name), nullptr);
      EXPECT_EQ(W(lobby, c.name)->tag(), c.tag);
      if (c.texture) {
        ASSERT_FALSE(res[c.texture].empty());
        EXPECT_EQ(testsupport::imageOf(W(lobby, c.name)), res[c.texture]);
      }
    }
    EXPECT_EQ(textOf(lobby->mainLayout(), "txt_vipbar"), "0/50");
    EXPECT_FALSE(W(lobby, "top")->isVisible());
    EXPECT_FALSE(W(lobby, "Btn_Help")->isVisible());
    // The panel's coin text shows the score in hundreds.
    ASSERT_NE(W(lobby, "SlotTotalBG"), nullptr);
    EXPECT_EQ(testsupport::imageOf(W(lobby, "SlotTotalBG")), res["SlotTotalBG"]);
    EXPECT_EQ(textOf(lobby->mainLayout(), "Label_SlotCoin"), "12,345");
    EXPECT_EQ(W(lobby, "RechargeTip") != nullptr, edition == OrvexUtility::kBrisca);
    if (edition == OrvexUtility::kBrisca) {
      EXPECT_EQ(textOf(lobby->mainLayout(), "RechargeTip"), "<RechargeTip>");
    }
    // The row near the top, the bar at the bottom.
    EXPECT_FLOAT_EQ(W(lobby, "Btn_Email")->scaleX(), 1.2f);
    EXPECT_FLOAT_EQ(W(lobby, "Btn_Give")->position().y, 10);

    // The arrows: pair 1, pair 2, pair 1 off, pair 2 off, 0.3 s apart, for ever.
    engine::Node* first = arrow(lobby, "ArrorLeft_1");
    engine::Node* second = arrow(lobby, "ArrorRight_2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The states seen, each change once, over two rounds and a half.
    std::vector<std::pair<bool, bool>> seen;
    bool pictured = false;
    for (int tick = 0; tick < 60; ++tick) {
      clock.advance(0.05);
      const std::pair<bool, bool> now{first->isVisible(), second->isVisible()};
      if (seen.empty() || seen.back() != now) seen.push_back(now);
      // The picture with both pairs lit.
      if (!pictured && now.first && now.second) {
        EXPECT_TRUE(engine::screen::picture(
            picturePath(edition == OrvexUtility::kBrisca ? "lobby-brisca.png" : "lobby-cendral.png")));
        pictured = true;
      }
    }
    const std::vector<std::pair<bool, bool>> cycle = {{true, false}, {true, true}, {false, true}, {false, false}};
    size_t start = 0;
    while (start < seen.size() && seen[start] != cycle[0]) ++start;
    ASSERT_LE(start + 8, seen.size());
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(seen[start + i], cycle[i % 4]) << i;
    EXPECT_TRUE(pictured);
  }
}

TEST_F(LobbySkinsTest, TalvorShiftsTheHeadTextsAndTheNormalEditionKeepsTheLayout) {
  LobbyScene* normal = home(OrvexUtility::kNormal);
  ASSERT_NE(normal, nullptr);
  const engine::Point name = W(normal, "Label_Name")->position();
  EXPECT_EQ(W(normal, "Btn_SignIn")->tag(), LobbyScene::TAG_SIGN_IN);
  EXPECT_EQ(W(normal, "SlotTotalBG"), nullptr);
  EXPECT_EQ(textOf(normal->mainLayout(), "txt_vipbar"), "0/99");

  LobbyScene* talvor = home(OrvexUtility::kTalvor);
  ASSERT_NE(talvor, nullptr);
  const engine::Point moved = W(talvor, "Label_Name")->position();
  EXPECT_FLOAT_EQ(moved.x, name.x + 20);
  EXPECT_FLOAT_EQ(moved.y, name.y - 10);
  EXPECT_EQ(W(talvor, "Btn_SignIn")->tag(), LobbyScene::TAG_SIGN_IN);
  EXPECT_EQ(W(talvor, "SlotTotalBG"), nullptr);
  EXPECT_TRUE(engine::screen::picture(picturePath("lobby-talvor.png")));
}

}  // namespace
