/*
 * Writes zips with minizip and hands them back as bytes. PackBytes goes through a temporary file,
 * since WritePack writes to a path, and DamagedPackBytes changes one byte of a pack made that way.
 */
#include "tools/platform-sim/PackWriter.h"

#include <minizip/zip.h>
#include <unistd.h>

#include <cstdio>

namespace zg::sim {
namespace {

std::string ReadAll(const std::string& path) {
  std::string bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return bytes;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

std::string TempZipPath() {
  static int counter = 0;
  char name[128];
  // The process id and the counter keep the names of different processes and successive calls
  // apart.
  std::snprintf(name, sizeof name, "/tmp/zg_pack_%d_%d.zip", static_cast<int>(::getpid()), ++counter);
  return name;
}

}  // namespace

bool WritePack(const std::string& path, const std::vector<PackFile>& files, int level) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  bool ok = true;
  for (const PackFile& file : files) {
    zip_fileinfo info{};
    const bool folder = !file.name.empty() && file.name.back() == '/';
    // Folder entries are stored even when the pack is deflated, as they have no data.
    const int method = level == 0 || folder ? 0 : Z_DEFLATED;
    if (zipOpenNewFileInZip64(zip, file.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                              level == 0 ? 0 : level, file.data.size() > 0xFFFFFFFFull ? 1 : 0) != ZIP_OK) {
      ok = false;
      break;
    }
    if (!folder && !file.data.empty() &&
        zipWriteInFileInZip(zip, file.data.data(), static_cast<unsigned>(file.data.size())) != ZIP_OK)
      ok = false;
    // The entry is closed even after a failed write, and the zip below even after a failed entry,
    // so the handle is released on each path. A failure in either also makes the result false.
    if (zipCloseFileInZip(zip) != ZIP_OK) ok = false;
    if (!ok) break;
  }
  if (zipClose(zip, nullptr) != ZIP_OK) ok = false;
  return ok;
}

std::string PackBytes(const std::vector<PackFile>& files, int level) {
  const std::string path = TempZipPath();
  std::string bytes;
  if (WritePack(path, files, level)) bytes = ReadAll(path);
  // Removed whether or not the writing succeeded, as a failed pack can leave a partial file.
  std::remove(path.c_str());
  return bytes;
}

std::string DamagedPackBytes(const std::vector<PackFile>& files, size_t damaged) {
  std::string bytes = PackBytes(files, 0);
  if (bytes.empty() || damaged >= files.size() || files[damaged].data.empty()) return std::string();
  // Stored entries: the data sits in the file as it is, right after its local header.
  const std::string& data = files[damaged].data;
  // Entries are written without an extra field, so the name ends the local header and the data
  // follows at once. Searching for both together passes over the same data in another entry.
  const size_t at = bytes.find(files[damaged].name + data);
  if (at == std::string::npos) return std::string();
  // With a 5-letter name found at 30 and 3 bytes of data, this is 30 + 5 + 3 - 1 = 37.
  const size_t last = at + files[damaged].name.size() + data.size() - 1;
  // XOR with a nonzero value can't leave the byte as it was, and the stored checksum and sizes
  // stay untouched.
  bytes[last] = static_cast<char>(bytes[last] ^ 0x5A);
  return bytes;
}

}  // namespace zg::sim
