#include "net/XZelmRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace XZelm;
using KeySet = std::vector<std::pair<std::string, uint8_t>>;

// Names and kinds in the order the message holds (and encodes) them.
KeySet KeysOf(const xmessage& m) {
  KeySet keys;
  for (const auto& f : m.fields()) keys.emplace_back(f.first, f.second.kind());
  return keys;
}

// What goes on the wire is what a peer decodes: same name (empty) and the same fields.
template <typename Record>
void ExpectRoundTrip(const Record& r) {
  const std::vector<uint8_t> wire = r.encode();
  ASSERT_EQ(wire.size(), r.getEncodeSize());
  xmessage back;
  ASSERT_TRUE(back.decode(wire.data(), static_cast<uint32_t>(wire.size())));
  EXPECT_EQ(back, r.message());
  EXPECT_EQ(back.name(), "");
}

TEST(XZelmRecords, RoomLogOnKeys) {
  CMD_GR_XLogonMobile logon;
  CMD_GR_XLogonMobile::Fields f;
  f.gid = 208;
  f.pv = 0x06000001;
  f.bf = 1;
  f.ptc = 10;
  f.ss = "session";
  f.rp = "ab";
  f.id = 123456;
  f.P = "0123456789ABCDEF0123456789ABCDEF";
  f.MID = "machine";
  f.mb = "13800000000";
  logon.Fill(f);
  const KeySet expected = {{"gid", kUint16}, {"pv", kUint32}, {"dt", kUint8},  {"bf", kUint16},
                           {"ptc", kUint16}, {"ss", kCharText}, {"rp", kCharText}, {"id", kUint32},
                           {"P", kCharText}, {"MID", kCharText}, {"mb", kCharText}};
  EXPECT_EQ(KeysOf(logon.message()), expected);
  EXPECT_EQ(logon.message().get_uint16("gid", 0), 208);
  EXPECT_EQ(logon.message().get_uint8("dt", 0), 16) << "a phone";
  EXPECT_STREQ(logon.message().get_charptr("rp", nullptr), "ab");
  EXPECT_EQ(CMD_GR_XLogonMobile::kMain, 1);
  EXPECT_EQ(CMD_GR_XLogonMobile::kSub, 2);
  ExpectRoundTrip(logon);
}

TEST(XZelmRecords, RoomLogOnLeavesOutWhatIsNotSet) {
  const KeySet always = {{"gid", kUint16}, {"pv", kUint32}, {"dt", kUint8},
                         {"id", kUint32},  {"P", kCharText}, {"MID", kCharText}};
  CMD_GR_XLogonMobile bare;
  bare.Fill(CMD_GR_XLogonMobile::Fields());
  EXPECT_EQ(KeysOf(bare.message()), always) << "no flags, page tables, passwords or phone";

  // The room password goes only when it holds more than one character (GBK: a lead byte
  // above 0x80 starts a two-byte one).
  struct Case {
    std::string rp;
    bool sent;
  };
  const Case cases[] = {{"", false},         {"a", false},          {"\xB0\xA1", false},
                        {"ab", true},        {"a\xB0\xA1", true},   {"\xB0\xA1" "a", true},
                        {"\xB0\xA1\xB0\xA1", true}, {"\x80" "a", true}};
  for (const Case& c : cases) {
    CMD_GR_XLogonMobile logon;
    CMD_GR_XLogonMobile::Fields f;
    f.rp = c.rp;
    logon.Fill(f);
    EXPECT_EQ(logon.message().get("rp") != nullptr, c.sent) << "rp of " << c.rp.size() << " bytes";
  }
}

TEST(XZelmRecords, OrderRequestsShareTheirKeysAndDropAnEmptyExtraText) {
  ApplyOrderFields f;
  f.sID = 1;
  f.Ieg = 2;
  f.CTid = 3;
  f.cTal = 4;
  f.amot = 500;
  f.usid = 6;
  f.Agid = 7;
  f.Acc = u"account";
  const KeySet without_aid = {{"sID", kUint16}, {"Ieg", kUint8},   {"CTid", kUint16},
                              {"cTal", kUint16}, {"amot", kUint32}, {"usid", kUint32},
                              {"Agid", kUint32}, {"Acc", kWideText}};
  KeySet with_aid = without_aid;
  with_aid.emplace_back("aid", kCharText);

  CMD_GR_MB_ApplyOrder room;
  room.Fill(f);
  EXPECT_EQ(KeysOf(room.message()), without_aid);
  EXPECT_EQ(room.message().get("aid"), nullptr);
  ExpectRoundTrip(room);

  f.aid = "extra";
  CMD_MB_ApplyOrder plaza;
  plaza.Fill(f);
  EXPECT_EQ(KeysOf(plaza.message()), with_aid);
  EXPECT_STREQ(plaza.message().get_charptr("aid", nullptr), "extra");
  ExpectRoundTrip(plaza);

  EXPECT_EQ((std::pair<int, int>(CMD_GR_MB_ApplyOrder::kMain, CMD_GR_MB_ApplyOrder::kSub)),
            (std::pair<int, int>(9, 100)));
  EXPECT_EQ((std::pair<int, int>(CMD_MB_ApplyOrder::kMain, CMD_MB_ApplyOrder::kSub)),
            (std::pair<int, int>(102, 100)));
}

TEST(XZelmRecords, OtherRequestKeys) {
  const KeySet receipt = {{"usid", kUint32}, {"sID", kUint16},  {"CTid", kUint16}, {"cTal", kUint16},
                          {"amot", kUint32}, {"oid", kCharText}, {"rdat", kCharText}};
  PaymentReceiptFields pf;
  pf.oid = "order-1";
  pf.rdat = "receipt data";
  CMD_GR_MB_PaymentReceipt room_receipt;
  room_receipt.Fill(pf);
  EXPECT_EQ(KeysOf(room_receipt.message()), receipt);
  ExpectRoundTrip(room_receipt);
  CMD_MB_PaymentReceipt plaza_receipt;
  plaza_receipt.Fill(pf);
  EXPECT_EQ(KeysOf(plaza_receipt.message()), receipt);

  CMD_MB_CardRecharge recharge;
  recharge.Fill({77, u"acc", "card", "sec"});
  EXPECT_EQ(KeysOf(recharge.message()),
            (KeySet{{"sOperID", kUint32}, {"sAccountID", kWideText}, {"cardID", kCharText},
                    {"securityID", kCharText}}));
  ExpectRoundTrip(recharge);

  CMD_MB_ApplyAgency agency;
  agency.Fill({42, 3});
  EXPECT_EQ(KeysOf(agency.message()), (KeySet{{"userID", kUint32}, {"level", kUint8}}));
  ExpectRoundTrip(agency);

  CMD_MB_PropertyHandle property;
  property.Fill({1, 2, 3, 4, 5, u"mid"});
  EXPECT_EQ(KeysOf(property.message()),
            (KeySet{{"HT", kUint8}, {"UID", kUint32}, {"CT", kUint8}, {"PI", kUint16},
                    {"IT", kUint16}, {"MID", kWideText}}));
  ExpectRoundTrip(property);

  struct Command {
    int main, sub, expected_main, expected_sub;
  };
  const Command commands[] = {
      {CMD_GR_MB_PaymentReceipt::kMain, CMD_GR_MB_PaymentReceipt::kSub, 9, 102},
      {CMD_MB_PaymentReceipt::kMain, CMD_MB_PaymentReceipt::kSub, 102, 102},
      {CMD_MB_CardRecharge::kMain, CMD_MB_CardRecharge::kSub, 102, 104},
      {CMD_MB_ApplyAgency::kMain, CMD_MB_ApplyAgency::kSub, 3, 309},
      {CMD_MB_PropertyHandle::kMain, CMD_MB_PropertyHandle::kSub, 3, 501},
      {CMD_GR_MB_ApplyOrderResult::kMain, CMD_GR_MB_ApplyOrderResult::kSub, 9, 101},
      {CMD_MB_ApplyOrderResult::kMain, CMD_MB_ApplyOrderResult::kSub, 102, 101},
      {CMD_GR_MB_PaymentReceiptResult::kMain, CMD_GR_MB_PaymentReceiptResult::kSub, 9, 103},
      {CMD_MB_PaymentReceiptResult::kMain, CMD_MB_PaymentReceiptResult::kSub, 102, 103},
      {CMD_MB_PropertyHandleResult::kMain, CMD_MB_PropertyHandleResult::kSub, 3, 501},
  };
  for (const Command& c : commands) {
    EXPECT_EQ(c.main, c.expected_main);
    EXPECT_EQ(c.sub, c.expected_sub);
  }
}

std::vector<uint8_t> Answer(std::initializer_list<std::pair<std::string, xvalue>> fields) {
  return xmessage("", fields).encode();
}

TEST(XZelmRecords, PaymentReceiptResultGetters) {
  const auto wire = Answer({{"orat", xvalue(int32_t{1})},
                            {"errc", xvalue(int32_t{-5})},
                            {"st", xvalue(uint8_t{2})},
                            {"pays", xvalue(int64_t{9000000000LL})},
                            {"Desc", xvalue(u"done")}});
  auto r = CMD_MB_PaymentReceiptResult::Decode(wire.data(), static_cast<uint32_t>(wire.size()));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->getErrorCode(0), -5);
  EXPECT_EQ(r->getScoreType(0), 2);
  EXPECT_EQ(r->getPayScore(0), 9000000000LL);
  EXPECT_EQ(r->message().get_int32("orat", 0), 1);
  EXPECT_EQ(std::u16string(r->message().get_wcharptr("Desc", u"")), u"done");
}

TEST(XZelmRecords, ResultGettersFallBackOnAbsentOrMistypedKeys) {
  // "errc" sent as uint32 instead of int32, "st" as uint16, "pays" missing.
  const auto wire = Answer({{"errc", xvalue(uint32_t{5})}, {"st", xvalue(uint16_t{2})}});
  auto r = CMD_MB_PaymentReceiptResult::Decode(wire.data(), static_cast<uint32_t>(wire.size()));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->getErrorCode(-1), -1);
  EXPECT_EQ(r->getScoreType(7), 7);
  EXPECT_EQ(r->getPayScore(-3), -3);

  // The property result read the way its reader does, with its defaults.
  const auto empty = Answer({});
  auto p = CMD_MB_PropertyHandleResult::Decode(empty.data(), static_cast<uint32_t>(empty.size()));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->message().get_uint8("HT", 255), 255);
  EXPECT_EQ(p->message().get_uint32("RC", 0), 0u);
  EXPECT_EQ(std::u16string(p->message().get_wcharptr("ED", u"")), u"");
}

TEST(XZelmRecords, AnUndecodablePayloadGivesNoResult) {
  const uint8_t cut[] = {0, 1, 0, 4, 'e', 'r', 'r', 'c', 5, 1, 2};
  EXPECT_EQ(CMD_GR_MB_ApplyOrderResult::Decode(cut, sizeof cut), nullptr);
  EXPECT_EQ(CMD_MB_ApplyOrderResult::Decode(cut, 2), nullptr);
  EXPECT_EQ(CMD_MB_ApplyOrderResult::Decode(nullptr, 0), nullptr);
}

TEST(XZelmRecords, WrappersShareTheirMessage) {
  auto shared = std::make_shared<xmessage>();
  {
    CMD_MB_ApplyAgency agency(shared);
    agency.Fill({9, 1});
    EXPECT_EQ(agency.shared().use_count(), 2);
  }
  EXPECT_EQ(shared.use_count(), 1) << "a destroyed wrapper releases its share";
  EXPECT_EQ(shared->get_uint32("userID", 0), 9u);
}

}  // namespace
