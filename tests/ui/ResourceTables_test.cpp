// The four resource tables over every edition: folders, re-pointed rows, the keys only
// some editions have, and the rows other screens rely on.
#include <gtest/gtest.h>

#include <string>

#include "ui/CommonRes.h"
#include "ui/GameRes.h"
#include "ui/LobbyRes.h"
#include "ui/LoginRes.h"
#include "ui/OrvexUtility.h"

namespace {

// Compares the key-to-path tables of CommonRes, GameRes, LobbyRes and LoginRes with expected rows
// in editions 1 to 6. The Table value lets a data row name its table: build turns it into a
// freshly built map and tableName into text for failure messages. The tests go from single keys in
// each edition to exact table sizes, moved rows and the shared maps from getInstance. Lookups
// mostly use operator[], so a key that a table lacks reads as an empty string and does not throw.
enum Table { kCommon, kGame, kLobby, kLogin };

ui::ResMap build(Table table, int edition) {
  switch (table) {
    case kCommon: return CommonRes::buildFor(edition);
    case kGame: return GameRes::buildFor(edition);
    case kLobby: return LobbyRes::buildFor(edition);
    case kLogin: return LoginRes::buildFor(edition);
  }
  // Only a value outside the four names gets here; the empty map then makes its lookups come out
  // empty.
  return {};
}

const char* tableName(Table table) {
  // The value of the enum is the index, so the names must stand in the enum's order. A new table
  // needs its entry here and its case in build.
  static const char* const kNames[] = {"CommonRes", "GameRes", "LobbyRes", "LoginRes"};
  return kNames[table];
}

// One key and what it gives in editions 1..6.
struct EditionCase {
  Table table;
  const char* key;
  // The array counts from 0 and editions from 1, so edition 5 is found at index 4.
  const char* expected[6];
};

// Where a row expects nothing for an edition, the key is not in that table at all, as with the two
// lobby keys that only editions 5 and 6 have. A folder that stays the same in all six columns is
// as much a part of the check as one that changes.
const EditionCase kEditionCases[] = {
    {kCommon, "okNormal",
     {"Normal/Common/Button/msgbox_btn_ok_nor.png", "Talvor/Common/Button/msgbox_btn_ok_nor.png",
      "Vietnam/Common/Button/msgbox_btn_ok_nor.png", "English/Common/Button/msgbox_btn_ok_nor.png",
      "Brisca/Common/Button/msgbox_btn_ok_nor.png",
      "Cendral/Common/Button/msgbox_btn_ok_nor.png"}},
    {kCommon, "popUpBoxBg",
     {"Common/Login_Board.png", "Talvor/Common/Login_Board.png", "Common/Login_Board.png",
      "Common/Login_Board.png", "Common/Login_Board.png", "Cendral/Common/Login_Board.png"}},
    // Re-pointed in edition 2 only.
    {kCommon, "bg02_png",
     {"Common/BankerList_1/bg-2.png", "Talvor/Common/BankerList_1/bg-2.png",
      "Common/BankerList_1/bg-2.png", "Common/BankerList_1/bg-2.png",
      "Common/BankerList_1/bg-2.png", "Common/BankerList_1/bg-2.png"}},
    {kCommon, "title_hover",
     {"Common/btn_title_hover.png", "Talvor/Common/btn_title_hover.png",
      "Common/btn_title_hover.png", "Common/btn_title_hover.png", "Common/btn_title_hover.png",
      "Cendral/Common/btn_title_hover.png"}},
    {kCommon, "LoadingView",
     {"Common/loadAnimation.png", "Common/loadAnimation.png", "Common/loadAnimation.png",
      "Common/loadAnimation.png", "Common/loadAnimation.png", "Common/loadAnimation.png"}},
    {kCommon, "alertView",
     {"Normal/Common/MessageBox/msgboxBG.png", "Talvor/Common/MessageBox/msgboxBG.png",
      "Vietnam/Common/MessageBox/msgboxBG.png", "English/Common/MessageBox/msgboxBG.png",
      "Brisca/Common/MessageBox/msgboxBG.png", "Cendral/Common/MessageBox/msgboxBG.png"}},
    {kLobby, "FBIcon_Normal",
     {"", "", "", "", "Brisca/LobbyLayer/btn_fb_normal.png",
      "Cendral/LobbyLayer/btn_fb_normal.png"}},
    {kLobby, "ArrorRight",
     {"", "", "", "", "Brisca/LobbyLayer/animation_right.png",
      "Cendral/LobbyLayer/animation_right.png"}},
    {kLobby, "backgroudImg",
     {"Normal/LobbyLayer/backgroudImg.png", "Talvor/LobbyLayer/backgroudImg.png",
      "Vietnam/LobbyLayer/backgroudImg.png", "English/LobbyLayer/backgroudImg.png",
      "Brisca/LobbyLayer/backgroudImg.png", "Cendral/LobbyLayer/backgroudImg.png"}},
    // The card folder is shared by every edition.
    {kLobby, "CardPath",
     {"Common/CardImg/", "Common/CardImg/", "Common/CardImg/", "Common/CardImg/",
      "Common/CardImg/", "Common/CardImg/"}},
    // Frame names carry no folder at all.
    {kLobby, "BigViewBgPlist",
     {"pop_board.png", "pop_board.png", "pop_board.png", "pop_board.png", "pop_board.png",
      "pop_board.png"}},
    {kLogin, "backgroudImg",
     {"Normal/gameLogon/gameicon.png", "Talvor/gameLogon/gameicon.png",
      "Vietnam/gameLogon/gameicon.png", "English/gameLogon/gameicon.png",
      "Brisca/gameLogon/gameicon.png", "Cendral/gameLogon/gameicon.png"}},
    // The lottery was packed for editions 2-4 only.
    {kGame, "digitPath",
     {"Normal/shishile/shishile_main/", "Talvor/shishile/shishile_main/",
      "Vietnam/shishile/shishile_main/", "English/shishile/shishile_main/",
      "Normal/shishile/shishile_main/", "Normal/shishile/shishile_main/"}},
    {kGame, "ballNumPath",
     {"Normal/shishile/shishile_number/", "Talvor/shishile/shishile_number/",
      "Vietnam/shishile/shishile_number/", "English/shishile/shishile_number/",
      "Normal/shishile/shishile_number/", "Normal/shishile/shishile_number/"}},
    {kGame, "dicePath", {"218/Dice/", "218/Dice/", "218/Dice/", "218/Dice/", "218/Dice/",
                         "218/Dice/"}},
};

TEST(ResourceTables, KeysFollowTheEditionFolders) {
  for (const EditionCase& c : kEditionCases) {
    for (int edition = 1; edition <= 6; ++edition) {
      // The map is built anew for each key and edition. Since operator[] adds a key it doesn't
      // find, a map kept for several lookups would fill up with the misses of earlier ones.
      ui::ResMap map = build(c.table, edition);
      EXPECT_EQ(map[c.key], c.expected[edition - 1])
          << tableName(c.table) << " \"" << c.key << "\" in edition " << edition;
    }
  }
}

TEST(ResourceTables, EveryEditionHasItsKeysAndNoStrayOnes) {
  for (int edition = 1; edition <= 6; ++edition) {
    // Editions 5 and 6 have 362 - 345 = 17 more lobby keys than the others; the other three tables
    // are the same size everywhere.
    const bool slotLobby = edition == 5 || edition == 6;
    // The sizes are exact, so adding or removing a key means changing the number here too. They
    // also catch a re-pointed row with a misspelt key, which would add a row and leave the old
    // path in place.
    EXPECT_EQ(LoginRes::buildFor(edition).size(), 16u) << edition;
    EXPECT_EQ(CommonRes::buildFor(edition).size(), 112u) << edition;
    EXPECT_EQ(GameRes::buildFor(edition).size(), 330u) << edition;
    EXPECT_EQ(LobbyRes::buildFor(edition).size(), slotLobby ? 362u : 345u) << edition;
  }
}

TEST(ResourceTables, LotteryAndLobbyDisagreeInTheSlotEditions) {
  for (int edition : {5, 6}) {
    ui::ResMap game = GameRes::buildFor(edition);
    ui::ResMap lobby = LobbyRes::buildFor(edition);
    // rfind with position 0 asks whether the path starts with this folder. The game table falls
    // back to the normal edition's lottery here, while the lobby table uses the edition's own
    // folder, so one folder can't be worked out from the other.
    EXPECT_EQ(game["shishile_1_json"].rfind("Normal/shishile/", 0), 0u) << edition;
    const std::string own = edition == 5 ? "Brisca/" : "Cendral/";
    EXPECT_EQ(lobby["StoreLayer_json"].rfind(own, 0), 0u) << edition;
  }
}

// Edition 2 moves 19 rows into its own common folder, edition 6 four of them; the file
// under the folder never changes.
TEST(ResourceTables, EditionCommonRowsKeepTheirFile) {
  const char* const kTalvorRows[] = {
      "board_chips",   "title_normal",  "title_hover",    "plus_normal",
      "plus_press",    "GameUserMessageUi_json",          "avatar_png",
      "vipImg",        "gameUserChips", "icon_nickname",  "userinfo_bg",
      "popUpBoxBg",    "iconLobby",     "input_board_bg", "BankerList_1_json",
      "gb_png",        "user_png",      "bg_png",         "bg02_png",
  };
  // All four keys are also in the longer list, which is the only one the loop walks. A key added
  // here alone would not be checked.
  const char* const kCendralRows[] = {"board_chips", "title_normal", "title_hover",
                                      "popUpBoxBg"};
  ui::ResMap normal = CommonRes::buildFor(1);
  ui::ResMap talvor = CommonRes::buildFor(2);
  ui::ResMap cendral = CommonRes::buildFor(6);
  for (const char* key : kTalvorRows) {
    const std::string& base = normal[key];
    // This must hold before the prefix is cut off: substr throws if the path is shorter than the
    // seven characters of the prefix.
    ASSERT_EQ(base.rfind("Common/", 0), 0u) << key;
    // For title_hover this leaves btn_title_hover.png, which is expected under Talvor/Common/ in
    // edition 2 and, as the key is in the short list, under Cendral/Common/ in edition 6.
    const std::string file = base.substr(std::string("Common/").size());
    EXPECT_EQ(talvor[key], "Talvor/Common/" + file) << key;
    bool moved6 = false;
    // The std::string makes this a comparison of text; two char pointers would be compared by
    // address.
    for (const char* k : kCendralRows) moved6 = moved6 || std::string(k) == key;
    // The other 15 rows must keep the normal edition's path in edition 6.
    EXPECT_EQ(cendral[key], moved6 ? "Cendral/Common/" + file : base) << key;
  }
  // The loop only compares tables with each other, so a wrong file name present in all of them
  // would pass. These two rows fix whole paths, and both show that a key need not resemble its
  // file.
  EXPECT_EQ(talvor["vipImg"], "Talvor/Common/GameUserMessageUi/GUI/image.png");
  EXPECT_EQ(talvor["plus_press"], "Talvor/Common/btn_plus_hover.png");
}

// Rows the shared widgets name, in the normal edition.
TEST(ResourceTables, NamedRowsOfTheNormalEdition) {
  struct Row {
    Table table;
    const char* key;
    const char* value;
  };
  // Values must match to the letter, with their odd spellings. Some are folders, whose closing
  // slash belongs to the value, and some are only pieces of a name, such as _normal.png.
  const Row kRows[] = {
      {kCommon, "okPress", "Normal/Common/Button/msgbox_btn_ok_sel.png"},
      {kCommon, "cancelNormal", "Normal/Common/Button/msgbox_btn_cancle_nor.png"},
      {kCommon, "cancelPress", "Normal/Common/Button/msgbox_btn_cancle_sel.png"},
      {kCommon, "onlineBonus_normal", "Common/online_award/btn_Bonus_normal.png"},
      {kCommon, "onlineBonus_hover", "Common/online_award/btn_Bonus_hover.png"},
      {kCommon, "NotoSans_Bold_ttf", "Common/NotoSans-Bold.ttf"},
      {kCommon, "Roboto_Bold_ttf", "Common/Roboto-Bold.ttf"},
      {kCommon, "wt014_ttf", "Common/wt014.ttf"},
      {kCommon, "font_48_fnt", "Common/font_48.fnt"},
      {kCommon, "SlotLeftArrowPress", "SlotGame/arrow_Left_press.png"},
      {kLobby, "loadAnimation_10_plist", "Normal/gameLoadAnimation/loadAnimation_10.plist"},
      {kLobby, "loadAnimation_10_png", "Normal/gameLoadAnimation/loadAnimation_10.png"},
      {kLobby, "gameIcon304_Normal", "Normal/gameIco/304.png"},
      {kLobby, "helpLayerPath", "Normal/HelpLayer/"},
      {kLobby, "rankLayerPath", "Normal/RankLayer/"},
      {kLobby, "bonusSring", "Normal/SignInLayer/bonus"},
      {kLobby, "bonusSring_normal", "_normal.png"},
      {kLobby, "bonusSring_disable", "_disable.png"},
      {kLobby, "SubsidyAndroidNumber_Plist", "149_android.png"},
      {kLobby, "AchievementsBtnPress_Plist", "btn_receive_hover.png"},
      {kLobby, "LobbyChatRectangle_PLIST", "Rectangle.png"},
      {kLobby, "SlotCoinBg", "SlotGame/board_slots.png"},
      {kLobby, "GiveLayer_json", "Normal/GiveLayer/GiveLayer.json"},
      {kGame, "past_ball", "Normal/shishile/past_ball/"},
      {kGame, "land_chuntian_aniPath", "402/game/animation/chuntian/"},
      {kGame, "fish_fishImgPath", "709/fish/"},
      {kGame, "fish_ScenePath", "709/Scene/"},
      {kGame, "GameStatusChang_Btn_Press", "SlotGame/btn_demo_hover.png"},
      {kGame, "Niu_cancelD_normal", "208/game/other/Niu_cancelD_normal.png"},
      {kGame, "bj_hit_normal", "312/game/bj/bj_hit_normal.png"},
      {kGame, "Co_desk", "122/CoBaccarat/Co_desk.png"},
  };
  for (const Row& r : kRows) {
    ui::ResMap map = build(r.table, 1);
    EXPECT_EQ(map[r.key], r.value) << tableName(r.table) << " \"" << r.key << "\"";
  }
}

TEST(ResourceTables, TheSingletonsAreTheNormalEditionAndRememberMisses) {
  // The shared maps are compared with edition 1 below, which makes sense only while the selector
  // still has its starting value.
  ASSERT_EQ(OrvexUtility::getInstance()->type, 1);
  // These comparisons have to come before the missed lookup further down: that one adds a key to
  // the shared map, which would then differ from a fresh one.
  EXPECT_EQ(CommonRes::getInstance(), CommonRes::buildFor(1));
  EXPECT_EQ(GameRes::getInstance(), GameRes::buildFor(1));
  EXPECT_EQ(LobbyRes::getInstance(), LobbyRes::buildFor(1));
  EXPECT_EQ(LoginRes::getInstance(), LoginRes::buildFor(1));

  ui::ResMap& common = CommonRes::getInstance();
  // The same address shows that callers share one map and not copies, so what one of them adds the
  // others see.
  EXPECT_EQ(&common, &CommonRes::getInstance());
  // count looks without adding, so it can prove the key absent before operator[] puts it in.
  EXPECT_EQ(common.count("noSuchKey"), 0u);
  EXPECT_EQ(common["noSuchKey"], "");
  ASSERT_EQ(common.count("noSuchKey"), 1u);
  // at() throws for a key that is absent, so this passes only because the lookup above left an
  // entry behind.
  EXPECT_EQ(CommonRes::getInstance().at("noSuchKey"), "");
}

}  // namespace
