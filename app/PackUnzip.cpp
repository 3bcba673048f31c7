#include "app/PackUnzip.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "app/ResourceIndex.h"
#include "net/LvLog.h"
#include "platform/engine/services/ZipArchive.h"

namespace zg::resources {
namespace {

constexpr const char kTempSuffix[] = ".unpacking";

// Makes each folder of relative (a '/'-separated path) under base; refuses to pass
// through anything that is not a real folder, a symbolic link above all.
bool MakeFolders(const std::string& base, const std::string& relative) {
  std::string path = base;
  size_t from = 0;
  while (from < relative.size()) {
    size_t slash = relative.find('/', from);
    if (slash == std::string::npos) break;
    path += relative.substr(from, slash - from);
    // Without the trailing slash, or lstat would follow a link.
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return false;
    } else if (::mkdir(path.c_str(), 0755) != 0) {
      return false;
    }
    path += '/';
    from = slash + 1;
  }
  return true;
}

bool WriteAll(int fd, const unsigned char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

enum class EntryResult { kDone, kFailed, kStop };

EntryResult UnpackFile(engine::ZipArchive& zip, const std::string& target, std::vector<unsigned char>& buffer) {
  const std::string temp = target + kTempSuffix;
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return EntryResult::kStop;
  bool ok = true;
  for (;;) {
    const int n = zip.readEntry(buffer.data(), static_cast<unsigned>(buffer.size()));
    if (n == 0) break;
    if (n < 0 || !WriteAll(fd, buffer.data(), static_cast<size_t>(n))) {
      ok = false;
      break;
    }
  }
  // The checksum is known only at the end: a damaged entry must not take the name.
  if (!zip.closeEntry()) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok) {
    struct stat st;
    if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) ok = false;
  }
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp.c_str());
  return ok ? EntryResult::kDone : EntryResult::kFailed;
}

// The destination and the folders above it.
bool EnsureFolder(const std::string& folder) {
  for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
    ::mkdir(folder.substr(0, slash).c_str(), 0755);
  struct stat st;
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool UnzipPack(const std::string& zipPath, const std::string& destination, const char* password, size_t chunkSize) {
  engine::ZipArchive zip;
  if (!zip.open(zipPath)) return false;
  if (destination.empty() || destination.back() != '/' || !EnsureFolder(destination)) return false;
  std::vector<unsigned char> buffer(chunkSize > 0 ? chunkSize : kUnpackChunkSize);
  bool failed = false;
  bool more = zip.goToFirstEntry();
  while (more) {
    std::string name;
    if (!zip.currentEntryName(name)) {
      failed = true;
    } else if (!IsSafeEntryName(name)) {
      LvLog("log: pack %s refused: entry name outside the folder", zipPath.c_str());
      return false;
    } else if (!zip.openEntry(password)) {
      failed = true;  // nothing of it is written, and the pack does not count as installed
    } else if (name.back() == '/') {
      zip.closeEntry();
      if (!MakeFolders(destination, name)) failed = true;
    } else if (!MakeFolders(destination, name)) {
      zip.closeEntry();
      failed = true;
    } else {
      const EntryResult result = UnpackFile(zip, destination + name, buffer);
      if (result == EntryResult::kStop) {
        zip.closeEntry();
        return false;
      }
      if (result == EntryResult::kFailed) failed = true;
    }
    more = zip.goToNextEntry();
  }
  return zip.reachedEnd() && !failed;
}

}  // namespace zg::resources
