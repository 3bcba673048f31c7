#include "app/TableFrame.h"

#include <algorithm>

#include "app/AppLinks.h"
#include "app/GameRoomNotices.h"
#include "net/LvLog.h"

namespace {

void PostRoom(roomnotice::GameRoom type, long long value) {
  appcontext::postNotice(roomnotice::kGameRoom, CUINotificationBuffer::create(static_cast<int>(type), value, nullptr, 0));
}

}  // namespace

// ---- TableData ----

TableData::~TableData() {
  delete[] m_ppChairs;
  delete[] m_pUserIds;
}

void TableData::InitTableView(WORD wTableID, WORD wChairCount) {
  delete[] m_ppChairs;
  delete[] m_pUserIds;
  m_wTableID = wTableID;
  m_wChairCount = wChairCount;
  m_ppChairs = new IClientUserItem*[wChairCount]();
  m_pUserIds = new DWORD[wChairCount]();
}

WORD TableData::GetNullChairCount(WORD& wNullChairID) {
  for (WORD chair = 0; chair < m_wChairCount; ++chair) {
    if (m_ppChairs[chair] == nullptr) {
      wNullChairID = chair;
      return chair;
    }
  }
  wNullChairID = INVALID_CHAIR;
  return INVALID_CHAIR;
}

IClientUserItem* TableData::GetClientUserItem(WORD wChairID) {
  return wChairID < m_wChairCount ? m_ppChairs[wChairID] : nullptr;
}

bool TableData::SetClientUserItem(WORD wChairID, IClientUserItem* pIClientUserItem) {
  if (wChairID < m_wChairCount) {
    m_ppChairs[wChairID] = pIClientUserItem;
    m_pUserIds[wChairID] = pIClientUserItem ? pIClientUserItem->GetUserID() : 0;
  }
  return true;
}

void TableData::setTableStatus(bool bPlaying, bool bLocker) {
  m_cbPlayFlag = bPlaying ? 1 : 0;
  m_cbLockerFlag = bLocker ? 1 : 0;
}

TableCopy TableData::Copy() const {
  TableCopy copy;
  copy.bPlaying = m_cbPlayFlag != 0;
  copy.bLocked = m_cbLockerFlag != 0;
  copy.userIds.assign(m_pUserIds, m_pUserIds + m_wChairCount);
  return copy;
}

// ---- CTableFrame ----

CTableFrame::~CTableFrame() {
  for (TableData* table : m_Tables) table->Release();
}

bool CTableFrame::ConfigTableFrame(WORD wTableCount, WORD wChairCount, DWORD dwServerRule, WORD, WORD wServerID) {
  const WORD tables = std::min(wTableCount, kMaxTableCount);
  const WORD chairs = std::min(wChairCount, kMaxTableChairs);
  if (tables != wTableCount || chairs != wChairCount)
    LvLog("log: the room claims %u tables of %u chairs; %u of %u are kept", static_cast<unsigned>(wTableCount),
          static_cast<unsigned>(wChairCount), static_cast<unsigned>(tables), static_cast<unsigned>(chairs));
  // The new tables are built outside the lock; readers see the old set or the new one.
  std::vector<TableData*> fresh;
  fresh.reserve(tables);
  for (WORD i = 0; i < tables; ++i) {
    TableData* table = new TableData();
    table->InitTableView(static_cast<WORD>(i + 1), chairs);
    fresh.push_back(table);
  }
  {
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Tables.swap(fresh);
    m_wTableCount = tables;
    m_wChairCount = chairs;
    m_dwServerRule = dwServerRule;
  }
  for (TableData* table : fresh) table->Release();
  PostRoom(roomnotice::GameRoom::kTablesRebuilt, wServerID);
  return true;
}

WORD CTableFrame::GetTableCount() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_wTableCount;
}

WORD CTableFrame::GetChairCount() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_wChairCount;
}

IClientUserItem* CTableFrame::GetClientUserItem(WORD wTableID, WORD wChairID) {
  std::lock_guard<std::mutex> guard(m_Lock);
  return wTableID < m_wTableCount ? m_Tables[wTableID]->GetClientUserItem(wChairID) : nullptr;
}

bool CTableFrame::SetClientUserItem(WORD wTableID, WORD wChairID, IClientUserItem* pIClientUserItem) {
  bool result = false;
  {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (wTableID >= m_wTableCount) return false;
    result = m_Tables[wTableID]->SetClientUserItem(wChairID, pIClientUserItem);
  }
  PostTable(wTableID);
  return result;
}

bool CTableFrame::GetPlayFlag(WORD wTableID) {
  std::lock_guard<std::mutex> guard(m_Lock);
  return wTableID < m_wTableCount && m_Tables[wTableID]->GetPlayFlag();
}

bool CTableFrame::GetLockerFlag(WORD wTableID) {
  std::lock_guard<std::mutex> guard(m_Lock);
  return wTableID < m_wTableCount && m_Tables[wTableID]->GetLockerFlag();
}

void CTableFrame::SetTableStatus(WORD wTableID, bool bPlaying, bool bLocker) {
  {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (wTableID >= m_wTableCount) return;
    m_Tables[wTableID]->setTableStatus(bPlaying, bLocker);
  }
  PostTable(wTableID);
}

void CTableFrame::SetTableStatus(bool bWaitDistribute) {
  {
    std::lock_guard<std::mutex> guard(m_Lock);
    m_cbGlobalStatus = bWaitDistribute ? 1 : 0;
  }
  PostTable(0);
}

void CTableFrame::UpdateTableView(WORD wTableID) { PostTable(wTableID); }

ITableView* CTableFrame::GetTableViewItem(WORD wTableID) {
  std::lock_guard<std::mutex> guard(m_Lock);
  return wTableID < m_wTableCount ? m_Tables[wTableID] : nullptr;
}

WORD CTableFrame::GetNullChairCount(WORD wTableID, WORD& wNullChairID) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (wTableID >= m_wTableCount) return INVALID_TABLE;
  return m_Tables[wTableID]->GetNullChairCount(wNullChairID) == INVALID_CHAIR ? INVALID_TABLE : wTableID;
}

bool CTableFrame::GetTableCopy(WORD wTableID, TableCopy& copy) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (wTableID >= m_wTableCount) return false;
  copy = m_Tables[wTableID]->Copy();
  copy.wTableID = wTableID;
  return true;
}

std::vector<TableCopy> CTableFrame::GetTableCopies() {
  std::lock_guard<std::mutex> guard(m_Lock);
  std::vector<TableCopy> copies;
  copies.reserve(m_wTableCount);
  for (WORD i = 0; i < m_wTableCount; ++i) {
    copies.push_back(m_Tables[i]->Copy());
    copies.back().wTableID = i;
  }
  return copies;
}

bool CTableFrame::GetGlobalStatus() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_cbGlobalStatus != 0;
}

DWORD CTableFrame::GetServerRule() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_dwServerRule;
}

WORD CTableFrame::GetCurrentTable() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_wCurrentTable;
}

void CTableFrame::SetCurrentTable(WORD wTableID) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_wCurrentTable = wTableID;
}

void CTableFrame::PostTable(WORD wTableID) { PostRoom(roomnotice::GameRoom::kTableChanged, wTableID); }
