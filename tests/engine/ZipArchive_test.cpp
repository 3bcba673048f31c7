/*
 * Tests the zip reader on archives it did not write itself: one made with minizip for each fixture
 * test, and a password-protected one kept beside the sources. The reader has a cursor, moved by
 * goToFirstEntry() and goToNextEntry(), and an entry is opened, read until 0 and closed at that
 * cursor. Opening and closing leave the cursor in place, so an entry can be read again.
 * closeEntry() also reports whether the content was read whole and matched its checksum.
 */
#include "platform/engine/services/ZipArchive.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"

using engine::ZipArchive;
using testsupport::ScratchFolder;

namespace {

// What goes into an archive and what must come out. A name ending in "/" stands for a folder and
// has no content.
struct Entry {
  std::string name;
  std::string content;
};

// Made once with a common zip tool (zip -P pw): the system's zip writer cannot make a
// standard encrypted entry, so the sealed archive is a fixture.
std::string sealedFixture() {
  std::string here = __FILE__;
  // The fixture is found from this source's path as the compiler was given it. Without a slash,
  // find_last_of gives npos, npos + 1 wraps to 0, and the path is just "fixtures/sealed.zip".
  return here.substr(0, here.find_last_of('/') + 1) + "fixtures/sealed.zip";
}

std::string sealedText() {
  std::string s;
  char line[64];
  // Must equal the fixture's entry byte for byte, so a change here needs a new archive. 300 lines
  // of 29 bytes make 8700, which takes several reads at a chunk of 4096.
  for (int i = 0; i < 300; ++i) {
    std::snprintf(line, sizeof line, "line %03d of the sealed entry\n", i);
    s += line;
  }
  return s;
}

// Writes a zip with minizip's writer, so the reader is tested on a real archive.
bool makeZip(const std::string& path, const std::vector<Entry>& entries) {
  zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (zf == nullptr) return false;
  bool ok = true;
  for (const auto& e : entries) {
    zip_fileinfo info{};
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(e.content.data()),
                            static_cast<uInt>(e.content.size()));
    // Negative window bits give raw deflate data, as zip entries need. The null password leaves
    // the entry plain. Since ok comes first, no further entry is begun after a failure.
    ok = ok && zipOpenNewFileInZip3_64(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                       nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0,
                                       -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                       nullptr, crc, 0) == ZIP_OK;
    if (!e.content.empty())
      ok = ok && zipWriteInFileInZip(zf, e.content.data(),
                                     static_cast<unsigned>(e.content.size())) == ZIP_OK;
    ok = ok && zipCloseFileInZip(zf) == ZIP_OK;
  }
  // zipClose stands before ok so that the file is closed even when an entry failed.
  return zipClose(zf, nullptr) == ZIP_OK && ok;
}

// Gives the same noise on each run. Bytes come from bits 16 to 23 because the low bits of such a
// generator repeat quickly. Noise hardly shrinks, so the packed entry stays large enough for the
// damage test to hit.
std::string patterned(std::size_t size) {
  std::string s(size, '\0');
  unsigned x = 12345;
  for (auto& c : s) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 16);
  }
  return s;
}

// Reads the open entry in chunks of `chunk` bytes; false on a read error.
bool readAll(ZipArchive& zip, unsigned chunk, std::string& out, int* reads = nullptr) {
  out.clear();
  std::vector<char> buffer(chunk);
  int count = 0;
  for (;;) {
    const int n = zip.readEntry(buffer.data(), chunk);
    if (n < 0) return false;
    if (n == 0) break;
    EXPECT_LE(static_cast<unsigned>(n), chunk);
    out.append(buffer.data(), static_cast<std::size_t>(n));
    // Counts only reads that gave data, not the final one that returned 0.
    ++count;
  }
  if (reads != nullptr) *reads = count;
  return true;
}

class ZipArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests reach entries by position: dir/big.bin is entries[2], two steps after the first, and
    // empty.txt two steps further. Reordering this list breaks them.
    entries = {{"a.txt", "first entry"},
               {"dir/", ""},
               {"dir/big.bin", patterned(100000)},
               {"note.txt", "a short plain entry"},
               {"empty.txt", ""}};
    ASSERT_TRUE(makeZip(folder / "pack.zip", entries));
  }
  ScratchFolder folder;
  std::vector<Entry> entries;
};

TEST_F(ZipArchiveTest, WalksEveryEntryInOrderToTheEnd) {
  ZipArchive zip;
  ASSERT_TRUE(zip.open(folder / "pack.zip"));
  EXPECT_EQ(zip.entryCount(), entries.size());
  std::vector<std::string> names;
  for (bool more = zip.goToFirstEntry(); more; more = zip.goToNextEntry()) {
    std::string name;
    ASSERT_TRUE(zip.currentEntryName(name));
    names.push_back(name);
  }
  // goToNextEntry() returns false at the end and on failure alike; this tells the two apart.
  EXPECT_TRUE(zip.reachedEnd());
  ASSERT_EQ(names.size(), entries.size());
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], entries[i].name);
}

TEST_F(ZipArchiveTest, ReadsPlainEntriesInChunks) {
  ZipArchive zip;
  ASSERT_TRUE(zip.open(folder / "pack.zip"));
  ASSERT_TRUE(zip.goToFirstEntry());
  for (const unsigned chunk : {1u, 7u, 4096u, 5u * 1024u * 1024u}) {
    ASSERT_TRUE(zip.goToFirstEntry());
    ASSERT_TRUE(zip.goToNextEntry());
    ASSERT_TRUE(zip.goToNextEntry());  // dir/big.bin
    EXPECT_EQ(zip.currentEntrySize(), 100000u);
    ASSERT_TRUE(zip.openEntry());
    std::string content;
    int reads = 0;
    ASSERT_TRUE(readAll(zip, chunk, content, &reads)) << chunk;
    EXPECT_EQ(content, entries[2].content) << chunk;
    // Rounded-up division: chunk 4096 gives 104095 / 4096 = 25 reads and 5 MiB gives one. It holds
    // only if each read but the last fills the buffer.
    EXPECT_EQ(reads, static_cast<int>((100000 + chunk - 1) / chunk)) << chunk;
    EXPECT_TRUE(zip.closeEntry());
  }
  // An empty entry reads as an immediate end.
  ASSERT_TRUE(zip.goToNextEntry());
  ASSERT_TRUE(zip.goToNextEntry());
  std::string name;
  ASSERT_TRUE(zip.currentEntryName(name));
  EXPECT_EQ(name, "empty.txt");
  ASSERT_TRUE(zip.openEntry(""));
  std::string content = "x";
  EXPECT_TRUE(readAll(zip, 16, content));
  EXPECT_TRUE(content.empty());
  EXPECT_TRUE(zip.closeEntry());
}

TEST(ZipArchiveSealed, PasswordEntriesOpenOnlyWithTheirPassword) {
  ZipArchive zip;
  ASSERT_TRUE(zip.open(sealedFixture()));
  const struct {
    const char* name;
    std::string text;
  } sealed[] = {{"secret.txt", sealedText()}, {"stored.txt", "kept as it is, but sealed\n"}};

  bool more = zip.goToFirstEntry();
  for (const auto& entry : sealed) {
    ASSERT_TRUE(more);
    std::string name;
    ASSERT_TRUE(zip.currentEntryName(name));
    EXPECT_EQ(name, entry.name);
    EXPECT_EQ(zip.currentEntrySize(), entry.text.size());

    // Deflated or stored, the password opens it and every chunk size reads it whole.
    for (const unsigned chunk : {1u, 13u, 5u * 1024u * 1024u}) {
      ASSERT_TRUE(zip.openEntry("pw")) << name;
      std::string content;
      ASSERT_TRUE(readAll(zip, chunk, content)) << name << " " << chunk;
      EXPECT_EQ(content, entry.text) << name << " " << chunk;
      EXPECT_TRUE(zip.closeEntry()) << name;
    }
    // No password, an empty one or a wrong one: the entry does not open.
    for (const char* wrong : {static_cast<const char*>(nullptr), "", "nope", "pW"}) {
      EXPECT_FALSE(zip.openEntry(wrong)) << name << " " << (wrong ? wrong : "(null)");
      char buffer[8];
      EXPECT_LT(zip.readEntry(buffer, sizeof buffer), 0);
    }
    more = zip.goToNextEntry();
  }
  // The fixture holds exactly the two entries listed above.
  EXPECT_FALSE(more);
  EXPECT_TRUE(zip.reachedEnd());
}

TEST(ZipArchiveSealed, ClosingEarlyIsNotASuccessAndLeavesTheArchiveUsable) {
  ZipArchive zip;
  ASSERT_TRUE(zip.open(sealedFixture()));
  ASSERT_TRUE(zip.goToFirstEntry());
  ASSERT_TRUE(zip.openEntry("pw"));
  char buffer[100];
  ASSERT_EQ(zip.readEntry(buffer, sizeof buffer), 100);
  EXPECT_FALSE(zip.closeEntry());  // only part was read: the checksum is not confirmed
  // The cursor did not move, and reopening starts at the entry's first byte, not at the hundredth.
  ASSERT_TRUE(zip.openEntry("pw"));
  std::string content;
  ASSERT_TRUE(readAll(zip, 4096, content));
  EXPECT_EQ(content, sealedText());
  EXPECT_TRUE(zip.closeEntry());
}

TEST_F(ZipArchiveTest, NameIsCutToTheGivenLength) {
  ZipArchive zip;
  ASSERT_TRUE(zip.open(folder / "pack.zip"));
  ASSERT_TRUE(zip.goToFirstEntry());
  std::string name;
  ASSERT_TRUE(zip.currentEntryName(name, 3));
  EXPECT_EQ(name, "a.t");
}

TEST_F(ZipArchiveTest, RefusesWhatIsNotAZip) {
  ZipArchive zip;
  EXPECT_FALSE(zip.open(folder / "missing.zip"));
  // The text starts with a local entry's signature but lacks the directory a zip keeps at its end.
  ASSERT_TRUE(folder.write("garbage.zip", "PK\x03\x04 this is not really a zip"));
  EXPECT_FALSE(zip.open(folder / "garbage.zip"));
  EXPECT_FALSE(zip.isOpen());
  // Every call on a closed archive is a refusal, not a crash.
  char buffer[8];
  std::string name;
  EXPECT_FALSE(zip.goToFirstEntry());
  EXPECT_FALSE(zip.goToNextEntry());
  EXPECT_FALSE(zip.currentEntryName(name));
  EXPECT_FALSE(zip.openEntry());
  EXPECT_LT(zip.readEntry(buffer, sizeof buffer), 0);
  EXPECT_FALSE(zip.closeEntry());
  EXPECT_EQ(zip.entryCount(), 0u);
}

TEST_F(ZipArchiveTest, DamagedDataIsAReadError) {
  // Flip bytes inside the big entry's compressed data; the directory stays intact.
  std::FILE* f = std::fopen((folder / "pack.zip").c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  // Bytes 200 to 2199 lie beyond the small leading entries and the big entry's own header, so
  // opening it still works.
  std::fseek(f, 200, SEEK_SET);
  std::vector<char> junk(2000, '\x5a');
  ASSERT_EQ(std::fwrite(junk.data(), 1, junk.size(), f), junk.size());
  std::fclose(f);

  ZipArchive zip;
  ASSERT_TRUE(zip.open(folder / "pack.zip"));
  ASSERT_TRUE(zip.goToFirstEntry());
  ASSERT_TRUE(zip.goToNextEntry());
  ASSERT_TRUE(zip.goToNextEntry());
  ASSERT_TRUE(zip.openEntry());
  std::string content;
  const bool read = readAll(zip, 4096, content);
  // Closed in a statement of its own, so it runs even after a failed read. The damage may show in
  // the inflating or only in the checksum; either one counts.
  const bool checked = zip.closeEntry();
  EXPECT_FALSE(read && checked);
}

}  // namespace
