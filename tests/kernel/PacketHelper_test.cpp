/*
 * Writes tagged blocks with CSendPacketHelper, walks them with CRecvPacketHelper, and compares the
 * bytes or the list of blocks. A block is a 4-byte head, data size then describe as low-byte-first
 * 16-bit values, followed by the data. The writer appends to a caller's buffer and refuses a block
 * that does not fit. The reader is called again and again until it gives a zero describe; ReadAll
 * runs that loop over a copy made by Exact.
 */
#include "kernel/PacketHelper.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// An exact-size heap copy, so a read past the tail is seen by the address sanitizer.
std::unique_ptr<BYTE[]> Exact(const Bytes& bytes) {
  // Empty input still gets one byte, so the reader has a real pointer with length 0.
  std::unique_ptr<BYTE[]> copy(new BYTE[bytes.empty() ? 1 : bytes.size()]);
  if (!bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
  return copy;
}

// Keeps whether data came back, not the pointer, because the heap copy is freed when ReadAll
// returns.
struct Block {
  WORD size;
  WORD describe;
  bool hasData;
};

// The ending zero describe is stored too, so a tail with one good block gives two entries.
std::vector<Block> ReadAll(const Bytes& tail) {
  auto copy = Exact(tail);
  CRecvPacketHelper reader(copy.get(), static_cast<WORD>(tail.size()));
  std::vector<Block> blocks;
  // The cap turns a reader that never reports the end into a failed comparison instead of a hang.
  for (int guard = 0; guard < 100; ++guard) {
    tagDataDescribe describe;
    const void* data = reader.GetData(describe);
    blocks.push_back({describe.wDataSize, describe.wDataDescribe, data != nullptr});
    if (describe.wDataDescribe == 0) break;
  }
  return blocks;
}

TEST(SendPacketHelper, TextBlocksCarryTheirTerminator) {
  BYTE buffer[32] = {};
  CSendPacketHelper writer(buffer, sizeof(buffer));
  EXPECT_TRUE(writer.AddPacket(u"", 5)) << "an empty text adds nothing and succeeds";
  EXPECT_TRUE(writer.AddPacket(static_cast<const TCHAR*>(nullptr), 5));
  EXPECT_EQ(writer.GetDataSize(), 0);
  ASSERT_TRUE(writer.AddPacket(u"ab", 13));
  // Size 6 counts two letters and the terminator at 2 bytes each, without the 4-byte head.
  const BYTE expected[] = {6, 0, 13, 0, 'a', 0, 'b', 0, 0, 0};
  ASSERT_EQ(writer.GetDataSize(), sizeof(expected));
  EXPECT_EQ(std::memcmp(buffer, expected, sizeof(expected)), 0);
}

TEST(SendPacketHelper, ABlockThatDoesNotFitLeavesTheTailAndSmallerOnesStillFit) {
  BYTE buffer[20];
  std::memset(buffer, 0xEE, sizeof(buffer));
  CSendPacketHelper writer(buffer, sizeof(buffer));
  ASSERT_TRUE(writer.AddPacket(u"abc", 1));    // 4 + 8 = 12 bytes
  EXPECT_FALSE(writer.AddPacket(u"defg", 2));  // 12 + 4 + 10 > 20
  EXPECT_EQ(writer.GetDataSize(), 12);
  EXPECT_EQ(buffer[12], 0xEE) << "nothing written behind the used bytes";
  EXPECT_TRUE(writer.AddPacket(u"d", 3));  // 12 + 4 + 4 = 20: fits exactly
  EXPECT_EQ(writer.GetDataSize(), 20);
  EXPECT_FALSE(writer.AddPacket(nullptr, 0, 4)) << "not even an empty block fits now";
}

TEST(SendPacketHelper, WrittenBlocksReadBack) {
  BYTE buffer[64] = {};
  CSendPacketHelper writer(buffer, sizeof(buffer));
  const BYTE raw[] = {1, 2, 3};
  writer.AddPacket(u"hi", 10);
  writer.AddPacket(raw, sizeof(raw), 21);
  writer.AddPacket(nullptr, 0, 7);
  // Only the used bytes are copied, so the reader must find the end by length, not by a zero head.
  const Bytes tail(buffer, buffer + writer.GetDataSize());
  const std::vector<Block> blocks = ReadAll(tail);
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(blocks[0].describe, 10);
  EXPECT_EQ(blocks[0].size, 6);
  EXPECT_EQ(blocks[1].describe, 21);
  EXPECT_EQ(blocks[1].size, 3);
  EXPECT_EQ(blocks[2].describe, 7) << "a zero-size block keeps its describe";
  EXPECT_FALSE(blocks[2].hasData) << "and comes back as a null pointer";
  EXPECT_EQ(blocks[3].describe, 0) << "the end";
}

TEST(RecvPacketHelper, EveryCutOrOverrunningTailEndsWithAZeroDescribe) {
  // The wrapping case claims 0xFFFE data bytes; with the head that makes 0x10002, which cut to 16
  // bits is 2 and would seem to fit the 5-byte tail.
  struct Case {
    const char* what;
    Bytes tail;
    std::vector<WORD> describes;  // what the reader gives, the final 0 included
  } cases[] = {
      {"empty", {}, {0}},
      {"one whole block", {1, 0, 9, 0, 0xAA}, {9, 0}},
      {"a head cut to 3 bytes", {1, 0, 9}, {0}},
      {"a block then 2 bytes of a head", {1, 0, 9, 0, 0xAA, 4, 0}, {9, 0}},
      {"data running past the tail", {5, 0, 9, 0, 1, 2, 3, 4}, {0}},
      {"a size that wraps a 16-bit sum", {0xFE, 0xFF, 9, 0, 1}, {0}},
      {"a zero describe ends it even when bytes follow", {0, 0, 0, 0, 1, 0, 9, 0, 0xAA}, {0}},
  };
  for (const Case& c : cases) {
    std::vector<WORD> got;
    for (const Block& block : ReadAll(c.tail)) got.push_back(block.describe);
    EXPECT_EQ(got, c.describes) << c.what;
  }
}

TEST(RecvPacketHelper, AfterAnOverrunTheDescribeIsZeroAndTheSizeToo) {
  const Bytes tail = {9, 0, 4, 0, 1, 2};
  auto copy = Exact(tail);
  CRecvPacketHelper reader(copy.get(), static_cast<WORD>(tail.size()));
  // Starts at ones so that the zeros below prove GetData wrote both fields.
  tagDataDescribe describe{1, 1};
  EXPECT_EQ(reader.GetData(describe), nullptr);
  EXPECT_EQ(describe.wDataSize, 0);
  EXPECT_EQ(describe.wDataDescribe, 0);
}

}  // namespace
