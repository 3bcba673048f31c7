#pragma once
// Named rectangles of atlas textures, fed by frame-list plist files:
//   <dict><key>frames</key><dict>
//       <key>btn_ok.png</key><dict><key>frame</key><string>{{0,0},{120,60}}</string>
//                                   <key>rotated</key><false/> ... </dict> ...</dict>
//     <key>metadata</key><dict><key>textureFileName</key><string>ui.png</string></dict>
//   </dict>
// Both the "frame"/"sourceSize" form and the older x / y / width / height form are read.
// The texture is the one given to addFrames, else the file named in the metadata, else
// the plist's name with ".png" for ".plist".
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"

namespace engine {

class Texture;

class SpriteFrame : public Object {
 public:
  static SpriteFrame* create(const std::string& name, Texture* texture, const Rect& rect,
                             bool rotated, const Size& originalSize);
  bool init(const std::string& name, Texture* texture, const Rect& rect, bool rotated,
            const Size& originalSize);

  const std::string& name() const { return name_; }
  Texture* texture() const { return texture_.get(); }
  const Rect& rect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  // The size the frame shows at (its untrimmed size).
  const Size& originalSize() const { return originalSize_; }

 private:
  std::string name_;
  Retained<Texture> texture_;
  Rect rect_;
  bool rotated_ = false;
  Size originalSize_;
};

class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();

  // Reads a frame list; false (and one log line) when the file is missing or malformed.
  bool addFrames(const std::string& plist, const std::string& textureName = std::string());
  void addFrame(SpriteFrame* frame);
  SpriteFrame* find(const std::string& name) const;
  bool contains(const std::string& name) const { return find(name) != nullptr; }
  // Removes the frames that a list added.
  void removeFramesOf(const std::string& plist);
  void removeFrame(const std::string& name);
  void removeAll();
  std::size_t count() const { return frames_.size(); }
  bool hasLoaded(const std::string& plist) const { return byFile_.count(plist) != 0; }

 private:
  SpriteFrameCache() = default;
  std::map<std::string, Retained<SpriteFrame>> frames_;
  std::map<std::string, std::vector<std::string>> byFile_;
};

}  // namespace engine
