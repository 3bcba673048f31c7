/*
 * Walks a zip through minizip and reads one entry at a time. Plain entries are read by the library
 * itself; encrypted ones are opened raw, and their bytes pass through ClassicCipher, then inflate
 * when compressed, then a running checksum, with the state held in a Sealed object. The order of
 * calls is open(), goToFirstEntry() or goToNextEntry(), openEntry(), readEntry() until it returns
 * 0, and closeEntry(), which gives the verdict on the data. Moving to another entry closes the
 * open one and discards that verdict.
 */
#include "platform/engine/services/ZipArchive.h"

#include <unzip.h>
#include <zlib.h>

#include <vector>

namespace engine {
namespace {

unzFile asZip(void* handle) { return static_cast<unzFile>(handle); }

constexpr unsigned kEncryptedFlag = 0x1;
constexpr unsigned kDataDescriptorFlag = 0x8;
constexpr int kHeaderSize = 12;
constexpr unsigned kInputChunk = 64 * 1024;

// The classic zip cipher: three keys stepped by every plain byte.
class ClassicCipher {
 public:
  // The password is not kept; its bytes just step the keys into their starting state, so each
  // entry needs a new cipher object.
  explicit ClassicCipher(const char* password) : table_(get_crc_table()) {
    for (const char* p = password; *p != '\0'; ++p) step(static_cast<unsigned char>(*p));
  }
  // The keys carry over from call to call, so the bytes of an entry must pass through once each
  // and in order, whatever the chunk sizes.
  void decipher(unsigned char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      // t has at most 16 bits, so the product below is at most 65535 * 65534 = 4294770690 and
      // still fits 32 bits.
      const unsigned t = (keys_[2] & 0xffffu) | 2u;
      data[i] = static_cast<unsigned char>(data[i] ^ (((t * (t ^ 1u)) >> 8) & 0xffu));
      // data[i] is already plain here. The keys must be stepped by the plain byte, so this has to
      // follow the XOR.
      step(data[i]);
    }
  }

 private:
  std::uint32_t crcByte(std::uint32_t crc, unsigned char c) const {
    return static_cast<std::uint32_t>(table_[(crc ^ c) & 0xffu]) ^ (crc >> 8);
  }
  void step(unsigned char c) {
    // Each key feeds the next: the second uses the new first key, the third the new second.
    // Changing the order would give a different key stream.
    keys_[0] = crcByte(keys_[0], c);
    keys_[1] = (keys_[1] + (keys_[0] & 0xffu)) * 134775813u + 1u;
    keys_[2] = crcByte(keys_[2], static_cast<unsigned char>(keys_[1] >> 24));
  }
  const z_crc_t* table_;
  std::uint32_t keys_[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

}  // namespace

struct ZipArchive::Sealed {
  explicit Sealed(const char* password) : cipher(password) {}
  ~Sealed() {
    // inflateEnd may run only on a stream that inflateInit2 has set up; the flag also covers
    // stored entries, which have none.
    if (inflating) inflateEnd(&stream);
  }
  ClassicCipher cipher;
  int method = 0;
  std::uint32_t expectedCrc = 0;
  std::uint64_t expectedSize = 0;
  std::uint32_t crc = 0;
  std::uint64_t produced = 0;
  z_stream stream{};
  bool inflating = false;
  bool finished = false;
  bool failed = false;
  std::vector<unsigned char> input;
};

// Defined here, where Sealed is complete, because the unique_ptr member must be able to delete it.
ZipArchive::ZipArchive() = default;
ZipArchive::~ZipArchive() { close(); }

bool ZipArchive::open(const std::string& path) {
  close();
  handle_ = unzOpen64(path.c_str());
  return handle_ != nullptr;
}

void ZipArchive::close() {
  if (handle_ == nullptr) return;
  // The open entry belongs to the archive handle, so it is closed before the handle is.
  if (entryOpen_) unzCloseCurrentFile(asZip(handle_));
  entryOpen_ = false;
  sealed_.reset();
  unzClose(asZip(handle_));
  handle_ = nullptr;
  reachedEnd_ = false;
}

bool ZipArchive::goToFirstEntry() {
  if (handle_ == nullptr) return false;
  if (entryOpen_) closeEntry();
  const int result = unzGoToFirstFile(asZip(handle_));
  // Tells a normal end of the list from a read error, since both return false.
  reachedEnd_ = result == UNZ_END_OF_LIST_OF_FILE;
  return result == UNZ_OK;
}

bool ZipArchive::goToNextEntry() {
  if (handle_ == nullptr) return false;
  if (entryOpen_) closeEntry();
  const int result = unzGoToNextFile(asZip(handle_));
  reachedEnd_ = result == UNZ_END_OF_LIST_OF_FILE;
  return result == UNZ_OK;
}

std::size_t ZipArchive::entryCount() const {
  if (handle_ == nullptr) return 0;
  unz_global_info64 info{};
  if (unzGetGlobalInfo64(asZip(handle_), &info) != UNZ_OK) return 0;
  return static_cast<std::size_t>(info.number_entry);
}

bool ZipArchive::currentEntryName(std::string& name, std::size_t maxBytes) const {
  name.clear();
  if (handle_ == nullptr) return false;
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(asZip(handle_), &info, nullptr, 0, nullptr, 0, nullptr, 0) !=
      UNZ_OK)
    return false;
  std::size_t length = info.size_filename;
  if (length > maxBytes) length = maxBytes;
  // The first query gave the length. A name of 300 bytes with maxBytes 260 gets a buffer of 261,
  // and the first 260 bytes are kept; the explicit length in assign() means no terminator is
  // needed.
  std::vector<char> buffer(length + 1, '\0');
  if (unzGetCurrentFileInfo64(asZip(handle_), &info, buffer.data(),
                              static_cast<uLong>(buffer.size()), nullptr, 0, nullptr,
                              0) != UNZ_OK)
    return false;
  name.assign(buffer.data(), length);
  return true;
}

std::uint64_t ZipArchive::currentEntrySize() const {
  if (handle_ == nullptr) return 0;
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(asZip(handle_), &info, nullptr, 0, nullptr, 0, nullptr, 0) !=
      UNZ_OK)
    return 0;
  return info.uncompressed_size;
}

bool ZipArchive::openEntry(const char* password) {
  if (handle_ == nullptr) return false;
  if (entryOpen_) closeEntry();
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(asZip(handle_), &info, nullptr, 0, nullptr, 0, nullptr, 0) !=
      UNZ_OK)
    return false;
  const bool plain = password == nullptr || password[0] == '\0';
  // The entry's own flag decides the route: a password given for an unencrypted entry is ignored,
  // and an encrypted entry without one is refused.
  if ((info.flag & kEncryptedFlag) != 0) return !plain && openSealed(password);
  entryOpen_ = unzOpenCurrentFile(asZip(handle_)) == UNZ_OK;
  return entryOpen_;
}

bool ZipArchive::openSealed(const char* password) {
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(asZip(handle_), &info, nullptr, 0, nullptr, 0, nullptr, 0) !=
      UNZ_OK)
    return false;
  // Only stored (0) and deflated data can be unpacked below; other methods are refused before
  // anything is opened.
  if (info.compression_method != 0 && info.compression_method != Z_DEFLATED) return false;
  int method = 0;
  int level = 0;
  // Raw: the library hands over the stored bytes, cipher header included.
  if (unzOpenCurrentFile2(asZip(handle_), &method, &level, 1) != UNZ_OK) return false;
  // Set at once, so each failure below has to close the library's entry and clear the flag again.
  entryOpen_ = true;

  auto sealed = std::make_unique<Sealed>(password);
  unsigned char header[kHeaderSize];
  int got = 0;
  // One read may return fewer bytes than asked for, so the header is gathered in a loop.
  while (got < kHeaderSize) {
    const int n = unzReadCurrentFile(asZip(handle_), header + got, kHeaderSize - got);
    if (n <= 0) break;
    got += n;
  }
  // The header is not part of the content, but deciphering it moves the keys to where the first
  // data byte needs them.
  sealed->cipher.decipher(header, sizeof header);
  // The last header byte repeats the top of the checksum (or of the time when the
  // sizes follow the data), which turns away nearly every wrong password at once.
  const unsigned check = (info.flag & kDataDescriptorFlag) != 0
                             ? static_cast<unsigned>((info.dosDate >> 8) & 0xffu)
                             : static_cast<unsigned>((info.crc >> 24) & 0xffu);
  if (got != kHeaderSize || header[kHeaderSize - 1] != check) {
    unzCloseCurrentFile(asZip(handle_));
    entryOpen_ = false;
    return false;
  }
  sealed->method = static_cast<int>(info.compression_method);
  sealed->expectedCrc = static_cast<std::uint32_t>(info.crc);
  sealed->expectedSize = info.uncompressed_size;
  if (sealed->method == Z_DEFLATED) {
    // Negative window bits select raw deflate, as zip entries carry no zlib header or trailer.
    if (inflateInit2(&sealed->stream, -MAX_WBITS) != Z_OK) {
      unzCloseCurrentFile(asZip(handle_));
      entryOpen_ = false;
      return false;
    }
    sealed->inflating = true;
    sealed->input.resize(kInputChunk);
  }
  sealed_ = std::move(sealed);
  return true;
}

int ZipArchive::readEntry(void* buffer, unsigned size) {
  if (handle_ == nullptr || !entryOpen_) return -1;
  if (size == 0) return 0;
  if (sealed_) return readSealed(buffer, size);
  return unzReadCurrentFile(asZip(handle_), buffer, size);
}

int ZipArchive::readSealed(void* buffer, unsigned size) {
  Sealed& s = *sealed_;
  // A failure is final for this entry: the cipher and inflate states can no longer be relied on to
  // match the data.
  if (s.failed) return Z_DATA_ERROR;
  auto* out = static_cast<unsigned char*>(buffer);
  int produced = 0;
  if (s.method == 0) {
    produced = unzReadCurrentFile(asZip(handle_), out, size);
    if (produced < 0) {
      s.failed = true;
      return produced;
    }
    s.cipher.decipher(out, static_cast<std::size_t>(produced));
    // A stored entry counts as finished when a read returns 0, so the caller must read up to that
    // 0 for closeEntry() to succeed.
    if (produced == 0) s.finished = true;
  } else {
    s.stream.next_out = out;
    s.stream.avail_out = size;
    // Goes round until at least one byte comes out or the stream ends, because returning 0 earlier
    // would look like the end of the entry.
    while (!s.finished && s.stream.avail_out == size) {
      if (s.stream.avail_in == 0) {
        const int n = unzReadCurrentFile(asZip(handle_), s.input.data(),
                                         static_cast<unsigned>(s.input.size()));
        if (n <= 0) {  // the data ran out before the stream ended
          s.failed = true;
          return n < 0 ? n : Z_DATA_ERROR;
        }
        s.cipher.decipher(s.input.data(), static_cast<std::size_t>(n));
        s.stream.next_in = s.input.data();
        s.stream.avail_in = static_cast<uInt>(n);
      }
      const int r = inflate(&s.stream, Z_NO_FLUSH);
      if (r == Z_STREAM_END) {
        s.finished = true;
      } else if (r != Z_OK) {
        s.failed = true;
        return Z_DATA_ERROR;
      }
    }
    produced = static_cast<int>(size - s.stream.avail_out);
  }
  // The checksum and the count cover the plain, unpacked bytes, the same ones the zip directory
  // describes.
  s.crc = static_cast<std::uint32_t>(crc32(s.crc, out, static_cast<uInt>(produced)));
  s.produced += static_cast<std::uint64_t>(produced);
  return produced;
}

bool ZipArchive::closeEntry() {
  if (handle_ == nullptr || !entryOpen_) return false;
  entryOpen_ = false;
  const int closed = unzCloseCurrentFile(asZip(handle_));
  if (!sealed_) return closed == UNZ_OK;
  const Sealed& s = *sealed_;
  // The library does not check the checksum of an entry opened raw, so it is compared here. An
  // encrypted entry closed before its end also gives false, since finished is not yet set.
  const bool good = closed == UNZ_OK && !s.failed && s.finished && s.crc == s.expectedCrc &&
                    s.produced == s.expectedSize;
  sealed_.reset();
  return good;
}

}  // namespace engine
