#include "kernel/GlobalUserInfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace {

TEST(GlobalUserInfo, FirstInstanceIsTheGlobalOne) {
  ASSERT_EQ(CGlobalUserInfo::m_pGlobalUserInfo, nullptr);
  {
    CGlobalUserInfo first;
    CGlobalUserInfo second;
    EXPECT_EQ(CGlobalUserInfo::m_pGlobalUserInfo, &first);
  }
  EXPECT_EQ(CGlobalUserInfo::m_pGlobalUserInfo, nullptr);
}

TEST(GlobalUserInfo, ResetKeepsTheLogonServerMachineIdPhoneAndTail) {
  CGlobalUserInfo info;
  info.SetLogonServer("logon.example.test", 8200);
  info.SetMachineID(u"MACHINE");
  info.SetMobilePhone(u"0912345678");
  info.ModifyUserInfo([](tagGlobalUserInfo& block) {
    block.UserData.dwUserID = 10001;
    block.UserData.lUserInsure = 99;
    std::memcpy(block.UserData.szAccounts, u"player", sizeof(u"player"));
    block.IndividualUserData.dwUserID = 10001;
    block.IndividualUserData.szMobilePhone[0] = u'9';
    block.cbTail[0] = 7;
  });

  info.ResetUserInfoData();

  const tagGlobalUserInfo after = info.GetGlobalUserInfo();
  EXPECT_EQ(after.UserData.dwUserID, 0u) << "requests that need a user are refused from now on";
  EXPECT_EQ(after.UserData.lUserInsure, 0);
  EXPECT_EQ(after.UserData.szAccounts[0], 0);
  EXPECT_EQ(after.IndividualUserData.dwUserID, 0u);
  EXPECT_EQ(after.IndividualUserData.szMobilePhone[0], 0);
  EXPECT_STREQ(after.Head.szLogonServer, "logon.example.test") << "a reconnect still finds the server";
  EXPECT_EQ(after.Head.wLogonPort, 8200);
  EXPECT_EQ(std::u16string(after.Head.szMachineID), u"MACHINE");
  EXPECT_EQ(std::u16string(after.Head.szMobilePhone), u"0912345678");
  EXPECT_EQ(after.cbTail[0], 7);
}

TEST(GlobalUserInfo, LongTextsAreCutToTheirFields) {
  CGlobalUserInfo info;
  const std::string host(80, 'h');
  info.SetLogonServer(host.c_str(), 1);
  const std::u16string phone(40, u'1');
  info.SetMobilePhone(phone.c_str());
  const tagGlobalUserHead head = info.GetUserHead();
  EXPECT_EQ(std::string(head.szLogonServer), std::string(45, 'h'));
  EXPECT_EQ(std::u16string(head.szMobilePhone), std::u16string(11, u'1'));
}

// A reader on another thread always sees a block written whole: both values of one
// write together, never one of them alone.
TEST(GlobalUserInfo, ReadersGetWholeCopiesWhileASocketThreadWrites) {
  CGlobalUserInfo info;
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (DWORD i = 1; i <= 20000; ++i)
      info.ModifyUserInfo([i](tagGlobalUserInfo& block) {
        block.UserData.dwUserID = i;
        block.UserData.lUserScore = static_cast<SCORE>(i) * 3;
      });
    done = true;
  });
  int torn = 0;
  while (!done) {
    const tagGlobalUserData data = info.GetGlobalUserData();
    if (data.lUserScore != static_cast<SCORE>(data.dwUserID) * 3) ++torn;
  }
  writer.join();
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(info.GetUserID(), 20000u);
}

}  // namespace
