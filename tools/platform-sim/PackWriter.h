#pragma once
// Resource packs made at run time for the content-server role: zips written with the
// system's zip library, hostile entry names and damaged packs included.
#include <string>
#include <vector>

namespace zg::sim {

struct PackFile {
  std::string name;  // stored exactly as given
  std::string data;  // ignored for a folder (a name ending in "/")
};

// level: 0 stores the entries, 1..9 deflates them. False when the library refused.
bool WritePack(const std::string& path, const std::vector<PackFile>& files, int level = 6);
// The zip's bytes; empty when it could not be made.
std::string PackBytes(const std::vector<PackFile>& files, int level = 6);
// A stored pack whose entry `damaged` (an index into files) has one byte of its data
// changed after the checksum was taken: it reads through and fails its checksum.
std::string DamagedPackBytes(const std::vector<PackFile>& files, size_t damaged);

}  // namespace zg::sim
