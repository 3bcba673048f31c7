// The edition selector, the level table and the chat history.
#include <gtest/gtest.h>

#include "ui/OrvexUtility.h"

namespace {

// Checks the starting state of the one shared OrvexUtility object, the level and next threshold it
// works out from experience, and its two chat maps. The tests share that instance, so experience
// and chat records left by one are still there for the next.
TEST(OrvexUtility, StartsAsTheNormalEdition) {
  OrvexUtility* u = OrvexUtility::getInstance();
  EXPECT_EQ(u, OrvexUtility::getInstance());
  EXPECT_EQ(u->type, 1);
  EXPECT_FALSE(u->m_bTestServer);
  EXPECT_FALSE(u->m_bSkipUpdate);
}

TEST(OrvexUtility, LevelAndNextThreshold) {
  struct Case {
    int exp;
    int level;
    int next;
    int stored;  // experience kept by the lookups
  };
  // The last threshold is 39000: from there on the level stays 50 and the next threshold stays
  // 39000. Negative experience counts as level 1 but is stored unchanged, so -1 is kept as -1.
  const Case kCases[] = {
      {0, 1, 50, 0},          {49, 1, 50, 49},        {50, 2, 100, 50},
      {99, 2, 100, 99},       {100, 3, 200, 100},     {999, 11, 1000, 999},
      {1000, 12, 2000, 1000}, {1999, 12, 2000, 1999}, {38999, 49, 39000, 38999},
      {39000, 50, 39000, 39000}, {39001, 50, 39000, 39000}, {50000, 50, 39000, 39000},
      {-1, 1, 50, -1},        {-100000, 1, 50, -100000},
  };
  OrvexUtility* u = OrvexUtility::getInstance();
  for (const Case& c : kCases) {
    EXPECT_EQ(u->getLvNumber(c.exp), c.level) << c.exp;
    // The forms without an argument work from the experience the call before them stored, so the
    // order of these lines matters.
    EXPECT_EQ(u->getLvNumber(), c.level) << c.exp;
    EXPECT_EQ(u->getExpNumber(), c.stored) << c.exp;
    EXPECT_EQ(u->getMaxExp(c.exp), c.next) << c.exp;
    EXPECT_EQ(u->getMaxExp(), c.next) << c.exp;
    EXPECT_EQ(u->getExpNumber(), c.stored) << c.exp;
  }
}

TEST(OrvexUtility, EveryLevelStartsAtItsThreshold) {
  // Level n+1 is reached exactly at the n-th threshold, one point earlier is level n.
  const int kThresholds[] = {50, 100, 200, 300, 400, 500, 600, 700, 800, 900};
  OrvexUtility* u = OrvexUtility::getInstance();
  // This is the level that begins at the threshold in hand; 50 points begin level 2.
  int level = 2;
  for (int t : kThresholds) {
    EXPECT_EQ(u->getLvNumber(t - 1), level - 1) << t;
    EXPECT_EQ(u->getLvNumber(t), level) << t;
    EXPECT_EQ(u->getMaxExp(t - 1), t) << t;
    ++level;
  }
  for (int t = 1000; t <= 39000; t += 1000) {
    EXPECT_EQ(u->getLvNumber(t), level) << t;
    EXPECT_EQ(u->getLvNumber(t - 1), level - 1) << t;
    EXPECT_EQ(u->getMaxExp(t - 1), t) << t;
    ++level;
  }
  // Ten small thresholds and 39 steps of a thousand raise 2 to 51, one past the top level of 50.
  EXPECT_EQ(level, 51);
}

TEST(OrvexUtility, ChatHistoryKeepsArrivalOrder) {
  OrvexUtility* u = OrvexUtility::getInstance();
  // Records are keyed by a running number, so the first new one takes the present size as its key,
  // even when earlier records exist.
  const long before = static_cast<long>(u->m_mapChatText.size());
  u->addChatRecord("Ann", "hello");
  u->addChatRecord("Bo", "%s%n");  // texts are data, stored as given
  ASSERT_EQ(u->m_mapChatSender.size(), u->m_mapChatText.size());
  EXPECT_EQ(u->m_mapChatSender[before], "Ann");
  EXPECT_EQ(u->m_mapChatText[before], "hello");
  EXPECT_EQ(u->m_mapChatSender[before + 1], "Bo");
  EXPECT_EQ(u->m_mapChatText[before + 1], "%s%n");
}

}  // namespace
