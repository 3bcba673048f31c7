/*
 * Checks the shared user block: which instance the global pointer names, which parts a reset
 * clears, and how texts, numbers and the entity block go in and come out. The tests write through
 * ModifyUserInfo, which hands a lambda the whole block, or through a setter, and then read a
 * returned copy or a single getter. Each test builds its own CGlobalUserInfo on the stack, so no
 * state passes between them. One test writes from a second thread while the test thread takes
 * copies.
 */
#include "kernel/GlobalUserInfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace {

TEST(GlobalUserInfo, FirstInstanceIsTheGlobalOne) {
  // The pointer is static, so this holds only if no earlier test in the process has left an
  // instance alive.
  ASSERT_EQ(CGlobalUserInfo::m_pGlobalUserInfo, nullptr);
  {
    CGlobalUserInfo first;
    CGlobalUserInfo second;
    EXPECT_EQ(CGlobalUserInfo::m_pGlobalUserInfo, &first);
  }
  // Locals are destroyed in reverse order, second and then first, so this is read after the
  // registered instance has gone too.
  EXPECT_EQ(CGlobalUserInfo::m_pGlobalUserInfo, nullptr);
}

TEST(GlobalUserInfo, ResetKeepsTheLogonServerMachineIdPhoneAndTail) {
  CGlobalUserInfo info;
  info.SetLogonServer("logon.example.test", 8200);
  info.SetMachineID(u"MACHINE");
  // This phone lands in Head, while the one set inside the lambda is in IndividualUserData; the
  // reset treats the two differently.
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
        // The two fields are assigned one after the other, so a copy taken in between would hold,
        // say, user 5 with the score 12 of user 4.
        block.UserData.dwUserID = i;
        block.UserData.lUserScore = static_cast<SCORE>(i) * 3;
      });
    done = true;
  });
  int torn = 0;
  while (!done) {
    const tagGlobalUserData data = info.GetGlobalUserData();
    // An untouched block gives 0 and 0, which also fits the rule, so a read before the first write
    // is not counted as torn.
    if (data.lUserScore != static_cast<SCORE>(data.dwUserID) * 3) ++torn;
  }
  writer.join();
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(info.GetUserID(), 20000u);
}

// The names the views and dialogs read: each one reads the field the log-on or the plaza
// filled, and a reset clears all but the entity block.
TEST(GlobalUserInfo, NamedFieldsReadWhatTheBlockHolds) {
  CGlobalUserInfo info;
  info.ModifyUserInfo([](tagGlobalUserInfo& block) {
    block.Head.cbHeadFlag = 5;
    tagGlobalUserData& d = block.UserData;
    d.dwUserID = 10001;
    d.dwGameID = 20002;
    std::memcpy(d.szAccounts, u"player", sizeof(u"player"));
    std::memcpy(d.szNickName, u"Nick", sizeof(u"Nick"));
    d.lUserScore = -7;
    // The value needs more than 32 bits, so a getter that narrowed it would return 0.
    d.lUserInsure = 1LL << 40;
    d.wFaceID = 12;
    // Several getters have names unlike their fields: GetVIPLevel reads wDescribe24,
    // GetFirstCharge cbDescribe28, GetReferrerID lDescribe30, GetReferrerAward lDescribe31 and
    // GetWebRoot szDescribe11.
    d.wDescribe24 = 3;
    d.wBindPhone = 0x0101;
    d.dwDescribe21 = 4321;
    d.cbDescribe28 = 1;
    d.lDescribe30 = 555;
    d.lDescribe31 = 66;
    std::memcpy(d.szDescribe11, u"http://web.root/", sizeof(u"http://web.root/"));
    std::memcpy(block.IndividualUserData.szMobilePhone, u"0912345678", sizeof(u"0912345678"));
  });
  info.SetLogonType(1);

  EXPECT_EQ(info.GetUserID(), 10001u);
  EXPECT_EQ(info.GetGameID(), 20002u);
  EXPECT_EQ(info.GetAccounts(), u"player");
  EXPECT_EQ(info.GetNickName(), u"Nick");
  EXPECT_EQ(info.GetUserScore(), -7);
  EXPECT_EQ(info.GetUserInsure(), 1LL << 40);
  EXPECT_EQ(info.GetFaceID(), 12);
  EXPECT_EQ(info.GetLogonType(), 1);
  EXPECT_EQ(info.GetVIPLevel(), 3);
  EXPECT_EQ(info.GetBindPhoneFlags(), 0x0101);
  EXPECT_TRUE(info.IsPhoneBound());
  EXPECT_EQ(info.GetHeadFlag(), 5);
  EXPECT_EQ(info.GetDescribe21(), 4321u);
  EXPECT_EQ(info.GetFirstCharge(), 1);
  EXPECT_EQ(info.GetReferrerID(), 555);
  EXPECT_EQ(info.GetReferrerAward(), 66);
  EXPECT_EQ(info.GetBoundPhone(), u"0912345678");
  EXPECT_EQ(info.GetWebRoot(), u"http://web.root/");

  // Bit 8 stays set, so a plain test for a nonzero value would still report a bound phone.
  info.ModifyUserInfo([](tagGlobalUserInfo& block) { block.UserData.wBindPhone = 0x0100; });
  EXPECT_FALSE(info.IsPhoneBound()) << "only bit 0 says a phone is bound";

  info.ResetUserInfoData();
  EXPECT_EQ(info.GetLogonType(), 0) << "the log-on type goes with the user";
  EXPECT_EQ(info.GetNickName(), u"");
  EXPECT_EQ(info.GetBoundPhone(), u"");
  EXPECT_EQ(info.GetHeadFlag(), 5) << "the head survives";
}

TEST(GlobalUserInfo, TextsWithoutTerminatorStayInsideTheirFields) {
  CGlobalUserInfo info;
  info.ModifyUserInfo([](tagGlobalUserInfo& block) {
    // Filling each unit removes the terminator, so the getter has to stop at the field's size: 32
    // units here and 100 for the other text.
    for (TCHAR& unit : block.UserData.szNickName) unit = u'n';
    for (TCHAR& unit : block.UserData.szDescribe11) unit = u'w';
  });
  EXPECT_EQ(info.GetNickName(), std::u16string(32, u'n'));
  EXPECT_EQ(info.GetWebRoot(), std::u16string(100, u'w'));
  // The setter keeps the last of the 32 units for the terminator, which leaves 31 of the 40 given.
  info.SetNickName(std::u16string(40, u'x').c_str());
  EXPECT_EQ(info.GetNickName(), std::u16string(31, u'x')) << "a written name is cut and terminated";
  info.SetNickName(nullptr);
  EXPECT_EQ(info.GetNickName(), u"");
  info.SetUserScore(1234567890123LL);
  EXPECT_EQ(info.GetUserScore(), 1234567890123LL);
}

TEST(GlobalUserInfo, TheTailReadsAsTheExchangeEntityBlock) {
  CGlobalUserInfo info;
  BYTE answer[44];
  // Each byte equals its offset, so an expected value shows where it was read: dwCount[3] starts
  // at 8 + 3 * 4 = 20, and bytes 0x14 to 0x17 give 0x17161514.
  for (size_t i = 0; i < sizeof(answer); ++i) answer[i] = static_cast<BYTE>(i);
  info.SetExchangeEntity(answer, sizeof(answer));
  tagExchangeEntity entity = info.GetExchangeEntity();
  EXPECT_EQ(entity.dwValue, 0x03020100u);
  EXPECT_EQ(entity.dwTicketTotal, 0x07060504u);
  EXPECT_EQ(entity.dwCount[0], 0x0B0A0908u);
  EXPECT_EQ(entity.dwCount[3], 0x17161514u);
  EXPECT_EQ(entity.dwRequired[0], 0x1B1A1918u);
  EXPECT_EQ(entity.dwRequired[3], 0x27262524u) << "bytes past 40 are not kept";
  EXPECT_EQ(info.GetExchangeTickets(), 0x07060504u);

  // The fishing view adds what it caught to the same ticket total.
  info.SetExchangeEntity(answer, 8);
  // Eight bytes end just after the ticket total, so it is kept while the counts of the longer
  // answer before it are gone.
  EXPECT_EQ(info.GetExchangeTickets(), 0x07060504u);
  EXPECT_EQ(info.GetExchangeEntity().dwCount[0], 0u) << "a short answer leaves zeros after it";
  info.AddExchangeTickets(0x10);
  EXPECT_EQ(info.GetExchangeTickets(), 0x07060514u);
  EXPECT_EQ(info.GetGlobalUserInfo().cbTail[4], 0x14) << "stored little-endian at offset 4";
  EXPECT_EQ(info.GetExchangeEntity().dwValue, 0x03020100u) << "the rest of the block stays";

  info.SetExchangeEntity(nullptr, 40);
  EXPECT_EQ(info.GetExchangeTickets(), 0u) << "no answer bytes: an empty block";
  info.ResetUserInfoData();
  info.AddExchangeTickets(9);
  info.ResetUserInfoData();
  EXPECT_EQ(info.GetExchangeTickets(), 9u) << "the block survives a log-out, as the tail does";
}

}  // namespace
