#include "app/Notices.h"

#include <cstring>

#include "app/UINotificationCenter.h"

namespace notice {

namespace {

// A zero-terminated text inside the next n bytes (all of them consumed).
bool TextIn(zg::WireReader& in, size_t n, std::string& out) {
  const uint8_t* p = in.view(n);
  if (p == nullptr) return false;
  const char* text = reinterpret_cast<const char*>(p);
  out.assign(text, strnlen(text, n));
  return true;
}

}  // namespace

bool TextBlock::read(zg::WireReader& in) { return TextIn(in, kTextBlockSize, text); }

bool Line::read(zg::WireReader& in) {
  if (in.remaining() == 0) return false;
  return TextIn(in, in.remaining(), text);
}

bool PackCount::read(zg::WireReader& in) {
  count = in.i32();
  return in.ok();
}

bool PackProgress::read(zg::WireReader& in) {
  total = in.u32();
  return in.ok();
}

bool AppProgress::read(zg::WireReader& in) {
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

bool Exchange::read(zg::WireReader& in) {
  value = in.u16();
  return in.ok();
}

bool OrderResult::read(zg::WireReader& in) {
  if (!in.canRead(kOrderPayloadSize)) return false;
  if (ordered) {
    channelTotal = in.u16();
    amount = in.u32();
    return TextIn(in, kOrderPayloadSize - 6, orderId);
  }
  errorCode = in.u32();
  return TextIn(in, kOrderPayloadSize - 4, text);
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

bool SpreaderAward::read(zg::WireReader& in) {
  award = in.i32();
  return in.ok();
}

bool TicketHistory::read(zg::WireReader& in) {
  count = in.u32();
  return in.ok();
}

bool UserId::read(zg::WireReader& in) {
  userId = in.u32();
  return in.ok();
}

bool PayCode::read(zg::WireReader& in) {
  code = in.i32();
  return in.ok();
}

bool VipInfo::read(zg::WireReader& in) {
  level = in.u16();
  in.skip(2);
  chargeTotal = in.i32();
  limitMoney = in.i32();
  value = in.u8();
  return in.ok();
}

bool StoreAdditions::read(zg::WireReader& in) {
  for (int32_t& entry : addition) entry = in.i32();
  return in.ok();
}

bool MailAward::read(zg::WireReader& in) {
  mailId = in.i32();
  kind = in.i32();
  amount = in.i32();
  return in.ok();
}

bool MailId::read(zg::WireReader& in) {
  mailId = in.i32();
  return in.ok();
}

bool TicketDraw::read(zg::WireReader& in) {
  issue = in.i64();
  return in.bytes(digits, sizeof digits);
}

bool TicketInfo::read(zg::WireReader& in) {
  in.skip(8);  // the issue before
  issue = in.i64();
  in.bytes(digits, sizeof digits);
  secondsLeft = in.i32();
  for (int32_t& star : starAwards) star = in.i32();
  return in.ok();
}

bool BetResult::read(zg::WireReader& in) {
  result = in.i32();
  return in.ok();
}

bool GoldRate::read(zg::WireReader& in) {
  rate = in.i32();
  return in.ok();
}

void post(const char* name, int type, long long value, const void* data, unsigned size) {
  CUINotificationCenter::getInstance()->postNotification(name, CUINotificationBuffer::create(type, value, data, size));
}

}  // namespace notice
