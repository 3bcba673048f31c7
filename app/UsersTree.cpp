/*
 * Reads the user file whole, escapes its tag names so that tinyxml2 accepts them, parses the
 * result and strips the escapes from the tree, so that callers see and save plain names. A normal
 * run is load(), then user() or users() to find or add elements, then save(). The outcome of the
 * last load stays in state_ and decides whether save() may replace the file: after an unreadable
 * one, setAside() has to succeed first. Saving writes and syncs a temporary file, then renames it
 * over the real one.
 */
#include "app/UsersTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/engine/services/FileUtils.h"

namespace {

// Must equal the length of kNameEscape: UnescapeNames compares this many characters and cuts off
// as many.
constexpr std::size_t kEscapeLength = 2;

bool StartsWith(const char* text, std::size_t size, std::size_t at, const char* prefix) {
  const std::size_t n = std::strlen(prefix);
  // Needs at <= size: the subtraction is unsigned and would wrap to a huge number otherwise.
  return size - at >= n && std::memcmp(text + at, prefix, n) == 0;
}

// Index just past the first `end` at or after `from`, or size when there is none.
std::size_t SkipPast(const char* text, std::size_t size, std::size_t from, const char* end) {
  const std::size_t n = std::strlen(end);
  for (std::size_t i = from; i + n <= size; ++i)
    if (std::memcmp(text + i, end, n) == 0) return i + n;
  return size;
}

// A name that already starts with the escape gets a second one, which keeps the pass reversible:
// "_-a" becomes "_-_-a", and removing one escape gives "_-a" back. Without that, "_-a" would come
// back as "a".
bool NeedsEscape(const char* text, std::size_t size, std::size_t at) {
  if (at >= size) return false;
  const char c = text[at];
  return (c >= '0' && c <= '9') || StartsWith(text, size, at, UsersTree::kNameEscape);
}

bool ReadWholeFile(const std::string& path, std::vector<char>& out, bool& missing) {
  missing = false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    // Only a file that does not exist counts as missing. A refused open or a failed read leaves
    // this false, so load() reports Unreadable and save() will not overwrite the file.
    missing = errno == ENOENT;
    return false;
  }
  char chunk[8192];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof(chunk), f)) > 0) out.insert(out.end(), chunk, chunk + got);
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

bool WriteFileDurably(const std::string& path, const char* data, std::size_t size) {
  // O_TRUNC drops what an interrupted save may have left under this name. O_NOFOLLOW makes the
  // open fail when the name is a symbolic link.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes ends the loop too, as it would otherwise spin without progress; done
    // then falls short of size and the result is false.
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const bool ok = done == size && ::fsync(fd) == 0;
  // close comes first in the condition so that it runs even when the write or the sync failed.
  return ::close(fd) == 0 && ok;
}

}  // namespace

UsersTree::UsersTree() : UsersTree(engine::FileUtils::instance()->writablePath() + kFileName) {}

UsersTree::UsersTree(std::string path) : path_(std::move(path)) {}

std::string UsersTree::EscapeNames(const char* text, std::size_t size) {
  std::string out;
  out.reserve(size + 64);
  std::size_t i = 0;
  while (i < size) {
    if (text[i] != '<') {
      out.push_back(text[i++]);
      continue;
    }
    // Markup that holds no element name is copied as it stands, the way the parser
    // will see it.
    std::size_t end = 0;
    // The order of these tests matters: comments and CDATA also begin with "<!", and the last,
    // general case would end them at their first ">", inside their content.
    if (StartsWith(text, size, i, "<!--"))
      end = SkipPast(text, size, i + 4, "-->");
    else if (StartsWith(text, size, i, "<![CDATA["))
      end = SkipPast(text, size, i + 9, "]]>");
    else if (StartsWith(text, size, i, "<?"))
      end = SkipPast(text, size, i + 2, "?>");
    else if (StartsWith(text, size, i, "<!"))
      end = SkipPast(text, size, i + 2, ">");
    // Zero means that no case matched, since a match ends past its own prefix. Unterminated markup
    // gives size, so the rest of the text is copied unchanged.
    if (end != 0) {
      out.append(text + i, end - i);
      i = end;
      continue;
    }
    // A start or end tag: escape its name, then copy the rest of the tag, quotes and all.
    std::size_t j = i + 1;
    // End tags get the same escape as start tags, or the pair would no longer match: "<10042>" and
    // "</10042>" become "<_-10042>" and "</_-10042>".
    if (j < size && text[j] == '/') ++j;
    out.append(text + i, j - i);
    if (NeedsEscape(text, size, j)) out.append(kNameEscape);
    char quote = 0;
    std::size_t k = j;
    for (; k < size; ++k) {
      const char c = text[k];
      // A ">" inside a quoted attribute value does not end the tag, and a quote is closed only by
      // its own kind.
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        ++k;
        break;
      }
    }
    out.append(text + j, k - j);
    i = k;
  }
  return out;
}

void UsersTree::UnescapeNames(tinyxml2::XMLDocument& doc) {
  // Iterative walk: a deep file must not run the stack out.
  tinyxml2::XMLNode* node = doc.FirstChild();
  while (node != nullptr) {
    if (tinyxml2::XMLElement* e = node->ToElement()) {
      const char* name = e->Name();
      if (std::strncmp(name, kNameEscape, kEscapeLength) == 0) {
        // A copy is needed because name points into the string that SetName replaces.
        const std::string plain(name + kEscapeLength);
        e->SetName(plain.c_str());
      }
    }
    // Goes to the first child, else to the next sibling, else to that of the nearest ancestor that
    // has one. Climbing past the document gives null, which ends the walk.
    if (node->FirstChild() != nullptr) {
      node = node->FirstChild();
      continue;
    }
    while (node != nullptr && node->NextSibling() == nullptr) node = node->Parent();
    if (node != nullptr) node = node->NextSibling();
  }
}

// Leaves state_ alone; load() sets it from the result.
bool UsersTree::parse(const char* text, std::size_t size) {
  doc_.Clear();
  const std::string escaped = EscapeNames(text, size);
  if (doc_.Parse(escaped.data(), escaped.size()) != tinyxml2::XML_SUCCESS) {
    doc_.Clear();
    return false;
  }
  UnescapeNames(doc_);
  return true;
}

UsersTree::Load UsersTree::load() {
  doc_.Clear();
  std::vector<char> bytes;
  bool missing = false;
  if (!ReadWholeFile(path_, bytes, missing)) {
    state_ = missing ? Load::Missing : Load::Unreadable;
    return state_;
  }
  // An empty file holds nothing to lose, so it counts as Missing and a later save() may replace
  // it.
  if (bytes.empty()) {
    state_ = Load::Missing;
    return state_;
  }
  state_ = parse(bytes.data(), bytes.size()) ? Load::Loaded : Load::Unreadable;
  return state_;
}

tinyxml2::XMLElement* UsersTree::users(bool create) {
  tinyxml2::XMLElement* root = doc_.FirstChildElement(kRootName);
  if (root == nullptr) {
    if (!create) return nullptr;
    // An XML declaration has to come before everything else, hence the insertion at the front even
    // when the document already holds other nodes.
    if (doc_.FirstChild() == nullptr || doc_.FirstChild()->ToDeclaration() == nullptr)
      doc_.InsertFirstChild(doc_.NewDeclaration());
    root = doc_.NewElement(kRootName);
    doc_.InsertEndChild(root);
  }
  tinyxml2::XMLElement* list = root->FirstChildElement(kUsersName);
  if (list == nullptr) {
    if (!create) return nullptr;
    list = doc_.NewElement(kUsersName);
    root->InsertEndChild(list);
  }
  return list;
}

tinyxml2::XMLElement* UsersTree::user(DWORD userId, bool create, bool* created) {
  if (created != nullptr) *created = false;
  tinyxml2::XMLElement* list = users(create);
  if (list == nullptr) return nullptr;
  const std::string name = std::to_string(userId);
  tinyxml2::XMLElement* e = list->FirstChildElement(name.c_str());
  if (e == nullptr && create) {
    // The plain decimal name is fine here: tinyxml2 checks names when parsing, not when an element
    // is built.
    e = doc_.NewElement(name.c_str());
    list->InsertEndChild(e);
    if (created != nullptr) *created = true;
  }
  return e;
}

bool UsersTree::userIdOf(const tinyxml2::XMLElement* element, DWORD& userId) {
  const char* name = element->Name();
  // Ten digits are enough for 4294967295, and they keep the 64-bit sum from overflowing.
  // "4294967296" passes this test and is turned down by the range check below. userId is written
  // only on success.
  if (name[0] == '\0' || std::strlen(name) > 10) return false;
  unsigned long long value = 0;
  for (const char* p = name; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + static_cast<unsigned>(*p - '0');
  }
  if (value > 0xFFFFFFFFull) return false;
  userId = static_cast<DWORD>(value);
  return true;
}

bool UsersTree::save() {
  if (state_ == Load::Unreadable) return false;
  tinyxml2::XMLPrinter printer;
  doc_.Print(&printer);
  const std::string temporary = path_ + ".tmp";
  // CStrSize counts the terminator.
  const std::size_t size = printer.CStrSize() > 0 ? static_cast<std::size_t>(printer.CStrSize() - 1) : 0;
  if (!WriteFileDurably(temporary, printer.CStr(), size)) {
    std::remove(temporary.c_str());
    return false;
  }
  // The temporary file lies in the same folder, so the rename replaces the old file in one step.
  // If it fails, the old file is still there and state_ is unchanged.
  if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  state_ = Load::Loaded;
  return true;
}

bool UsersTree::setAside() {
  if (state_ != Load::Unreadable) return true;
  const std::string kept = path_ + ".unreadable";
  // A file that has vanished meanwhile is as good as moved. On any other failure the state stays
  // Unreadable, so save() goes on refusing.
  if (std::rename(path_.c_str(), kept.c_str()) != 0 && errno != ENOENT) return false;
  doc_.Clear();
  state_ = Load::Missing;
  return true;
}
