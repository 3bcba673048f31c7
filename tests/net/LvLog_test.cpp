#include "net/LvLog.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/LogCapture.h"

TEST(LvLog, WritesDebugLineUnderKernelTag) {
  testsupport::LogCapture capture;
  LvLog("qlog: %s %d", "socket", 7);
  auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].priority, 3);
  EXPECT_EQ(lines[0].tag, "game debug info");
  EXPECT_EQ(lines[0].text, "qlog: socket 7");
}

TEST(LvLog, CutsLongMessagesTo10237Characters) {
  testsupport::LogCapture capture;
  std::string big(20000, 'x');
  LvLog("%s", big.c_str());
  auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text.size(), 10237u);
}
