#pragma once
// XZelm: the self-describing key/value messages exchanged beside the fixed records.
//
// Wire form (little-endian, no padding):
//   u8 name length L, L name bytes, u16 field count N,
//   N x { u8 field-name length K, K bytes, u8 kind, value by kind }
// Kinds 1-10 are fixed-width numbers; 11 (char text), 12 (UTF-16 text) and 13 (blob)
// carry a u16 byte length, then the bytes (texts with their terminator).
//
// Decoding goes through zg::WireReader: every length is checked before its bytes are
// read, an unknown kind is refused, and nothing past the payload is ever touched.
// Encoding refuses what its u16 lengths could not describe (a text or blob longer than
// 65535 bytes, more than 65535 fields), rather than wrapping the length.
//
// Fields keep the order in which they were first set and are encoded in that order; the
// peers look fields up by name, so the order is only there to make the bytes repeatable.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "net/KernelTypes.h"

namespace zg {
class WireReader;
}

namespace XZelm {

enum Kind : uint8_t {
  kNone = 0,
  kInt8 = 1,
  kUint8 = 2,
  kInt16 = 3,
  kUint16 = 4,
  kInt32 = 5,
  kUint32 = 6,
  kInt64 = 7,
  kUint64 = 8,
  kFloat32 = 9,
  kDouble64 = 10,
  kCharText = 11,
  kWideText = 12,
  kBlob = 13,
};
constexpr uint8_t kLastKind = kBlob;
constexpr uint32_t kMaxBufferLength = 0xFFFF;  // a u16 length, terminators included
constexpr size_t kMaxNameLength = 0xFF;        // longer names are cut when encoded

class xvalue {
 public:
  xvalue() = default;
  xvalue(int8_t v);
  xvalue(uint8_t v);
  xvalue(int16_t v);
  xvalue(uint16_t v);
  xvalue(int32_t v);
  xvalue(uint32_t v);
  xvalue(int64_t v);
  xvalue(uint64_t v);
  xvalue(float v);
  xvalue(double v);
  xvalue(const char* text);         // kind 11, length = characters + 1
  xvalue(const std::string& text);  // kind 11, length = size + 1
  xvalue(const TCHAR* text);        // kind 12, length = 2 x units + 2
  xvalue(const uint8_t* data, uint32_t size);  // kind 13
  xvalue(const xvalue& other);
  xvalue(xvalue&& other) noexcept;
  xvalue& operator=(const xvalue& other);
  xvalue& operator=(xvalue&& other) noexcept;
  virtual ~xvalue() = default;

  uint8_t kind() const { return kind_; }
  bool hasBuffer() const { return hasBuffer_; }

  // Encoded value without the kind byte; for a buffer kind, length + 2 (2 without one).
  uint32_t getEncodeSize() const;
  // 1, 2, 4 or 8 by kind; the stored length for kinds 11-13; 0 for kind 0.
  uint32_t getDataSize() const;
  // False for a text or blob too long for its u16 length.
  bool encodable() const { return length_ <= kMaxBufferLength; }

  // Writes the kind byte and the value; returns the position behind them, or null (and
  // writes nothing) when the value is not encodable.
  uint8_t* encode(uint8_t* out) const;
  // Reads the kind byte and the value. False on a short body or an unknown kind; the
  // value is then of kind 0.
  bool decode(zg::WireReader& in);
  // Pointer form: the position behind the value, or null when it does not fit in size.
  const uint8_t* decode(const uint8_t* in, size_t size);
  // Terminates received texts in place; false for a text that cannot be valid.
  bool reviseValue();

  // One value of each width, little-endian, and a u8-length name (cut to 255).
  static uint8_t* encode(uint8_t* out, int8_t v);
  static uint8_t* encode(uint8_t* out, uint8_t v);
  static uint8_t* encode(uint8_t* out, int16_t v);
  static uint8_t* encode(uint8_t* out, uint16_t v);
  static uint8_t* encode(uint8_t* out, int32_t v);
  static uint8_t* encode(uint8_t* out, uint32_t v);
  static uint8_t* encode(uint8_t* out, int64_t v);
  static uint8_t* encode(uint8_t* out, uint64_t v);
  static uint8_t* encode(uint8_t* out, float v);
  static uint8_t* encode(uint8_t* out, double v);
  static uint8_t* encodeName(uint8_t* out, const std::string& name);
  // Reads a u8-length name; false when it runs past the body.
  static bool decodeName(zg::WireReader& in, std::string& name);

  // Scalars of the kind's C type (only meaningful when the kind matches).
  int8_t asInt8() const { return static_cast<int8_t>(bits_); }
  uint8_t asUint8() const { return static_cast<uint8_t>(bits_); }
  int16_t asInt16() const { return static_cast<int16_t>(bits_); }
  uint16_t asUint16() const { return static_cast<uint16_t>(bits_); }
  int32_t asInt32() const { return static_cast<int32_t>(bits_); }
  uint32_t asUint32() const { return static_cast<uint32_t>(bits_); }
  int64_t asInt64() const { return static_cast<int64_t>(bits_); }
  uint64_t asUint64() const { return bits_; }
  float asFloat32() const;
  double asDouble64() const;
  // The bytes of a buffer kind, or null. A hidden zero unit always follows them, so a
  // text read through these never runs off the buffer.
  const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(buffer()); }
  const char* text() const { return reinterpret_cast<const char*>(buffer()); }
  const TCHAR* wideText() const { return buffer(); }

  bool operator==(const xvalue& other) const;
  bool operator!=(const xvalue& other) const { return !(*this == other); }
  // Equality with a C value: the kind that C type constructs, and the same value.
  bool operator==(int8_t v) const { return kind_ == kInt8 && asInt8() == v; }
  bool operator==(uint8_t v) const { return kind_ == kUint8 && asUint8() == v; }
  bool operator==(int16_t v) const { return kind_ == kInt16 && asInt16() == v; }
  bool operator==(uint16_t v) const { return kind_ == kUint16 && asUint16() == v; }
  bool operator==(int32_t v) const { return kind_ == kInt32 && asInt32() == v; }
  bool operator==(uint32_t v) const { return kind_ == kUint32 && asUint32() == v; }
  bool operator==(int64_t v) const { return kind_ == kInt64 && asInt64() == v; }
  bool operator==(uint64_t v) const { return kind_ == kUint64 && asUint64() == v; }
  bool operator==(float v) const { return kind_ == kFloat32 && asFloat32() == v; }
  bool operator==(double v) const { return kind_ == kDouble64 && asDouble64() == v; }
  bool operator==(const char* v) const;
  bool operator==(const TCHAR* v) const;
  bool operator==(const std::string& v) const;

 private:
  // Short texts (most of what a message carries) live inside the value: decoding a
  // message then allocates nothing per field.
  static constexpr size_t kInlineUnits = 20;

  void setScalar(uint8_t kind, uint64_t bits);
  void setBuffer(uint8_t kind, const void* data, uint32_t length);
  void clear() {
    kind_ = kNone;
    bits_ = 0;
    hasBuffer_ = false;
    heap_.reset();
    length_ = 0;
  }
  const TCHAR* buffer() const { return !hasBuffer_ ? nullptr : heap_ ? heap_.get() : inline_; }

  uint8_t kind_ = kNone;
  // Buffer kinds: length_ bytes plus a zero unit behind them, in inline_ when they fit,
  // else in heap_; none when absent.
  bool hasBuffer_ = false;
  uint32_t length_ = 0;
  uint64_t bits_ = 0;  // scalar kinds
  std::unique_ptr<TCHAR[]> heap_;
  TCHAR inline_[kInlineUnits];  // written by setBuffer before any read
};

class xmessage {
 public:
  xmessage();
  explicit xmessage(const std::string& name);
  xmessage(const std::string& name, std::initializer_list<std::pair<std::string, xvalue>> fields);
  xmessage(const xmessage&) = default;
  xmessage& operator=(const xmessage&) = default;
  virtual ~xmessage();

  const std::string& name() const { return name_; }
  size_t size() const { return fields_.size(); }
  // Fields in the order they were first set.
  const std::vector<std::pair<std::string, xvalue>>& fields() const { return fields_; }

  // Inserts the field or replaces its value (keeping its place).
  void set(const std::string& name, const xvalue& value);
  void set(const std::string& name, xvalue&& value);
  void set(const std::string& name, const char* text) { set(name, xvalue(text)); }
  void set(const std::string& name, const TCHAR* text) { set(name, xvalue(text)); }
  template <typename Scalar>
  void set(const std::string& name, Scalar v) {
    set(name, xvalue(v));
  }

  const xvalue* get(const std::string& name) const;
  int8_t get_int8(const std::string& name, int8_t def) const;
  int16_t get_int16(const std::string& name, int16_t def) const;
  int32_t get_int32(const std::string& name, int32_t def) const;
  int64_t get_int64(const std::string& name, int64_t def) const;
  uint8_t get_uint8(const std::string& name, uint8_t def) const;
  uint16_t get_uint16(const std::string& name, uint16_t def) const;
  uint32_t get_uint32(const std::string& name, uint32_t def) const;
  uint64_t get_uint64(const std::string& name, uint64_t def) const;
  float get_float32(const std::string& name, float def) const;
  double get_double64(const std::string& name, double def) const;
  const char* get_charptr(const std::string& name, const char* def) const;
  const TCHAR* get_wcharptr(const std::string& name, const TCHAR* def) const;
  const uint8_t* get_uint8ptr(const std::string& name, const uint8_t* def) const;
  uint32_t getDataSize(const std::string& name) const;

  size_t getEncodeSize() const;
  // False when a length would not fit its field; a text or blob past 65535 bytes or more
  // than 65535 fields.
  bool encodable() const;
  // Writes the wire form into out[0, capacity); false (nothing promised about out) when
  // it does not fit or is not encodable.
  bool encode(uint8_t* out, size_t capacity) const;
  // The same into a buffer the caller sized with getEncodeSize().
  bool encode(uint8_t* out) const { return encode(out, getEncodeSize()); }
  // Exactly getEncodeSize() bytes, or empty when not encodable.
  std::vector<uint8_t> encode() const;

  // Fills the message from a payload; false on anything malformed (callers drop the
  // message; fields already stored stay).
  bool decode(const uint8_t* data, uint32_t size);

  // Same name and the same fields with equal values, in any order.
  bool operator==(const xmessage& other) const;
  bool operator!=(const xmessage& other) const { return !(*this == other); }

 private:
  // Up to this many fields a name is found by walking them (a message usually has a
  // dozen, and a walk allocates nothing); from here on through index_, so that a hostile
  // message of 65535 fields still decodes in linear time.
  static constexpr size_t kIndexFrom = 16;

  // The field's position, or fields_.size() when there is none.
  size_t find(const char* name, size_t length) const;
  size_t find(const std::string& name) const { return find(name.data(), name.size()); }
  xvalue& slot(const char* name, size_t length);
  // Puts the field just appended into index_ once the message is large enough.
  void indexLast();
  xvalue& slot(const std::string& name) { return slot(name.data(), name.size()); }

  std::string name_;
  std::vector<std::pair<std::string, xvalue>> fields_;
  // Empty until the message has kIndexFrom fields.
  std::unordered_map<std::string, size_t> index_;
  // Below kIndexFrom fields: one bit per name's NameBit, so that a name whose bit is clear
  // is known to be new without walking the fields.
  uint64_t nameBits_ = 0;
};

}  // namespace XZelm
