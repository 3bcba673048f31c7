#pragma once
// A fresh folder under /tmp for one test, removed with everything in it afterwards.
#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace enginetest {

class ScratchFolder {
 public:
  ScratchFolder() {
    char name[] = "/tmp/zg_engine_XXXXXX";
    const char* made = ::mkdtemp(name);
    path_ = made != nullptr ? std::string(made) + "/" : std::string();
  }
  ~ScratchFolder() {
    if (!path_.empty())
      ::nftw(path_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) {
        return ::remove(p);
      }, 16, FTW_DEPTH | FTW_PHYS);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Ends in "/".
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

  // Writes a file (its folders must exist); true on success.
  bool write(const std::string& name, const std::string& text) const {
    std::FILE* f = std::fopen((path_ + name).c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
  }

 private:
  std::string path_;
};

}  // namespace enginetest
