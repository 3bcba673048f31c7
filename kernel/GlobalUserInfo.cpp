#include "kernel/GlobalUserInfo.h"

#include <cstring>

#include "kernel/KernelText.h"
#include "net/WireReader.h"

CGlobalUserInfo* CGlobalUserInfo::m_pGlobalUserInfo = nullptr;

CGlobalUserInfo::CGlobalUserInfo() {
  std::memset(&m_UserInfo, 0, sizeof(m_UserInfo));
  if (!m_pGlobalUserInfo) m_pGlobalUserInfo = this;
}

CGlobalUserInfo::~CGlobalUserInfo() {
  if (m_pGlobalUserInfo == this) m_pGlobalUserInfo = nullptr;
}

void CGlobalUserInfo::ResetUserInfoData() {
  std::lock_guard<std::mutex> guard(m_Lock);
  std::memset(&m_UserInfo.UserData, 0, sizeof(m_UserInfo.UserData));
  std::memset(&m_UserInfo.IndividualUserData, 0, sizeof(m_UserInfo.IndividualUserData));
}

tagGlobalUserInfo CGlobalUserInfo::GetGlobalUserInfo() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_UserInfo;
}

tagGlobalUserHead CGlobalUserInfo::GetUserHead() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_UserInfo.Head;
}

tagGlobalUserData CGlobalUserInfo::GetGlobalUserData() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_UserInfo.UserData;
}

tagIndividualUserData CGlobalUserInfo::GetIndividualUserData() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_UserInfo.IndividualUserData;
}

DWORD CGlobalUserInfo::GetUserID() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_UserInfo.UserData.dwUserID;
}

void CGlobalUserInfo::SetLogonServer(const char* pszHost, WORD wPort) {
  std::lock_guard<std::mutex> guard(m_Lock);
  zg::CopyTextField(m_UserInfo.Head.szLogonServer, pszHost);
  m_UserInfo.Head.wLogonPort = wPort;
}

void CGlobalUserInfo::SetMachineID(const TCHAR* pszMachineID) {
  std::lock_guard<std::mutex> guard(m_Lock);
  zg::CopyTextField(m_UserInfo.Head.szMachineID, pszMachineID);
}

void CGlobalUserInfo::SetMobilePhone(const TCHAR* pszMobilePhone) {
  std::lock_guard<std::mutex> guard(m_Lock);
  zg::CopyTextField(m_UserInfo.Head.szMobilePhone, pszMobilePhone);
}

namespace {

template <size_t N>
std::u16string FieldText(const TCHAR (&field)[N]) {
  size_t n = 0;
  while (n < N && field[n] != 0) ++n;
  return std::u16string(field, n);
}

tagExchangeEntity ReadEntity(const BYTE (&tail)[40]) {
  zg::WireReader in(tail, sizeof(tail));
  tagExchangeEntity entity;
  entity.dwValue = in.u32();
  entity.dwTicketTotal = in.u32();
  for (DWORD& count : entity.dwCount) count = in.u32();
  for (DWORD& required : entity.dwRequired) required = in.u32();
  return entity;
}

constexpr size_t kTicketTotalAt = 4;

}  // namespace

DWORD CGlobalUserInfo::GetGameID() const {
  return ReadUserInfo([](const tagGlobalUserInfo& u) { return u.UserData.dwGameID; });
}
std::u16string CGlobalUserInfo::GetAccounts() const {
  return ReadUserInfo([](const tagGlobalUserInfo& u) { return FieldText(u.UserData.szAccounts); });
}
std::u16string CGlobalUserInfo::GetNickName() const {
  return ReadUserInfo([](const tagGlobalUserInfo& u) { return FieldText(u.UserData.szNickName); });
}
SCORE CGlobalUserInfo::GetUserScore() const {
  return ReadUserInfo([](const tagGlobalUserInfo& u) { return u.UserData.lUserScore; });
}
SCORE CGlobalUserInfo::GetUserInsure() const {
  return ReadUserInfo([](const tagGlobalUserInfo& u) { return u.UserData.lUserInsure; });
}
WORD CGlobalUserInfo::GetFaceID() const {
  return ReadUserInfo([](const tagGlobalUserInfo& u) { return u.UserData.wFaceID; });
}
WORD CGlobalUserInfo::GetLogonType() const {
  return ReadUserInfo([](const tagGlobalUserInfo& u) { return u.UserData.wLogonType; });
}
WORD CGlobalUserInfo::GetVIPLevel() const {
  return ReadUserInfo([](const tagGlobalUserInfo& u) { return u.UserData.wDescribe24; });
}
WORD CGlobalUserInfo::GetBindPhoneFlags() const {
  return ReadUserInfo([](const tagGlobalUserInfo& u) { return u.UserData.wBindPhone; });
}
BYTE CGlobalUserInfo::GetHeadFlag() const {
  return ReadUserInfo([](const tagGlobalUserInfo& u) { return u.Head.cbHeadFlag; });
}
DWORD CGlobalUserInfo::GetDescribe21() const {
  return ReadUserInfo([](const tagGlobalUserInfo& u) { return u.UserData.dwDescribe21; });
}
BYTE CGlobalUserInfo::GetFirstCharge() const {
  return ReadUserInfo([](const tagGlobalUserInfo& u) { return u.UserData.cbDescribe28; });
}
LONG CGlobalUserInfo::GetReferrerID() const {
  return ReadUserInfo([](const tagGlobalUserInfo& u) { return u.UserData.lDescribe30; });
}
LONG CGlobalUserInfo::GetReferrerAward() const {
  return ReadUserInfo([](const tagGlobalUserInfo& u) { return u.UserData.lDescribe31; });
}
std::u16string CGlobalUserInfo::GetBoundPhone() const {
  return ReadUserInfo([](const tagGlobalUserInfo& u) { return FieldText(u.IndividualUserData.szMobilePhone); });
}
std::u16string CGlobalUserInfo::GetWebRoot() const {
  return ReadUserInfo([](const tagGlobalUserInfo& u) { return FieldText(u.UserData.szDescribe11); });
}
DWORD CGlobalUserInfo::GetExchangeTickets() const {
  return ReadUserInfo([](const tagGlobalUserInfo& u) { return ReadEntity(u.cbTail).dwTicketTotal; });
}
tagExchangeEntity CGlobalUserInfo::GetExchangeEntity() const {
  return ReadUserInfo([](const tagGlobalUserInfo& u) { return ReadEntity(u.cbTail); });
}

void CGlobalUserInfo::SetNickName(const TCHAR* pszNickName) {
  std::lock_guard<std::mutex> guard(m_Lock);
  zg::CopyTextField(m_UserInfo.UserData.szNickName, pszNickName);
}

void CGlobalUserInfo::SetUserScore(SCORE lScore) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_UserInfo.UserData.lUserScore = lScore;
}

void CGlobalUserInfo::SetLogonType(WORD wLogonType) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_UserInfo.UserData.wLogonType = wLogonType;
}

void CGlobalUserInfo::AddExchangeTickets(DWORD dwTickets) {
  std::lock_guard<std::mutex> guard(m_Lock);
  const DWORD total = ReadEntity(m_UserInfo.cbTail).dwTicketTotal + dwTickets;  // wraps as a u32 does
  zg::WireWriter out(m_UserInfo.cbTail + kTicketTotalAt, sizeof(DWORD));
  out.u32(total);
}

void CGlobalUserInfo::SetExchangeEntity(const void* pData, size_t size) {
  zg::WireReader in(pData, size);
  const size_t copied = size < sizeof(m_UserInfo.cbTail) ? size : sizeof(m_UserInfo.cbTail);
  const uint8_t* bytes = in.view(copied);
  std::lock_guard<std::mutex> guard(m_Lock);
  std::memset(m_UserInfo.cbTail, 0, sizeof(m_UserInfo.cbTail));
  if (bytes && copied) std::memcpy(m_UserInfo.cbTail, bytes, copied);
}
