#include "kernel/PacketHelper.h"

#include <cstring>

CSendPacketHelper::CSendPacketHelper(void* pcbBuffer, WORD wMaxBytes)
    : m_wDataSize(0), m_wMaxBytes(pcbBuffer ? wMaxBytes : 0), m_pcbBuffer(static_cast<BYTE*>(pcbBuffer)) {}

bool CSendPacketHelper::AddPacket(const TCHAR* pszText, WORD wDataDescribe) {
  if (!pszText || pszText[0] == 0) return true;
  size_t units = 0;
  while (pszText[units] != 0) ++units;
  const size_t size = (units + 1) * sizeof(TCHAR);
  if (size > 0xFFFF) return false;
  // The block is written little-endian whatever the host, like every wire field.
  BYTE* start = m_pcbBuffer + m_wDataSize;
  if (size_t{m_wDataSize} + sizeof(tagDataDescribe) + size > m_wMaxBytes) return false;
  zg::WireWriter writer(start, m_wMaxBytes - m_wDataSize);
  writer.u16(static_cast<WORD>(size));
  writer.u16(wDataDescribe);
  for (size_t i = 0; i <= units; ++i) writer.u16(pszText[i]);
  m_wDataSize = static_cast<WORD>(m_wDataSize + writer.position());
  return true;
}

bool CSendPacketHelper::AddPacket(const void* pData, WORD wDataSize, WORD wDataDescribe) {
  if (size_t{m_wDataSize} + sizeof(tagDataDescribe) + wDataSize > m_wMaxBytes) return false;
  if (wDataSize > 0 && !pData) return false;
  zg::WireWriter writer(m_pcbBuffer + m_wDataSize, m_wMaxBytes - m_wDataSize);
  writer.u16(wDataSize);
  writer.u16(wDataDescribe);
  writer.bytes(pData, wDataSize);
  m_wDataSize = static_cast<WORD>(m_wDataSize + writer.position());
  return true;
}

CRecvPacketHelper::CRecvPacketHelper(const void* pcbBuffer, WORD wDataSize)
    : m_Reader(pcbBuffer, wDataSize) {}

const void* CRecvPacketHelper::GetData(tagDataDescribe& DataDescribe) {
  DataDescribe = {0, 0};
  // A whole head first, then the whole block: nothing is read past the tail and sizes
  // are compared in full width, so a large data size cannot wrap around.
  if (!m_Reader.canRead(sizeof(tagDataDescribe))) return nullptr;
  zg::WireReader head(m_Reader.view(0), m_Reader.remaining());
  const WORD size = head.u16();
  const WORD describe = head.u16();
  if (!m_Reader.canRead(sizeof(tagDataDescribe) + size_t{size})) return nullptr;
  m_Reader.skip(sizeof(tagDataDescribe));
  const BYTE* data = m_Reader.view(size);
  DataDescribe = {size, describe};
  return size == 0 ? nullptr : data;
}
