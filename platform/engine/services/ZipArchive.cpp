#include "platform/engine/services/ZipArchive.h"

#include <unzip.h>

#include <vector>

namespace engine {
namespace {
unzFile asZip(void* handle) { return static_cast<unzFile>(handle); }
}  // namespace

ZipArchive::~ZipArchive() { close(); }

bool ZipArchive::open(const std::string& path) {
  close();
  handle_ = unzOpen64(path.c_str());
  return handle_ != nullptr;
}

void ZipArchive::close() {
  if (handle_ == nullptr) return;
  if (entryOpen_) unzCloseCurrentFile(asZip(handle_));
  entryOpen_ = false;
  unzClose(asZip(handle_));
  handle_ = nullptr;
  reachedEnd_ = false;
}

bool ZipArchive::goToFirstEntry() {
  if (handle_ == nullptr) return false;
  if (entryOpen_) closeEntry();
  const int result = unzGoToFirstFile(asZip(handle_));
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
  const bool plain = password == nullptr || password[0] == '\0';
  const int result = plain ? unzOpenCurrentFile(asZip(handle_))
                           : unzOpenCurrentFilePassword(asZip(handle_), password);
  entryOpen_ = result == UNZ_OK;
  return entryOpen_;
}

int ZipArchive::readEntry(void* buffer, unsigned size) {
  if (handle_ == nullptr || !entryOpen_) return -1;
  if (size == 0) return 0;
  return unzReadCurrentFile(asZip(handle_), buffer, size);
}

bool ZipArchive::closeEntry() {
  if (handle_ == nullptr || !entryOpen_) return false;
  entryOpen_ = false;
  return unzCloseCurrentFile(asZip(handle_)) == UNZ_OK;
}

}  // namespace engine
