#pragma once
// Extended data blocks: the optional, typed tail behind a fixed record. Each block is a
// 4-byte head (u16 data size, u16 describe) and its data; blocks follow each other
// without padding, and a describe of 0 ends the tail for the messages that use one.
#include <cstddef>

#include "net/AnswerTable.h"
#include "net/KernelTypes.h"
#include "net/WireReader.h"

#pragma pack(push, 1)
struct tagDataDescribe {
  WORD wDataSize;
  WORD wDataDescribe;
};
#pragma pack(pop)
static_assert(sizeof(tagDataDescribe) == 4, "tagDataDescribe is 4 bytes");

// Writes blocks into the tail buffer of an outgoing record.
class CSendPacketHelper {
 public:
  CSendPacketHelper(void* pcbBuffer, WORD wMaxBytes);

  // A text block with its terminator. An empty text adds nothing and succeeds; a block
  // that does not fit writes nothing and fails.
  bool AddPacket(const TCHAR* pszText, WORD wDataDescribe);
  // A block of raw bytes (size 0 allowed).
  bool AddPacket(const void* pData, WORD wDataSize, WORD wDataDescribe);

  // Bytes written so far; the sender adds them to its fixed record's size.
  WORD GetDataSize() const { return m_wDataSize; }
  const BYTE* GetDataBuffer() const { return m_pcbBuffer; }

 private:
  WORD m_wDataSize;
  WORD m_wMaxBytes;
  BYTE* m_pcbBuffer;
};

// Reads blocks back from a received tail.
class CRecvPacketHelper {
 public:
  CRecvPacketHelper(const void* pcbBuffer, WORD wDataSize);

  // The next block: its head goes to DataDescribe and its data is returned (null for a
  // zero-size block). At the end, or when a head or its data would run past the tail,
  // DataDescribe is zeroed and null returned, so a caller's loop ends on describe 0.
  const void* GetData(tagDataDescribe& DataDescribe);

 private:
  zg::WireReader m_Reader;
};

// One row of a block table: a describe, the size rule of its data and what it applies to
// the target. The apply function reads the block's data through a reader limited to it.
template <typename Target>
struct BlockRule {
  WORD wDescribe;
  zg::SizeRule rule;
  void (*apply)(Target& target, zg::WireReader& data);
};

// Walks the blocks that fill the rest of in, up to a describe of 0 or a block that would
// pass the end. A block is applied by the first row of its describe when that row's rule
// holds, and skipped otherwise.
template <typename Target, size_t N>
void ApplyBlocks(const BlockRule<Target> (&rules)[N], zg::WireReader& in, Target& target) {
  const WORD rest = static_cast<WORD>(in.remaining() < 0xFFFF ? in.remaining() : 0xFFFF);
  CRecvPacketHelper blocks(in.view(rest), rest);
  for (;;) {
    tagDataDescribe describe;
    const void* data = blocks.GetData(describe);
    if (describe.wDataDescribe == 0) break;
    for (const BlockRule<Target>& rule : rules) {
      if (rule.wDescribe != describe.wDataDescribe) continue;
      zg::WireReader block(data, describe.wDataSize);
      if (rule.rule.Holds(block)) rule.apply(target, block);
      break;
    }
  }
}
