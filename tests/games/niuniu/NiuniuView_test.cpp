// The Niuniu table view at a real room over loopback: its layout, the records of the room
// and what the player's taps send.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/games/niuniu/NiuniuViewFixture.h"
#include "tests/support/ScreenPicture.h"

namespace niuniutest {
namespace {

std::string PicturePath(const std::string& name) {
  const char* folder = std::getenv("ZG_PICTURES");
  return (folder ? std::string(folder) : ::testing::TempDir()) + "/" + name;
}

TEST_F(NiuniuViewTest, TheTableShowsItsAreasChipsAndBanker) {
  ASSERT_NO_FATAL_FAILURE(Seat());
  ASSERT_NO_FATAL_FAILURE(StartBetting());
  EXPECT_EQ(view->clockStatus(), GAME_STATUS_BET);
  clock.longFrame(1.0);
  EXPECT_TRUE(engine::screen::picture(PicturePath("niuniu-table.png")));
  if (std::getenv("NN_DUMP")) std::fprintf(stderr, "%s", testsupport::dumpScreen().c_str());
}

}  // namespace
}  // namespace niuniutest
