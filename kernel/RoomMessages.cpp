#include "kernel/RoomMessages.h"

#include <cstring>

#include "kernel/PacketHelper.h"
#include "net/TextConvert.h"
#include "net/WireReader.h"

namespace {

// The rest of a block into a packed field of up to 32 units, always terminated; copied
// byte-wise, since a packed field may sit at any address.
void ReadBlockText(zg::WireReader& in, void* field, size_t count) {
  TCHAR text[32];
  if (count > 32) count = 32;
  in.textInto(text, count);
  std::memcpy(field, text, count * sizeof(TCHAR));
}

// What the user-enter blocks fill: the record, and whether it is the logged-on user's.
struct EnterBlocks {
  tagUserInfo& info;
  bool bOwnUser;
};

using zg::AtLeast;
using zg::Between;
using zg::Exactly;

// The user-enter blocks; the bank and check blocks count only for the logged-on user.
const BlockRule<EnterBlocks> kEnterBlocks[] = {
    {1, Between(0, 64), [](EnterBlocks& u, zg::WireReader& d) { ReadBlockText(d, u.info.szNickName, 32); }},
    {2, AtLeast(4), [](EnterBlocks& u, zg::WireReader& d) { u.info.dwCustomID = d.u32(); }},
    {3, Exactly(8),
     [](EnterBlocks& u, zg::WireReader& d) {
       if (u.bOwnUser) u.info.lInsure = d.i64();
     }},
    {4, Exactly(8),
     [](EnterBlocks& u, zg::WireReader& d) {
       if (u.bOwnUser) u.info.lCheck = d.i64();
     }},
    {5, Exactly(8), [](EnterBlocks& u, zg::WireReader& d) { u.info.lGrade = d.i64(); }},
    {6, Exactly(8), [](EnterBlocks& u, zg::WireReader& d) { u.info.lSecondScore = d.i64(); }},
    {7, Exactly(4), [](EnterBlocks& u, zg::WireReader& d) { u.info.dwUserMedal = d.u32(); }},
    {8, Exactly(4), [](EnterBlocks& u, zg::WireReader& d) { u.info.dwLoveLiness = d.u32(); }},
    {10, Between(5, 68),
     [](EnterBlocks& u, zg::WireReader& d) {
       u.info.dwGroupID = d.u32();
       ReadBlockText(d, u.info.szGroupName, 32);
     }},
    {11, Between(0, 64), [](EnterBlocks& u, zg::WireReader& d) { ReadBlockText(d, u.info.szUnderWrite, 32); }},
    {18, Exactly(2), [](EnterBlocks& u, zg::WireReader& d) { u.info.wVIPLevel = d.u16(); }},
    {19, Exactly(2), [](EnterBlocks& u, zg::WireReader& d) { u.info.wLoginType = d.u16(); }},
    {20, Between(0, 64),
     [](EnterBlocks& u, zg::WireReader& d) {
       ReadBlockText(d, u.info.szFbID, 32);
       u.info.wLoginType = 1;
     }},
};

// Which of the bank (3) and check (4) blocks a user-enter carries well sized.
struct OwnBlocks {
  bool bInsure;
  bool bCheck;
};
const BlockRule<OwnBlocks> kOwnBlocks[] = {
    {3, Exactly(8), [](OwnBlocks& o, zg::WireReader&) { o.bInsure = true; }},
    {4, Exactly(8), [](OwnBlocks& o, zg::WireReader&) { o.bCheck = true; }},
};

// The user-score blocks over the user's current values.
const BlockRule<tagMobileUserScore> kScoreBlocks[] = {
    {6, Exactly(8), [](tagMobileUserScore& s, zg::WireReader& d) { s.lSecondScore = d.i64(); }},
    {14, Exactly(4), [](tagMobileUserScore& s, zg::WireReader& d) { s.dwWinCount = d.u32(); }},
    {15, Exactly(4), [](tagMobileUserScore& s, zg::WireReader& d) { s.dwLostCount = d.u32(); }},
    {16, Exactly(4), [](tagMobileUserScore& s, zg::WireReader& d) { s.dwDrawCount = d.u32(); }},
    {17, Exactly(4), [](tagMobileUserScore& s, zg::WireReader& d) { s.dwFleeCount = d.u32(); }},
};

}  // namespace

bool ReadUserEnter(const void* pData, WORD wDataSize, DWORD dwLogonUserID, tagUserInfo& UserInfo) {
  std::memset(&UserInfo, 0, sizeof(UserInfo));
  if (wDataSize < USER_ENTER_HEAD_SIZE) return false;
  zg::WireReader in(pData, wDataSize);
  UserInfo.dwGameID = in.u32();
  UserInfo.dwUserID = in.u32();
  UserInfo.dwAgencyID = in.u32();
  const WORD wHeadWord = in.u16();
  UserInfo.wFaceID = in.u16();
  UserInfo.cbGender = in.u8();
  UserInfo.cbMemberOrder = in.u8();
  UserInfo.cbMasterOrder = in.u8();
  UserInfo.cbUserStatus = in.u8();
  UserInfo.wTableID = in.u16();
  UserInfo.wChairID = in.u16();
  UserInfo.lScore = in.i64();
  UserInfo.dwWinCount = in.u32();
  UserInfo.dwLostCount = in.u32();
  UserInfo.dwDrawCount = in.u32();
  UserInfo.dwFleeCount = in.u32();
  UserInfo.dwExperience = in.u32();
  if (!in.ok()) return false;

  EnterBlocks target{UserInfo, UserInfo.dwUserID == dwLogonUserID};
  if (target.bOwnUser) UserInfo.wHeadWord = wHeadWord;
  ApplyBlocks(kEnterBlocks, in, target);
  return true;
}

void WriteTextField(void* field, size_t count, const TCHAR* text) {
  if (count == 0) return;
  BYTE* out = static_cast<BYTE*>(field);
  std::memset(out, 0, count * sizeof(TCHAR));
  for (size_t i = 0; text && i + 1 < count && text[i] != 0; ++i)
    std::memcpy(out + i * sizeof(TCHAR), &text[i], sizeof(TCHAR));
}

void WriteGbkTextField(void* field, size_t count, const char* gbk) {
  TCHAR text[256] = {};
  if (gbk) Char2TChar(gbk, text, 256);
  WriteTextField(field, count < 256 ? count : 256, text);
}

void UserEnterHasBlocks(const void* pData, WORD wDataSize, bool& bInsure, bool& bCheck) {
  OwnBlocks found{false, false};
  zg::WireReader in(pData, wDataSize);
  if (in.skip(USER_ENTER_HEAD_SIZE)) ApplyBlocks(kOwnBlocks, in, found);
  bInsure = found.bInsure;
  bCheck = found.bCheck;
}

bool ReadUserScore(const void* pData, WORD wDataSize, DWORD& dwUserID, tagMobileUserScore& Score) {
  if (wDataSize < 16) return false;
  zg::WireReader in(pData, wDataSize);
  dwUserID = in.u32();
  Score.dwExperience = in.u32();
  Score.lScore = in.i64();
  ApplyBlocks(kScoreBlocks, in, Score);
  return true;
}

bool ReadUserTrumpet(const void* pData, WORD wDataSize, UserTrumpet& Trumpet) {
  if (wDataSize != USER_TRUMPET_SIZE || !pData) return false;
  zg::WireReader in(pData, wDataSize);
  Trumpet.wKind = in.u16();
  in.skip(4);
  Trumpet.dwAgentID = in.u32();
  Trumpet.dwColor = in.u32();
  in.tchars(Trumpet.szSender, 32);
  Trumpet.text = in.text((USER_TRUMPET_SIZE - 78) / 2);
  return true;
}
