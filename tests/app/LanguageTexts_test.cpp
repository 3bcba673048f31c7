// The edition's language files: read through the search paths, texts given back exactly
// as written, and the empty text for whatever is missing.
#include "app/LanguageTexts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/app/LogonSinkFixture.h"
#include "tests/support/UiFixture.h"

namespace {

// Builds small plist files in a scratch folder and checks what LanguageTexts gives back for them.
// Plist and Entry compose the XML, Write puts it below the asset root, and load(edition) then
// reads the files that FilesOf names for that edition. Files have to be written before load. Where
// a file was looked up earlier in the same test, the cached lookups are purged first. The last
// test leaves the scratch files aside and reads the shipped assets.
std::string Plist(const std::string& entries) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + entries +
         "</dict>\n</plist>\n";
}

// Neither part is escaped here, so a caller must write entities itself, as the "a &lt; b" entry
// does.
std::string Entry(const std::string& key, const std::string& value) {
  return "\t<key>" + key + "</key>\n\t<string>" + value + "</string>\n";
}

class LanguageTextsTest : public apptest::AppFolderTest {
 protected:
  void SetUp() override {
    apptest::AppFolderTest::SetUp();
    // Parents come before their children because mkdir creates one level at a time. Editions 2 and
    // 6 get no folder, so their general and slot files are absent in these tests.
    for (const char* dir : {"pack", "pack/LanguageManager", "pack/LanguageManager/tw", "pack/LanguageManager/Vietnam",
                            "pack/LanguageManager/English", "patch", "patch/LanguageManager",
                            "patch/LanguageManager/tw"})
      ::mkdir((folder / dir).c_str(), 0755);
    engine::FileUtils::instance()->setAssetRoot(folder / "pack/");
  }
  // A failed ASSERT leaves only this helper; the test that called it carries on, already marked as
  // failed.
  void Write(const std::string& name, const std::string& text) { ASSERT_TRUE(folder.write("pack/" + name, text)); }

  LanguageTexts texts;
};

TEST_F(LanguageTextsTest, TextsComeBackExactlyAsWritten) {
  // Each entry guards one way a text could be altered: line breaks, format specifiers, outer
  // spaces, entities, a text that is a single space, and multi-byte characters. "&#32;" has to
  // come back as " " and not be trimmed to nothing.
  Write("LanguageManager/tw/string.xml",
        Plist(Entry("multi", "first line\nsecond line\n") + Entry("count", "You have %d coins, %s.") +
              Entry("padded", "  two spaces each side  ") + Entry("escaped", "a &lt; b &amp; c") +
              Entry("blank", "&#32;") + Entry("Key", "upper") + Entry("utf8", "\xE4\xB8\xAD\xE6\x96\x87")));
  texts.load(1);

  struct Case {
    const char* key;
    const char* text;
  };
  for (const Case& c : {Case{"multi", "first line\nsecond line\n"}, Case{"count", "You have %d coins, %s."},
                        Case{"padded", "  two spaces each side  "}, Case{"escaped", "a < b & c"}, Case{"blank", " "},
                        Case{"Key", "upper"}, Case{"utf8", "\xE4\xB8\xAD\xE6\x96\x87"},
                        // Keys are case-sensitive; anything else missing is empty.
                        Case{"key", ""}, Case{"KEY", ""}, Case{"nothing", ""}, Case{"", ""}}) {
    EXPECT_EQ(texts.general(c.key)->text(), c.text) << c.key;
  }
  // A null key is accepted and treated like a missing one.
  EXPECT_EQ(texts.general(nullptr)->text(), "");

  // A found text is the dictionary's own; a missing one is a fresh object each time.
  EXPECT_EQ(texts.general("multi"), texts.general("multi"));
  EXPECT_NE(texts.general("nothing"), texts.general("nothing"));
}

TEST_F(LanguageTextsTest, MissingOrMalformedFilesGiveEmptyTexts) {
  // Nothing has been written yet, so all three files are missing; load still has to leave an
  // object that can be queried.
  texts.load(1);
  EXPECT_EQ(texts.general("ExitPrompt")->text(), "");
  EXPECT_EQ(texts.slotGameList("x")->text(), "");
  EXPECT_EQ(texts.robotId("x")->text(), "");

  // In turn: tags left unclosed, no XML at all, an array where the dictionary belongs, and a last
  // key without a value. The fourth does hold a valid pair for "a", yet the text is expected
  // empty, so one broken entry discards the whole file.
  for (const std::string& bad : {std::string("<plist><dict><key>a</key>"), std::string("not xml"),
                                 std::string("<plist><array><string>a</string></array></plist>"),
                                 std::string("<plist><dict><key>a</key><string>1</string><key>b</key></dict></plist>")}) {
    Write("LanguageManager/tw/string.xml", bad);
    // The load above looked for this same name and found nothing; purging makes the next load
    // search again instead of relying on a remembered result.
    engine::FileUtils::instance()->purgeCachedLookups();
    texts.load(1);
    EXPECT_EQ(texts.general("a")->text(), "") << bad;
  }
}

TEST_F(LanguageTextsTest, EditionsPickTheirFiles) {
  struct Row {
    int edition;
    const char* general;
    const char* slots;
    const char* robots;
  };
  // Editions 3 and 4 have a robot file of their own, the others share the one at the top. Edition
  // 5 and the unknown numbers 0 and 9 fall back to the tw files.
  const Row rows[] = {
      {1, "LanguageManager/tw/string.xml", "LanguageManager/tw/slotgame_string.xml", "robotid_string.xml"},
      {2, "LanguageManager/TALVOR/string.xml", "LanguageManager/TALVOR/slotgame_string.xml", "robotid_string.xml"},
      {3, "LanguageManager/Vietnam/string.xml", "LanguageManager/Vietnam/slotgame_string.xml",
       "LanguageManager/Vietnam/robotid_string.xml"},
      {4, "LanguageManager/English/string.xml", "LanguageManager/English/slotgame_string.xml",
       "LanguageManager/English/robotid_string.xml"},
      {5, "LanguageManager/tw/string.xml", "LanguageManager/tw/slotgame_string.xml", "robotid_string.xml"},
      {6, "LanguageManager/Cendral/string.xml", "LanguageManager/Cendral/slotgame_string.xml", "robotid_string.xml"},
      {0, "LanguageManager/tw/string.xml", "LanguageManager/tw/slotgame_string.xml", "robotid_string.xml"},
      {9, "LanguageManager/tw/string.xml", "LanguageManager/tw/slotgame_string.xml", "robotid_string.xml"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.edition);
    const LanguageTexts::Files files = LanguageTexts::FilesOf(row.edition);
    // STREQ compares the characters; plain EXPECT_EQ would compare the pointers.
    EXPECT_STREQ(files.general, row.general);
    EXPECT_STREQ(files.slotGameList, row.slots);
    EXPECT_STREQ(files.robotId, row.robots);
  }

  // The two robot files hold different texts under the same key, so the text shows which file was
  // read.
  Write("robotid_string.xml", Plist(Entry("robot", "top of the search paths")));
  Write("LanguageManager/Vietnam/robotid_string.xml", Plist(Entry("robot", "Vietnamese folder")));
  Write("LanguageManager/tw/slotgame_string.xml", Plist(Entry("slot", "slot hall")));
  // Editions 2 and 6 have no general or slot file here, so this also shows that a missing file
  // does not keep the robot texts from loading.
  for (int edition : {1, 2, 5, 6}) {
    LanguageTexts edition_texts;
    edition_texts.load(edition);
    EXPECT_EQ(edition_texts.robotId("robot")->text(), "top of the search paths") << edition;
  }
  texts.load(3);
  EXPECT_EQ(texts.robotId("robot")->text(), "Vietnamese folder");
  // The same object is loaded again for another edition, so load can be repeated.
  texts.load(1);
  EXPECT_EQ(texts.slotGameList("slot")->text(), "slot hall");
  EXPECT_EQ(texts.general("slot")->text(), "") << "each dictionary is its own";
}

TEST_F(LanguageTextsTest, TheFirstSearchPathWins) {
  Write("LanguageManager/tw/string.xml", Plist(Entry("who", "packaged")));
  ASSERT_TRUE(folder.write("patch/LanguageManager/tw/string.xml", Plist(Entry("who", "downloaded"))));
  // Both folders hold the same relative name, so only the order of the search paths decides. The
  // patch folder must be put in front before load, which is when the file is read.
  engine::FileUtils::instance()->insertSearchPathFirst(folder / "patch/");
  texts.load(1);
  EXPECT_EQ(texts.general("who")->text(), "downloaded");
}

// The files we ship: every text the log-on and the room entry show is there, in both
// editions that have a file.
TEST_F(LanguageTextsTest, ShippedFilesHoldTheLogonTexts) {
  engine::FileUtils::instance()->setAssetRoot(testsupport::assetsFolder());
  for (int edition : {1, 4}) {
    SCOPED_TRACE(edition);
    LanguageTexts shipped;
    shipped.load(edition);
    // A missing key reads as empty, so a non-empty text proves the key is there. Keys have to
    // match the file letter for letter, including unusual spellings such as "ConnectFailuer";
    // correcting one here alone would make the lookup fail.
    for (const char* key : {"ConnectFailuer", "AccountOrPWNoExist", "LogonValidate", "sms_sendto", "RepeatRegister",
                            "MustGameUpdate", "AdviceGameUpdate", "ExitPrompt", "LogoutPrompt",
                            "account_length_tips", "TCPShut", "TCPLink", "GameIsEntring1", "GameIsEntring3",
                            "GameIsOutServer", "update_resource_fail"})
      EXPECT_NE(shipped.general(key)->text(), "") << key;
  }
}

}  // namespace
