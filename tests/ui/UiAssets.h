#pragma once
// Images of known sizes for UI tests: PNG headers (all the headless engine reads) in a
// scratch folder that becomes the only search path.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/services/FileUtils.h"
#include "platform/engine/ui/UiState.h"
#include "tests/support/ScratchFolder.h"

namespace uitest {

class UiAssets {
 public:
  UiAssets() {
    engine::FileUtils::destroyInstance();
    engine::FileUtils::instance()->setWritablePath(folder_.path());
    engine::FileUtils::instance()->setSearchPaths({folder_.path()});
    engine::resetUiState();
  }
  ~UiAssets() {
    engine::resetUiState();
    engine::FileUtils::destroyInstance();
  }
  UiAssets(const UiAssets&) = delete;
  UiAssets& operator=(const UiAssets&) = delete;

  // Writes `name` (folders made as needed) as a PNG of w x h; returns the name.
  std::string image(const std::string& name, std::uint32_t w, std::uint32_t h) {
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos)
      engine::FileUtils::instance()->createDirectory(folder_.path() + name.substr(0, slash));
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (std::uint32_t v : {w, h})
      for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xFF);
    png += std::string("\x08\x06\0\0\0", 5);
    png += std::string(4, '\0');  // CRC: not checked by the header probe
    folder_.write(name, png);
    return name;
  }

  const std::string& path() const { return folder_.path(); }

 private:
  testsupport::ScratchFolder folder_;
};

}  // namespace uitest
