#pragma once
// The client's picture of the tables of the current room, as the room connection fills it.
// The application implements it (its table frame posts every change to the UI); the
// kernel only calls it, under the room's lock.
#include "kernel/ClientUserItem.h"
#include "net/UnknownEx.h"

struct ITableView : public IUnknownEx {
  virtual WORD GetNullChairCount(WORD& wNullChairID) = 0;
  virtual void InitTableView(WORD wTableID, WORD wChairCount) = 0;
  virtual IClientUserItem* GetClientUserItem(WORD wChairID) = 0;
  virtual bool SetClientUserItem(WORD wChairID, IClientUserItem* pIClientUserItem) = 0;
  virtual void setTableStatus(bool bPlaying, bool bLocker) = 0;
  virtual bool GetPlayFlag() = 0;
  virtual bool GetLockerFlag() = 0;

 protected:
  ~ITableView() = default;
};

struct ITableFrame : public IUnknownEx {
  virtual bool ConfigTableFrame(WORD wTableCount, WORD wChairCount, DWORD dwServerRule, WORD wServerType,
                                WORD wServerID) = 0;
  virtual WORD GetTableCount() = 0;
  virtual WORD GetChairCount() = 0;
  virtual IClientUserItem* GetClientUserItem(WORD wTableID, WORD wChairID) = 0;
  virtual bool SetClientUserItem(WORD wTableID, WORD wChairID, IClientUserItem* pIClientUserItem) = 0;
  virtual bool GetPlayFlag(WORD wTableID) = 0;
  virtual bool GetLockerFlag(WORD wTableID) = 0;
  virtual void SetFocusFrame(WORD wTableID, bool bFocus) = 0;
  virtual void SetTableStatus(WORD wTableID, bool bPlaying, bool bLocker) = 0;
  virtual void SetTableStatus(bool bWaitDistribute) = 0;
  virtual bool VisibleTable(WORD wTableID) = 0;
  virtual void UpdateTableView(WORD wTableID) = 0;
  virtual ITableView* GetTableViewItem(WORD wTableID) = 0;
  virtual WORD GetNullChairCount(WORD wTableID, WORD& wNullChairID) = 0;

 protected:
  ~ITableFrame() = default;
};
