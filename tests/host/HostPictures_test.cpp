// The host's snapshots with pictures: a two-step script gives one text snapshot and one
// PNG beside it for each step (after the screen has settled), besides the new scene's
// and the last one.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <fstream>

#include "host/DemoServers.h"
#include "host/HostSession.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedJavaHost.h"

namespace {

int namesWith(const std::vector<std::string>& names, const std::string& part) {
  return static_cast<int>(
      std::count_if(names.begin(), names.end(), [&](const std::string& n) { return n.find(part) != std::string::npos; }));
}

// The device's Java side and a scratch data folder; the session runs until its seconds
// are up.
class HostPictures : public ::testing::Test {
 protected:
  HostPictures() {
    java.host().answer("org/zelmgame/android/ZelmGameSDK", "getVersionName", platform::jni::JavaValue::string("1.0.0"));
  }
  // Steps one frame at a time until the session says its seconds are up, then stops it. The tests
  // read the snapshot and picture lists after that, so the last snapshot is in them.
  void runToTheEnd(const std::vector<std::string>& args) {
    ASSERT_TRUE(session.start(args, nullptr));
    while (session.step(session.frameMicros())) {
    }
    session.stop();
  }
  testsupport::LogCapture log;
  testsupport::ScopedJavaHost java;
  testsupport::ScratchFolder data;
  // Declared last and so destroyed first, while the log, the Java host and the data folder it uses
  // still exist.
  host::HostSession session;
};

TEST_F(HostPictures, ATwoStepScriptGivesOnePicturePerStepBesideItsSnapshot) {
  // Both steps fall due within the 5 seconds of the run, at 1.0 and 2.0, and each must leave one
  // snapshot.
  ASSERT_TRUE(data.write("steps.script", "1.0 tapat 5 5\n2.0 back\n"));
  host::DemoServers servers;
  std::vector<std::string> args = {"--data", data.path(), "--script", data / "steps.script", "--seconds", "5",
                                   "--pictures", data / "pictures"};
  for (const std::string& o : servers.clientOptions()) args.push_back(o);

  runToTheEnd(args);

  const std::vector<std::string>& names = session.snapshotNames();
  EXPECT_EQ(namesWith(names, "-step1-"), 1);
  EXPECT_EQ(namesWith(names, "-step2-"), 1);
  EXPECT_EQ(names.front(), "001-LogonScene");
  EXPECT_NE(names.back().find("-last-"), std::string::npos);
  ASSERT_EQ(session.pictures().size(), names.size());
  // Names and pictures run in step: entry 0, 001-LogonScene, has pictures/001-LogonScene.png and
  // snapshots/001-LogonScene.txt.
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(session.pictures()[i], data / ("pictures/" + names[i] + ".png"));
    cairo_surface_t* png = cairo_image_surface_create_from_png(session.pictures()[i].c_str());
    // cairo returns a surface object even when the file cannot be read, so the status tells
    // whether the PNG loaded, and the surface is destroyed either way.
    EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 1920);
    EXPECT_EQ(cairo_image_surface_get_height(png), 1080);
    cairo_surface_destroy(png);
    std::ifstream text(data / ("snapshots/" + names[i] + ".txt"));
    EXPECT_TRUE(text.good());
  }
}

TEST_F(HostPictures, APictureThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
  // A plain file stands where the picture folder should be, so no picture can be written under it,
  // while the text snapshots are still taken.
  ASSERT_TRUE(data.write("blocker", "a file where the folder would be"));
  runToTheEnd({"--data", data.path(), "--seconds", "1", "--pictures", data / "blocker"});
  EXPECT_FALSE(session.snapshots().empty());
  EXPECT_TRUE(session.pictures().empty());
  EXPECT_TRUE(log.contains("no picture for snapshot"));
}

}  // namespace
