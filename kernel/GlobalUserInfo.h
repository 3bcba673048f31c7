#pragma once
// Everything the plaza told us about the logged-on user, plus the log-on server address,
// the machine id and the password digest that later requests repeat.
//
// Socket threads write it and the UI reads it, so the block sits behind its own lock:
// readers take a copy, writers change it inside ModifyUserInfo. Never call a sink from
// inside the writer function.
#include <cstddef>
#include <mutex>
#include <string>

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
  WORD wLogonType;  // 1: through the social network; set when the log-on succeeds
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
  BYTE cbTail[40];  // the exchange entity block; cleared only at construction
};

// The tail as the exchange dialog reads it.
struct tagExchangeEntity {
  DWORD dwValue;  // read by nobody
  DWORD dwTicketTotal;
  DWORD dwCount[4];
  DWORD dwRequired[4];  // goods 0-3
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

  // Named reads of single fields (copies, any thread).
  DWORD GetGameID() const;
  std::u16string GetAccounts() const;
  std::u16string GetNickName() const;
  SCORE GetUserScore() const;   // carried coins
  SCORE GetUserInsure() const;  // bank
  WORD GetFaceID() const;
  WORD GetLogonType() const;
  WORD GetVIPLevel() const;       // describe 24
  WORD GetBindPhoneFlags() const;  // bit 0: a phone is bound
  bool IsPhoneBound() const { return (GetBindPhoneFlags() & 1) != 0; }
  BYTE GetHeadFlag() const;      // describe 22
  DWORD GetDescribe21() const;
  BYTE GetFirstCharge() const;   // 0: nothing bought yet
  LONG GetReferrerID() const;    // 0: none
  LONG GetReferrerAward() const;
  std::u16string GetBoundPhone() const;
  std::u16string GetWebRoot() const;  // describe 11
  // The exchange tickets are the entity block's ticket total.
  DWORD GetExchangeTickets() const;
  tagExchangeEntity GetExchangeEntity() const;

  // Named writes of what the dialogs and views change themselves.
  void SetNickName(const TCHAR* pszNickName);
  void SetUserScore(SCORE lScore);
  void SetLogonType(WORD wLogonType);
  void AddExchangeTickets(DWORD dwTickets);
  // The entity answer as it came: its first 40 bytes, zeros after a shorter one.
  void SetExchangeEntity(const void* pData, size_t size);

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
  template <typename Fn>
  auto ReadUserInfo(Fn&& fn) const {
    std::lock_guard<std::mutex> guard(m_Lock);
    return fn(m_UserInfo);
  }

  mutable std::mutex m_Lock;
  tagGlobalUserInfo m_UserInfo;
};
