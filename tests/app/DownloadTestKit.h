#pragma once
// What the download tests share: a scratch writable folder, a recorder of posted
// notifications (the app context's notice sink) that a test waits on with a deadline,
// and file helpers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/UINotificationBuffer.h"
#include "platform/engine/services/FileUtils.h"
#include "tests/support/NoticeRecorder.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Wait.h"

namespace downloadtest {

constexpr auto kDeadline = std::chrono::seconds(20);

// The download tests' scratch folders make their "writable/" the engine's writable folder.
using testsupport::ScratchFolder;

// The notice recorder the download tests wait on.
using testsupport::Posted;
using testsupport::PostRecorder;

inline std::string ReadFile(const std::string& path) {
  std::string bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return "<no file>";
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(std::filesystem::symlink_status(path)); }

// Every file below folder, as paths relative to it, sorted. A file may vanish while the
// folder is walked (a download renaming its temporary file): the walk never touches the
// disk again for a name it has listed.
inline std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_directory(typeError))
      out.push_back(it->path().lexically_relative(std::filesystem::path(folder)).string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A body of n bytes that differs from pack to pack.
inline std::string Filler(const std::string& seed, size_t n) {
  std::string s;
  s.reserve(n);
  uint32_t x = 2166136261u;
  for (char c : seed) x = (x ^ static_cast<unsigned char>(c)) * 16777619u;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    s += static_cast<char>('a' + (x >> 16) % 26);
  }
  return s;
}

}  // namespace downloadtest
