#include "kernel/GlobalUserInfo.h"

#include <cstring>

#include "kernel/KernelText.h"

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
