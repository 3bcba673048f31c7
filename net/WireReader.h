#pragma once
// The one way to read a body that came from outside (a server packet, a stored file, a
// buffer from Java), and its small counterpart for writing records.
//
// WireReader is a cursor over [data, data + size). Every read checks first that its bytes
// are there (canRead(n)); a read that would run past the end reads nothing, gives zeros
// and marks the reader short. Short is sticky: every later read fails too, so a decoder may
// read a whole record and check ok() once at the end, and a cut body turns into one
// refusal instead of a read past the buffer.
//
//   zg::WireReader r(payload, size);
//   uint32_t user_id = r.u32();
//   TCHAR nick[32];
//   r.tchars(nick, 32);           // always terminated inside the field
//   if (!r.ok()) return false;    // the body ran short somewhere
//
// Integers are little-endian whatever the host. The reader never owns its bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "net/KernelTypes.h"

namespace zg {

class WireReader {
 public:
  WireReader(const void* data, size_t size)
      : data_(static_cast<const uint8_t*>(data)), size_(data ? size : 0) {}

  // Whether n more bytes are there (false once the reader has run short).
  bool canRead(size_t n) const { return ok_ && n <= size_ - pos_; }
  bool ok() const { return ok_; }
  size_t position() const { return pos_; }
  size_t remaining() const { return size_ - pos_; }
  size_t size() const { return size_; }
  // The whole body, for a handler that hands it on as it came.
  const uint8_t* data() const { return data_; }

  uint8_t u8() { return static_cast<uint8_t>(readLE(1)); }
  uint16_t u16() { return static_cast<uint16_t>(readLE(2)); }
  uint32_t u32() { return static_cast<uint32_t>(readLE(4)); }
  uint64_t u64() { return readLE(8); }
  int8_t i8() { return static_cast<int8_t>(u8()); }
  int16_t i16() { return static_cast<int16_t>(u16()); }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  int64_t i64() { return static_cast<int64_t>(u64()); }
  float f32() {
    const uint32_t bits = u32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  double f64() {
    const uint64_t bits = u64();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }

  // The next n bytes in place, or null when they are not all there.
  const uint8_t* view(size_t n) {
    if (!take(n)) return nullptr;
    return data_ + pos_ - n;
  }
  // Copies the next n bytes; out is zero-filled when they are not all there.
  bool bytes(void* out, size_t n) {
    const uint8_t* p = view(n);
    if (!p) {
      if (n) std::memset(out, 0, n);
      return false;
    }
    if (n) std::memcpy(out, p, n);
    return true;
  }
  bool skip(size_t n) { return take(n); }

  // A fixed field of count UTF-16 units (2 * count bytes) copied into out[count]. The
  // copy is always terminated inside the field: a field without a 0 unit loses its last
  // unit. A short body gives an empty text.
  bool tchars(TCHAR* out, size_t count) {
    if (count == 0) return true;
    const uint8_t* p = view(2 * count);
    if (!p) {
      out[0] = 0;
      return false;
    }
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<TCHAR>(p[2 * i] | p[2 * i + 1] << 8);
    out[count - 1] = 0;
    return true;
  }
  // A fixed field of count units as a text (up to its first 0 unit).
  std::u16string field(size_t count) {
    std::u16string text(count, u'\0');
    if (count == 0) return std::u16string();
    if (!tchars(&text[0], count)) return std::u16string();
    text.resize(std::char_traits<char16_t>::length(text.c_str()));
    return text;
  }
  // A TCHAR text from the position: up to its first 0 unit (read with it), maxUnits units
  // or the end of the body, whichever comes first. A text cut by the end is not short.
  std::u16string text(size_t maxUnits = static_cast<size_t>(-1)) {
    std::u16string out;
    // One allocation for the texts answers carry (a longer one grows as it must).
    size_t most = ok_ ? (size_ - pos_) / 2 : 0;
    if (most > maxUnits) most = maxUnits;
    out.reserve(most < 256 ? most : 256);
    while (out.size() < maxUnits && canRead(2)) {
      const TCHAR unit = u16();
      if (unit == 0) break;
      out.push_back(unit);
    }
    return out;
  }
  // The same text from offset in the body, leaving the position where it is; empty when
  // the body ends before offset.
  std::u16string textAt(size_t offset, size_t maxUnits = static_cast<size_t>(-1)) const {
    if (!ok_ || offset > size_) return std::u16string();
    WireReader rest(data_ + offset, size_ - offset);
    return rest.text(maxUnits);
  }
  // The units left in the body (a block's text) into a field of count units: what fits,
  // the rest of the field zeroed, always terminated inside it. Never short.
  void textInto(TCHAR* field, size_t count) {
    if (count == 0) return;
    size_t i = 0;
    for (; i + 1 < count && canRead(2); ++i) field[i] = static_cast<TCHAR>(u16());
    for (; i < count; ++i) field[i] = 0;
  }
  // A fixed field of count bytes of 8-bit text, terminated inside the field likewise.
  bool chars(char* out, size_t count) {
    if (count == 0) return true;
    if (!bytes(out, count)) {
      out[0] = 0;
      return false;
    }
    out[count - 1] = 0;
    return true;
  }

 private:
  bool take(size_t n) {
    if (!canRead(n)) {
      ok_ = false;
      return false;
    }
    pos_ += n;
    return true;
  }
  uint64_t readLE(size_t n) {
    const uint8_t* p = view(n);
    if (!p) return 0;
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint64_t{p[i]} << (8 * i);
    return v;
  }
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// A record of exactly recordSize bytes read field by field by read(WireReader&), which
// may refuse the values it read: false when the body has another size, read refused, the
// reader ran short or bytes were left unread (a slip in the reader, not the sender's).
template <typename Read>
bool ReadRecord(size_t recordSize, const void* data, size_t size, Read&& read) {
  if (size != recordSize || (data == nullptr && size != 0)) return false;
  WireReader in(data, size);
  return read(in) && in.ok() && in.remaining() == 0;
}

// Writes little-endian fields into a caller's buffer of fixed capacity; a write that does
// not fit writes nothing and marks the writer full (sticky, like WireReader's short).
class WireWriter {
 public:
  WireWriter(void* data, size_t capacity)
      : data_(static_cast<uint8_t*>(data)), capacity_(data ? capacity : 0) {}

  bool canWrite(size_t n) const { return ok_ && n <= capacity_ - pos_; }
  bool ok() const { return ok_; }
  size_t position() const { return pos_; }
  uint8_t* cursor() const { return data_ + pos_; }

  bool u8(uint8_t v) { return writeLE(v, 1); }
  bool u16(uint16_t v) { return writeLE(v, 2); }
  bool u32(uint32_t v) { return writeLE(v, 4); }
  bool u64(uint64_t v) { return writeLE(v, 8); }
  bool i8(int8_t v) { return u8(static_cast<uint8_t>(v)); }
  bool i16(int16_t v) { return u16(static_cast<uint16_t>(v)); }
  bool i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
  bool i64(int64_t v) { return u64(static_cast<uint64_t>(v)); }
  bool f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return u32(bits);
  }
  bool f64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return u64(bits);
  }
  bool bytes(const void* src, size_t n) {
    if (!reserve(n)) return false;
    if (n) std::memcpy(data_ + pos_ - n, src, n);
    return true;
  }
  // A fixed field of count UTF-16 units: the text (cut to count - 1 units), then zeros.
  bool tchars(const TCHAR* text, size_t count) {
    if (!reserve(2 * count)) return false;
    uint8_t* p = data_ + pos_ - 2 * count;
    size_t i = 0;
    for (; text && i + 1 < count && text[i] != 0; ++i) {
      p[2 * i] = static_cast<uint8_t>(text[i]);
      p[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
    }
    std::memset(p + 2 * i, 0, 2 * (count - i));
    return true;
  }

 private:
  bool reserve(size_t n) {
    if (!canWrite(n)) {
      ok_ = false;
      return false;
    }
    pos_ += n;
    return true;
  }
  bool writeLE(uint64_t v, size_t n) {
    if (!reserve(n)) return false;
    uint8_t* p = data_ + pos_ - n;
    for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
    return true;
  }

  uint8_t* data_;
  size_t capacity_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// A zero-filled record of size bytes written field by field by fill(WireWriter&); empty
// when the fields did not come out at exactly that size (a slip in a sender, never the
// caller's input), so a sender refuses rather than sends a record of the wrong shape.
template <typename Fill>
std::vector<uint8_t> BuildRecord(size_t size, Fill&& fill) {
  std::vector<uint8_t> bytes(size, 0);
  WireWriter out(bytes.data(), bytes.size());
  fill(out);
  if (!out.ok() || out.position() != size) bytes.clear();
  return bytes;
}

}  // namespace zg
