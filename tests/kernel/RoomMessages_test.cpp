/*
 * Feeds room message bodies from the simulator's builders to the client's readers and checks the
 * records that come out. A user-enter body is a fixed head followed by tagged blocks: HeadOnly
 * cuts a built body down to the head, WithBlock adds one block and an end mark, and ReadUserEnter
 * turns the result into a tagUserInfo. Score bodies go through ReadUserScore in the same block
 * format. Two further tests cover the size limits per main and sub command and the rates
 * ClientUserItem computes from its counts.
 */
#include "kernel/RoomMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/ClientUserItem.h"
#include "tools/platform-sim/LogonRole.h"
#include "tools/platform-sim/RoomRole.h"

namespace {

using zg::sim::Bytes;
using zg::sim::RoomUser;

// Passed to ReadUserEnter as the logged-on user's id. Other() uses 20002, so a test gets the
// own-user behaviour only by setting userId to this value.
constexpr DWORD kOwn = 10001;

// Each value set here is non-zero, so a field the reader misses cannot pass by being 0.
RoomUser Other() {
  RoomUser u;
  u.userId = 20002;
  u.gameId = 880002;
  u.agencyId = 3;
  u.headWord = 0x1234;
  u.faceId = 9;
  u.gender = 1;
  u.memberOrder = 2;
  u.masterOrder = 3;
  u.status = 2;
  u.table = 4;
  u.chair = 1;
  u.score = -77;
  u.win = 3;
  u.lost = 1;
  u.experience = 500;
  return u;
}

// The cut to 52 bytes drops whatever the builder puts behind the head, so the tests decide which
// blocks follow.
Bytes HeadOnly(const RoomUser& u) {
  Bytes body = zg::sim::BuildUserEnter(u);
  body.resize(USER_ENTER_HEAD_SIZE);
  return body;
}

Bytes WithBlock(const RoomUser& u, uint16_t describe, const Bytes& data) {
  Bytes body = HeadOnly(u);
  zg::sim::AppendBlock(body, describe, data);
  zg::sim::AppendBlock(body, 0, {});
  return body;
}

// Lowest byte first, n bytes long, whatever the value needs: Le(0xCAFE, 6) gives FE CA 00 00 00
// 00. This lets a case make a block too short or too long on purpose. Keep n at 8 or less, since a
// shift by 64 bits is undefined.
Bytes Le(uint64_t v, size_t n) {
  Bytes out;
  for (size_t i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return out;
}

TEST(RoomUserEnter, HeadFieldsLandAtTheirPlacesAndAShortHeadIsRefused) {
  const Bytes body = HeadOnly(Other());
  tagUserInfo info;
  EXPECT_FALSE(ReadUserEnter(body.data(), USER_ENTER_HEAD_SIZE - 1, kOwn, info)) << "51 bytes";
  ASSERT_TRUE(ReadUserEnter(body.data(), static_cast<WORD>(body.size()), kOwn, info));
  // Unary plus hands gtest, which takes its arguments by reference, a temporary instead of the
  // record's field; byte fields are also promoted to int and so print as numbers.
  EXPECT_EQ(+info.dwGameID, 880002u);
  EXPECT_EQ(+info.dwUserID, 20002u);
  EXPECT_EQ(+info.dwAgencyID, 3u);
  EXPECT_EQ(+info.wHeadWord, 0) << "the head word is kept for the logged-on user only";
  EXPECT_EQ(+info.wFaceID, 9);
  EXPECT_EQ(+info.cbGender, 1);
  EXPECT_EQ(+info.cbMemberOrder, 2);
  EXPECT_EQ(+info.cbMasterOrder, 3);
  EXPECT_EQ(+info.cbUserStatus, 2);
  EXPECT_EQ(+info.wTableID, 4);
  EXPECT_EQ(+info.wChairID, 1);
  EXPECT_EQ(+info.lScore, -77);
  EXPECT_EQ(+info.dwWinCount, 3u);
  EXPECT_EQ(+info.dwLostCount, 1u);
  EXPECT_EQ(+info.dwExperience, 500u);
  EXPECT_EQ(+info.szNickName[0], 0) << "no blocks: an empty nickname";

  RoomUser own = Other();
  own.userId = kOwn;
  const Bytes ownBody = HeadOnly(own);
  ASSERT_TRUE(ReadUserEnter(ownBody.data(), static_cast<WORD>(ownBody.size()), kOwn, info));
  EXPECT_EQ(+info.wHeadWord, 0x1234);
}

// One block for one record. own sends it under kOwn's id, and check is a plain function pointer,
// so its lambdas cannot capture anything.
struct BlockCase {
  const char* name;
  uint16_t describe;
  Bytes data;
  bool own;
  // What the record must show afterwards.
  bool (*check)(const tagUserInfo&);
};

// The result is units * 2 bytes exactly, cut or zero-filled. With 32 letters in 32 units there is
// no room for a terminator, which is how the 64-byte nickname case makes the reader give up the
// last letter.
Bytes Wide(const std::u16string& text, size_t units) {
  Bytes out = zg::sim::WideBytes(text, false);
  out.resize(units * 2, 0);
  return out;
}

// A block of the wrong size, of an unknown code, or meant for the own user only is passed over
// without failing the read: ReadUserEnter must return true in each case, and the check then looks
// at the field.
TEST(RoomUserEnter, EachBlockObeysItsSizeRule) {
  const std::vector<BlockCase> cases = {
      {"nickname", 1, zg::sim::WideBytes(u"Neo"), false,
       [](const tagUserInfo& u) { return std::u16string(u.szNickName) == u"Neo"; }},
      {"nickname of 64 bytes loses its last unit", 1, Wide(std::u16string(32, u'n'), 32), false,
       [](const tagUserInfo& u) { return std::u16string(u.szNickName) == std::u16string(31, u'n'); }},
      {"nickname of 65 bytes is ignored", 1, Bytes(65, 'a'), false,
       [](const tagUserInfo& u) { return u.szNickName[0] == 0; }},
      {"custom face", 2, Le(0xCAFE, 6), false, [](const tagUserInfo& u) { return u.dwCustomID == 0xCAFEu; }},
      {"custom face too short", 2, Le(1, 3), false, [](const tagUserInfo& u) { return u.dwCustomID == 0u; }},
      {"bank of another user ignored", 3, Le(900, 8), false, [](const tagUserInfo& u) { return u.lInsure == 0; }},
      {"bank of the own user", 3, Le(900, 8), true, [](const tagUserInfo& u) { return u.lInsure == 900; }},
      {"check of the own user", 4, Le(60, 8), true, [](const tagUserInfo& u) { return u.lCheck == 60; }},
      {"check of 7 bytes ignored", 4, Le(60, 7), true, [](const tagUserInfo& u) { return u.lCheck == 0; }},
      {"grade", 5, Le(11, 8), false, [](const tagUserInfo& u) { return u.lGrade == 11; }},
      {"second score", 6, Le(12, 8), false, [](const tagUserInfo& u) { return u.lSecondScore == 12; }},
      {"medal", 7, Le(13, 4), false, [](const tagUserInfo& u) { return u.dwUserMedal == 13u; }},
      {"loveliness", 8, Le(14, 4), false, [](const tagUserInfo& u) { return u.dwLoveLiness == 14u; }},
      {"group", 10,
       [] {
         // The group block is a 4-byte id with the name right behind it; the next case shows that
         // the id alone is not accepted.
         Bytes b = Le(77, 4);
         Bytes name = zg::sim::WideBytes(u"Club");
         b.insert(b.end(), name.begin(), name.end());
         return b;
       }(),
       false, [](const tagUserInfo& u) { return u.dwGroupID == 77u && std::u16string(u.szGroupName) == u"Club"; }},
      {"group of 4 bytes ignored", 10, Le(77, 4), false, [](const tagUserInfo& u) { return u.dwGroupID == 0u; }},
      {"under-write", 11, zg::sim::WideBytes(u"hi"), false,
       [](const tagUserInfo& u) { return std::u16string(u.szUnderWrite) == u"hi"; }},
      {"vip", 18, Le(5, 2), false, [](const tagUserInfo& u) { return u.wVIPLevel == 5; }},
      {"log-on type", 19, Le(2, 2), false, [](const tagUserInfo& u) { return u.wLoginType == 2; }},
      {"social id sets the log-on type", 20, zg::sim::WideBytes(u"fb1"), false,
       [](const tagUserInfo& u) { return std::u16string(u.szFbID) == u"fb1" && u.wLoginType == 1; }},
      {"unknown code skipped", 99, Le(1, 4), false, [](const tagUserInfo& u) { return u.szNickName[0] == 0; }},
  };
  for (const BlockCase& c : cases) {
    RoomUser user = Other();
    // Bank and check amounts are taken only when the body's user id equals the kOwn given to the
    // reader.
    if (c.own) user.userId = kOwn;
    const Bytes body = WithBlock(user, c.describe, c.data);
    tagUserInfo info;
    ASSERT_TRUE(ReadUserEnter(body.data(), static_cast<WORD>(body.size()), kOwn, info)) << c.name;
    EXPECT_TRUE(c.check(info)) << c.name;
  }
}

TEST(RoomUserEnter, ABlockRunningPastTheBodyEndsTheList) {
  Bytes body = HeadOnly(Other());
  // A good block comes first, to show that what was read before the broken one is kept and the
  // body is still accepted.
  zg::sim::AppendBlock(body, 7, Le(5, 4));
  body.push_back(40);  // a head claiming 40 bytes that are not there
  body.push_back(0);
  // Describe 1 is the nickname, hence the check below that it stayed empty.
  body.push_back(1);
  body.push_back(0);
  tagUserInfo info;
  ASSERT_TRUE(ReadUserEnter(body.data(), static_cast<WORD>(body.size()), kOwn, info));
  EXPECT_EQ(+info.dwUserMedal, 5u);
  EXPECT_EQ(+info.szNickName[0], 0);
}

// The reader fills a record that already has values. User id, experience and score come from the
// fixed part, second score and win count from blocks 6 and 14.
TEST(RoomUserScore, BlocksOverwriteOnlyWhatTheyCarry) {
  Bytes body = zg::sim::BuildUserScore(20002, 41, 900);
  zg::sim::AppendBlock(body, 6, Le(8, 8));
  zg::sim::AppendBlock(body, 14, Le(10, 4));
  zg::sim::AppendBlock(body, 15, Le(11, 3));  // wrong size: skipped
  zg::sim::AppendBlock(body, 0, {});
  tagMobileUserScore score{};
  // Preset counts that no accepted block carries; they must come through the read unchanged, so
  // the reader may not clear the record first.
  score.dwLostCount = 4;
  score.dwDrawCount = 5;
  DWORD user = 0;
  EXPECT_FALSE(ReadUserScore(body.data(), 15, user, score));
  ASSERT_TRUE(ReadUserScore(body.data(), static_cast<WORD>(body.size()), user, score));
  EXPECT_EQ(user, 20002u);
  EXPECT_EQ(+score.dwExperience, 41u);
  EXPECT_EQ(+score.lScore, 900);
  EXPECT_EQ(+score.lSecondScore, 8);
  EXPECT_EQ(+score.dwWinCount, 10u);
  EXPECT_EQ(+score.dwLostCount, 4u);
  EXPECT_EQ(+score.dwDrawCount, 5u);
}

TEST(RoomAnswerRules, SizesAreCheckedBeforeAnyRead) {
  // Rows mostly sit on either side of a limit. For 1/101, sizes 4 and 260 pass while 3 and 261
  // fail; 3/5 takes 6 bytes and neither 5 nor 7. The last row shows that a pair such as 77/1 is
  // let through even with no data.
  struct Case {
    WORD main, sub, size;
    bool ok;
  };
  const std::vector<Case> cases = {
      {1, 100, 7, false},     {1, 100, 8, true},   {1, 101, 3, false},  {1, 101, 4, true},     {1, 101, 260, true},
      {1, 101, 261, false},   {2, 101, 9, false},  {2, 104, 4, true},   {3, 5, 5, false},      {3, 5, 6, true},
      {3, 5, 7, false},       {3, 100, 51, false}, {3, 100, 52, true},  {3, 101, 15, false},   {3, 102, 8, false},
      {3, 103, 4, false},     {3, 301, 13, true},  {3, 302, 0, true},   {4, 101, 5, false},    {5, 100, 40, false},
      {5, 100, 41, true},     {5, 101, 16, false}, {5, 103, 68, false}, {5, 104, 24, true},    {5, 106, 2, false},
      {5, 107, 13, true},     {5, 108, 27, false}, {8, 100, 1, false},  {100, 7, 16376, true}, {100, 7, 16377, false},
      {200, 1, 16377, false}, {1000, 1, 4, false}, {1000, 3, 8, false}, {77, 1, 0, true},
  };
  // 0x10000 bytes cover the largest size a WORD can hold, so a row may state any size without the
  // check reading past the buffer.
  const std::vector<BYTE> zeros(0x10000, 0);
  for (const Case& c : cases)
    EXPECT_EQ(RoomAnswerSizeOk(c.main, c.sub, zeros.data(), c.size), c.ok)
        << c.main << "/" << c.sub << " size " << c.size;
}

TEST(ClientUserItem, RatesArePercentOfGamesPlayed) {
  ClientUserItem item;
  // The pointer leads to the item's own record, so the counts written through it below change what
  // the rate methods return.
  tagUserInfo* info = item.GetUserInfo();
  *info = tagUserInfo{};
  // With no games played the divisor would be 0; the rates must come back as 0 instead.
  EXPECT_FLOAT_EQ(item.GetUserWinRate(), 0.0f) << "no games";
  EXPECT_FLOAT_EQ(item.GetUserFleeRate(), 0.0f);
  info->dwWinCount = 3;
  info->dwLostCount = 1;
  EXPECT_EQ(item.GetUserPlayCount(), 4u);
  // 3 won of 3 + 1 played is 75 percent, on a scale of 0 to 100 and not 0 to 1.
  EXPECT_FLOAT_EQ(item.GetUserWinRate(), 75.0f);
  EXPECT_FLOAT_EQ(item.GetUserLostRate(), 25.0f);
  EXPECT_FLOAT_EQ(item.GetUserDrawRate(), 0.0f);
  EXPECT_EQ(item.GetImportOrder(), 0);
  EXPECT_EQ(item.QueryInterface(IID_IClientUserItem, VER_KERNEL_INTERFACE), nullptr);
}

}  // namespace
