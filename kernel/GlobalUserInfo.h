#pragma once
// Everything the plaza told us about the logged-on user, plus the log-on server address,
// the machine id and the password digest that later requests repeat.
//
// Socket threads write it and the UI reads it, so the block sits behind its own lock:
// readers take a copy, writers change it inside ModifyUserInfo. Never call a sink from
// inside the writer function.
#include <mutex>

#include "net/KernelTypes.h"

// Survives ResetUserInfoData.
struct tagGlobalUserHead {
  BYTE cbHeadFlag;  // log-on describe 22
  WORD wLogonPort;
  char szLogonServer[46];   // dotted text or host name
  TCHAR szMachineID[33];    // sent as "MID"
  TCHAR szMobilePhone[12];  // sent as "MobP" when not empty
};

// Cleared by ResetUserInfoData. The numbered values are the log-on describes that fill
// them; what they mean is up to the dialogs that show them.
struct tagGlobalUserData {
  DWORD dwUserID;  // 0: nobody logged on
  DWORD dwGameID;
  DWORD dwThirdID;
  DWORD dwDescribe6;
  TCHAR szAccounts[32];
  TCHAR szNickName[32];
  TCHAR szPassword[33];  // 32 upper-case hex digits of the password digest
  SCORE lUserScore;
  SCORE lUserInsure;    // bank
  SCORE lSecondInsure;  // describe 4, the bank answers
  DWORD dwDescribe5;
  DWORD dwDescribe21;
  BYTE cbGender;
  TCHAR szDescribe10[32];
  DWORD dwDescribe8;
  TCHAR szDescribe8[32];
  BYTE cbDescribe9;
  BYTE cbDescribe9Data[16];
  DWORD dwAgencyID;         // server group; filters system and trumpet messages
  TCHAR szDescribe11[100];  // also the update-notify text of the log-on
  WORD wBindPhone;
  WORD wFaceID;
  DWORD dwDescribe2;
  WORD wDescribe23;
  WORD wDescribe24;
  WORD wDescribe26;
  TCHAR szDescribe27[32];
  BYTE cbDescribe28;
  LONG lDescribe30;  // also the spreader award
  LONG lDescribe31;
};

// The individual-information answer; cleared by ResetUserInfoData.
struct tagIndividualUserData {
  DWORD dwUserID;
  TCHAR szDescribe13[256];
  TCHAR szDescribe18[16];
  TCHAR szDescribe16[33];
  TCHAR szMobilePhone[12];  // log-on describe 17 and the bind-phone answer
  TCHAR szDescribe20[19];
  TCHAR szDescribe14[16];
  TCHAR szDescribe15[33];
  TCHAR szDescribe19[128];
};
static_assert(sizeof(tagIndividualUserData) == 1032, "the individual block is 1032 bytes");

struct tagGlobalUserInfo {
  tagGlobalUserHead Head;
  tagGlobalUserData UserData;
  tagIndividualUserData IndividualUserData;
  BYTE cbTail[40];  // written by the prize answer; cleared only at construction
};

class CGlobalUserInfo {
 public:
  static CGlobalUserInfo* m_pGlobalUserInfo;

  CGlobalUserInfo();
  virtual ~CGlobalUserInfo();
  CGlobalUserInfo(const CGlobalUserInfo&) = delete;
  CGlobalUserInfo& operator=(const CGlobalUserInfo&) = delete;

  // Log-out: the user block and the individual block go, head and tail stay.
  void ResetUserInfoData();

  // Copies for any thread.
  tagGlobalUserInfo GetGlobalUserInfo() const;
  tagGlobalUserHead GetUserHead() const;
  tagGlobalUserData GetGlobalUserData() const;
  tagIndividualUserData GetIndividualUserData() const;
  DWORD GetUserID() const;

  // The one way to write: fn(tagGlobalUserInfo&) runs under the lock. Keep it short.
  template <typename Fn>
  void ModifyUserInfo(Fn&& fn) {
    std::lock_guard<std::mutex> guard(m_Lock);
    fn(m_UserInfo);
  }

  // Stores the log-on server; the host is cut to 45 characters.
  void SetLogonServer(const char* pszHost, WORD wPort);
  void SetMachineID(const TCHAR* pszMachineID);
  void SetMobilePhone(const TCHAR* pszMobilePhone);

 private:
  mutable std::mutex m_Lock;
  tagGlobalUserInfo m_UserInfo;
};
