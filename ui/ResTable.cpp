/*
 * Turns edition numbers into folder texts by scanning small constant tables, and fills or searches
 * rows of resource names. Nothing is kept between calls: FillRows writes only to the caller's map,
 * and FindRow reads the rows directly.
 */
#include "ui/ResTable.h"

#include <cstring>

namespace ui {

namespace {

struct EditionName {
  int edition;
  const char* folder;
};

// Edition 1 and anything unknown fall through to "Normal/".
constexpr EditionName kEditionFolders[] = {
    {2, "Talvor/"}, {3, "Vietnam/"}, {4, "English/"}, {5, "Brisca/"}, {6, "Cendral/"},
};

// The lottery was only ever packed for these.
constexpr EditionName kLotteryFolders[] = {
    {2, "Talvor/shishile/"}, {3, "Vietnam/shishile/"}, {4, "English/shishile/"},
};

// Edition 5 gives "Brisca/" from kEditionFolders but the fallback from kLotteryFolders, which has
// no row for it.
template <std::size_t N>
std::string lookup(const EditionName (&names)[N], int edition, const char* fallback) {
  for (const EditionName& n : names)
    if (n.edition == edition) return n.folder;
  return fallback;
}

}  // namespace

std::string EditionFolder(int edition) { return lookup(kEditionFolders, edition, "Normal/"); }

std::string EditionCommonFolder(int edition) { return EditionFolder(edition) + "Common/"; }

std::string LotteryFolder(int edition) {
  return lookup(kLotteryFolders, edition, "Normal/shishile/");
}

void FillRows(ResMap& map, const std::vector<std::string>& folders, const ResRow* rows,
              std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const ResRow& row = rows[i];
    // A negative slot turns into a huge unsigned number, so it fails the range test too and the
    // file text is stored without a folder.
    const std::size_t slot = static_cast<std::size_t>(row.folder);
    const std::string& folder = slot < folders.size() ? folders[slot] : std::string();
    // A repeated key keeps the later row here, while FindRow returns the earlier one.
    map[row.key] = folder + row.file;
  }
}

const ResRow* FindRow(const ResRow* rows, std::size_t count, const std::string& key) {
  for (std::size_t i = 0; i < count; ++i)
    if (key == rows[i].key) return &rows[i];
  return nullptr;
}

}  // namespace ui
