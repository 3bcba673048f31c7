#pragma once
// What the four resource tables share: the map callers index, the row format the
// tables are written in, and the folder texts of each edition.
//
//   const std::string& ok = CommonRes::getInstance()["okNormal"];   // "" when unknown
//
// A table is data: rows of (key, folder slot, file under that folder). Filling walks the
// rows once and stores folder + file, so a value never changes after the first lookup.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace ui {

using ResMap = std::map<std::string, std::string>;

struct ResRow {
  const char* key;
  int folder;        // index into the table's folder texts
  const char* file;  // relative file, folder, prefix, suffix or frame name
};

// "Normal/" for 1 and every unknown value, else the edition's own folder.
std::string EditionFolder(int edition);
// The edition folder followed by "Common/".
std::string EditionCommonFolder(int edition);
// The lottery pack exists for editions 2-4 only; the rest share the normal one.
std::string LotteryFolder(int edition);

// Stores folders[row.folder] + row.file under row.key for every row, in order.
void FillRows(ResMap& map, const std::vector<std::string>& folders, const ResRow* rows,
              std::size_t count);
template <std::size_t N>
void FillRows(ResMap& map, const std::vector<std::string>& folders, const ResRow (&rows)[N]) {
  FillRows(map, folders, rows, N);
}

// The row of a key, or null.
const ResRow* FindRow(const ResRow* rows, std::size_t count, const std::string& key);

}  // namespace ui
