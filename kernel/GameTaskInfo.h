#pragma once
// The plaza's store of the list answers the lobby pages through: tasks and their progress,
// the ranking, backpack properties, bank and recharge records, forum posts and replies.
//
// The plaza socket thread fills the lists while the UI thread reads them, so every list
// sits behind the store's one lock: an answer's clear-and-refill happens under it as one
// step (ReplaceXxx), and readers get copies, never pointers into a list.
#include <cstddef>
#include <mutex>
#include <vector>

#include "net/ArrayTemplate.h"
#include "net/KernelTypes.h"

#pragma pack(push, 1)

struct tagTaskInfo {
  WORD wTaskID;  // key
  BYTE cbCarried[200];
};

struct tagTaskProgressInfo {
  WORD wTaskID;          // key
  TCHAR szProgress[50];  // done count, "/", total
  WORD wFinished;        // non-zero: finished
};

// One entry of the ranking.
struct tagGPOrderList {
  BYTE cbReserved;
  DWORD dwUserID;
  BYTE cbReserved2[4];
  SCORE lValue;
  LONG lSecondValue;
  WORD wFaceID;
  WORD wCustomFace;
  BYTE cbReserved3[62];
  TCHAR szNickName[32];
};

struct tagMBPropertyItem {
  WORD wPropertyID;  // key
  BYTE cbCarried[4];
};

struct tagInsureRecord {
  BYTE cbCarried[117];
};

struct tagRechargeRecord {
  BYTE cbCarried[52];
};

struct tagGPForumList {
  DWORD dwReserved;
  DWORD dwPostID;
  DWORD dwUserID;
  TCHAR szTitle[30];
  TCHAR szContent[502];
  char szTime[20];
};

#pragma pack(pop)

static_assert(sizeof(tagTaskInfo) == 202, "tagTaskInfo is 202 bytes");
static_assert(sizeof(tagTaskProgressInfo) == 104 && offsetof(tagTaskProgressInfo, wFinished) == 102,
              "tagTaskProgressInfo is 104 bytes");
static_assert(sizeof(tagGPOrderList) == 151 && offsetof(tagGPOrderList, dwUserID) == 1 &&
                  offsetof(tagGPOrderList, lValue) == 9 && offsetof(tagGPOrderList, lSecondValue) == 17 &&
                  offsetof(tagGPOrderList, wFaceID) == 21 && offsetof(tagGPOrderList, wCustomFace) == 23 &&
                  offsetof(tagGPOrderList, szNickName) == 87,
              "tagGPOrderList is 151 bytes");
static_assert(sizeof(tagMBPropertyItem) == 6, "tagMBPropertyItem is 6 bytes");
static_assert(sizeof(tagInsureRecord) == 117, "tagInsureRecord is 117 bytes");
static_assert(sizeof(tagRechargeRecord) == 52, "tagRechargeRecord is 52 bytes");
static_assert(sizeof(tagGPForumList) == 1096 && offsetof(tagGPForumList, szTitle) == 12 &&
                  offsetof(tagGPForumList, szContent) == 72 && offsetof(tagGPForumList, szTime) == 1076,
              "tagGPForumList is 1096 bytes");

class GameTaskInfo {
 public:
  GameTaskInfo();
  virtual ~GameTaskInfo();
  GameTaskInfo(const GameTaskInfo&) = delete;
  GameTaskInfo& operator=(const GameTaskInfo&) = delete;

  // Keyed inserts: a held key is overwritten in place, a new one goes before the first
  // greater key, so the list stays ascending without duplicates. Null changes nothing.
  void InsertTaskInfo(const tagTaskInfo* pTaskInfo);
  void InsertTaskProgress(const tagTaskProgressInfo* pProgress);
  void InsertPropertyItem(const tagMBPropertyItem* pItem);

  // Appends in arrival order; null changes nothing.
  void InsertOrder(const tagGPOrderList* pOrder);
  void InsertInsureRecord(const tagInsureRecord* pRecord);
  void InsertRechargeRecord(const tagRechargeRecord* pRecord);
  void InsertForumList(const tagGPForumList* pForum);
  void InsertReplyList(const tagGPForumList* pReply);

  // Clears (the storage is kept).
  void RemoveLinessOrder();
  void RemoveTaskProgress();
  void RemoveInsureRecord();
  void RemoveRechargeRecord();
  void removeForumList();
  void removeReplyList();

  // One answer's list change as one step, so no reader sees the list half refilled: the
  // progress list is cleared and each record merged; the others are cleared and appended.
  void ReplaceTaskProgress(const std::vector<tagTaskProgressInfo>& records);
  void ReplaceLinessOrder(const std::vector<tagGPOrderList>& records);
  void ReplaceInsureRecord(const std::vector<tagInsureRecord>& records);
  void ReplaceRechargeRecord(const std::vector<tagRechargeRecord>& records);
  void ReplaceForumList(const std::vector<tagGPForumList>& records);
  void ReplaceReplyList(const std::vector<tagGPForumList>& records);

  // Positional reads: a copy of the record at that position; false past the end.
  bool GetTaskInfo(WORD wIndex, tagTaskInfo& TaskInfo) const;
  bool GetLinessOrder(BYTE cbIndex, tagGPOrderList& Order) const;
  bool GetInsureRecord(WORD wIndex, tagInsureRecord& Record) const;
  bool GetRechargeRecord(WORD wIndex, tagRechargeRecord& Record) const;
  bool getForumList(BYTE cbIndex, tagGPForumList& Forum) const;
  bool getReplyList(BYTE cbIndex, tagGPForumList& Reply) const;
  // Keyed reads: a copy of the record with that key; false when there is none.
  bool GetTaskProgress(WORD wTaskID, tagTaskProgressInfo& Progress) const;
  bool GetPropertyItem(WORD wPropertyID, tagMBPropertyItem& Item) const;

  // Whole lists, copied under the lock.
  std::vector<tagTaskInfo> GetTaskList() const;
  std::vector<tagTaskProgressInfo> GetTaskProgressList() const;
  std::vector<tagGPOrderList> GetOrderList() const;
  std::vector<tagMBPropertyItem> GetPropertyList() const;
  std::vector<tagInsureRecord> GetInsureRecordList() const;
  std::vector<tagRechargeRecord> GetRechargeRecordList() const;
  std::vector<tagGPForumList> GetForumList() const;
  std::vector<tagGPForumList> GetReplyList() const;

  int GetAgencyStatus() const { return 0; }

 private:
  template <typename Record>
  using List = CArrayTemplate<Record*>;

  template <typename Record>
  static void InsertByKey(List<Record>& list, const Record& record);
  template <typename Record>
  static void Append(List<Record>& list, const Record& record);
  template <typename Record>
  static void Clear(List<Record>& list);
  template <typename Record>
  static bool At(const List<Record>& list, size_t index, Record& out);
  template <typename Record>
  static std::vector<Record> Copy(const List<Record>& list);

  mutable std::mutex m_Lock;
  List<tagTaskInfo> m_TaskList;
  List<tagGPOrderList> m_OrderList;
  List<tagTaskProgressInfo> m_TaskProgressList;
  List<tagMBPropertyItem> m_PropertyList;
  List<tagInsureRecord> m_InsureRecordList;
  List<tagRechargeRecord> m_RechargeRecordList;
  List<tagGPForumList> m_ForumList;
  List<tagGPForumList> m_ReplyList;
};
