#include "kernel/GameTaskInfo.h"

namespace {

// The key of a keyed record: its first u16, little-endian as it came off the wire.
template <typename Record>
WORD KeyOf(const Record& record) {
  const BYTE* bytes = reinterpret_cast<const BYTE*>(&record);
  return static_cast<WORD>(bytes[0] | bytes[1] << 8);
}

// Texts come off the wire as they are: each held copy ends inside its field, as the
// readers on the UI thread expect.
template <typename Record>
void TerminateTexts(Record&) {}
void TerminateTexts(tagTaskProgressInfo& r) { r.szProgress[49] = 0; }
void TerminateTexts(tagGPOrderList& r) { r.szNickName[31] = 0; }
void TerminateTexts(tagGPForumList& r) {
  r.szTitle[29] = 0;
  r.szContent[501] = 0;
  r.szTime[19] = 0;
}

template <typename Record>
Record* HeldCopy(const Record& record) {
  Record* held = new Record(record);
  TerminateTexts(*held);
  return held;
}

}  // namespace

GameTaskInfo::GameTaskInfo() = default;

GameTaskInfo::~GameTaskInfo() {
  Clear(m_TaskList);
  Clear(m_OrderList);
  Clear(m_TaskProgressList);
  Clear(m_PropertyList);
  Clear(m_InsureRecordList);
  Clear(m_RechargeRecordList);
  Clear(m_ForumList);
  Clear(m_ReplyList);
}

template <typename Record>
void GameTaskInfo::InsertByKey(List<Record>& list, const Record& record) {
  const WORD key = KeyOf(record);
  int index = 0;
  for (; index < list.GetCount(); ++index) {
    Record* held = list[index];
    const WORD heldKey = KeyOf(*held);
    if (heldKey == key) {
      *held = record;
      TerminateTexts(*held);
      return;
    }
    if (heldKey > key) break;
  }
  list.InsertAt(index, HeldCopy(record));
}

template <typename Record>
void GameTaskInfo::Append(List<Record>& list, const Record& record) {
  list.Add(HeldCopy(record));
}

template <typename Record>
void GameTaskInfo::Clear(List<Record>& list) {
  for (int i = 0; i < list.GetCount(); ++i) delete list[i];
  list.RemoveAll();
}

template <typename Record>
bool GameTaskInfo::At(const List<Record>& list, size_t index, Record& out) {
  if (index >= static_cast<size_t>(list.GetCount())) return false;
  out = *list[static_cast<int>(index)];
  return true;
}

template <typename Record>
std::vector<Record> GameTaskInfo::Copy(const List<Record>& list) {
  std::vector<Record> out;
  out.reserve(static_cast<size_t>(list.GetCount()));
  for (int i = 0; i < list.GetCount(); ++i) out.push_back(*list[i]);
  return out;
}

#define ZG_LOCKED std::lock_guard<std::mutex> guard(m_Lock)

void GameTaskInfo::InsertTaskInfo(const tagTaskInfo* pTaskInfo) {
  if (!pTaskInfo) return;
  ZG_LOCKED;
  InsertByKey(m_TaskList, *pTaskInfo);
}

void GameTaskInfo::InsertTaskProgress(const tagTaskProgressInfo* pProgress) {
  if (!pProgress) return;
  ZG_LOCKED;
  InsertByKey(m_TaskProgressList, *pProgress);
}

void GameTaskInfo::InsertPropertyItem(const tagMBPropertyItem* pItem) {
  if (!pItem) return;
  ZG_LOCKED;
  InsertByKey(m_PropertyList, *pItem);
}

void GameTaskInfo::InsertOrder(const tagGPOrderList* pOrder) {
  if (!pOrder) return;
  ZG_LOCKED;
  Append(m_OrderList, *pOrder);
}

void GameTaskInfo::InsertInsureRecord(const tagInsureRecord* pRecord) {
  if (!pRecord) return;
  ZG_LOCKED;
  Append(m_InsureRecordList, *pRecord);
}

void GameTaskInfo::InsertRechargeRecord(const tagRechargeRecord* pRecord) {
  if (!pRecord) return;
  ZG_LOCKED;
  Append(m_RechargeRecordList, *pRecord);
}

void GameTaskInfo::InsertForumList(const tagGPForumList* pForum) {
  if (!pForum) return;
  ZG_LOCKED;
  Append(m_ForumList, *pForum);
}

void GameTaskInfo::InsertReplyList(const tagGPForumList* pReply) {
  if (!pReply) return;
  ZG_LOCKED;
  Append(m_ReplyList, *pReply);
}

void GameTaskInfo::RemoveLinessOrder() {
  ZG_LOCKED;
  Clear(m_OrderList);
}

void GameTaskInfo::RemoveTaskProgress() {
  ZG_LOCKED;
  Clear(m_TaskProgressList);
}

void GameTaskInfo::RemoveInsureRecord() {
  ZG_LOCKED;
  Clear(m_InsureRecordList);
}

void GameTaskInfo::RemoveRechargeRecord() {
  ZG_LOCKED;
  Clear(m_RechargeRecordList);
}

void GameTaskInfo::removeForumList() {
  ZG_LOCKED;
  Clear(m_ForumList);
}

void GameTaskInfo::removeReplyList() {
  ZG_LOCKED;
  Clear(m_ReplyList);
}

void GameTaskInfo::ReplaceTaskProgress(const std::vector<tagTaskProgressInfo>& records) {
  ZG_LOCKED;
  Clear(m_TaskProgressList);
  for (const tagTaskProgressInfo& record : records) InsertByKey(m_TaskProgressList, record);
}

void GameTaskInfo::ReplaceLinessOrder(const std::vector<tagGPOrderList>& records) {
  ZG_LOCKED;
  Clear(m_OrderList);
  for (const tagGPOrderList& record : records) Append(m_OrderList, record);
}

void GameTaskInfo::ReplaceInsureRecord(const std::vector<tagInsureRecord>& records) {
  ZG_LOCKED;
  Clear(m_InsureRecordList);
  for (const tagInsureRecord& record : records) Append(m_InsureRecordList, record);
}

void GameTaskInfo::ReplaceRechargeRecord(const std::vector<tagRechargeRecord>& records) {
  ZG_LOCKED;
  Clear(m_RechargeRecordList);
  for (const tagRechargeRecord& record : records) Append(m_RechargeRecordList, record);
}

void GameTaskInfo::ReplaceForumList(const std::vector<tagGPForumList>& records) {
  ZG_LOCKED;
  Clear(m_ForumList);
  for (const tagGPForumList& record : records) Append(m_ForumList, record);
}

void GameTaskInfo::ReplaceReplyList(const std::vector<tagGPForumList>& records) {
  ZG_LOCKED;
  Clear(m_ReplyList);
  for (const tagGPForumList& record : records) Append(m_ReplyList, record);
}

bool GameTaskInfo::GetTaskInfo(WORD wIndex, tagTaskInfo& TaskInfo) const {
  ZG_LOCKED;
  return At(m_TaskList, wIndex, TaskInfo);
}

bool GameTaskInfo::GetLinessOrder(BYTE cbIndex, tagGPOrderList& Order) const {
  ZG_LOCKED;
  return At(m_OrderList, cbIndex, Order);
}

bool GameTaskInfo::GetInsureRecord(WORD wIndex, tagInsureRecord& Record) const {
  ZG_LOCKED;
  return At(m_InsureRecordList, wIndex, Record);
}

bool GameTaskInfo::GetRechargeRecord(WORD wIndex, tagRechargeRecord& Record) const {
  ZG_LOCKED;
  return At(m_RechargeRecordList, wIndex, Record);
}

bool GameTaskInfo::getForumList(BYTE cbIndex, tagGPForumList& Forum) const {
  ZG_LOCKED;
  return At(m_ForumList, cbIndex, Forum);
}

bool GameTaskInfo::getReplyList(BYTE cbIndex, tagGPForumList& Reply) const {
  ZG_LOCKED;
  return At(m_ReplyList, cbIndex, Reply);
}

bool GameTaskInfo::GetTaskProgress(WORD wTaskID, tagTaskProgressInfo& Progress) const {
  ZG_LOCKED;
  for (int i = 0; i < m_TaskProgressList.GetCount(); ++i) {
    if (KeyOf(*m_TaskProgressList[i]) != wTaskID) continue;
    Progress = *m_TaskProgressList[i];
    return true;
  }
  return false;
}

bool GameTaskInfo::GetPropertyItem(WORD wPropertyID, tagMBPropertyItem& Item) const {
  ZG_LOCKED;
  for (int i = 0; i < m_PropertyList.GetCount(); ++i) {
    if (KeyOf(*m_PropertyList[i]) != wPropertyID) continue;
    Item = *m_PropertyList[i];
    return true;
  }
  return false;
}

std::vector<tagTaskInfo> GameTaskInfo::GetTaskList() const {
  ZG_LOCKED;
  return Copy(m_TaskList);
}

std::vector<tagTaskProgressInfo> GameTaskInfo::GetTaskProgressList() const {
  ZG_LOCKED;
  return Copy(m_TaskProgressList);
}

std::vector<tagGPOrderList> GameTaskInfo::GetOrderList() const {
  ZG_LOCKED;
  return Copy(m_OrderList);
}

std::vector<tagMBPropertyItem> GameTaskInfo::GetPropertyList() const {
  ZG_LOCKED;
  return Copy(m_PropertyList);
}

std::vector<tagInsureRecord> GameTaskInfo::GetInsureRecordList() const {
  ZG_LOCKED;
  return Copy(m_InsureRecordList);
}

std::vector<tagRechargeRecord> GameTaskInfo::GetRechargeRecordList() const {
  ZG_LOCKED;
  return Copy(m_RechargeRecordList);
}

std::vector<tagGPForumList> GameTaskInfo::GetForumList() const {
  ZG_LOCKED;
  return Copy(m_ForumList);
}

std::vector<tagGPForumList> GameTaskInfo::GetReplyList() const {
  ZG_LOCKED;
  return Copy(m_ReplyList);
}

#undef ZG_LOCKED
