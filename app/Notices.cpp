/*
 * Turns notice payloads into fields and back. The readers take fields in wire order, mostly
 * through two shared helpers for text and integers, and return false when bytes run out; some
 * fields may be filled by then, so use them only after true. OrderResult::build writes the two
 * layouts that OrderResult::read expects.
 */
#include "app/Notices.h"

#include <cstring>

#include "app/AppLinks.h"
#include "net/TextConvert.h"

namespace notice {

namespace {

// A zero-terminated text inside the next n bytes (all of them consumed).
bool TextIn(zg::WireReader& in, size_t n, std::string& out) {
  const uint8_t* p = in.view(n);
  if (p == nullptr) return false;
  const char* text = reinterpret_cast<const char*>(p);
  // strnlen stops at n, so a text that fills the block without a zero byte is taken whole, n bytes
  // long.
  out.assign(text, strnlen(text, n));
  return true;
}

// One little-endian integer of the field's own width.
template <class T>
bool Integer(zg::WireReader& in, T& out) {
  static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8, "an integer field");
  uint64_t v = 0;
  switch (sizeof(T)) {
    case 1: v = in.u8(); break;
    case 2: v = in.u16(); break;
    case 4: v = in.u32(); break;
    default: v = in.u64(); break;
  }
  // The cast restores the sign: bytes FF FF FF FF arrive as 4294967295 and become -1 in an
  // int32_t.
  out = static_cast<T>(v);
  return in.ok();
}

}  // namespace

bool TextBlock::read(zg::WireReader& in) { return TextIn(in, kTextBlockSize, text); }

bool Line::read(zg::WireReader& in) {
  // No payload at all is a failure, while a lone zero byte is a valid empty text.
  if (in.remaining() == 0) return false;
  return TextIn(in, in.remaining(), text);
}

bool PackCount::read(zg::WireReader& in) { return Integer(in, count); }

bool PackProgress::read(zg::WireReader& in) { return Integer(in, total); }

bool AppProgress::read(zg::WireReader& in) {
  // An exact match, not a minimum: 1 byte of status, 2 of kind and 4 of percent make 7.
  if (in.remaining() != kSize) return false;
  status = in.u8();
  kind = in.u16();
  percent = in.f32();
  return in.ok();
}

bool UserFound::read(zg::WireReader& in) {
  userId = in.u32();
  return TextIn(in, kTextBlockSize, nickName);
}

bool Exchange::read(zg::WireReader& in) { return Integer(in, value); }

bool OrderResult::read(zg::WireReader& in) {
  if (!in.canRead(kOrderPayloadSize)) return false;
  // The flag must be set from the notice's value beforehand, since the bytes don't say which
  // layout they hold.
  if (ordered) {
    channelTotal = in.u16();
    amount = in.u32();
    return TextIn(in, kOrderPayloadSize - 6, orderId);
  }
  errorCode = in.u32();
  return TextIn(in, kOrderPayloadSize - 4, text);
}

bool OrderResult::build(int errorCode, uint16_t channelTotal, uint32_t amount, const char* orderId,
                        const char16_t* text, char (&payload)[kOrderPayloadSize]) {
  std::memset(payload, 0, kOrderPayloadSize);
  // A zero code alone isn't enough: with amount 0 the refused form is written, carrying code 0,
  // and the caller gets false.
  const bool isOrdered = errorCode == 0 && channelTotal != 0 && amount != 0 && orderId != nullptr && orderId[0] != '\0';
  zg::WireWriter out(payload, kOrderPayloadSize);
  if (isOrdered) {
    out.u16(channelTotal);
    out.u32(amount);
    // At most 505 of the 506 bytes left are copied, so the last one keeps its zero from memset and
    // ends the id.
    std::strncpy(payload + 6, orderId, kOrderPayloadSize - 6 - 1);
  } else {
    out.i32(errorCode);
    TChar2Utf8(text != nullptr ? text : u"", payload + 4, kOrderPayloadSize - 4);
  }
  return isOrdered;
}

bool PayResult::read(zg::WireReader& in) {
  if (!in.canRead(kOrderPayloadSize)) return false;
  if (paid) {
    scoreType = in.u8();
    score = in.i64();
    return TextIn(in, kOrderPayloadSize - 9, text);
  }
  return TextIn(in, kOrderPayloadSize, text);
}

bool Flag::read(zg::WireReader& in) {
  on = in.u8() != 0;
  return in.ok();
}

bool SpreaderAward::read(zg::WireReader& in) { return Integer(in, award); }

bool TicketHistory::read(zg::WireReader& in) { return Integer(in, count); }

bool UserId::read(zg::WireReader& in) { return Integer(in, userId); }

bool PayCode::read(zg::WireReader& in) { return Integer(in, code); }

bool VipInfo::read(zg::WireReader& in) {
  level = in.u16();
  in.skip(2);
  chargeTotal = in.i32();
  limitMoney = in.i32();
  value = in.u8();
  return in.ok();
}

bool StoreAdditions::read(zg::WireReader& in) {
  for (int32_t& entry : addition) Integer(in, entry);
  return in.ok();
}

// Stops at the first field that can't be read; whatever follows these 12 bytes is left unread.
bool MailAward::read(zg::WireReader& in) { return Integer(in, mailId) && Integer(in, kind) && Integer(in, amount); }

bool MailId::read(zg::WireReader& in) { return Integer(in, mailId); }

bool TicketDraw::read(zg::WireReader& in) {
  issue = in.i64();
  return in.bytes(digits, sizeof digits);
}

// Takes 46 bytes: 8 skipped, 8 of issue, 6 digits, 4 of seconds and five awards of 4.
bool TicketInfo::read(zg::WireReader& in) {
  in.skip(8);  // the issue before
  issue = in.i64();
  in.bytes(digits, sizeof digits);
  secondsLeft = in.i32();
  for (int32_t& star : starAwards) star = in.i32();
  return in.ok();
}

bool BetResult::read(zg::WireReader& in) { return Integer(in, result); }

bool GoldRate::read(zg::WireReader& in) { return Integer(in, rate); }

void post(const char* name, int type, long long value, const void* data, unsigned size) {
  appcontext::postNotice(name, CUINotificationBuffer::create(type, value, data, size));
}

}  // namespace notice
