// The language seam of the UI services and the language file the normal edition loads.
#include <gtest/gtest.h>

#include <string>

#include "config/AppContext.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/ui/PlistReader.h"
#include "tests/support/UiFixture.h"
#include "ui/LanguageText.h"

namespace {

TEST(LanguageText, UnknownKeysAreEmptyAndTheDictionaryAnswersUntilTheContextLooksUp) {
  // The hook and the dictionary are global to the process, so both are emptied before the first
  // check and again at the end.
  zg::appContext().languageText = nullptr;
  ui::SetLanguageTexts({});
  EXPECT_EQ(ui::LanguageText("anything"), "");

  ui::SetLanguageTexts({{"Leave", "Leave the table?\n%d chips on it"}});
  EXPECT_EQ(ui::LanguageText("Leave"), "Leave the table?\n%d chips on it");
  EXPECT_EQ(ui::LanguageText("leave"), "");  // keys are case-sensitive

  // While the hook is set it answers alone, even for a key the dictionary has; taking it away
  // brings the dictionary's text back, unchanged.
  zg::appContext().languageText = [](const std::string& key) { return "[" + key + "]"; };
  EXPECT_EQ(ui::LanguageText("Leave"), "[Leave]");
  zg::appContext().languageText = nullptr;
  EXPECT_EQ(ui::LanguageText("Leave"), "Leave the table?\n%d chips on it");
  ui::SetLanguageTexts({});
}

TEST(LanguageText, TheNormalEditionFileIsADictionaryOfTexts) {
  // A new instance starts without the root or state another test may have set, and destroying it
  // at the end keeps this root from later tests.
  engine::FileUtils::destroyInstance();
  engine::FileUtils::instance()->setAssetRoot(testsupport::assetsFolder());
  engine::PlistValue root;
  ASSERT_TRUE(engine::PlistReader::readFile("LanguageManager/tw/string.xml", root));
  ASSERT_TRUE(root.isDict());
  for (const auto& entry : root.entries()) {
    EXPECT_FALSE(entry.first.empty());
    EXPECT_EQ(entry.second.kind(), engine::PlistValue::Kind::String) << entry.first;
  }
  engine::FileUtils::destroyInstance();
}

}  // namespace
