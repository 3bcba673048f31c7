// Unpacking a resource pack: nested folders, and packs that try to write outside the
// resource folder or are damaged.
#include "app/PackUnzip.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/app/DownloadTestKit.h"
#include "tools/platform-sim/PackWriter.h"

namespace {

using downloadtest::Exists;
using downloadtest::FilesBelow;
using downloadtest::ReadFile;
using downloadtest::ScratchFolder;
using downloadtest::WriteFile;
using zg::resources::UnzipPack;
using zg::sim::PackFile;

class PackUnzipTest : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so no test sees the files of another.
  ScratchFolder scratch{"unzip", ScratchFolder::kWritable};
  // The closing slash matters: entry names are appended to this text directly.
  std::string dest() const { return scratch.writable() + "rizavaRes/"; }
  std::string zip() const { return scratch.writable() + "p.zip"; }
};

TEST_F(PackUnzipTest, NestedFilesGetTheirFoldersAndChunkedReadsJoinUp) {
  const std::string big = downloadtest::Filler("big", 300000);
  // A name that ends in a slash stands for a folder, while "top.txt" is a real file of no bytes.
  // 300000 bytes in chunks of 4096 take 74 reads, the last one partial.
  ASSERT_TRUE(zg::sim::WritePack(zip(), {{"ui/", ""}, {"ui/lobby/deep/a.txt", "alpha"}, {"b/c.bin", big}, {"top.txt", ""}}));
  // A small chunk makes the big entry arrive in many reads.
  ASSERT_TRUE(UnzipPack(zip(), dest(), nullptr, 4096));
  EXPECT_EQ(ReadFile(dest() + "ui/lobby/deep/a.txt"), "alpha");
  EXPECT_EQ(ReadFile(dest() + "b/c.bin"), big);
  EXPECT_EQ(ReadFile(dest() + "top.txt"), "");
  // The list holds files and not folders, and comes sorted by path: the pack had "ui" before "b".
  EXPECT_EQ(FilesBelow(dest()), (std::vector<std::string>{"b/c.bin", "top.txt", "ui/lobby/deep/a.txt"}));
}

TEST_F(PackUnzipTest, HostileEntryNamesFailThePackAndWriteNothingOutside) {
  // Climbing names with either slash, an absolute path and a drive prefix. From the resource
  // folder "a/../../../x" would land in the root of the scratch folder, which is why the listing
  // below starts there.
  const std::vector<std::string> names = {"../outside.txt", "ok/../../outside.txt", scratch.root() + "abs.txt",
                                          "..\\outside.txt", "C:outside.txt", "ok\\..\\x.txt", "a/../../../x"};
  for (const std::string& name : names) {
    // The good entry stands first and is unpacked before the bad name is met. A failed pack is not
    // rolled back, so first.txt stays.
    ASSERT_TRUE(zg::sim::WritePack(zip(), {{"first.txt", "1"}, {name, "evil"}})) << name;
    EXPECT_FALSE(UnzipPack(zip(), dest(), nullptr)) << name;
    EXPECT_EQ(FilesBelow(scratch.root()), (std::vector<std::string>{"writable/p.zip", "writable/rizavaRes/first.txt"}))
        << name;
  }
}

TEST_F(PackUnzipTest, NoLinkIsFollowedOrMade) {
  // A link planted inside the folder does not carry a write elsewhere.
  ::mkdir(dest().c_str(), 0755);
  const std::string elsewhere = scratch.root() + "elsewhere/";
  ::mkdir(elsewhere.c_str(), 0755);
  ASSERT_EQ(::symlink(elsewhere.c_str(), (dest() + "link").c_str()), 0);
  // Here the link stands where the entry expects a folder, so a plain open of the path would write
  // into the other one.
  ASSERT_TRUE(zg::sim::WritePack(zip(), {{"link/x.txt", "x"}}));
  EXPECT_FALSE(UnzipPack(zip(), dest(), nullptr));
  EXPECT_TRUE(FilesBelow(elsewhere).empty());
  // Now the entry has the name of the link itself, the second way to reach the target.
  ASSERT_TRUE(zg::sim::WritePack(zip(), {{"link", "x"}}));
  EXPECT_FALSE(UnzipPack(zip(), dest(), nullptr));
  EXPECT_TRUE(FilesBelow(elsewhere).empty());
}

TEST_F(PackUnzipTest, DamagedEntryLeavesThePackagedFileAndNoPartialOne) {
  WriteFile(dest() + "ui/keep.png", "packaged");
  // The last argument picks the damaged entry, counted from 0: ui/new.png is whole and ui/keep.png
  // is not.
  const std::string bytes = zg::sim::DamagedPackBytes({{"ui/new.png", "fresh"}, {"ui/keep.png", "replacement!"}}, 1);
  ASSERT_FALSE(bytes.empty());
  WriteFile(zip(), bytes);
  EXPECT_FALSE(UnzipPack(zip(), dest(), nullptr));
  // The old file may be replaced only after the new bytes have proved whole. The listing also
  // shows that no temporary file is left behind.
  EXPECT_EQ(ReadFile(dest() + "ui/keep.png"), "packaged");
  EXPECT_EQ(FilesBelow(dest()), (std::vector<std::string>{"ui/keep.png", "ui/new.png"}));
}

TEST_F(PackUnzipTest, MissingOrTruncatedZipFails) {
  // No zip has been written yet, so this is the missing one.
  EXPECT_FALSE(UnzipPack(zip(), dest(), nullptr));
  const std::string bytes = zg::sim::PackBytes({{"a.txt", downloadtest::Filler("t", 5000)}});
  // A zip keeps its directory at the end. Half of the bytes has none, so no entry is found and
  // a.txt is not created.
  WriteFile(zip(), bytes.substr(0, bytes.size() / 2));
  EXPECT_FALSE(UnzipPack(zip(), dest(), nullptr));
  EXPECT_FALSE(Exists(dest() + "a.txt"));
}

}  // namespace
