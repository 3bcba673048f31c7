#pragma once
// Reads a zip file entry by entry: walk the entries, open one (with a password when it
// is encrypted), read it in chunks of the caller's size, close it. The system's zip
// library is built without decryption, so password entries (the classic zip cipher)
// are deciphered and inflated here, over the library's raw reads.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class ZipArchive {
 public:
  ZipArchive();
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  bool open(const std::string& path);
  bool isOpen() const { return handle_ != nullptr; }
  void close();

  // Moves to the first / next entry. False at the end of the list or on an error;
  // reachedEnd() tells the two apart.
  bool goToFirstEntry();
  bool goToNextEntry();
  bool reachedEnd() const { return reachedEnd_; }
  std::size_t entryCount() const;

  // Name of the current entry, cut to at most maxBytes bytes; false on an error.
  bool currentEntryName(std::string& name, std::size_t maxBytes = 260) const;
  // Size of the current entry once unpacked; 0 when unknown.
  std::uint64_t currentEntrySize() const;

  // Opens the current entry for reading; a null or empty password opens a plain entry.
  // An encrypted entry needs its password: without one, or with a wrong one, it does
  // not open (a wrong password that slips past the check byte fails its checksum).
  bool openEntry(const char* password = nullptr);
  // Up to size bytes of the open entry: the count read, 0 at its end, negative on an
  // error (a wrong password or damaged data shows up here).
  int readEntry(void* buffer, unsigned size);
  // False when the entry's checksum did not match what was read.
  bool closeEntry();

 private:
  struct Sealed;
  bool openSealed(const char* password);
  int readSealed(void* buffer, unsigned size);

  void* handle_ = nullptr;
  bool entryOpen_ = false;
  bool reachedEnd_ = false;
  std::unique_ptr<Sealed> sealed_;  // set while an encrypted entry is open
};

}  // namespace engine
