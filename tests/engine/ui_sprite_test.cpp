// Sprites, the texture cache (sizes from headers, placeholders, loading on a worker), the
// sprite-frame cache fed by frame lists, and frame animations on sprites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Actions.h"
#include "platform/engine/FrameAnimation.h"
#include "platform/engine/Node.h"
#include "platform/engine/UiThread.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/ui/AnimationFrames.h"
#include "platform/engine/ui/PlistReader.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/SpriteFrameCache.h"
#include "platform/engine/ui/Texture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/UiFixture.h"

using engine::Size;

namespace {

// Builds small image headers and a frame list in a scratch folder, then follows them from file
// name to texture, to sprite frame, to what a sprite shows. The fixture writes the files and puts
// their folder on the search path before each test body, so a name that was not written comes up
// as missing. Textures, sprite frames and frame animations live in shared caches, so the exact
// counts hold only if a test starts with those caches empty. Worker loads and animations move on
// only when the test steps the clock, which is why most checks follow a call on it.
std::string pngHeader(unsigned w, unsigned h) {
  std::string s = "\x89PNG\r\n\x1A\n";
  // The explicit length is needed because the literal starts with a zero byte and would otherwise
  // make an empty string.
  s += std::string("\0\0\0\x0D", 4) + "IHDR";
  // PNG stores width, then height, each as four bytes with the highest first: 300 becomes 00 00 01
  // 2C.
  for (unsigned v : {w, h}) {
    s += static_cast<char>((v >> 24) & 0xFF);
    s += static_cast<char>((v >> 16) & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
    s += static_cast<char>(v & 0xFF);
  }
  s += std::string("\x08\x06\0\0\0", 5);
  return s;
}

// Makes the shortest JPEG start that still forces a reader to walk segments: the size is not at a
// fixed offset but in the frame header after the APP0 segment.
std::string jpegHeader(unsigned w, unsigned h) {
  std::string s = "\xFF\xD8";
  // The segment length 4 counts its own two bytes, so two bytes of content follow before the next
  // marker.
  s += std::string("\xFF\xE0\x00\x04\x00\x00", 6);  // an APP0 segment to skip
  s += std::string("\xFF\xC0\x00\x11\x08", 5);
  // JPEG puts height before width, the reverse of PNG, so a reader that mixes them up would return
  // 9 x 17 for the 17 x 9 image below.
  s += static_cast<char>(h >> 8);
  s += static_cast<char>(h & 0xFF);
  s += static_cast<char>(w >> 8);
  s += static_cast<char>(w & 0xFF);
  // The frame header declares 17 bytes, of which 7 are written so far (length, precision, height,
  // width); these zeros more than cover the other 10.
  s += std::string(12, '\0');
  return s;
}

// Three entries for three paths through the reader: the string form with a rotated frame, the form
// with separate numbers and a negative original width, and one whose rectangle has no numbers in
// it.
const char* const kFrameList = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>btn_ok.png</key><dict>
      <key>frame</key><string>{{2,4},{120,60}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{124,64}</string>
    </dict>
    <key>old_style.png</key><dict>
      <key>x</key><integer>0</integer><key>y</key><integer>70</integer>
      <key>width</key><integer>30</integer><key>height</key><integer>20</integer>
      <key>originalWidth</key><integer>-32</integer><key>originalHeight</key><integer>22</integer>
    </dict>
    <key>broken.png</key><dict><key>frame</key><string>{{a,b},{c}}</string></dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>atlas.png</string></dict>
</dict></plist>)";

class SpriteTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Set before any sprite is made, since the tests name their images relative to this folder.
    engine::FileUtils::instance()->setSearchPaths({folder.path()});
    ASSERT_TRUE(folder.write("atlas.png", pngHeader(256, 128)));
    ASSERT_TRUE(folder.write("photo.jpg", jpegHeader(640, 480)));
    ASSERT_TRUE(folder.write("ui.plist", kFrameList));
  }
  testsupport::ScratchFolder folder;
};

TEST(ImageHeaders, SizesComeFromPngAndJpegHeaders) {
  engine::Size s;
  const std::string png = pngHeader(300, 200), jpg = jpegHeader(17, 9);
  ASSERT_TRUE(engine::readImageSize(reinterpret_cast<const unsigned char*>(png.data()), png.size(), s));
  EXPECT_EQ(s, Size(300, 200));
  ASSERT_TRUE(engine::readImageSize(reinterpret_cast<const unsigned char*>(jpg.data()), jpg.size(), s));
  EXPECT_EQ(s, Size(17, 9));
  // Short, zero-sized or foreign data is not an image.
  for (const std::string& bad : {png.substr(0, 20), pngHeader(0, 5), jpg.substr(0, 12),
                                 std::string("GIF89a....................")}) {
    // The 20-byte PNG ends after the width, so its height is missing; the 12-byte JPEG ends after
    // the frame header's length, just before the sizes.
    EXPECT_FALSE(engine::readImageSize(reinterpret_cast<const unsigned char*>(bad.data()),
                                       bad.size(), s));
  }
}

TEST_F(SpriteTest, SpriteFromAFileTakesTheImageSize) {
  auto* s = engine::Sprite::create("atlas.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->contentSize(), Size(256, 128));
  EXPECT_FALSE(s->texture()->isPlaceholder());
  // A sprite that follows its texture must also change its size, here from 256 x 128 to 640 x 480.
  s->setTexture("photo.jpg");
  EXPECT_EQ(s->contentSize(), Size(640, 480));
  EXPECT_EQ(testsupport::imageOf(s), "photo.jpg");
  // The first texture stays cached after the sprite has moved on to the second.
  EXPECT_EQ(engine::TextureCache::instance().count(), 2u);
}

TEST_F(SpriteTest, MissingImageGivesANamedPlaceholderLoggedOnce) {
  testsupport::LogCapture log;
  // Both sprites ask for the same missing name, so the second request has to reuse the outcome of
  // the first for the log to hold one line.
  auto* a = engine::Sprite::create("Common/face/lobby_face_3.jpg");
  auto* b = engine::Sprite::create("Common/face/lobby_face_3.jpg");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->contentSize(), engine::Texture::kPlaceholderSize);
  EXPECT_TRUE(a->texture()->isPlaceholder());
  EXPECT_EQ(a->texture()->name(), "Common/face/lobby_face_3.jpg");
  EXPECT_EQ(testsupport::imageOf(b), "Common/face/lobby_face_3.jpg");
  int lines = 0;
  // Each comparison adds 0 or 1, which makes the sum the number of log lines naming the image.
  for (const auto& l : log.lines()) lines += l.text.find("lobby_face_3") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(engine::TextureCache::instance().missingNames(),
            std::vector<std::string>{"Common/face/lobby_face_3.jpg"});
}

TEST_F(SpriteTest, FrameListsFeedTheFrameCache) {
  auto& frames = engine::SpriteFrameCache::instance();
  ASSERT_TRUE(frames.addFrames("ui.plist"));
  EXPECT_TRUE(frames.hasLoaded("ui.plist"));
  EXPECT_EQ(frames.count(), 2u);  // the broken entry is skipped
  engine::SpriteFrame* ok = frames.find("btn_ok.png");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->rect(), engine::Rect(2, 4, 120, 60));
  EXPECT_TRUE(ok->isRotated());
  // The original size comes from sourceSize, not from the 120 x 60 frame rectangle.
  EXPECT_EQ(ok->originalSize(), Size(124, 64));
  EXPECT_EQ(ok->texture()->name(), "atlas.png");
  // The list gives -32 for the original width; the sign is dropped.
  EXPECT_EQ(frames.find("old_style.png")->originalSize(), Size(32, 22));

  auto* s = engine::Sprite::createWithFrameName("btn_ok.png");
  // The sprite takes the frame's original size, so an image trimmed in the atlas still occupies
  // its full 124 x 64.
  EXPECT_EQ(s->contentSize(), Size(124, 64));
  // imageOf puts a # before a frame name, which tells it apart from a plain texture file.
  EXPECT_EQ(testsupport::imageOf(s), "#btn_ok.png");
  s->setSpriteFrame("old_style.png");
  EXPECT_EQ(testsupport::imageOf(s), "#old_style.png");

  frames.removeFramesOf("ui.plist");
  EXPECT_EQ(frames.count(), 0u);
  // The sprite keeps the frame it holds.
  EXPECT_EQ(s->spriteFrame()->name(), "old_style.png");
}

TEST_F(SpriteTest, UnreadableFrameListsAreRefused) {
  testsupport::LogCapture log;
  // Well-formed, but the frames key has no value after it.
  ASSERT_TRUE(folder.write("bad.plist", "<plist><dict><key>frames</key></dict></plist>"));
  ASSERT_TRUE(folder.write("junk.plist", "not xml at all"));
  ASSERT_TRUE(folder.write("deep.plist", std::string(200, '<') + "array>"));
  auto& frames = engine::SpriteFrameCache::instance();
  for (const char* f : {"bad.plist", "junk.plist", "deep.plist", "absent.plist"})
    EXPECT_FALSE(frames.addFrames(f)) << f;
  EXPECT_EQ(frames.count(), 0u);
  EXPECT_TRUE(log.contains("absent.plist"));

  std::string nested;
  // Each array is closed again, so the nesting depth is what gets this text refused, not a syntax
  // error.
  for (int i = 0; i < engine::PlistReader::kMaxDepth + 2; ++i) nested += "<array>";
  for (int i = 0; i < engine::PlistReader::kMaxDepth + 2; ++i) nested += "</array>";
  engine::PlistValue v;
  EXPECT_FALSE(engine::PlistReader::readText("<plist>" + nested + "</plist>", v));
}

TEST_F(SpriteTest, MissingFrameShowsItsNameOnAPlaceholder) {
  testsupport::LogCapture log;
  // An unknown frame still yields a sprite, so callers get something visible that carries the name
  // they asked for.
  auto* s = engine::Sprite::createWithFrameName("Niu_cancelD_normal");
  EXPECT_EQ(s->contentSize(), engine::Texture::kPlaceholderSize);
  EXPECT_EQ(testsupport::imageOf(s), "#Niu_cancelD_normal");
  EXPECT_TRUE(log.contains("Niu_cancelD_normal"));
}

TEST_F(SpriteTest, AsyncLoadHandsTheTextureOverOnTheUiThreadAtTheNextFrame) {
  std::vector<std::string> loaded;
  auto& cache = engine::TextureCache::instance();
  // The callback writes to a local vector by reference, so the frame that delivers it has to run
  // before the test returns.
  cache.loadAsync("atlas.png", [&](engine::Texture* t) {
    EXPECT_TRUE(engine::onUiThread());
    loaded.push_back(t->name() + " " + std::to_string(static_cast<int>(t->size().width)));
  });
  cache.loadAsync("gone.png", [&](engine::Texture* t) {
    loaded.push_back(t->name() + (t->isPlaceholder() ? " placeholder" : ""));
  });
  // Waiting finishes the worker's part only; the callbacks stay queued until the clock runs a
  // frame.
  cache.waitForLoads();
  EXPECT_TRUE(loaded.empty());  // nothing before the frame
  clock.frame();
  // Delivery follows the order of the requests, and a missing file calls back too, with a
  // placeholder.
  EXPECT_EQ(loaded, (std::vector<std::string>{"atlas.png 256", "gone.png placeholder"}));
  EXPECT_TRUE(cache.contains("atlas.png"));

  // Already cached: still delivered at the next frame, not from inside the call.
  bool again = false;
  cache.loadAsync("atlas.png", [&](engine::Texture*) { again = true; });
  EXPECT_FALSE(again);
  clock.frame();
  EXPECT_TRUE(again);
}

TEST_F(SpriteTest, FrameAnimationsRunOnSpritesAndRestore) {
  ASSERT_TRUE(engine::SpriteFrameCache::instance().addFrames("ui.plist"));
  // The third name is in no frame list, so the animation has to show a placeholder step rather
  // than drop it, which would shorten the run.
  engine::FrameAnimation* anim =
      engine::animationOfFrames({"btn_ok.png", "old_style.png", "missing.png"}, 0.1f);
  anim->setRestoresOriginalFrame(true);
  engine::FrameAnimationCache::shared().add("blink", anim);

  auto* scene = engine::Scene::create();
  auto* s = engine::Sprite::create("photo.jpg");
  scene->addChild(s);
  runScene(scene);
  s->runAction(engine::act::animate(engine::FrameAnimationCache::shared().find("blink")));
  // The first image appears with the first frame, before any of its 0.1 seconds has passed.
  clock.frame();
  EXPECT_EQ(testsupport::imageOf(s), "#btn_ok.png");
  clock.advance(0.1);
  EXPECT_EQ(testsupport::imageOf(s), "#old_style.png");
  clock.advance(0.1);
  EXPECT_EQ(testsupport::imageOf(s), "#missing.png");
  // Three steps of 0.1 end at 0.3; this goes on to 0.4, so rounding in the float delay cannot
  // leave the last step showing.
  clock.advance(0.2);
  // What comes back is the texture file from before the action, not a sprite frame.
  EXPECT_EQ(testsupport::imageOf(s), "photo.jpg");
  EXPECT_EQ(s->runningActionCount(), 0u);

  // Texture files as frames.
  s->runAction(engine::act::animate(engine::animationOfFiles({"atlas.png", "photo.jpg"}, 0.2f)));
  clock.frame();
  EXPECT_EQ(testsupport::imageOf(s), "atlas.png");
  // Steps made from files resize the sprite too, from 640 x 480 to the atlas's 256 x 128.
  EXPECT_EQ(s->contentSize(), Size(256, 128));
}

}  // namespace
