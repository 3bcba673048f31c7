#pragma once
// Textures as the headless engine knows them: the name asked for, the file it came from
// and its size in pixels (read from the PNG or JPEG header; nothing is decoded). A name
// that resolves to no readable image gives a placeholder texture of kPlaceholderSize that
// still carries the requested name, so tests can tell which asset was asked for; each
// missing name is logged once.
//
// The cache is shared by the UI thread. loadAsync() reads on a worker thread and hands
// the texture to its callback on the UI thread (through Director::post), callbacks in
// the order the loads were asked for. One worker runs while there is work, then ends.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"

namespace engine {

class Texture : public Object {
 public:
  static const Size kPlaceholderSize;

  static Texture* create(const std::string& name, const std::string& path, Size pixels,
                         bool placeholder);
  bool init(const std::string& name, const std::string& path, Size pixels, bool placeholder);

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  Size size() const { return size_; }
  bool isPlaceholder() const { return placeholder_; }

 private:
  std::string name_;
  std::string path_;
  Size size_;
  bool placeholder_ = false;
};

// Width and height from a PNG (IHDR) or JPEG (first SOF marker) header; false otherwise.
bool readImageSize(const unsigned char* data, std::size_t size, Size& out);

class TextureCache {
 public:
  using Loaded = std::function<void(Texture*)>;

  static TextureCache& instance();

  // The texture of a name, loading it on first use. Never null.
  Texture* add(const std::string& name);
  // Loads on a worker thread; the callback gets the texture on the UI thread. A texture
  // already cached is still delivered at the next frame, never from inside this call.
  void loadAsync(const std::string& name, Loaded done);
  // Waits for every worker started by loadAsync (their callbacks are then posted).
  void waitForLoads();
  // Tests: while held, loads wait in the queue and no worker runs, so a test decides
  // whether they arrive before or after some frame. Letting go starts them.
  void holdLoads(bool held);

  Texture* find(const std::string& name) const;
  bool contains(const std::string& name) const { return find(name) != nullptr; }
  void remove(const std::string& name);
  void removeAll();
  std::size_t count() const { return textures_.size(); }
  // Names asked for that had no image, in the order first asked.
  const std::vector<std::string>& missingNames() const { return missing_; }

 private:
  TextureCache() = default;
  ~TextureCache();
  Texture* insert(const std::string& name, const std::string& path, bool found, Size size);

  std::map<std::string, Retained<Texture>> textures_;
  std::vector<std::string> missing_;
  struct Job {
    std::string name, path;
    Loaded done;
  };
  void work();

  std::mutex jobsMutex_;
  std::vector<Job> jobs_;
  bool working_ = false;
  bool held_ = false;
  std::thread worker_;
  void startWorkerLocked();
};

// Where an image comes from: a file (through the texture cache) or a frame of the
// sprite-frame cache.
enum class ImageKind { File, Frame };

struct ImageSource {
  std::string name;
  ImageKind kind = ImageKind::File;
  ImageSource() = default;
  ImageSource(std::string n, ImageKind k = ImageKind::File) : name(std::move(n)), kind(k) {}
  bool empty() const { return name.empty(); }
  bool operator==(const ImageSource& o) const { return name == o.name && kind == o.kind; }
};

// The size an image shows at (a frame's original size, or the texture's), or zero for an
// empty source. Missing images give the placeholder size.
Size imageSize(const ImageSource& source);

}  // namespace engine
