/*
 * Turns named, typed fields into a compact byte form and back, keeping each value either as raw
 * scalar bits or as a byte buffer. Encoding runs in two passes: sizes are summed first, then raw
 * pointers write without further bounds checks, so the size functions and the writers must change
 * together. Decoding pulls bytes through one reader whose short state is sticky, which lets
 * several reads share a single check before their results are used. Field lookup goes through a
 * bit filter and a walk while a message is small, then through a hash index; whatever appends a
 * field must keep both in step.
 */
#include "net/XZelm.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "net/WireReader.h"

namespace XZelm {

namespace {

// Encoded width of each scalar kind, by kind number; 0 for kind 0 and the buffer kinds.
constexpr uint8_t kScalarWidth[kLastKind + 1] = {0, 1, 1, 2, 2, 4, 4, 8, 8, 4, 8, 0, 0, 0};

bool IsBufferKind(uint8_t kind) { return kind >= kCharText && kind <= kBlob; }

// Writes the low width bytes of v, lowest first, and returns the position behind them so that
// calls chain: 0x1234 with width 2 gives 34 12. The caller must have made room.
uint8_t* PutLE(uint8_t* out, uint64_t v, int width) {
  for (int i = 0; i < width; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
  return out + width;
}

template <typename T>
uint64_t BitsOf(T v) {
  static_assert(sizeof(T) <= 8, "scalar slot is 8 bytes");
  // Starts from zero because a float fills only four of the eight bytes; stray bits in the rest
  // would break the comparison of bits_ in operator==.
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof v);
  return bits;
}

// Both the size sum and encodeName use this cut, so they agree: a 300-byte name is counted as 255
// and written as 255.
size_t CutName(const std::string& name) { return std::min(name.size(), kMaxNameLength); }

// Counts units before the terminator. The text must be non-null and terminated; the wide-text
// constructor checks for null before calling.
size_t TextUnits(const TCHAR* text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

}  // namespace

// ---- xvalue ----

xvalue::xvalue(int8_t v) { setScalar(kInt8, static_cast<uint8_t>(v)); }
xvalue::xvalue(uint8_t v) { setScalar(kUint8, v); }
// Signed values pass through the unsigned type of their own width, so the upper bits of bits_ stay
// zero: int16 -2 is stored as 0xFFFE. decode builds the same form, so a received value equals a
// constructed one.
xvalue::xvalue(int16_t v) { setScalar(kInt16, static_cast<uint16_t>(v)); }
xvalue::xvalue(uint16_t v) { setScalar(kUint16, v); }
xvalue::xvalue(int32_t v) { setScalar(kInt32, static_cast<uint32_t>(v)); }
xvalue::xvalue(uint32_t v) { setScalar(kUint32, v); }
xvalue::xvalue(int64_t v) { setScalar(kInt64, static_cast<uint64_t>(v)); }
xvalue::xvalue(uint64_t v) { setScalar(kUint64, v); }
xvalue::xvalue(float v) { setScalar(kFloat32, BitsOf(v)); }
xvalue::xvalue(double v) { setScalar(kDouble64, BitsOf(v)); }

// A null text keeps its kind but has no buffer, and is encoded with length 0. The length is capped
// rather than cast straight down, so a huge text cannot wrap to a small length that encodable()
// would accept.
xvalue::xvalue(const char* text) {
  kind_ = kCharText;
  if (text) setBuffer(kCharText, text, static_cast<uint32_t>(std::min<size_t>(std::strlen(text) + 1, UINT32_MAX)));
}

xvalue::xvalue(const std::string& text) {
  kind_ = kCharText;
  setBuffer(kCharText, text.c_str(), static_cast<uint32_t>(std::min<size_t>(text.size() + 1, UINT32_MAX)));
}

// The length is in bytes and includes the two-byte terminator: a text of 2 units gives 6.
xvalue::xvalue(const TCHAR* text) {
  kind_ = kWideText;
  if (text) setBuffer(kWideText, text, static_cast<uint32_t>(std::min<size_t>(2 * TextUnits(text) + 2, UINT32_MAX)));
}

xvalue::xvalue(const uint8_t* data, uint32_t size) {
  kind_ = kBlob;
  if (data) setBuffer(kBlob, data, size);
}

xvalue::xvalue(const xvalue& other) { *this = other; }

xvalue::xvalue(xvalue&& other) noexcept { *this = std::move(other); }

// Clearing first matters because setScalar leaves the buffer members alone. The scalar branch also
// serves a buffer kind without a buffer: its kind is copied and it stays absent.
xvalue& xvalue::operator=(const xvalue& other) {
  if (this == &other) return *this;
  clear();
  if (other.hasBuffer_)
    setBuffer(other.kind_, other.buffer(), other.length_);
  else
    setScalar(other.kind_, other.bits_);
  return *this;
}

xvalue& xvalue::operator=(xvalue&& other) noexcept {
  if (this == &other) return *this;
  kind_ = other.kind_;
  bits_ = other.bits_;
  hasBuffer_ = other.hasBuffer_;
  length_ = other.length_;
  heap_ = std::move(other.heap_);
  // A heap buffer moves by pointer, but inline bytes have to be copied. They are copied only when
  // in use, since inline_ is otherwise possibly uninitialized. The source ends up as kind 0.
  if (hasBuffer_ && !heap_) std::memcpy(inline_, other.inline_, sizeof inline_);
  other.clear();
  return *this;
}

// Sets only the kind and the bits. An object that may hold a buffer must be cleared first, or
// buffer() would still return the old one.
void xvalue::setScalar(uint8_t kind, uint64_t bits) {
  kind_ = kind;
  bits_ = bits;
}

void xvalue::setBuffer(uint8_t kind, const void* data, uint32_t length) {
  kind_ = kind;
  bits_ = 0;
  if (!data) {
    hasBuffer_ = false;
    heap_.reset();
    length_ = 0;
    return;
  }
  // Room for the bytes and one zero unit behind them, whatever the kind. Copied before
  // the old buffer goes: data may point into it.
  const size_t units = (size_t{length} + 1) / 2 + 1;
  // With 20 inline units, lengths up to 38 bytes stay inline: 38 needs 19 units plus the zero
  // unit, while 39 needs 21 and goes to the heap.
  if (units <= kInlineUnits) {
    // memmove, because reviseValue passes this value's own inline_ as data. For the same reason
    // heap_ is released only after the copy.
    std::memmove(inline_, data, length);
    std::memset(reinterpret_cast<uint8_t*>(inline_) + length, 0, sizeof inline_ - length);
    heap_.reset();
  } else {
    std::unique_ptr<TCHAR[]> fresh(new TCHAR[units]());
    std::memcpy(fresh.get(), data, length);
    heap_ = std::move(fresh);
  }
  hasBuffer_ = true;
  length_ = length;
}

// Must match what encode writes behind the kind byte: the char text "hi" is 3 bytes with its
// terminator, so 5 with the length.
uint32_t xvalue::getEncodeSize() const {
  if (kind_ > kLastKind) return 0;
  if (IsBufferKind(kind_)) {
    // Saturates for a value too long to encode, so any size limit refuses it.
    return hasBuffer_ ? static_cast<uint32_t>(std::min<uint64_t>(uint64_t{length_} + 2, UINT32_MAX)) : 2;
  }
  return kScalarWidth[kind_];
}

uint32_t xvalue::getDataSize() const {
  if (kind_ > kLastKind) return 0;
  if (IsBufferKind(kind_)) return hasBuffer_ ? length_ : 0;
  return kScalarWidth[kind_];
}

// Does no bounds check of its own; out needs 1 + getEncodeSize() bytes. An absent buffer and an
// empty one both come out as length 0.
uint8_t* xvalue::encode(uint8_t* out) const {
  if (!encodable() || kind_ > kLastKind) return nullptr;
  *out++ = kind_;
  if (!IsBufferKind(kind_)) return PutLE(out, bits_, kScalarWidth[kind_]);
  const uint32_t length = hasBuffer_ ? length_ : 0;
  out = PutLE(out, length, 2);
  if (length) std::memcpy(out, buffer(), length);
  return out + length;
}

// Clears first, so a failure leaves kind 0 and not the previous value. The reader may already have
// moved on by then. Texts are stored as received; reviseValue has to run before their length can
// be relied on to include a terminator.
bool xvalue::decode(zg::WireReader& in) {
  clear();
  const uint8_t kind = in.u8();
  if (!in.ok() || kind > kLastKind) return false;
  if (!IsBufferKind(kind)) {
    const int width = kScalarWidth[kind];  // 0 for kind 0, which has no value
    const uint8_t* p = in.view(static_cast<size_t>(width));
    if (!in.ok()) return false;
    uint64_t bits = 0;
    for (int i = 0; i < width; ++i) bits |= uint64_t{p[i]} << (8 * i);
    setScalar(kind, bits);
    return true;
  }
  const uint16_t length = in.u16();
  const uint8_t* bytes = in.view(length);
  if (!in.ok()) return false;
  // Length 0 keeps the kind but makes no buffer, so the pointer getters of a message return their
  // default for it.
  if (length)
    setBuffer(kind, bytes, length);
  else
    kind_ = kind;
  return true;
}

const uint8_t* xvalue::decode(const uint8_t* in, size_t size) {
  zg::WireReader reader(in, size);
  if (!decode(reader)) return nullptr;
  return in + reader.position();
}

// Only the last unit is examined, so zeros inside a text are kept. A 5-byte "hello" becomes length
// 6, while an already terminated text is left as it is. Values without a buffer and blobs pass
// unchanged.
bool xvalue::reviseValue() {
  if (!hasBuffer_) return true;
  const uint8_t* b = bytes();
  if (kind_ == kCharText) {
    if (length_ == 0) return false;
    if (b[length_ - 1] == 0) return true;
    // The hidden zero unit already sits behind the bytes; count it in, unless the length
    // would then no longer fit its u16.
    if (length_ + 1 > kMaxBufferLength) return false;
    setBuffer(kCharText, b, length_ + 1);
    return true;
  }
  if (kind_ == kWideText) {
    // An odd byte count cannot be whole UTF-16 units. This test also guarantees the two bytes read
    // next.
    if (length_ == 0 || length_ % 2 != 0) return false;
    if (b[length_ - 2] == 0 && b[length_ - 1] == 0) return true;
    if (length_ + 2 > kMaxBufferLength) return false;
    setBuffer(kWideText, b, length_ + 2);
    return true;
  }
  return true;
}

uint8_t* xvalue::encode(uint8_t* out, int8_t v) { return PutLE(out, static_cast<uint8_t>(v), 1); }
uint8_t* xvalue::encode(uint8_t* out, uint8_t v) { return PutLE(out, v, 1); }
uint8_t* xvalue::encode(uint8_t* out, int16_t v) { return PutLE(out, static_cast<uint16_t>(v), 2); }
uint8_t* xvalue::encode(uint8_t* out, uint16_t v) { return PutLE(out, v, 2); }
uint8_t* xvalue::encode(uint8_t* out, int32_t v) { return PutLE(out, static_cast<uint32_t>(v), 4); }
uint8_t* xvalue::encode(uint8_t* out, uint32_t v) { return PutLE(out, v, 4); }
uint8_t* xvalue::encode(uint8_t* out, int64_t v) { return PutLE(out, static_cast<uint64_t>(v), 8); }
uint8_t* xvalue::encode(uint8_t* out, uint64_t v) { return PutLE(out, v, 8); }
uint8_t* xvalue::encode(uint8_t* out, float v) { return PutLE(out, BitsOf(v), 4); }
uint8_t* xvalue::encode(uint8_t* out, double v) { return PutLE(out, BitsOf(v), 8); }

// Writes up to 256 bytes, the length byte included, without a bounds check.
uint8_t* xvalue::encodeName(uint8_t* out, const std::string& name) {
  const size_t n = CutName(name);
  *out++ = static_cast<uint8_t>(n);
  if (n) std::memcpy(out, name.data(), n);
  return out + n;
}

bool xvalue::decodeName(zg::WireReader& in, std::string& name) {
  const uint8_t n = in.u8();
  const uint8_t* p = in.view(n);
  // One check covers both reads, and it comes before name is touched, so a failure leaves name as
  // it was.
  if (!in.ok()) return false;
  name.assign(reinterpret_cast<const char*>(p), n);
  return true;
}

float xvalue::asFloat32() const {
  const uint32_t bits = static_cast<uint32_t>(bits_);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

double xvalue::asDouble64() const {
  double v;
  std::memcpy(&v, &bits_, sizeof v);
  return v;
}

// Scalars compare by bit pattern, so 0.0 and -0.0 differ here although the overload taking a
// double treats them as equal. Two absent buffers of the same kind are equal; an absent one never
// equals a present one, even an empty one.
bool xvalue::operator==(const xvalue& other) const {
  if (kind_ != other.kind_) return false;
  if (!IsBufferKind(kind_)) return bits_ == other.bits_;
  if (!hasBuffer_ || !other.hasBuffer_) return !hasBuffer_ && !other.hasBuffer_;
  return length_ == other.length_ && std::memcmp(buffer(), other.buffer(), length_) == 0;
}

bool xvalue::operator==(const char* v) const {
  if (kind_ != kCharText) return false;
  if (!hasBuffer_ || !v) return !hasBuffer_ && !v;
  // Stops at the first zero, while the std::string overload compares the full length, embedded
  // zeros included.
  return std::strcmp(text(), v) == 0;
}

bool xvalue::operator==(const TCHAR* v) const {
  if (kind_ != kWideText) return false;
  if (!hasBuffer_ || !v) return !hasBuffer_ && !v;
  const TCHAR* t = wideText();
  size_t i = 0;
  // The hidden zero unit ends the walk even if the stored text has no terminator, and a shorter v
  // ends it by differing at its own terminator.
  for (; t[i] != 0 && t[i] == v[i]; ++i) {
  }
  return t[i] == v[i];
}

bool xvalue::operator==(const std::string& v) const {
  if (kind_ != kCharText || !hasBuffer_) return false;
  return length_ == v.size() + 1 && std::memcmp(buffer(), v.c_str(), v.size() + 1) == 0;
}

// ---- xmessage ----

xmessage::xmessage() = default;

xmessage::xmessage(const std::string& name) : xmessage() { name_ = name; }

xmessage::xmessage(const std::string& name,
                   std::initializer_list<std::pair<std::string, xvalue>> fields)
    : xmessage(name) {
  // A name listed twice keeps its first place and takes the last value.
  for (const auto& f : fields) set(f.first, f.second);
}

xmessage::~xmessage() = default;

namespace {
// Maps a name to one of 64 bits from its length and its first and last bytes: "ab" gives 14 + 291
// + 98 = 403, and 403 & 63 = 19. Names can share a bit, so a set bit only means the name may be
// present; a clear one proves it absent.
uint64_t NameBit(const char* name, size_t n) {
  const unsigned mix = static_cast<unsigned>(n) * 7u + (n ? static_cast<uint8_t>(name[0]) * 3u + static_cast<uint8_t>(name[n - 1]) : 0u);
  return uint64_t{1} << (mix & 63);
}

// Field names are a few bytes long: a plain loop beats a library call.
bool SameName(const std::string& a, const char* b, size_t n) {
  if (a.size() != n) return false;
  const char* p = a.data();
  for (size_t i = 0; i < n; ++i)
    if (p[i] != b[i]) return false;
  return true;
}
}  // namespace

size_t xmessage::find(const char* name, size_t length) const {
  if (fields_.size() >= kIndexFrom) {
    auto it = index_.find(std::string(name, length));
    return it == index_.end() ? fields_.size() : it->second;
  }
  if ((nameBits_ & NameBit(name, length)) == 0) return fields_.size();
  for (size_t i = 0; i < fields_.size(); ++i)
    if (SameName(fields_[i].first, name, length)) return i;
  return fields_.size();
}

// Finds the field or appends one of kind 0. The reference holds only until another field is
// appended, since fields_ may then reallocate.
xvalue& xmessage::slot(const char* name, size_t length) {
  const size_t at = find(name, length);
  if (at < fields_.size()) return fields_[at].second;
  fields_.emplace_back(std::piecewise_construct, std::forward_as_tuple(name, length), std::forward_as_tuple());
  indexLast();
  return fields_.back().second;
}

// Must run once right after each append, as it reads the last field. Reaching 16 fields indexes
// all of them at once; from the 17th on only the new one is added. Names are unique because
// callers look them up before appending.
void xmessage::indexLast() {
  const std::string& name = fields_.back().first;
  nameBits_ |= NameBit(name.data(), name.size());
  if (fields_.size() > kIndexFrom) {
    index_.emplace(fields_.back().first, fields_.size() - 1);
  } else if (fields_.size() == kIndexFrom) {
    index_.reserve(fields_.capacity());
    for (size_t i = 0; i < fields_.size(); ++i) index_.emplace(fields_[i].first, i);
  }
}

void xmessage::set(const std::string& name, const xvalue& value) { slot(name) = value; }

void xmessage::set(const std::string& name, xvalue&& value) { slot(name) = std::move(value); }

// The pointer leads into fields_, so appending a field can invalidate it. The same goes for the
// text and blob pointers handed out below.
const xvalue* xmessage::get(const std::string& name) const {
  const size_t at = find(name);
  return at < fields_.size() ? &fields_[at].second : nullptr;
}

namespace {
// The kind must match exactly, with no widening or sign conversion: a field stored as kInt32 and
// asked for as uint32 gives the default.
template <typename T, typename As>
T Typed(const xvalue* v, uint8_t kind, T def, As as) {
  return v && v->kind() == kind ? (v->*as)() : def;
}
}  // namespace

int8_t xmessage::get_int8(const std::string& n, int8_t d) const { return Typed(get(n), kInt8, d, &xvalue::asInt8); }
int16_t xmessage::get_int16(const std::string& n, int16_t d) const { return Typed(get(n), kInt16, d, &xvalue::asInt16); }
int32_t xmessage::get_int32(const std::string& n, int32_t d) const { return Typed(get(n), kInt32, d, &xvalue::asInt32); }
int64_t xmessage::get_int64(const std::string& n, int64_t d) const { return Typed(get(n), kInt64, d, &xvalue::asInt64); }
uint8_t xmessage::get_uint8(const std::string& n, uint8_t d) const { return Typed(get(n), kUint8, d, &xvalue::asUint8); }
uint16_t xmessage::get_uint16(const std::string& n, uint16_t d) const { return Typed(get(n), kUint16, d, &xvalue::asUint16); }
uint32_t xmessage::get_uint32(const std::string& n, uint32_t d) const { return Typed(get(n), kUint32, d, &xvalue::asUint32); }
uint64_t xmessage::get_uint64(const std::string& n, uint64_t d) const { return Typed(get(n), kUint64, d, &xvalue::asUint64); }
float xmessage::get_float32(const std::string& n, float d) const { return Typed(get(n), kFloat32, d, &xvalue::asFloat32); }
double xmessage::get_double64(const std::string& n, double d) const { return Typed(get(n), kDouble64, d, &xvalue::asDouble64); }

const char* xmessage::get_charptr(const std::string& name, const char* def) const {
  const xvalue* v = get(name);
  return v && v->kind() == kCharText && v->hasBuffer() ? v->text() : def;
}

const TCHAR* xmessage::get_wcharptr(const std::string& name, const TCHAR* def) const {
  const xvalue* v = get(name);
  return v && v->kind() == kWideText && v->hasBuffer() ? v->wideText() : def;
}

// Accepts texts as well as blobs, unlike the two getters above, which insist on their own kind.
const uint8_t* xmessage::get_uint8ptr(const std::string& name, const uint8_t* def) const {
  const xvalue* v = get(name);
  return v && IsBufferKind(v->kind()) && v->hasBuffer() ? v->bytes() : def;
}

uint32_t xmessage::getDataSize(const std::string& name) const {
  const xvalue* v = get(name);
  return v ? v->getDataSize() : 0;
}

size_t xmessage::getEncodeSize() const {
  // The 3 is the name's length byte and the u16 count; the 2 per field is its name's length byte
  // and the kind. A message "ab" with one int32 field "x" takes 5 + 7 = 12 bytes.
  size_t size = CutName(name_) + 3;
  for (const auto& f : fields_) size += CutName(f.first) + 2 + f.second.getEncodeSize();
  return size;
}

bool xmessage::encodable() const {
  if (fields_.size() > 0xFFFF) return false;
  return std::all_of(fields_.begin(), fields_.end(),
                     [](const auto& f) { return f.second.encodable(); });
}

bool xmessage::encode(uint8_t* out, size_t capacity) const {
  // These checks stand in for bounds checks in the loop: once they pass, every value is encodable
  // and the writes add up to getEncodeSize().
  if (!out || !encodable() || getEncodeSize() > capacity) return false;
  uint8_t* p = xvalue::encodeName(out, name_);
  p = xvalue::encode(p, static_cast<uint16_t>(fields_.size()));
  for (const auto& f : fields_) {
    p = xvalue::encodeName(p, f.first);
    p = f.second.encode(p);
  }
  return true;
}

std::vector<uint8_t> xmessage::encode() const {
  std::vector<uint8_t> out(getEncodeSize());
  if (!encode(out.data(), out.size())) out.clear();
  return out;
}

// Existing fields are not cleared: received ones are added to them or replace them by name. The
// smallest accepted body is 3 bytes, an empty name and a zero count. Bytes behind the last field
// are ignored.
bool xmessage::decode(const uint8_t* data, uint32_t size) {
  if (!data || size <= 2) return false;
  zg::WireReader in(data, size);
  const uint8_t nameLength = in.u8();
  const uint8_t* name = in.view(nameLength);
  const uint16_t count = in.u16();
  if (!in.ok()) return false;
  name_.assign(reinterpret_cast<const char*>(name), nameLength);
  // Every field takes at least two bytes (name length and kind), which bounds what a
  // hostile count can make us reserve.
  const size_t room = std::min<size_t>(count, in.remaining() / 2);
  // A count of 65535 with 10 bytes left reserves room for only 5 more fields.
  fields_.reserve(fields_.size() + room);
  for (uint16_t i = 0; i < count; ++i) {
    const uint8_t length = in.u8();
    const char* field = reinterpret_cast<const char*>(in.view(length));
    if (!in.ok()) return false;
    // Most names are new: their bit says so without a walk.
    const bool indexed = fields_.size() >= kIndexFrom;
    const uint64_t bit = NameBit(field, length);
    const size_t at = indexed || (nameBits_ & bit) ? find(field, length) : fields_.size();
    if (at < fields_.size()) {
      // A name that comes twice keeps the last value.
      xvalue value;
      // Decoded into a temporary, so a bad repeat leaves the value stored earlier intact.
      if (!value.decode(in) || !value.reviseValue()) return false;
      fields_[at].second = std::move(value);
      continue;
    }
    // A new name is decoded in place; a value that fails takes its field with it.
    xvalue& value =
        fields_.emplace_back(std::piecewise_construct, std::forward_as_tuple(field, length), std::forward_as_tuple())
            .second;
    if (!value.decode(in) || (value.hasBuffer() && value.kind() != kBlob && !value.reviseValue())) {
      // The filter bit and the index entry are added only after success, so removing the field
      // leaves nothing pointing at it.
      fields_.pop_back();
      return false;
    }
    // Below 16 fields the bit computed above is enough, which spares computing it again in
    // indexLast.
    if (indexed || fields_.size() == kIndexFrom)
      indexLast();
    else
      nameBits_ |= bit;
  }
  return true;
}

bool xmessage::operator==(const xmessage& other) const {
  // Names are unique within a message, so equal counts and a match for every field here leave no
  // extra field on the other side.
  if (name_ != other.name_ || fields_.size() != other.fields_.size()) return false;
  for (const auto& f : fields_) {
    const xvalue* v = other.get(f.first);
    if (!v || *v != f.second) return false;
  }
  return true;
}

}  // namespace XZelm
