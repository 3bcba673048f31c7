#pragma once
// Typed wrappers over XZelm messages: each request or result the client exchanges gets a
// type, its main/sub command and its fixed key set with their kinds. A request fills its
// keys in one order (the order the servers' own senders use) from a plain struct; a result
// is decoded from a payload and read through the message's typed getters.
//
//   CMD_GR_XLogonMobile logon;
//   logon.Fill(fields);
//   if (logon.getEncodeSize() > limit) refuse;
//   std::vector<uint8_t> payload = logon.encode();
//
//   auto result = CMD_MB_PaymentReceiptResult::Decode(data, size);  // null: drop the packet
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "net/XZelm.h"

namespace XZelm {

using WritableMessage = std::shared_ptr<xmessage>;
using ReadOnlyMessage = std::shared_ptr<const xmessage>;

// The shared message of a request wrapper.
class proto_base_writable {
 public:
  explicit proto_base_writable(WritableMessage message = std::make_shared<xmessage>())
      : m_message(message ? std::move(message) : std::make_shared<xmessage>()) {}
  virtual ~proto_base_writable() = default;

  xmessage& message() { return *m_message; }
  const xmessage& message() const { return *m_message; }
  const WritableMessage& shared() const { return m_message; }
  size_t getEncodeSize() const { return m_message->getEncodeSize(); }
  bool encode(uint8_t* out, size_t capacity) const { return m_message->encode(out, capacity); }
  std::vector<uint8_t> encode() const { return m_message->encode(); }
  // The encoding, or nothing when it would take more than limit bytes.
  std::vector<uint8_t> encodeWithin(size_t limit) const {
    if (getEncodeSize() > limit) return {};
    return encode();
  }

 protected:
  WritableMessage m_message;
};

// The shared message of a result wrapper.
class proto_base_readonly {
 public:
  explicit proto_base_readonly(ReadOnlyMessage message)
      : m_message(message ? std::move(message) : std::make_shared<const xmessage>()) {}
  virtual ~proto_base_readonly() = default;

  const xmessage& message() const { return *m_message; }
  const ReadOnlyMessage& shared() const { return m_message; }

 protected:
  ReadOnlyMessage m_message;
};

template <typename Pointer>
struct proto_base_for;
template <>
struct proto_base_for<WritableMessage> {
  using type = proto_base_writable;
};
template <>
struct proto_base_for<ReadOnlyMessage> {
  using type = proto_base_readonly;
};

// A record type over a message pointer type; adds nothing but the record's identity and,
// for results, the one way to get one from a payload.
template <typename Record, typename Pointer>
class proto : public proto_base_for<Pointer>::type {
 public:
  using Base = typename proto_base_for<Pointer>::type;
  using Base::Base;

  // A result from a received payload; null when the payload does not decode.
  static std::unique_ptr<Record> Decode(const uint8_t* data, uint32_t size) {
    static_assert(std::is_same<Pointer, ReadOnlyMessage>::value, "results are decoded");
    auto message = std::make_shared<xmessage>();
    if (!message->decode(data, size)) return nullptr;
    return std::unique_ptr<Record>(new Record(ReadOnlyMessage(std::move(message))));
  }
};

// ---- requests ----

// Room log-on from a phone. "bf" and "ptc" go only when not 0, "ss" and "mb" only when
// not empty, "rp" only when it holds more than one character; texts are GBK.
class CMD_GR_XLogonMobile : public proto<CMD_GR_XLogonMobile, WritableMessage> {
 public:
  static constexpr uint16_t kMain = 1, kSub = 2;
  struct Fields {
    uint16_t gid = 0;
    uint32_t pv = 0;
    uint8_t dt = 16;  // a phone
    uint16_t bf = 0;
    uint16_t ptc = 0;
    std::string ss;
    std::string rp;
    uint32_t id = 0;
    std::string P;
    std::string MID;
    std::string mb;
  };
  using proto::proto;
  void Fill(const Fields& f);
};

// What both order requests carry; "aid" only when the text is not empty.
struct ApplyOrderFields {
  uint16_t sID = 0;
  uint8_t Ieg = 0;
  uint16_t CTid = 0;
  uint16_t cTal = 0;
  uint32_t amot = 0;
  uint32_t usid = 0;
  uint32_t Agid = 0;
  std::u16string Acc;
  std::string aid;
};
void FillApplyOrder(xmessage& m, const ApplyOrderFields& f);

class CMD_GR_MB_ApplyOrder : public proto<CMD_GR_MB_ApplyOrder, WritableMessage> {
 public:
  static constexpr uint16_t kMain = 9, kSub = 100;
  using Fields = ApplyOrderFields;
  using proto::proto;
  void Fill(const Fields& f) { FillApplyOrder(message(), f); }
};

class CMD_MB_ApplyOrder : public proto<CMD_MB_ApplyOrder, WritableMessage> {
 public:
  static constexpr uint16_t kMain = 102, kSub = 100;
  using Fields = ApplyOrderFields;
  using proto::proto;
  void Fill(const Fields& f) { FillApplyOrder(message(), f); }
};

struct PaymentReceiptFields {
  uint32_t usid = 0;
  uint16_t sID = 0;
  uint16_t CTid = 0;
  uint16_t cTal = 0;
  uint32_t amot = 0;
  std::string oid;
  std::string rdat;
};
void FillPaymentReceipt(xmessage& m, const PaymentReceiptFields& f);

class CMD_GR_MB_PaymentReceipt : public proto<CMD_GR_MB_PaymentReceipt, WritableMessage> {
 public:
  static constexpr uint16_t kMain = 9, kSub = 102;
  using Fields = PaymentReceiptFields;
  using proto::proto;
  void Fill(const Fields& f) { FillPaymentReceipt(message(), f); }
};

class CMD_MB_PaymentReceipt : public proto<CMD_MB_PaymentReceipt, WritableMessage> {
 public:
  static constexpr uint16_t kMain = 102, kSub = 102;
  using Fields = PaymentReceiptFields;
  using proto::proto;
  void Fill(const Fields& f) { FillPaymentReceipt(message(), f); }
};

class CMD_MB_CardRecharge : public proto<CMD_MB_CardRecharge, WritableMessage> {
 public:
  static constexpr uint16_t kMain = 102, kSub = 104;
  struct Fields {
    uint32_t sOperID = 0;
    std::u16string sAccountID;
    std::string cardID;
    std::string securityID;
  };
  using proto::proto;
  void Fill(const Fields& f);
};

class CMD_MB_ApplyAgency : public proto<CMD_MB_ApplyAgency, WritableMessage> {
 public:
  static constexpr uint16_t kMain = 3, kSub = 309;
  struct Fields {
    uint32_t userID = 0;
    uint8_t level = 0;
  };
  using proto::proto;
  void Fill(const Fields& f);
};

class CMD_MB_PropertyHandle : public proto<CMD_MB_PropertyHandle, WritableMessage> {
 public:
  static constexpr uint16_t kMain = 3, kSub = 501;
  struct Fields {
    uint8_t HT = 0;
    uint32_t UID = 0;
    uint8_t CT = 0;
    uint16_t PI = 0;
    uint16_t IT = 0;
    std::u16string MID;
  };
  using proto::proto;
  void Fill(const Fields& f);
};

// ---- results ----
// Readers use the message's typed getters; the defaults when a key is absent are theirs.
// Keys: "errc" int32, "cTal" uint16, "amot" uint32, "oid" text, "Desc" UTF-16 text.

class CMD_GR_MB_ApplyOrderResult : public proto<CMD_GR_MB_ApplyOrderResult, ReadOnlyMessage> {
 public:
  static constexpr uint16_t kMain = 9, kSub = 101;
  using proto::proto;
};

class CMD_MB_ApplyOrderResult : public proto<CMD_MB_ApplyOrderResult, ReadOnlyMessage> {
 public:
  static constexpr uint16_t kMain = 102, kSub = 101;
  using proto::proto;
};

// Keys: "orat" int32, "errc" int32, "st" uint8, "pays" int64, "Desc" UTF-16 text.
class CMD_GR_MB_PaymentReceiptResult
    : public proto<CMD_GR_MB_PaymentReceiptResult, ReadOnlyMessage> {
 public:
  static constexpr uint16_t kMain = 9, kSub = 103;
  using proto::proto;
};

class CMD_MB_PaymentReceiptResult : public proto<CMD_MB_PaymentReceiptResult, ReadOnlyMessage> {
 public:
  static constexpr uint16_t kMain = 102, kSub = 103;
  using proto::proto;
  int32_t getErrorCode(int32_t def) const { return message().get_int32("errc", def); }
  uint8_t getScoreType(uint8_t def) const { return message().get_uint8("st", def); }
  int64_t getPayScore(int64_t def) const { return message().get_int64("pays", def); }
};

// Keys: "HT" uint8, "RC" uint32, "ED" UTF-16 text.
class CMD_MB_PropertyHandleResult : public proto<CMD_MB_PropertyHandleResult, ReadOnlyMessage> {
 public:
  static constexpr uint16_t kMain = 3, kSub = 501;
  using proto::proto;
};

}  // namespace XZelm
