#pragma once
// The client's picture of the tables of the current room: who sits on each chair and
// whether a table is playing or locked. The room client fills it from the room
// configuration, the seats and the table states; every change is posted as "ongameroom"
// (roomnotice::GameRoom kTablesRebuilt / kTableChanged) so the lobby redraws.
//
// Threads: the room client writes on its socket thread (under the room's lock); the UI
// reads at any time through GetTableCopy / GetTableCopies, which hand out copies (user
// ids, never an item pointer), so a rebuild never frees what the UI is reading. The
// frame's own lock guards the tables; it is a leaf: no sink, notice or other lock is
// reached while it is held (only the item's id getter when a seat is set). The item pointers (GetClientUserItem, GetTableViewItem) are for the
// room client's thread only: the next ConfigTableFrame frees the tables.
#include <mutex>
#include <vector>

#include "kernel/ITableFrame.h"
#include "kernel/RoomMessages.h"
#include "net/PacketCipher.h"

// A room claims its counts in 2/101; a table beyond what a table-state answer (4/100) can
// describe is never shown, and chairs are held up to the kernel's limit.
constexpr WORD kMaxTableCount = (zg::kPacketMaxPayload - 2) / 2;
constexpr WORD kMaxTableChairs = MAX_CHAIR;

// One table as the UI sees it: a copy.
struct TableCopy {
  WORD wTableID = INVALID_TABLE;
  bool bPlaying = false;
  bool bLocked = false;
  std::vector<DWORD> userIds;  // per chair; 0 for a free chair
};

class TableData : public ITableView {
 public:
  TableData() = default;
  virtual ~TableData();
  TableData(const TableData&) = delete;
  TableData& operator=(const TableData&) = delete;

  void Release() override { delete this; }
  void* QueryInterface(const GUID&, DWORD) override { return nullptr; }

  // The first free chair (also in wNullChairID), or 0xFFFF for both.
  WORD GetNullChairCount(WORD& wNullChairID) override;
  // A new set of wChairCount free chairs (the caller bounds the count).
  void InitTableView(WORD wTableID, WORD wChairCount) override;
  IClientUserItem* GetClientUserItem(WORD wChairID) override;
  // Sets the chair when it exists; true.
  bool SetClientUserItem(WORD wChairID, IClientUserItem* pIClientUserItem) override;
  void setTableStatus(bool bPlaying, bool bLocker) override;
  bool GetPlayFlag() override { return m_cbPlayFlag != 0; }
  bool GetLockerFlag() override { return m_cbLockerFlag != 0; }

  WORD GetChairCount() const { return m_wChairCount; }
  TableCopy Copy() const;

 private:
  IClientUserItem** m_ppChairs = nullptr;
  DWORD* m_pUserIds = nullptr;  // read from the item when it is set, on the writer's thread
  WORD m_wChairCount = 0;
  WORD m_wTableID = 0;
  BYTE m_cbLockerFlag = 0;
  BYTE m_cbPlayFlag = 0;
};

class CTableFrame : public ITableFrame {
 public:
  CTableFrame() = default;
  virtual ~CTableFrame();
  CTableFrame(const CTableFrame&) = delete;
  CTableFrame& operator=(const CTableFrame&) = delete;

  void Release() override { delete this; }
  void* QueryInterface(const GUID&, DWORD) override { return nullptr; }

  // Replaces every table; counts above kMaxTableCount / kMaxTableChairs are cut to them.
  bool ConfigTableFrame(WORD wTableCount, WORD wChairCount, DWORD dwServerRule, WORD wServerType,
                        WORD wServerID) override;
  WORD GetTableCount() override;
  WORD GetChairCount() override;
  IClientUserItem* GetClientUserItem(WORD wTableID, WORD wChairID) override;
  bool SetClientUserItem(WORD wTableID, WORD wChairID, IClientUserItem* pIClientUserItem) override;
  bool GetPlayFlag(WORD wTableID) override;
  bool GetLockerFlag(WORD wTableID) override;
  void SetFocusFrame(WORD, bool) override {}
  void SetTableStatus(WORD wTableID, bool bPlaying, bool bLocker) override;
  void SetTableStatus(bool bWaitDistribute) override;
  bool VisibleTable(WORD) override { return true; }
  void UpdateTableView(WORD wTableID) override;
  ITableView* GetTableViewItem(WORD wTableID) override;
  // The table number when it has a free chair (its first in wNullChairID), else 0xFFFF;
  // wNullChairID is left alone for a table that does not exist.
  WORD GetNullChairCount(WORD wTableID, WORD& wNullChairID) override;

  // ---- for the UI, any thread ----
  bool GetTableCopy(WORD wTableID, TableCopy& copy);
  std::vector<TableCopy> GetTableCopies();
  bool GetGlobalStatus();
  DWORD GetServerRule();

  // The table the player last chose; 0xFFFF before.
  WORD GetCurrentTable();
  void SetCurrentTable(WORD wTableID);

 private:
  void PostTable(WORD wTableID);

  std::mutex m_Lock;
  WORD m_wTableCount = 0;
  BYTE m_cbGlobalStatus = 0;
  WORD m_wChairCount = 0;
  std::vector<TableData*> m_Tables;
  DWORD m_dwServerRule = 0;
  WORD m_wCurrentTable = INVALID_TABLE;
};
