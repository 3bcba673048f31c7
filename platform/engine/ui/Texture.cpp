/*
 * Reads image sizes from file headers, without decoding pixels, and keeps one Texture per name.
 * add probes the file on the calling thread; loadAsync queues a job for a worker thread, which
 * posts its result to the Director, and the posted function does the insert. jobsMutex_ guards the
 * queue, the worker handle and the working_ and held_ flags. textures_ has no lock, so the
 * worker's own code must stay away from it. A missing image gets a placeholder, so add does not
 * return null.
 */
#include "platform/engine/ui/Texture.h"

#include <algorithm>
#include <fstream>

#include "platform/engine/Director.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/ui/SpriteFrameCache.h"
#include "platform/engine/ui/UiLog.h"

namespace engine {

const Size Texture::kPlaceholderSize{64, 64};

Texture* Texture::create(const std::string& name, const std::string& path, Size pixels,
                         bool placeholder) {
  return createAndInit<Texture>(name, path, pixels, placeholder);
}

bool Texture::init(const std::string& name, const std::string& path, Size pixels,
                   bool placeholder) {
  name_ = name;
  path_ = path;
  size_ = pixels;
  placeholder_ = placeholder;
  return true;
}

namespace {
// Building the number from shifts gives the same result on any host byte order: 00 00 01 00 is
// 256.
std::uint32_t be32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
         std::uint32_t(p[3]);
}
std::uint32_t be16(const unsigned char* p) { return (std::uint32_t(p[0]) << 8) | p[1]; }

// Reads the start of a file: enough for a PNG header and most JPEG SOF markers.
bool probeFile(const std::string& path, Size& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<unsigned char> head(64 * 1024);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  // A short file fills only part of the buffer; trimming to what was read keeps the zero padding
  // from being parsed as image data.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return readImageSize(head.data(), head.size(), out);
}
}  // namespace

bool readImageSize(const unsigned char* data, std::size_t size, Size& out) {
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The 24 bytes are the 8-byte signature, the chunk's length and type, then width at 16 and
  // height at 20.
  if (size >= 24 && std::equal(kPng, kPng + 8, data) && std::equal(data + 12, data + 16,
                                                                    "IHDR")) {
    const std::uint32_t w = be32(data + 16), h = be32(data + 20);
    if (w == 0 || h == 0 || w > 65535 || h > 65535) return false;
    out = Size(static_cast<float>(w), static_cast<float>(h));
    return true;
  }
  if (size >= 4 && data[0] == 0xFF && data[1] == 0xD8) {
    std::size_t i = 2;
    while (i + 4 <= size) {
      if (data[i] != 0xFF) return false;
      const unsigned char marker = data[i + 1];
      // These markers stand alone with no length field, so only their two bytes are skipped.
      if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
        i += 2;
        continue;
      }
      const std::uint32_t length = be16(data + i + 2);
      // The length includes its own two bytes, so a smaller value is malformed.
      if (length < 2) return false;
      // C4, C8 and CC lie in the same range but do not start a frame header.
      const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                       marker != 0xCC;
      if (sof) {
        if (i + 9 > size) return false;
        // After marker, length and a precision byte comes the height, then the width, the reverse
        // of PNG.
        const std::uint32_t h = be16(data + i + 5), w = be16(data + i + 7);
        if (w == 0 || h == 0) return false;
        out = Size(static_cast<float>(w), static_cast<float>(h));
        return true;
      }
      // The marker's two bytes are not in length: a segment at 2 with length 16 is followed by one
      // at 20.
      i += 2 + length;
    }
  }
  return false;
}

TextureCache& TextureCache::instance() {
  static TextureCache* cache = new TextureCache();  // lives as long as the process
  return *cache;
}

TextureCache::~TextureCache() { waitForLoads(); }

Texture* TextureCache::find(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::insert(const std::string& name, const std::string& path, bool found,
                              Size size) {
  // The first texture stored under a name stays, so those already using it and later callers share
  // one object.
  if (Texture* t = find(name)) return t;
  if (!found) {
    if (std::find(missing_.begin(), missing_.end(), name) == missing_.end())
      missing_.push_back(name);
    uiLogOnce("image:" + name, "image missing, placeholder used: " + name);
  }
  // The placeholder is cached like a real image, so a file that turns up later is not noticed
  // until the name is removed.
  Texture* t = Texture::create(name, found ? path : std::string(),
                               found ? size : Texture::kPlaceholderSize, !found);
  textures_[name] = t;
  return t;
}

Texture* TextureCache::add(const std::string& name) {
  if (Texture* t = find(name)) return t;
  const std::string path = name.empty() ? std::string() : FileUtils::instance()->fullPathFor(name);
  Size size;
  const bool found = !path.empty() && probeFile(path, size);
  return insert(name, path, found, size);
}

void TextureCache::loadAsync(const std::string& name, Loaded done) {
  // Paths are resolved here on the caller's thread; the worker only opens the finished path.
  const std::string path =
      find(name) || name.empty() ? std::string() : FileUtils::instance()->fullPathFor(name);
  std::lock_guard<std::mutex> lock(jobsMutex_);
  // The shortcut is taken only with no worker running and no hold, so a cached image does not
  // overtake earlier requests.
  if (!working_ && !held_ && find(name)) {
    // Nothing ahead of it: hand the cached texture over at the next frame.
    Director::instance().post([name, done] {
      // Looks the name up again instead of capturing the pointer, since the texture may be removed
      // before the posted call runs.
      Texture* t = TextureCache::instance().add(name);
      if (done) done(t);
    });
    return;
  }
  jobs_.push_back(Job{name, path, std::move(done)});
  if (working_ || held_) return;
  startWorkerLocked();
}

// Call with jobsMutex_ held and working_ false. The old thread has then left its last locked
// section, so joining it under the lock cannot deadlock.
void TextureCache::startWorkerLocked() {
  if (worker_.joinable()) worker_.join();  // the last one has finished its queue
  working_ = true;
  worker_ = std::thread([this] { work(); });
}

// A hold lets the job in progress finish and leaves the rest queued; lifting it restarts the
// worker if jobs are waiting.
void TextureCache::holdLoads(bool held) {
  std::lock_guard<std::mutex> lock(jobsMutex_);
  held_ = held;
  if (!held_ && !working_ && !jobs_.empty()) startWorkerLocked();
}

void TextureCache::work() {
  for (;;) {
    Job job;
    {
      std::lock_guard<std::mutex> lock(jobsMutex_);
      if (jobs_.empty() || held_) {
        // Cleared under the same lock as the empty check, so loadAsync either adds its job in time
        // or sees that a new worker is needed.
        working_ = false;
        return;
      }
      job = std::move(jobs_.front());
      jobs_.erase(jobs_.begin());
    }
    Size size;
    // Done outside the lock, so slow file reads do not block callers of loadAsync.
    const bool found = !job.path.empty() && probeFile(job.path, size);
    Director::instance().post([job, found, size] {
      TextureCache& cache = TextureCache::instance();
      // Cached meanwhile (or before): the cached one is the texture of the name.
      Texture* t = cache.find(job.name);
      if (!t) t = cache.insert(job.name, job.path, found, size);
      if (job.done) job.done(t);
    });
  }
}

void TextureCache::waitForLoads() {
  std::thread finishing;
  {
    std::lock_guard<std::mutex> lock(jobsMutex_);
    // The handle is taken under the lock but joined outside it, because the worker needs the mutex
    // to finish. On return the results have been posted, though their callbacks may not have run.
    finishing.swap(worker_);
  }
  if (finishing.joinable()) finishing.join();
}

void TextureCache::remove(const std::string& name) { textures_.erase(name); }

void TextureCache::removeAll() {
  textures_.clear();
  missing_.clear();
}

// Asking for a file's size also loads it into the cache. A missing frame gives 64 x 64, but that
// answer is not stored, so a frame list added later is picked up.
Size imageSize(const ImageSource& source) {
  if (source.empty()) return {};
  if (source.kind == ImageKind::Frame) {
    if (const SpriteFrame* f = SpriteFrameCache::instance().find(source.name))
      return f->originalSize();
    uiLogOnce("frame:" + source.name, "sprite frame missing, placeholder used: " + source.name);
    return Texture::kPlaceholderSize;
  }
  return TextureCache::instance().add(source.name)->size();
}

}  // namespace engine
