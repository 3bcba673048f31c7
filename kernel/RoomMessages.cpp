#include "kernel/RoomMessages.h"

#include <cstring>

#include "kernel/PacketHelper.h"
#include "net/TextConvert.h"
#include "net/WireReader.h"

namespace {

constexpr WORD kAnySub = 0xFFFF;

// One row per answer with a size rule; the handlers read only after it passed.
const RoomAnswerRule kRoomAnswerRules[] = {
    {MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, SizeRule::kAtLeast, 8, 0},
    {MDM_GR_LOGON, SUB_GR_LOGON_FAILURE, SizeRule::kRange, 4, 260},
    {MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER, SizeRule::kAtLeast, 10, 0},
    {MDM_GR_CONFIG, SUB_GR_CONFIG_USER_RIGHT, SizeRule::kAtLeast, 4, 0},
    {MDM_GR_USER, SUB_GR_USER_INVITE, SizeRule::kExactly, 6, 0},
    {MDM_GR_USER, SUB_GR_USER_ENTER, SizeRule::kAtLeast, USER_ENTER_HEAD_SIZE, 0},
    {MDM_GR_USER, SUB_GR_USER_SCORE, SizeRule::kAtLeast, 16, 0},
    {MDM_GR_USER, SUB_GR_USER_STATUS, SizeRule::kAtLeast, 9, 0},
    {MDM_GR_USER, SUB_GR_REQUEST_FAILURE, SizeRule::kAtLeast, 5, 0},
    {MDM_GR_USER, SUB_GR_PROPERTY_SUCCESS, SizeRule::kExactly, 13, 0},
    // The count then fixes the exact size.
    {MDM_GR_STATUS, SUB_GR_TABLE_INFO, SizeRule::kAtLeast, 2, 0},
    {MDM_GR_STATUS, SUB_GR_TABLE_STATUS, SizeRule::kExactly, 4, 0},
    {MDM_GR_INSURE, SUB_GR_USER_INSURE_INFO, SizeRule::kMoreThan, 40, 0},
    {MDM_GR_INSURE, SUB_GR_USER_INSURE_SUCCESS, SizeRule::kMoreThan, 16, 0},
    {MDM_GR_INSURE, SUB_GR_USER_INSURE_FAILURE, SizeRule::kMoreThan, 4, 0},
    {MDM_GR_INSURE, SUB_GR_USER_TRANSFER_USER_INFO, SizeRule::kMoreThan, 68, 0},
    {MDM_GR_INSURE, SUB_GR_USER_EXCHANGE_RESULT, SizeRule::kMoreThan, 23, 0},
    {MDM_GR_INSURE, SUB_GR_ONLINE_AWARD_RESULT, SizeRule::kExactly, 1, 0},
    {MDM_GR_INSURE, SUB_GR_VIP_INFO_RESULT, SizeRule::kExactly, 13, 0},
    {MDM_GR_INSURE, SUB_GR_STORE_INFO_RESULT, SizeRule::kAtLeast, 28, 0},
    {MDM_GR_ORDER, SUB_GR_ORDER_LIST, SizeRule::kAtLeast, 2, 0},
    {MDM_GF_FRAME, kAnySub, SizeRule::kAtMost, GAME_MESSAGE_LIMIT, 0},
    {MDM_GF_GAME, kAnySub, SizeRule::kAtMost, GAME_MESSAGE_LIMIT, 0},
    // The length field then fixes the size.
    {MDM_CM_SYSTEM, SUB_CM_SYSTEM_MESSAGE, SizeRule::kMoreThan, 4, 0},
    {MDM_CM_SYSTEM, SUB_CM_ACTION_MESSAGE, SizeRule::kMoreThan, 8, 0},
};

bool Passes(const RoomAnswerRule& rule, WORD size) {
  switch (rule.rule) {
    case SizeRule::kAny:
      return true;
    case SizeRule::kAtLeast:
      return size >= rule.wSize;
    case SizeRule::kAtMost:
      return size <= rule.wSize;
    case SizeRule::kExactly:
      return size == rule.wSize;
    case SizeRule::kMoreThan:
      return size > rule.wSize;
    case SizeRule::kRange:
      return size >= rule.wSize && size <= rule.wMaxSize;
  }
  return false;
}

// Up to 32 units of a block of `bytes` into a packed 32-unit field, unit 31 forced to 0.
void ReadBlockText(zg::WireReader& in, size_t bytes, void* field, size_t count) {
  TCHAR text[32] = {};
  if (count > 32) count = 32;
  size_t units = bytes / 2;
  if (units > count) units = count;
  for (size_t i = 0; i < units; ++i) text[i] = in.u16();
  text[count - 1] = 0;
  std::memcpy(field, text, count * sizeof(TCHAR));
}

struct EnterBlock {
  WORD wDescribe;
  WORD wMinSize;
  WORD wMaxSize;
  bool bOwnOnly;
  void (*apply)(tagUserInfo& info, zg::WireReader& data, WORD size);
};

// The user-enter blocks; a block outside its size range is skipped.
const EnterBlock kEnterBlocks[] = {
    {1, 0, 64, false, [](tagUserInfo& u, zg::WireReader& d, WORD s) { ReadBlockText(d, s, u.szNickName, 32); }},
    {2, 4, 0xFFFF, false, [](tagUserInfo& u, zg::WireReader& d, WORD) { u.dwCustomID = d.u32(); }},
    {3, 8, 8, true, [](tagUserInfo& u, zg::WireReader& d, WORD) { u.lInsure = d.i64(); }},
    {4, 8, 8, true, [](tagUserInfo& u, zg::WireReader& d, WORD) { u.lCheck = d.i64(); }},
    {5, 8, 8, false, [](tagUserInfo& u, zg::WireReader& d, WORD) { u.lGrade = d.i64(); }},
    {6, 8, 8, false, [](tagUserInfo& u, zg::WireReader& d, WORD) { u.lSecondScore = d.i64(); }},
    {7, 4, 4, false, [](tagUserInfo& u, zg::WireReader& d, WORD) { u.dwUserMedal = d.u32(); }},
    {8, 4, 4, false, [](tagUserInfo& u, zg::WireReader& d, WORD) { u.dwLoveLiness = d.u32(); }},
    {10, 5, 68, false,
     [](tagUserInfo& u, zg::WireReader& d, WORD s) {
       u.dwGroupID = d.u32();
       ReadBlockText(d, s - 4u, u.szGroupName, 32);
     }},
    {11, 0, 64, false, [](tagUserInfo& u, zg::WireReader& d, WORD s) { ReadBlockText(d, s, u.szUnderWrite, 32); }},
    {18, 2, 2, false, [](tagUserInfo& u, zg::WireReader& d, WORD) { u.wVIPLevel = d.u16(); }},
    {19, 2, 2, false, [](tagUserInfo& u, zg::WireReader& d, WORD) { u.wLoginType = d.u16(); }},
    {20, 0, 64, false,
     [](tagUserInfo& u, zg::WireReader& d, WORD s) {
       ReadBlockText(d, s, u.szFbID, 32);
       u.wLoginType = 1;
     }},
};

}  // namespace

const RoomAnswerRule* FindRoomAnswerRule(WORD wMainCmdID, WORD wSubCmdID) {
  for (const RoomAnswerRule& rule : kRoomAnswerRules)
    if (rule.wMainCmdID == wMainCmdID && (rule.wSubCmdID == wSubCmdID || rule.wSubCmdID == kAnySub)) return &rule;
  return nullptr;
}

bool RoomAnswerSizeOk(WORD wMainCmdID, WORD wSubCmdID, WORD wDataSize) {
  const RoomAnswerRule* rule = FindRoomAnswerRule(wMainCmdID, wSubCmdID);
  return !rule || Passes(*rule, wDataSize);
}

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

  const bool bOwnUser = UserInfo.dwUserID == dwLogonUserID;
  if (bOwnUser) UserInfo.wHeadWord = wHeadWord;

  CRecvPacketHelper blocks(static_cast<const BYTE*>(pData) + USER_ENTER_HEAD_SIZE,
                           static_cast<WORD>(wDataSize - USER_ENTER_HEAD_SIZE));
  tagDataDescribe describe;
  for (;;) {
    const void* data = blocks.GetData(describe);
    if (describe.wDataDescribe == 0) break;
    for (const EnterBlock& block : kEnterBlocks) {
      if (block.wDescribe != describe.wDataDescribe) continue;
      if (describe.wDataSize < block.wMinSize || describe.wDataSize > block.wMaxSize) break;
      if (block.bOwnOnly && !bOwnUser) break;
      zg::WireReader value(data, describe.wDataSize);
      block.apply(UserInfo, value, describe.wDataSize);
      break;
    }
  }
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
  bInsure = bCheck = false;
  if (wDataSize < USER_ENTER_HEAD_SIZE) return;
  CRecvPacketHelper blocks(static_cast<const BYTE*>(pData) + USER_ENTER_HEAD_SIZE,
                           static_cast<WORD>(wDataSize - USER_ENTER_HEAD_SIZE));
  tagDataDescribe describe;
  for (;;) {
    blocks.GetData(describe);
    if (describe.wDataDescribe == 0) break;
    if (describe.wDataDescribe == 3 && describe.wDataSize == 8) bInsure = true;
    if (describe.wDataDescribe == 4 && describe.wDataSize == 8) bCheck = true;
  }
}

bool ReadUserScore(const void* pData, WORD wDataSize, DWORD& dwUserID, tagMobileUserScore& Score) {
  if (wDataSize < 16) return false;
  zg::WireReader in(pData, wDataSize);
  dwUserID = in.u32();
  Score.dwExperience = in.u32();
  Score.lScore = in.i64();
  CRecvPacketHelper blocks(static_cast<const BYTE*>(pData) + 16, static_cast<WORD>(wDataSize - 16));
  tagDataDescribe describe;
  for (;;) {
    const void* data = blocks.GetData(describe);
    if (describe.wDataDescribe == 0) break;
    zg::WireReader value(data, describe.wDataSize);
    switch (describe.wDataDescribe) {
      case 6:
        if (describe.wDataSize == 8) Score.lSecondScore = value.i64();
        break;
      case 14:
        if (describe.wDataSize == 4) Score.dwWinCount = value.u32();
        break;
      case 15:
        if (describe.wDataSize == 4) Score.dwLostCount = value.u32();
        break;
      case 16:
        if (describe.wDataSize == 4) Score.dwDrawCount = value.u32();
        break;
      case 17:
        if (describe.wDataSize == 4) Score.dwFleeCount = value.u32();
        break;
      default:
        break;
    }
  }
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
  Trumpet.text = zg::ReadBoundedText(in, (USER_TRUMPET_SIZE - 78) / 2);
  return true;
}

namespace zg {

std::u16string ReadBoundedText(WireReader& in, size_t maxUnits) {
  std::u16string text;
  while (text.size() < maxUnits && in.canRead(2)) {
    const TCHAR unit = in.u16();
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

}  // namespace zg
