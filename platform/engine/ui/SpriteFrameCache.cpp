/*
 * Turns frame-list plists into SpriteFrame objects and hands them out by name from one
 * process-wide cache. addFrames parses a list, asks TextureCache for the atlas, then stores each
 * frame in frames_ and notes its name under the list's path in byFile_. Lookups read frames_
 * alone; byFile_ exists so that removeFramesOf can tell which names a list brought in. addFrame
 * and removeFrame leave byFile_ untouched.
 */
#include "platform/engine/ui/SpriteFrameCache.h"

#include "platform/engine/ui/PlistReader.h"
#include "platform/engine/ui/Texture.h"
#include "platform/engine/ui/UiLog.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& name, Texture* texture, const Rect& rect,
                                 bool rotated, const Size& originalSize) {
  return createAndInit<SpriteFrame>(name, texture, rect, rotated, originalSize);
}

bool SpriteFrame::init(const std::string& name, Texture* texture, const Rect& rect, bool rotated,
                       const Size& originalSize) {
  name_ = name;
  texture_ = texture;
  rect_ = rect;
  rotated_ = rotated;
  originalSize_ = originalSize.isZero() ? rect.size : originalSize;
  return true;
}

SpriteFrameCache& SpriteFrameCache::instance() {
  // Allocated once and never deleted, so the frames and the textures they retain are not torn down
  // among other statics at exit.
  static SpriteFrameCache* cache = new SpriteFrameCache();
  return *cache;
}

namespace {
bool numbers(const PlistValue* v, std::size_t count, std::vector<float>& out) {
  // A null v is simply false, so callers pass the result of get() straight in. Demanding the exact
  // count keeps the later reads of n[0] to n[3] in range.
  return v && parseBraceNumbers(v->asString(), out) && out.size() == count;
}
}  // namespace

bool SpriteFrameCache::addFrames(const std::string& plist, const std::string& textureName) {
  PlistValue root;
  if (!PlistReader::readFile(plist, root) || !root.isDict()) {
    uiLog("frame list missing or unreadable: " + plist);
    return false;
  }
  const PlistValue* frames = root.get("frames");
  if (!frames || !frames->isDict()) {
    uiLog("frame list without frames: " + plist);
    return false;
  }
  std::string texName = textureName;
  if (texName.empty()) {
    const PlistValue* meta = root.get("metadata");
    const PlistValue* file = meta ? meta->get("textureFileName") : nullptr;
    if (!file) file = meta ? meta->get("realTextureFileName") : nullptr;
    if (file && !file->asString().empty()) {
      // The metadata names a file beside the list.
      const std::size_t slash = plist.find_last_of('/');
      // The name is relative to the list's folder: "ui/common.plist" naming "common.png" gives
      // "ui/common.png".
      texName = (slash == std::string::npos ? std::string() : plist.substr(0, slash + 1)) +
                file->asString();
    } else {
      texName = plist;
      const std::size_t dot = texName.find_last_of('.');
      if (dot != std::string::npos) texName.erase(dot);
      texName += ".png";
    }
  }
  // add returns a placeholder texture for a missing image, so the frames are still created and can
  // be found.
  Texture* texture = TextureCache::instance().add(texName);
  // The entry is made even if every frame below is skipped, so hasLoaded turns true once a list
  // has been parsed.
  std::vector<std::string>& names = byFile_[plist];
  for (const auto& item : frames->entries()) {
    const std::string& name = item.first;
    const PlistValue& entry = item.second;
    if (!entry.isDict()) continue;
    Rect rect;
    Size original;
    bool rotated = false;
    std::vector<float> n;
    // The brace-string form is tried first; an entry without a valid one falls through to the
    // separate number keys.
    if (numbers(entry.get("frame"), 4, n) || numbers(entry.get("textureRect"), 4, n)) {
      rect = Rect(n[0], n[1], n[2], n[3]);
      const PlistValue* rot = entry.get("rotated");
      if (!rot) rot = entry.get("textureRotated");
      rotated = rot && rot->asBool();
      if (numbers(entry.get("sourceSize"), 2, n) || numbers(entry.get("spriteSourceSize"), 2, n))
        original = Size(n[0], n[1]);
    } else if (entry.get("width") && entry.get("height")) {
      auto num = [&](const char* key) {
        const PlistValue* v = entry.get(key);
        return v ? static_cast<float>(v->asNumber()) : 0.0f;
      };
      rect = Rect(num("x"), num("y"), num("width"), num("height"));
      original = Size(num("originalWidth"), num("originalHeight"));
      // Only the sign is dropped here: an originalWidth of -120 counts as 120.
      if (original.width < 0) original.width = -original.width;
      if (original.height < 0) original.height = -original.height;
    } else {
      continue;
    }
    if (rect.size.width < 0 || rect.size.height < 0) continue;
    // A name already in the cache is replaced, so the list loaded last wins.
    frames_[name] = SpriteFrame::create(name, texture, rect, rotated, original);
    names.push_back(name);
  }
  return true;
}

void SpriteFrameCache::addFrame(SpriteFrame* frame) {
  if (frame) frames_[frame->name()] = frame;
}

// The cache keeps its own reference; a caller that needs the frame after a removal must retain it.
SpriteFrame* SpriteFrameCache::find(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeFramesOf(const std::string& plist) {
  auto it = byFile_.find(plist);
  if (it == byFile_.end()) return;
  for (const std::string& name : it->second) frames_.erase(name);
  byFile_.erase(it);
}

void SpriteFrameCache::removeFrame(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeAll() {
  frames_.clear();
  byFile_.clear();
}

}  // namespace engine
