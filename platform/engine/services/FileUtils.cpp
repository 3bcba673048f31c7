/*
 * Resolves asset names to paths and reads or writes whole files. Reading goes through fullPathFor,
 * which tries the search folders and caches hits, while writing, removing and folder creation go
 * through absolute(), which puts relative paths under the writable folder. A file written under a
 * relative name is therefore found again by that name only if the search covers the writable
 * folder. One mutex guards the paths and the cache; it is released before file contents are read
 * or written.
 */
#include "platform/engine/services/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

FileUtils* g_instance = nullptr;
// Guards only the pointer; each object has its own mutex for its data.
std::mutex g_instanceMutex;

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// Empty stays empty, because a lone "/" would turn "the folder itself" into the root of the file
// system. "res" becomes "res/".
std::string asFolder(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// stat follows symbolic links, so a link to a regular file counts as one.
bool isRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string currentFolder() {
  char buffer[4096];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return "/";
  return asFolder(buffer);
}

// Checks the file type first because opening a folder as a stream can succeed on Linux. An empty
// file is a success with an empty result.
template <typename Container>
bool readWhole(const std::string& path, Container& out) {
  out.clear();
  if (path.empty() || !isRegularFile(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

FileUtils* FileUtils::instance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (g_instance == nullptr) g_instance = new FileUtils();
  return g_instance;
}

// Pointers from earlier instance() calls dangle after this, so no other thread may still be using
// one.
void FileUtils::destroyInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  delete g_instance;
  g_instance = nullptr;
}

// Both folders are taken from the working directory at this moment; a later change of directory
// does not move them.
FileUtils::FileUtils()
    : writablePath_(currentFolder()), assetRoot_(currentFolder()), searchPaths_{""},
      resolutionOrder_{""} {}

// The cache is kept, since lookups do not depend on the writable folder.
void FileUtils::setWritablePath(const std::string& folder) {
  std::lock_guard<std::mutex> lock(mutex_);
  writablePath_ = asFolder(folder);
}

std::string FileUtils::writablePath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return writablePath_;
}

void FileUtils::setAssetRoot(const std::string& folder) {
  std::lock_guard<std::mutex> lock(mutex_);
  assetRoot_ = asFolder(folder);
  // Cached paths were built from the old root and would otherwise still be returned.
  cache_.clear();
}

std::string FileUtils::assetRoot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return assetRoot_;
}

std::vector<std::string> FileUtils::searchPaths() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return searchPaths_;
}

// With an empty list there are no candidates, so no relative name resolves.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  std::lock_guard<std::mutex> lock(mutex_);
  searchPaths_.clear();
  for (const auto& p : paths) searchPaths_.push_back(asFolder(p));
  cache_.clear();
}

void FileUtils::insertSearchPathFirst(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  searchPaths_.insert(searchPaths_.begin(), asFolder(path));
  cache_.clear();
}

void FileUtils::appendSearchPath(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  searchPaths_.push_back(asFolder(path));
  cache_.clear();
}

std::vector<std::string> FileUtils::resolutionOrder() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return resolutionOrder_;
}

void FileUtils::setResolutionOrder(const std::vector<std::string>& order) {
  std::lock_guard<std::mutex> lock(mutex_);
  resolutionOrder_.clear();
  for (const auto& e : order) resolutionOrder_.push_back(asFolder(e));
  cache_.clear();
}

void FileUtils::insertResolutionOrderFirst(const std::string& entry) {
  std::lock_guard<std::mutex> lock(mutex_);
  resolutionOrder_.insert(resolutionOrder_.begin(), asFolder(entry));
  cache_.clear();
}

// Reads assetRoot_ without locking: the caller must already hold mutex_, which cannot be locked
// twice by one thread.
std::string FileUtils::searchFolder(const std::string& entry) const {
  return isAbsolute(entry) ? entry : assetRoot_ + entry;
}

// With root "/app/", search path "res/" and resolution entry "hd/", the name "a.png" is tried as
// "/app/res/hd/a.png". Absolute names come back without a check that they exist.
std::string FileUtils::fullPathFor(const std::string& name) {
  if (name.empty()) return std::string();
  if (isAbsolute(name)) return name;
  std::lock_guard<std::mutex> lock(mutex_);
  auto hit = cache_.find(name);
  // A hit is not checked against the disk again, so a file deleted or added since is noticed only
  // after a purge.
  if (hit != cache_.end()) return hit->second;
  for (const auto& search : searchPaths_) {
    const std::string folder = searchFolder(search);
    for (const auto& order : resolutionOrder_) {
      const std::string candidate = (isAbsolute(order) ? order : folder + order) + name;
      if (isRegularFile(candidate)) {
        cache_.emplace(name, candidate);
        return candidate;
      }
    }
  }
  return std::string();
}

void FileUtils::purgeCachedLookups() {
  std::lock_guard<std::mutex> lock(mutex_);
  cache_.clear();
}

std::size_t FileUtils::cachedLookupCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return cache_.size();
}

// Takes the lock itself, so it must not be called with mutex_ held.
std::string FileUtils::absolute(const std::string& path) const {
  if (isAbsolute(path)) return path;
  std::lock_guard<std::mutex> lock(mutex_);
  return writablePath_ + path;
}

bool FileUtils::isFileExist(const std::string& name) {
  const std::string path = fullPathFor(name);
  // The second check matters for absolute names and cached hits, which fullPathFor returns
  // unverified.
  return !path.empty() && isRegularFile(path);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
  if (path.empty()) return false;
  struct stat st {};
  return ::stat(absolute(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::createDirectory(const std::string& path) const {
  if (path.empty()) return false;
  // The added slash makes the loop create the last folder too. With writable folder "/w/", "a/b"
  // yields "/w", "/w/a" and "/w/a/b"; the search starts at 1 to skip the root slash.
  const std::string full = asFolder(absolute(path));
  // Walk the path one folder at a time; an existing folder on the way is fine.
  for (std::size_t slash = full.find('/', 1); slash != std::string::npos;
       slash = full.find('/', slash + 1)) {
    const std::string part = full.substr(0, slash);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  // mkdir also reports EEXIST when a plain file has that name, so the final check decides.
  return isDirectoryExist(full);
}

bool FileUtils::removeFile(const std::string& path) const {
  if (path.empty()) return false;
  const std::string full = absolute(path);
  // The type check keeps folders out, as std::remove would also delete an empty one.
  return isRegularFile(full) && std::remove(full.c_str()) == 0;
}

bool FileUtils::readText(const std::string& name, std::string& out) {
  return readWhole(fullPathFor(name), out);
}

bool FileUtils::readBytes(const std::string& name, std::vector<unsigned char>& out) {
  return readWhole(fullPathFor(name), out);
}

// A missing file and an empty one both give an empty string; readText tells them apart.
std::string FileUtils::getStringFromFile(const std::string& name) {
  std::string out;
  readText(name, out);
  return out;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) {
  std::vector<unsigned char> out;
  readBytes(name, out);
  return out;
}

bool FileUtils::writeText(const std::string& text, const std::string& path) const {
  return writeBytes(text.data(), text.size(), path);
}

// Replaces what the file held. Parent folders are not created, so a missing one makes this fail.
bool FileUtils::writeBytes(const void* data, std::size_t size, const std::string& path) const {
  if (path.empty()) return false;
  std::FILE* file = std::fopen(absolute(path).c_str(), "wb");
  if (file == nullptr) return false;
  // For size 0 fwrite is skipped, so data may be null and an empty file is left.
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  // fclose comes first so that the file is closed even after a short write. It also flushes the
  // buffer, so a full disk may show up only here.
  return std::fclose(file) == 0 && written;
}

}  // namespace engine
