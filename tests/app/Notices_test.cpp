// The payload readers of the notice contract: what each reads from the bytes its poster
// builds, and the refusal of a payload that is short, too long for a fixed record, or
// missing.
#include "app/Notices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/UINotificationBuffer.h"
#include "platform/engine/UiThread.h"

namespace {

// Puts the lowest byte first: Le(720, 2) gives D0 02, as 720 is 0x02D0. A smaller byte count drops
// the high bytes, and more than 8 would shift past the width of the value.
std::string Le(uint64_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
  return out;
}

// Pads with zeros up to the size but also cuts a text that is longer, in which case no end zero is
// left.
std::string Block(const std::string& text, size_t size) {
  std::string out = text;
  out.resize(size, '\0');
  return out;
}

// What a handler holds: a buffer of these bytes (count 1, given back by the hold).
engine::Object* Note(int type, long long value, const std::string& bytes) {
  // The length travels with the pointer, so zeros inside the bytes count as payload.
  return CUINotificationBuffer::create(type, value, bytes.data(), static_cast<unsigned>(bytes.size()));
}

// The hold ends when this returns, so a payload may not point into the buffer: the tests look at
// its texts afterwards. The type is 1 for each payload, which shows that reading goes by the C++
// type asked for and not by the notice type.
template <class Payload>
bool Read(const std::string& bytes, Payload& out, long long value = 0) {
  CUINotificationHold note(Note(1, value, bytes));
  return note.read(out);
}

TEST(NoticePayloads, TextsAreReadInsideTheirFieldAndAShortBlockIsRefused) {
  notice::TextBlock block;
  EXPECT_TRUE(Read(Block("saved", notice::kTextBlockSize), block));
  EXPECT_EQ(block.text, "saved");
  EXPECT_FALSE(Read(Block("saved", notice::kTextBlockSize - 1), block));

  notice::Line line;
  // The length 9 takes in the end zero after the 8 characters; the text stops before it.
  EXPECT_TRUE(Read(std::string("[Ann] hi\0", 9), line));
  EXPECT_EQ(line.text, "[Ann] hi");
  EXPECT_TRUE(Read(std::string("no end"), line));
  EXPECT_EQ(line.text, "no end") << "bounded by the payload";
  // An empty payload is refused, not read as an empty line.
  EXPECT_FALSE(Read(std::string(), line));
}

TEST(NoticePayloads, FixedRecordsReadLittleEndianFields) {
  notice::AppProgress app;
  // 62.5 has an exact binary form, so the value can be compared for equality after its trip
  // through the bytes.
  float percent = 62.5f;
  uint32_t bits = 0;
  std::memcpy(&bits, &percent, 4);
  // One byte of status, two of kind and four of float, packed without padding: 7 bytes. The length
  // must match exactly, so 6 and 8 are both refused below.
  ASSERT_TRUE(Read("\x02" + Le(720, 2) + Le(bits, 4), app));
  EXPECT_EQ(app.status, 2);
  EXPECT_EQ(app.kind, 720);
  EXPECT_EQ(app.percent, 62.5f);
  EXPECT_FALSE(Read("\x02" + Le(720, 2) + Le(bits, 3), app)) << "one byte short";
  EXPECT_FALSE(Read("\x02" + Le(720, 2) + Le(bits, 4) + "x", app)) << "one byte over";

  notice::UserFound found;
  ASSERT_TRUE(Read(Le(70001, 4) + Block("Ann", notice::kTextBlockSize), found));
  EXPECT_EQ(found.userId, 70001u);
  EXPECT_EQ(found.nickName, "Ann");
  // The id is complete here, but the text field has 10 bytes instead of its full size, and the
  // whole record is refused.
  EXPECT_FALSE(Read(Le(70001, 4) + Block("Ann", 10), found));

  struct Word {
    const char* what;
    std::string bytes;
    bool ok;
  };
  // 0xFFFFFFFE tells signed from unsigned readers: the first kind gives -2, the second 4294967294.
  const Word words[] = {{"four bytes", Le(0xFFFFFFFE, 4), true}, {"three", Le(7, 3), false}, {"none", "", false}};
  for (const Word& w : words) {
    // Fresh objects for each row keep the values of an accepted row from showing up in a refused
    // one.
    notice::PackCount count;
    notice::PackProgress progress;
    notice::UserId user;
    notice::PayCode code;
    EXPECT_EQ(Read(w.bytes, count), w.ok) << w.what;
    EXPECT_EQ(Read(w.bytes, progress), w.ok) << w.what;
    EXPECT_EQ(Read(w.bytes, user), w.ok) << w.what;
    EXPECT_EQ(Read(w.bytes, code), w.ok) << w.what;
    if (w.ok) {
      EXPECT_EQ(count.count, -2);
      EXPECT_EQ(progress.total, 0xFFFFFFFEu);
      EXPECT_EQ(user.userId, 0xFFFFFFFEu);
      EXPECT_EQ(code.code, -2);
    }
  }
}

TEST(NoticePayloads, OrderAndPayResultsReadTheFormTheValueGives) {
  // The bytes do not say which form they have. The value given to the constructor decides, so it
  // must be known before the read: 0 means total, amount and order id.
  notice::OrderResult ordered(0);
  ASSERT_TRUE(Read(Block(Le(3, 2) + Le(500, 4) + "ORD-1", notice::kOrderPayloadSize), ordered));
  EXPECT_EQ(ordered.channelTotal, 3);
  EXPECT_EQ(ordered.amount, 500u);
  EXPECT_EQ(ordered.orderId, "ORD-1");

  // With -1 the same size of payload starts with a four-byte error code, followed by the text.
  notice::OrderResult refused(-1);
  ASSERT_TRUE(Read(Block(Le(9, 4) + "busy", notice::kOrderPayloadSize), refused));
  EXPECT_EQ(refused.errorCode, 9u);
  EXPECT_EQ(refused.text, "busy");
  EXPECT_FALSE(Read(Block("busy", 100), refused));

  notice::PayResult paid(0);
  // The score is larger than 32 bits can hold, so the check fails if a reader takes fewer than all
  // eight bytes.
  ASSERT_TRUE(Read(Block("\x01" + Le(123456789012LL, 8) + "thanks", notice::kOrderPayloadSize), paid));
  EXPECT_EQ(paid.scoreType, 1);
  EXPECT_EQ(paid.score, 123456789012LL);
  EXPECT_EQ(paid.text, "thanks");

  // A failed payment has no error code in front, unlike a refused order: the text starts at the
  // first byte.
  notice::PayResult failed(5);
  ASSERT_TRUE(Read(Block("declined", notice::kOrderPayloadSize), failed));
  EXPECT_EQ(failed.text, "declined");
}

TEST(NoticePayloads, TheHoldReadsNothingFromAnItemThatIsNoBuffer) {
  engine::declareUiThread();
  CUINotificationHold none(nullptr);
  notice::Flag flag;
  // The type must be -1 and not 0 here, because 0 is kInsureInfo and a missing buffer would pass
  // for that notice.
  EXPECT_EQ(none.type(), -1);
  EXPECT_FALSE(none.is(notice::LobbyMission::kInsureInfo));
  EXPECT_FALSE(none.read(flag));

  CUINotificationHold empty(Note(static_cast<int>(notice::LobbyMission::kBackpack), 0, ""));
  EXPECT_TRUE(empty.is(notice::LobbyMission::kBackpack));
  EXPECT_FALSE(empty.read(flag)) << "a type without a payload has no flag";
}

}  // namespace

namespace {

TEST(NoticePayloads, WholeAnswersGiveTheFieldsTheLobbyReads) {
  notice::VipInfo vip;
  // 2 + 2 + 4 + 4 + 1 = 13 bytes. The second two-byte field is written as 0 but not checked; it
  // still has to be there for the later fields to fall into place.
  ASSERT_TRUE(Read(Le(3, 2) + Le(0, 2) + Le(1200, 4) + Le(5000, 4) + "\x09", vip));
  EXPECT_EQ(vip.level, 3);
  EXPECT_EQ(vip.chargeTotal, 1200);
  EXPECT_EQ(vip.limitMoney, 5000);
  EXPECT_EQ(vip.value, 9);
  EXPECT_FALSE(Read(Le(3, 2) + Le(0, 2) + Le(1200, 4) + Le(5000, 4), vip)) << "12 of 13 bytes";

  notice::StoreAdditions store;
  std::string seven;
  // Seven four-byte entries make 28 bytes; the first 24 of them are six entries and are refused.
  for (int i = 1; i <= 7; ++i) seven += Le(static_cast<uint32_t>(i * 10), 4);
  ASSERT_TRUE(Read(seven, store));
  EXPECT_EQ(store.addition[0], 10);
  EXPECT_EQ(store.addition[6], 70);
  EXPECT_FALSE(Read(seven.substr(0, 24), store)) << "six entries";

  notice::MailAward award;
  // Three numbers and 32 further bytes make 44. The zeros stand for the rest of the record, which
  // this test does not look into.
  ASSERT_TRUE(Read(Le(77, 4) + Le(1000, 4) + Le(250, 4) + std::string(32, '\0'), award));
  EXPECT_EQ(award.mailId, 77);
  EXPECT_EQ(award.kind, 1000);
  EXPECT_EQ(award.amount, 250);

  notice::TicketDraw draw;
  // The explicit length keeps the closing zero, so the digits take six bytes after the eight of
  // the issue. The issue number needs more than 32 bits.
  ASSERT_TRUE(Read(Le(20261230141ULL, 8) + std::string("\x01\x02\x03\x04\x05\x00", 6), draw));
  EXPECT_EQ(draw.issue, 20261230141LL);
  EXPECT_EQ(draw.digits[4], 5);
  EXPECT_FALSE(Read(Le(20261230141ULL, 8) + "\x01\x02", draw));

  notice::TicketInfo info;
  std::string stars;
  for (int i = 1; i <= 5; ++i) stars += Le(static_cast<uint32_t>(i), 4);
  // 8 + 8 + 6 + 4 + 20 = 46 bytes. The issue is the second eight-byte field; a reader that took
  // the first would give 1.
  const std::string body = Le(1, 8) + Le(20261230142ULL, 8) + std::string("\x09\x08\x07\x06\x05\x00", 6) +
                           Le(599, 4) + stars;
  ASSERT_EQ(body.size(), 46u);
  ASSERT_TRUE(Read(body, info));
  EXPECT_EQ(info.issue, 20261230142LL);
  EXPECT_EQ(info.digits[0], 9);
  EXPECT_EQ(info.secondsLeft, 599);
  EXPECT_EQ(info.starAwards[4], 5);
  EXPECT_FALSE(Read(body.substr(0, 45), info));

  struct Word {
    std::string bytes;
    bool ok;
  };
  // 250 would fit into two bytes, so the refusal of the second row comes from the length and not
  // from the value.
  for (const Word& w : {Word{Le(250, 4), true}, Word{Le(250, 2), false}}) {
    notice::MailId mail;
    notice::BetResult bet;
    notice::GoldRate rate;
    EXPECT_EQ(Read(w.bytes, mail), w.ok);
    EXPECT_EQ(Read(w.bytes, bet), w.ok);
    EXPECT_EQ(Read(w.bytes, rate), w.ok);
    if (w.ok) {
      EXPECT_EQ(rate.rate, 250);
    }
  }
}

}  // namespace
