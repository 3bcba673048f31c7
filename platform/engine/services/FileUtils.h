#pragma once
// Where files live: the writable folder, the search paths and the resolution order
// used to turn a relative asset name into a path on disk, plus plain file helpers.
// Lookups are cached until purged (or until the paths change). UI thread only, but
// guarded by a lock so loader threads may resolve names too.
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils* instance();
  // Forgets every path and the cache; the next instance() starts from scratch.
  static void destroyInstance();

  // The folder the program may write to; always ends in "/". Chosen by the host.
  void setWritablePath(const std::string& folder);
  std::string writablePath() const;

  // Folder that relative search paths are taken from (the packaged assets); ends in "/".
  void setAssetRoot(const std::string& folder);
  std::string assetRoot() const;

  // Folders searched in order; each entry ends in "/". A relative entry is under the
  // asset root. The default is the asset root alone.
  std::vector<std::string> searchPaths() const;
  void setSearchPaths(const std::vector<std::string>& paths);
  void insertSearchPathFirst(const std::string& path);
  void appendSearchPath(const std::string& path);

  // Sub-folders tried inside each search path, in order; "" is the folder itself.
  // An absolute entry is tried on its own. The default is {""}.
  std::vector<std::string> resolutionOrder() const;
  void setResolutionOrder(const std::vector<std::string>& order);
  void insertResolutionOrderFirst(const std::string& entry);

  // Path on disk of a name: an absolute name as given; otherwise the first existing
  // candidate (search path by search path, resolution entry by entry). An empty
  // string when nothing matches (misses are not cached).
  std::string fullPathFor(const std::string& name);
  void purgeCachedLookups();
  std::size_t cachedLookupCount() const;

  // A relative name is resolved first; true only for a regular file.
  bool isFileExist(const std::string& name);
  // An absolute path, or one relative to the writable folder.
  bool isDirectoryExist(const std::string& path) const;
  // Creates every missing folder on the way; true when the folder exists afterwards.
  bool createDirectory(const std::string& path) const;
  bool removeFile(const std::string& path) const;

  // Whole-file reads of a resolved name; false (and an empty result) when unreadable.
  bool readText(const std::string& name, std::string& out);
  bool readBytes(const std::string& name, std::vector<unsigned char>& out);
  std::string getStringFromFile(const std::string& name);
  std::vector<unsigned char> getDataFromFile(const std::string& name);

  // Whole-file writes to a path (relative paths are under the writable folder).
  bool writeText(const std::string& text, const std::string& path) const;
  bool writeBytes(const void* data, std::size_t size, const std::string& path) const;

 private:
  FileUtils();
  std::string absolute(const std::string& path) const;
  std::string searchFolder(const std::string& entry) const;

  mutable std::mutex mutex_;
  std::string writablePath_;
  std::string assetRoot_;
  std::vector<std::string> searchPaths_;
  std::vector<std::string> resolutionOrder_;
  std::unordered_map<std::string, std::string> cache_;
};

}  // namespace engine
