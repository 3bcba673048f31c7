// Decoding of XZelm messages from any payload; whatever decodes must encode again and
// decode to an equal message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "net/XZelm.h"
#include "net/XZelmRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > UINT32_MAX) return 0;
  XZelm::xmessage m;
  if (!m.decode(data, static_cast<uint32_t>(size))) return 0;
  if (!m.encodable()) abort();
  const std::vector<uint8_t> wire = m.encode();
  if (wire.size() != m.getEncodeSize()) abort();
  XZelm::xmessage again;
  if (!again.decode(wire.data(), static_cast<uint32_t>(wire.size()))) abort();
  if (!(again == m)) abort();
  if (again.encode() != wire) abort();

  // The readers' typed access on whatever arrived.
  auto result = XZelm::CMD_MB_PaymentReceiptResult::Decode(data, static_cast<uint32_t>(size));
  if (!result) abort();
  (void)result->getErrorCode(0);
  (void)result->getPayScore(0);
  for (const auto& f : m.fields()) {
    // Names are unique within a message, and each finds its own field.
    if (m.get(f.first) != &f.second) abort();
    (void)m.get_charptr(f.first, nullptr);
    (void)m.get_wcharptr(f.first, nullptr);
    (void)m.getDataSize(f.first);
  }
  return 0;
}
