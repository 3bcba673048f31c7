// Any bytes as a downloaded pack: the zip reader must refuse or walk it, and reading
// every entry, plain or with a password, must end in a count, 0 or an error, never a
// read past a buffer.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/services/ZipArchive.h"

namespace {

// The pack goes through a file, as a downloaded one does.
std::string PackPath() { return "/tmp/zg_zip_fuzz_" + std::to_string(getpid()) + ".zip"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = PackPath();
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    return 0;
  }
  engine::ZipArchive zip;
  const bool opened = zip.open(path);
  // The reader holds the file open from here on, so its name can go at once.
  std::remove(path.c_str());
  if (!opened) return 0;
  zip.entryCount();
  std::vector<unsigned char> buffer(4096);
  int entries = 0;
  for (bool more = zip.goToFirstEntry(); more && entries < 16; more = zip.goToNextEntry(), ++entries) {
    std::string name;
    zip.currentEntryName(name, 64);
    if (name.size() > 64) __builtin_trap();
    zip.currentEntrySize();
    for (const char* password : {static_cast<const char*>(nullptr), "pw"}) {
      if (!zip.openEntry(password)) continue;
      // Bounded: a hostile pack may claim any size, and inflate may expand a lot.
      for (int reads = 0; reads < 64; ++reads) {
        const int n = zip.readEntry(buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n > static_cast<int>(buffer.size())) __builtin_trap();
        if (n <= 0) break;
      }
      zip.closeEntry();
    }
  }
  zip.close();
  return 0;
}
