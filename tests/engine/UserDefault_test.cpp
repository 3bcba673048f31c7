/*
 * Exercises the key-value store through a real file in a folder made for the test. SetUp drops the
 * store and FileUtils singletons and points the new FileUtils at that folder before a test first
 * asks for the store, so loading and saving happen there. Destroying the store and asking again
 * plays a process restart, while reload() re-reads the file into the living instance.
 */
#include "platform/engine/services/UserDefault.h"

#include <gtest/gtest.h>

#include "platform/engine/services/FileUtils.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/LogCapture.h"

using engine::FileUtils;
using engine::UserDefault;
using testsupport::ScratchFolder;

namespace {

class UserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UserDefault::destroyInstance();
    FileUtils::destroyInstance();
    FileUtils::instance()->setWritablePath(folder.path());
  }
  void TearDown() override {
    UserDefault::destroyInstance();
    FileUtils::destroyInstance();
  }
  // Asks for the singleton on each call, since tests destroy it midway and a kept pointer would
  // then name a dead instance.
  UserDefault* store() { return UserDefault::instance(); }

  // Destroyed after TearDown has run, so the singletons are gone before the folder is removed.
  ScratchFolder folder;
};

TEST_F(UserDefaultTest, MissingKeysGiveTheCallersDefault) {
  EXPECT_EQ(store()->getIntegerForKey("Timer", -2), -2);
  EXPECT_TRUE(store()->getBoolForKey("Music", true));
  EXPECT_FALSE(store()->getBoolForKey("Music", false));
  EXPECT_FLOAT_EQ(store()->getFloatForKey("BgMusicVol", 0.5f), 0.5f);
  EXPECT_DOUBLE_EQ(store()->getDoubleForKey("d", 2.25), 2.25);
  EXPECT_EQ(store()->getStringForKey("s", "none"), "none");
  EXPECT_FALSE(store()->hasKey("Timer"));
}

TEST_F(UserDefaultTest, ValuesSurviveAReloadFromDisk) {
  store()->setBoolForKey("Music", false);
  store()->setBoolForKey("Sound", true);
  store()->setIntegerForKey("lastLoginUserID", -123456789);
  store()->setFloatForKey("EffectsVol", 0.3f);
  // Needs far more than six significant digits on disk: written as 1.73569e+09 it would come back
  // as 1735690000 and fail.
  store()->setDoubleForKey("lastLogintime", 1735689600.123456789);
  store()->setStringForKey("name", "a <b> & \"c\" \xE4\xBD\xA0");
  // An empty value is still a stored one: hasKey() finds it and the default "x" is not used.
  store()->setStringForKey("empty", "");
  store()->setStringForKey("spaces", "  padded  ");
  EXPECT_TRUE(store()->flush());

  // A new process: nothing in memory, everything from the file.
  UserDefault::destroyInstance();
  EXPECT_EQ(store()->filePath(), folder / UserDefault::kFileName);
  EXPECT_FALSE(store()->getBoolForKey("Music", true));
  EXPECT_TRUE(store()->getBoolForKey("Sound", false));
  EXPECT_EQ(store()->getIntegerForKey("lastLoginUserID", 0), -123456789);
  EXPECT_FLOAT_EQ(store()->getFloatForKey("EffectsVol", 1.0f), 0.3f);
  EXPECT_DOUBLE_EQ(store()->getDoubleForKey("lastLogintime", 0), 1735689600.123456789);
  EXPECT_EQ(store()->getStringForKey("name"), "a <b> & \"c\" \xE4\xBD\xA0");
  EXPECT_TRUE(store()->hasKey("empty"));
  EXPECT_EQ(store()->getStringForKey("empty", "x"), "");
  EXPECT_EQ(store()->getStringForKey("spaces"), "  padded  ");
}

TEST_F(UserDefaultTest, SetsReachTheDiskWithoutFlush) {
  store()->setIntegerForKey("Timer", 7);
  // reload() replaces memory with the file's content, so the 7 read next shows that the set alone
  // wrote it. The removal below is proved the same way.
  UserDefault::instance()->reload();
  EXPECT_EQ(store()->getIntegerForKey("Timer", -2), 7);
  store()->removeKey("Timer");
  store()->reload();
  EXPECT_EQ(store()->getIntegerForKey("Timer", -2), -2);
}

// The users tree lives beside the store under its own name; they must not collide.
TEST_F(UserDefaultTest, KeepsItsOwnFileApartFromTheUsersTree) {
  ASSERT_TRUE(folder.write("UserDefault.xml", "<users/>"));
  // This set writes to disk at once, so a shared file name would have replaced "<users/>" before
  // it is read back.
  store()->setStringForKey("k", "v");
  EXPECT_NE(std::string(UserDefault::kFileName), "UserDefault.xml");
  FileUtils::instance()->setSearchPaths({folder.path()});
  EXPECT_EQ(FileUtils::instance()->getStringFromFile("UserDefault.xml"), "<users/>");
}

TEST_F(UserDefaultTest, ValuesOfTheWrongKindReadAsMissing) {
  // One text is read as three kinds, with defaults -2, true and -1.0. "12abc" is not cut to 12 nor
  // "2.5" to 2, and 99999999999 exceeds a 32-bit int yet fits a double. The bool default is true,
  // so a false can come only from the stored text.
  const struct {
    const char* stored;
    int asInt;
    bool asBool;
    double asDouble;
  } cases[] = {
      {"12", 12, true /* not "true": default */, 12.0},
      {"12abc", -2, true, -1.0},
      {"", -2, true, -1.0},
      {"true", -2, true, -1.0},
      {"false", -2, false, -1.0},
      {"99999999999", -2, true, 99999999999.0},
      {"2.5", -2, true, 2.5},
  };
  for (const auto& c : cases) {
    store()->setStringForKey("k", c.stored);
    EXPECT_EQ(store()->getIntegerForKey("k", -2), c.asInt) << c.stored;
    EXPECT_EQ(store()->getBoolForKey("k", true), c.asBool) << c.stored;
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("k", -1.0), c.asDouble) << c.stored;
  }
}

TEST_F(UserDefaultTest, CorruptFileStartsEmptyAndLogsOnce) {
  // An unclosed root, plain text, a well-formed tree under another root name, an empty file and
  // control bytes.
  const char* broken[] = {"<settings><value key=\"Music\">false</value>", "not xml at all",
                          "<other><value key=\"Music\">false</value></other>", "", "\x01\x02"};
  for (const char* content : broken) {
    UserDefault::destroyInstance();
    ASSERT_TRUE(folder.write(UserDefault::kFileName, content));
    // Capture starts before the first store() call of the round, because that call loads the file
    // and warns. The two reads that follow must still give one warning.
    testsupport::LogCapture log;
    EXPECT_TRUE(store()->getBoolForKey("Music", true)) << content;
    EXPECT_EQ(store()->getIntegerForKey("Timer", -2), -2);
    int warnings = 0;
    for (const auto& line : log.lines())
      if (line.text.find("user defaults") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1) << content;

    // The next write replaces the broken file with a good one.
    store()->setBoolForKey("Music", false);
    UserDefault::destroyInstance();
    EXPECT_FALSE(store()->getBoolForKey("Music", true));
  }
}

TEST_F(UserDefaultTest, AnUnwritableFolderKeepsValuesInMemoryAndFlushSaysSo) {
  FileUtils::instance()->setWritablePath(folder / "missing/");
  store()->setIntegerForKey("Timer", 3);
  EXPECT_EQ(store()->getIntegerForKey("Timer", -2), 3);
  EXPECT_FALSE(store()->flush());
  // Once the folder exists, flush() writes the value held in memory; the reload then proves that
  // it came from disk.
  ASSERT_TRUE(FileUtils::instance()->createDirectory(folder / "missing"));
  EXPECT_TRUE(store()->flush());
  store()->reload();
  EXPECT_EQ(store()->getIntegerForKey("Timer", -2), 3);
}

}  // namespace
