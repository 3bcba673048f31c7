// Plaza answer records that the dialogs read whole.
#include "kernel/PlazaMessages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PlazaRecords, TheSignInCalendarReadsOnlyWhole) {
  // 31 four-byte rewards fill bytes 0 to 123 and 31 one-byte levels follow: 124 + 31 = 155.
  std::vector<BYTE> answer(155);
  for (int day = 0; day < 31; ++day) {
    const LONG reward = day == 30 ? -2 : 1000 * (day + 1);
    // Low byte first; -2 goes through DWORD and is stored as FE FF FF FF.
    for (int b = 0; b < 4; ++b) answer[4 * day + b] = static_cast<BYTE>(static_cast<DWORD>(reward) >> (8 * b));
    answer[124 + day] = static_cast<BYTE>(day % 4);
  }
  CMD_GP_SignInfo info;
  ASSERT_TRUE(CMD_GP_SignInfo::Read(answer.data(), answer.size(), info));
  EXPECT_EQ(info.lReward[0], 1000);
  EXPECT_EQ(info.lReward[29], 30000);
  EXPECT_EQ(info.lReward[30], -2) << "signed";
  EXPECT_EQ(info.cbVipLevel[0], 0);
  EXPECT_EQ(info.cbVipLevel[3], 3);
  EXPECT_EQ(info.cbVipLevel[30], 2);

  for (size_t size : {size_t{0}, size_t{154}, size_t{156}}) {
    // The spare byte keeps data() non-null at size 0, and the 0x11 fill would show up in a record
    // that was filled instead of cleared.
    std::vector<BYTE> other(size + 1, 0x11);
    EXPECT_FALSE(CMD_GP_SignInfo::Read(other.data(), size, info)) << size;
    EXPECT_EQ(info.lReward[0], 0) << "a refused answer leaves the record empty";
  }
  EXPECT_FALSE(CMD_GP_SignInfo::Read(nullptr, 155, info)) << "no bytes behind the size";
}

}  // namespace
