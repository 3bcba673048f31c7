#include "net/LvLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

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

TEST(LvLog, FormatsWithThePrintfRules) {
  struct Case {
    std::function<void()> log;
    const char* expected;
  };
  const Case cases[] = {
      {[] { LvLog("qlog: err  %s", "bad packet"); }, "qlog: err  bad packet"},
      {[] { LvLog("%d %u %x %X", -5, 4000000000u, 255, 255); }, "-5 4000000000 ff FF"},
      {[] { LvLog("%5.2f|%-4s|%04d", 3.14159, "ab", 42); }, " 3.14|ab  |0042"},
      {[] { LvLog("%lld %c %%", 1LL << 40, 'z'); }, "1099511627776 z %"},
      {[] { LvLog("%.3s", "abcdef"); }, "abc"},
      {[] { LvLog("log: not init android env"); }, "log: not init android env"},
      {[] { LvLog("%s", ""); }, ""},
      {[] { LvLog("first\nsecond"); }, "first\nsecond"},
  };
  for (const auto& c : cases) {
    testsupport::LogCapture capture;
    c.log();
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u) << c.expected;
    EXPECT_EQ(lines[0].text, c.expected);
  }
}

TEST(LvLog, CutsLongMessagesTo10237Characters) {
  struct Case {
    size_t length;
    size_t kept;
  };
  const Case cases[] = {{10236, 10236}, {10237, 10237}, {10238, 10237}, {20000, 10237}};
  for (const auto& c : cases) {
    std::string message;
    for (size_t i = 0; i < c.length; ++i) message.push_back(static_cast<char>('a' + i % 26));
    testsupport::LogCapture capture;
    LvLog("%s", message.c_str());
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.size(), c.kept) << c.length;
    EXPECT_EQ(lines[0].text, message.substr(0, c.kept)) << c.length;
  }
}

TEST(LvLog, LinesFromManyThreadsStayWhole) {
  testsupport::LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t] {
      std::string body(5000, static_cast<char>('a' + t));
      for (int i = 0; i < 20; ++i) LvLog("qlog: %d %s", t, body.c_str());
    });
  }
  for (auto& th : threads) th.join();
  auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 160u);
  for (const auto& line : lines) {
    ASSERT_GE(line.text.size(), 8u);
    int t = line.text[6] - '0';
    EXPECT_EQ(line.text, "qlog: " + std::to_string(t) + " " + std::string(5000, static_cast<char>('a' + t)));
  }
}

TEST(GetTickCount, IsMillisecondsInThirtyTwoBits) {
  struct Case {
    uint64_t seconds;
    uint32_t microseconds;
    uint32_t ticks;
  };
  const Case cases[] = {
      {0, 0, 0},
      {0, 999, 0},
      {1, 999999, 1999},
      {4294967, 295999, 4294967295u},  // the last tick before the wrap
      {4294967, 296000, 0},            // wraps
      {4294968, 0, 704},
      {1735500000, 123456, static_cast<uint32_t>(1735500000ull * 1000 + 123)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zg::TickCountAt(c.seconds, c.microseconds), c.ticks) << c.seconds << "s " << c.microseconds << "us";

  // Elapsed time computed as callers do, in u32, is right across the wrap.
  uint32_t before = zg::TickCountAt(4294967, 290000);
  uint32_t after = zg::TickCountAt(4294968, 10000);
  EXPECT_EQ(static_cast<uint32_t>(after - before), 720u);
}

TEST(GetTickCount, TwoReadingsAQuarterSecondApartDifferByAboutThat) {
  uint32_t first = GetTickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  uint32_t elapsed = GetTickCount() - first;
  EXPECT_GE(elapsed, 250u);
  EXPECT_LT(elapsed, 5000u);  // generous: a loaded machine may oversleep
}
