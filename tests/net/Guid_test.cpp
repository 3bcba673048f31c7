#include "net/Guid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Bytes(const GUID& g) { return std::string(reinterpret_cast<const char*>(&g), sizeof g); }

bool HasRandomFormBits(const GUID& g) {
  const auto* b = reinterpret_cast<const unsigned char*>(&g);
  return (b[7] >> 4) == 0x4 && (b[8] >> 6) == 0x2;
}

}  // namespace

TEST(CoCreateGuid, TwoIdentifiersDifferAndCarryTheVersionAndVariantBits) {
  GUID a{}, b{};
  CoCreateGuid(&a);
  CoCreateGuid(&b);
  EXPECT_NE(a, b);
  EXPECT_TRUE(HasRandomFormBits(a));
  EXPECT_TRUE(HasRandomFormBits(b));
}

TEST(CoCreateGuid, NullOutputIsIgnored) { EXPECT_EQ(CoCreateGuid(nullptr), 0); }

TEST(CoCreateGuid, ManyThreadsAtOnceGetDistinctWellFormedIdentifiers) {
  constexpr int kThreads = 8;
  constexpr int kEach = 2000;
  std::vector<std::vector<GUID>> made(kThreads, std::vector<GUID>(kEach));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&made, t] {
      for (GUID& g : made[t]) CoCreateGuid(&g);
    });
  for (auto& t : threads) t.join();

  std::set<std::string> seen;
  for (const auto& list : made)
    for (const GUID& g : list) {
      EXPECT_TRUE(HasRandomFormBits(g));
      seen.insert(Bytes(g));
    }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kThreads * kEach));
}
