/*
 * Checks how file names turn into full paths, how those lookups are cached, and how files and
 * folders are read, written and removed. Two scratch folders play the packaged assets and the
 * writable area, and small files whose text differs show which copy was found. FileUtils is a
 * singleton that keeps its paths and cache, so the fixture destroys it before and after a test and
 * sets both roots anew.
 */
#include "platform/engine/services/FileUtils.h"

#include <gtest/gtest.h>

#include "tests/support/ScratchFolder.h"

using engine::FileUtils;
using testsupport::ScratchFolder;

namespace {

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::destroyInstance();
    files = FileUtils::instance();
    files->setAssetRoot(assets.path());
    files->setWritablePath(writable.path());
  }
  void TearDown() override { FileUtils::destroyInstance(); }

  ScratchFolder assets;
  ScratchFolder writable;
  FileUtils* files = nullptr;
};

TEST_F(FileUtilsTest, FoldersAlwaysEndInSlash) {
  files->setWritablePath("/tmp/somewhere");
  EXPECT_EQ(files->writablePath(), "/tmp/somewhere/");
  files->setSearchPaths({"a", "/b/"});
  EXPECT_EQ(files->searchPaths(), (std::vector<std::string>{"a/", "/b/"}));
  files->insertSearchPathFirst("/first");
  files->appendSearchPath("last");
  EXPECT_EQ(files->searchPaths(), (std::vector<std::string>{"/first/", "a/", "/b/", "last/"}));
  // The empty entry stands for the plain folder and stays empty instead of becoming "/".
  EXPECT_EQ(files->resolutionOrder(), (std::vector<std::string>{""}));
  files->insertResolutionOrderFirst("hd");
  EXPECT_EQ(files->resolutionOrder(), (std::vector<std::string>{"hd/", ""}));
}

// The same name in several places: the first search path wins, and inside one search
// path the first resolution entry wins.
TEST_F(FileUtilsTest, ResolutionWalksSearchPathsThenOrderEntries) {
  ASSERT_TRUE(files->createDirectory(writable / "res/hd"));
  ASSERT_TRUE(files->createDirectory(assets / "hd"));
  ASSERT_TRUE(assets.write("x.png", "asset"));
  ASSERT_TRUE(assets.write("hd/x.png", "asset-hd"));
  ASSERT_TRUE(writable.write("res/x.png", "res"));
  ASSERT_TRUE(writable.write("res/only.txt", "only"));

  struct Case {
    std::vector<std::string> search;
    std::vector<std::string> order;
    std::string name;
    std::string expected;  // "" = not found
  };
  // A search path outranks a resolution entry: in the fifth case res/hd/x.png is missing, so
  // res/x.png wins even though hd/x.png exists among the assets. only.txt lies in the writable
  // folder, which is not searched unless listed. An absolute name comes back unchanged without
  // having to exist.
  const Case cases[] = {
      {{""}, {""}, "x.png", assets / "x.png"},
      {{""}, {"hd/", ""}, "x.png", assets / "hd/x.png"},
      {{writable / "res/", ""}, {""}, "x.png", writable / "res/x.png"},
      {{"", writable / "res/"}, {""}, "x.png", assets / "x.png"},
      // hd/ inside res/ has no x.png, so the plain folder of res/ comes next.
      {{writable / "res/", ""}, {"hd/", ""}, "x.png", writable / "res/x.png"},
      {{""}, {""}, "only.txt", ""},
      {{"", writable / "res"}, {""}, "only.txt", writable / "res/only.txt"},
      {{""}, {""}, "missing.png", ""},
      {{""}, {""}, "", ""},
      {{""}, {""}, "/abs/as/given", "/abs/as/given"},
  };
  for (const auto& c : cases) {
    // Setting the paths also empties the lookup cache; otherwise the second case would get the
    // path the first one found for x.png.
    files->setSearchPaths(c.search);
    files->setResolutionOrder(c.order);
    EXPECT_EQ(files->fullPathFor(c.name), c.expected) << c.name;
  }
}

// An absolute resolution entry (start-up puts the resource folder there) is tried as is.
TEST_F(FileUtilsTest, AbsoluteResolutionEntryStandsAlone) {
  ASSERT_TRUE(files->createDirectory(writable / "rizavaRes"));
  ASSERT_TRUE(writable.write("rizavaRes/a.json", "r"));
  ASSERT_TRUE(assets.write("a.json", "p"));
  files->insertResolutionOrderFirst(writable / "rizavaRes/");
  EXPECT_EQ(files->fullPathFor("a.json"), writable / "rizavaRes/a.json");
}

TEST_F(FileUtilsTest, LookupsAreCachedUntilPurged) {
  ASSERT_TRUE(assets.write("a.txt", "packaged"));
  files->setSearchPaths({writable / "res/", ""});
  EXPECT_EQ(files->fullPathFor("a.txt"), assets / "a.txt");
  EXPECT_EQ(files->cachedLookupCount(), 1u);

  // A file unpacked later into an earlier search path is not seen through the cache...
  ASSERT_TRUE(files->createDirectory(writable / "res"));
  ASSERT_TRUE(writable.write("res/a.txt", "unpacked"));
  EXPECT_EQ(files->fullPathFor("a.txt"), assets / "a.txt");
  // Reading by name uses the same cached path as the lookup, so the old contents come back too.
  EXPECT_EQ(files->getStringFromFile("a.txt"), "packaged");

  // ...until the cache is purged.
  files->purgeCachedLookups();
  EXPECT_EQ(files->cachedLookupCount(), 0u);
  EXPECT_EQ(files->fullPathFor("a.txt"), writable / "res/a.txt");
  EXPECT_EQ(files->getStringFromFile("a.txt"), "unpacked");
}

TEST_F(FileUtilsTest, MissesAreNotCachedAndPathChangesPurge) {
  EXPECT_EQ(files->fullPathFor("late.txt"), "");
  EXPECT_EQ(files->cachedLookupCount(), 0u);
  ASSERT_TRUE(assets.write("late.txt", "x"));
  // Found without a purge, since the miss before it left no entry behind.
  EXPECT_EQ(files->fullPathFor("late.txt"), assets / "late.txt");
  EXPECT_EQ(files->cachedLookupCount(), 1u);

  using Change = void (*)(FileUtils*);
  const Change changes[] = {
      [](FileUtils* f) { f->setSearchPaths({""}); },
      [](FileUtils* f) { f->insertSearchPathFirst("x"); },
      [](FileUtils* f) { f->appendSearchPath("y"); },
      [](FileUtils* f) { f->setResolutionOrder({""}); },
      [](FileUtils* f) { f->insertResolutionOrderFirst("z"); },
  };
  // Each round first refills the cache, which works because the changes leave in place the empty
  // search path and empty resolution entry that lead to late.txt. The fourth change sets the order
  // to the value it already has and still purges.
  for (Change change : changes) {
    files->fullPathFor("late.txt");
    ASSERT_EQ(files->cachedLookupCount(), 1u);
    change(files);
    EXPECT_EQ(files->cachedLookupCount(), 0u);
  }
}

TEST_F(FileUtilsTest, FilesAndFolders) {
  EXPECT_FALSE(files->isDirectoryExist("deep"));
  EXPECT_TRUE(files->createDirectory("deep/er/still"));  // relative: under the writable folder
  EXPECT_TRUE(files->isDirectoryExist(writable / "deep/er/still"));
  EXPECT_TRUE(files->isDirectoryExist("deep/er"));
  EXPECT_TRUE(files->createDirectory("deep/er"));  // already there
  EXPECT_FALSE(files->isDirectoryExist(""));

  ASSERT_TRUE(files->writeText("hello", "deep/t.txt"));
  // Relative names are written under the writable folder but looked up through the search paths,
  // so that folder has to be listed before isFileExist can find the file.
  files->setSearchPaths({writable.path()});
  EXPECT_TRUE(files->isFileExist("deep/t.txt"));
  EXPECT_FALSE(files->isFileExist("deep/er"));  // a folder is not a file
  EXPECT_TRUE(files->isFileExist(writable / "deep/t.txt"));

  // The zero bytes at the start and end would go missing if the data were handled as a C string.
  const unsigned char bytes[] = {0, 1, 2, 0xff, 0};
  ASSERT_TRUE(files->writeBytes(bytes, sizeof bytes, writable / "b.bin"));
  EXPECT_EQ(files->getDataFromFile("b.bin"), std::vector<unsigned char>(bytes, bytes + 5));
  std::string text;
  EXPECT_TRUE(files->readText("deep/t.txt", text));
  EXPECT_EQ(text, "hello");

  EXPECT_TRUE(files->removeFile("deep/t.txt"));
  EXPECT_FALSE(files->removeFile("deep/t.txt"));
  EXPECT_FALSE(files->removeFile("deep/er"));  // folders are not removed as files
  // Earlier lookups cached the path of the removed file; the purge makes the next ones search the
  // disk again.
  files->purgeCachedLookups();
  EXPECT_FALSE(files->isFileExist("deep/t.txt"));
  EXPECT_FALSE(files->readText("deep/t.txt", text));
  // text still held "hello" from the earlier read: a failed read empties it.
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(files->getDataFromFile("nothing").empty());
  EXPECT_FALSE(files->writeText("x", writable / "no/such/folder/f.txt"));
}

TEST_F(FileUtilsTest, EmptyFileReadsAsEmptySuccess) {
  ASSERT_TRUE(assets.write("empty.txt", ""));
  // The old contents must be overwritten. An empty file and a missing one both leave empty text,
  // so the return value is what tells them apart.
  std::string text = "stale";
  EXPECT_TRUE(files->readText("empty.txt", text));
  EXPECT_TRUE(text.empty());
}

}  // namespace
