#pragma once
// The users of the current room: one pooled item per announced user, found by user id,
// game id or nickname. A removed item waits on the free list for the next user, so an
// item pointer stays valid memory while the manager lives (though it may describe
// another user later).
#include <atomic>
#include <mutex>

#include "kernel/ClientUserItem.h"
#include "net/ArrayTemplate.h"

// {EE5103F6-2D43-40A3-BD95-E9EE5D39C63F}
constexpr GUID IID_IPlazaUserManager = {0xEE5103F6, 0x2D43, 0x40A3, {0xBD, 0x95, 0xE9, 0xEE, 0x5D, 0x39, 0xC6, 0x3F}};
// {EB80231C-0F9F-4D97-9E04-B2CB55CB2FF2}
constexpr GUID IID_IUserManagerSink = {0xEB80231C, 0x0F9F, 0x4D97, {0x9E, 0x04, 0xB2, 0xCB, 0x55, 0xCB, 0x2F, 0xF2}};

struct IUserManagerSink : public IUnknownEx {
  virtual void OnUserItemAcitve(IClientUserItem* pIClientUserItem) = 0;
  virtual void OnUserItemDelete(IClientUserItem* pIClientUserItem) = 0;
  virtual void OnUserFaceUpdate(IClientUserItem* pIClientUserItem) = 0;
  // The values before the change; the item already holds the new ones.
  virtual void OnUserItemUpdate(IClientUserItem* pIClientUserItem, const tagMobileUserScore& LastScore) = 0;
  virtual void OnUserItemUpdate(IClientUserItem* pIClientUserItem, const tagUserStatus& LastStatus) = 0;
  virtual void OnUserItemUpdate(IClientUserItem* pIClientUserItem, const tagUserAttrib& UserAttrib) = 0;

 protected:
  ~IUserManagerSink() = default;
};

struct IPlazaUserManager : public IUnknownEx {
  virtual bool SetUserManagerSink(IUserManagerSink* pIUserManagerSink) = 0;
  virtual bool DeleteUserItem(IClientUserItem* pIClientUserItem) = 0;
  virtual bool DeleteAllUserItem() = 0;
  virtual IClientUserItem* ActiveUserItem(const tagUserInfo& UserInfo) = 0;
  virtual bool UpdateUserItemScore(IClientUserItem* pIClientUserItem, const tagMobileUserScore* pUserScore) = 0;
  virtual bool UpdateUserItemStatus(IClientUserItem* pIClientUserItem, const tagUserStatus* pUserStatus) = 0;
  virtual bool UpdateUserItemAttrib(IClientUserItem* pIClientUserItem, const tagUserAttrib* pUserAttrib) = 0;
  virtual IClientUserItem* EnumUserItem(WORD wEnumIndex) = 0;
  virtual IClientUserItem* SearchUserByUserID(DWORD dwUserID) = 0;
  virtual IClientUserItem* SearchUserByGameID(DWORD dwGameID) = 0;
  virtual IClientUserItem* SearchUserByNickName(const char* pszNickName) = 0;
  virtual DWORD GetActiveUserCount() = 0;
  // The lock the owner's room holds while it changes the users; searches from other
  // threads take it too. Null goes back to the manager's own lock.
  virtual void SetServiceLock(std::recursive_mutex* pLock) = 0;

 protected:
  ~IPlazaUserManager() = default;
};

class ClientUserManager : public IPlazaUserManager {
 public:
  ClientUserManager();
  virtual ~ClientUserManager();
  ClientUserManager(const ClientUserManager&) = delete;
  ClientUserManager& operator=(const ClientUserManager&) = delete;

  void Release() override { delete this; }
  void* QueryInterface(const GUID& iid, DWORD version) override;

  bool SetUserManagerSink(IUserManagerSink* pIUserManagerSink) override;
  bool DeleteUserItem(IClientUserItem* pIClientUserItem) override;
  bool DeleteAllUserItem() override;
  IClientUserItem* ActiveUserItem(const tagUserInfo& UserInfo) override;
  bool UpdateUserItemScore(IClientUserItem* pIClientUserItem, const tagMobileUserScore* pUserScore) override;
  bool UpdateUserItemStatus(IClientUserItem* pIClientUserItem, const tagUserStatus* pUserStatus) override;
  bool UpdateUserItemAttrib(IClientUserItem* pIClientUserItem, const tagUserAttrib* pUserAttrib) override;
  IClientUserItem* EnumUserItem(WORD wEnumIndex) override;
  IClientUserItem* SearchUserByUserID(DWORD dwUserID) override;
  IClientUserItem* SearchUserByGameID(DWORD dwGameID) override;
  IClientUserItem* SearchUserByNickName(const char* pszNickName) override;
  DWORD GetActiveUserCount() override;
  void SetServiceLock(std::recursive_mutex* pLock) override;

 private:
  typedef CArrayTemplate<IClientUserItem*, IClientUserItem*> CUserItemArray;
  std::recursive_mutex& Lock() { return *m_pLock.load(); }

  CUserItemArray m_UserItemActive;
  CUserItemArray m_UserItemStorage;
  IUserManagerSink* m_pIUserManagerSink;
  std::recursive_mutex m_OwnLock;
  std::atomic<std::recursive_mutex*> m_pLock;
};

// The requested interface of a new user manager, or null (the failure is logged).
extern "C" void* CreateUserManager(const GUID& iid, DWORD version);
