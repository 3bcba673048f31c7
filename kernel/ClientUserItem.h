#pragma once
// One user of the current room, as the user manager keeps it: a read-only view of the
// user's record with the rates the dialogs show.
#include "kernel/RoomMessages.h"
#include "net/UnknownEx.h"

// {4CCA0E1A-6AE3-465A-A27E-011A6435DF74}
constexpr GUID IID_IClientUserItem = {0x4CCA0E1A, 0x6AE3, 0x465A, {0xA2, 0x7E, 0x01, 0x1A, 0x64, 0x35, 0xDF, 0x74}};

struct IClientUserItem : public IUnknownEx {
  virtual LONG GetImportOrder() = 0;
  virtual tagUserInfo* GetUserInfo() = 0;
  virtual WORD GetFaceID() = 0;
  virtual DWORD GetCustomID() = 0;
  virtual BYTE GetGender() = 0;
  virtual DWORD GetUserID() = 0;
  virtual DWORD GetGameID() = 0;
  virtual DWORD GetGroupID() = 0;
  virtual DWORD GetAgencyID() = 0;
  virtual const TCHAR* GetNickName() = 0;
  virtual const TCHAR* GetGroupName() = 0;
  virtual const TCHAR* GetUnderWrite() = 0;
  virtual WORD GetVIPlevel() = 0;
  virtual const TCHAR* GetFbID() = 0;
  virtual WORD GetLoginType() = 0;
  virtual DWORD GetUserMedal() = 0;
  virtual DWORD GetUserExperience() = 0;
  virtual DWORD GetUserLoveLiness() = 0;
  virtual BYTE GetMemberOrder() = 0;
  virtual BYTE GetMasterOrder() = 0;
  virtual WORD GetTableID() = 0;
  virtual WORD GetChairID() = 0;
  virtual BYTE GetUserStatus() = 0;
  virtual SCORE GetUserScore() = 0;
  virtual SCORE GetUserGrade() = 0;
  virtual SCORE GetUserInsure() = 0;
  virtual SCORE GetUserCheck() = 0;
  virtual DWORD GetUserWinCount() = 0;
  virtual DWORD GetUserLostCount() = 0;
  virtual DWORD GetUserDrawCount() = 0;
  virtual DWORD GetUserFleeCount() = 0;
  virtual DWORD GetUserPlayCount() = 0;
  virtual float GetUserWinRate() = 0;
  virtual float GetUserLostRate() = 0;
  virtual float GetUserDrawRate() = 0;
  virtual float GetUserFleeRate() = 0;

 protected:
  ~IClientUserItem() = default;
};

// Whether a status holds a chair: seated, ready or playing, not looking on.
inline bool IsSeatedStatus(BYTE cbUserStatus) { return cbUserStatus > US_FREE && cbUserStatus != US_LOOKON; }

class ClientUserItem : public IClientUserItem {
 public:
  ClientUserItem() = default;
  virtual ~ClientUserItem() = default;
  ClientUserItem(const ClientUserItem&) = delete;
  ClientUserItem& operator=(const ClientUserItem&) = delete;

  void Release() override { delete this; }
  void* QueryInterface(const GUID&, DWORD) override { return nullptr; }

  LONG GetImportOrder() override { return 0; }
  tagUserInfo* GetUserInfo() override { return &m_UserInfo; }
  WORD GetFaceID() override { return m_UserInfo.wFaceID; }
  DWORD GetCustomID() override { return m_UserInfo.dwCustomID; }
  BYTE GetGender() override { return m_UserInfo.cbGender; }
  DWORD GetUserID() override { return m_UserInfo.dwUserID; }
  DWORD GetGameID() override { return m_UserInfo.dwGameID; }
  DWORD GetGroupID() override { return m_UserInfo.dwGroupID; }
  DWORD GetAgencyID() override { return m_UserInfo.dwAgencyID; }
  const TCHAR* GetNickName() override { return m_UserInfo.szNickName; }
  const TCHAR* GetGroupName() override { return m_UserInfo.szGroupName; }
  const TCHAR* GetUnderWrite() override { return m_UserInfo.szUnderWrite; }
  WORD GetVIPlevel() override { return m_UserInfo.wVIPLevel; }
  const TCHAR* GetFbID() override { return m_UserInfo.szFbID; }
  WORD GetLoginType() override { return m_UserInfo.wLoginType; }
  DWORD GetUserMedal() override { return m_UserInfo.dwUserMedal; }
  DWORD GetUserExperience() override { return m_UserInfo.dwExperience; }
  DWORD GetUserLoveLiness() override { return m_UserInfo.dwLoveLiness; }
  BYTE GetMemberOrder() override { return m_UserInfo.cbMemberOrder; }
  BYTE GetMasterOrder() override { return m_UserInfo.cbMasterOrder; }
  WORD GetTableID() override { return m_UserInfo.wTableID; }
  WORD GetChairID() override { return m_UserInfo.wChairID; }
  BYTE GetUserStatus() override { return m_UserInfo.cbUserStatus; }
  SCORE GetUserScore() override { return m_UserInfo.lScore; }
  SCORE GetUserGrade() override { return m_UserInfo.lGrade; }
  SCORE GetUserInsure() override { return m_UserInfo.lInsure; }
  SCORE GetUserCheck() override { return m_UserInfo.lCheck; }
  DWORD GetUserWinCount() override { return m_UserInfo.dwWinCount; }
  DWORD GetUserLostCount() override { return m_UserInfo.dwLostCount; }
  DWORD GetUserDrawCount() override { return m_UserInfo.dwDrawCount; }
  DWORD GetUserFleeCount() override { return m_UserInfo.dwFleeCount; }
  DWORD GetUserPlayCount() override;
  float GetUserWinRate() override { return Rate(m_UserInfo.dwWinCount); }
  float GetUserLostRate() override { return Rate(m_UserInfo.dwLostCount); }
  float GetUserDrawRate() override { return Rate(m_UserInfo.dwDrawCount); }
  float GetUserFleeRate() override { return Rate(m_UserInfo.dwFleeCount); }

 private:
  float Rate(DWORD count);

  // Filled by the manager's activation before anyone reads it.
  tagUserInfo m_UserInfo;
};
