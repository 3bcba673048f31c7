#pragma once
// Unpacks a resource pack into the resource folder. Every entry name is checked first,
// every file is written under a temporary name and renamed once its checksum held, and
// only regular files and folders are made: a hostile or damaged pack fails and leaves
// nothing outside the folder and no half-written file inside it.
#include <cstddef>
#include <string>

namespace zg::resources {

constexpr size_t kUnpackChunkSize = 5 * 1024 * 1024;

// destination ends in "/". password null or empty for plain entries. True only when
// every entry was unpacked.
bool UnzipPack(const std::string& zipPath, const std::string& destination, const char* password,
               size_t chunkSize = kUnpackChunkSize);

}  // namespace zg::resources
