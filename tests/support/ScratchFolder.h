#pragma once
// A fresh folder under /tmp for one test, removed with everything in it afterwards.
//
//   testsupport::ScratchFolder folder;                    // /tmp/zg_scratch_XXXXXX/
//   folder.write("a.txt", "text");  folder.read("a.txt");  folder / "a.txt";
//   testsupport::ScratchFolder w("unzip", testsupport::ScratchFolder::kWritable);
//   w.writable();   // w.path() + "writable/", made the engine's writable folder
#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "platform/engine/services/FileUtils.h"

namespace testsupport {

class ScratchFolder {
 public:
  enum Use { kPlain, kWritable };

  explicit ScratchFolder(const std::string& tag = "scratch", Use use = kPlain) {
    std::string name = "/tmp/zg_" + tag + "_XXXXXX";
    const char* made = ::mkdtemp(name.data());
    path_ = made != nullptr ? std::string(made) + "/" : std::string();
    if (use == kWritable && !path_.empty()) {
      writable_ = path_ + "writable/";
      ::mkdir(writable_.c_str(), 0755);
      engine::FileUtils::instance()->setWritablePath(writable_);
    }
  }
  ~ScratchFolder() {
    if (!path_.empty())
      ::nftw(
          path_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
          FTW_DEPTH | FTW_PHYS);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Ends in "/".
  const std::string& path() const { return path_; }
  const std::string& root() const { return path_; }
  // The writable folder of a kWritable scratch (ends in "/"), else empty.
  const std::string& writable() const { return writable_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

  // Writes a file (its folders must exist); true on success.
  bool write(const std::string& name, const std::string& text) const {
    std::FILE* f = std::fopen((path_ + name).c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path_ + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool exists(const std::string& name) const { return ::access((path_ + name).c_str(), F_OK) == 0; }

 private:
  std::string path_;
  std::string writable_;
};

}  // namespace testsupport
