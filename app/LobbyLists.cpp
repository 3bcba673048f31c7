/*
 * Copies packed plaza records out of raw answer bytes into typed vectors, and keeps a separate,
 * locked set of mail ids. Friend messages, friends and groups pass through MergeByKey, which drops
 * keys already held; mails, draws and history go through AppendAll unchecked. The lists take no
 * lock, while each MailIdBook method holds its mutex throughout.
 */
#include "app/LobbyLists.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// The u32 key at an offset of a packed record (which may sit at any address).
template <class Record>
DWORD KeyAt(const Record& record, std::size_t offset) {
  DWORD key;
  // Copying the bytes avoids a DWORD read at an unaligned address, which packing allows.
  std::memcpy(&key, reinterpret_cast<const BYTE*>(&record) + offset, sizeof(key));
  return key;
}

// keyOffset must be the byte offset of a DWORD inside Record, and data must hold count whole
// records. The first record with a key wins and is not refreshed: with key 5 held, an answer of 7,
// 5, 7 adds just the first 7.
template <class Record>
void MergeByKey(std::vector<Record>& list, const BYTE* data, std::size_t count, std::size_t keyOffset) {
  for (std::size_t i = 0; i < count; ++i) {
    Record record;
    std::memcpy(&record, data + i * sizeof(Record), sizeof(Record));
    const DWORD key = KeyAt(record, keyOffset);
    // The search covers records appended earlier in this loop, which is how repeats within one
    // answer are caught.
    const bool held = std::any_of(list.begin(), list.end(),
                                  [&](const Record& other) { return KeyAt(other, keyOffset) == key; });
    if (!held) list.push_back(record);
  }
}

template <class Record>
void AppendAll(std::vector<Record>& list, const BYTE* data, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    Record record;
    std::memcpy(&record, data + i * sizeof(Record), sizeof(Record));
    list.push_back(record);
  }
}

}  // namespace

void LobbyLists::mergeFriendMessages(const BYTE* data, std::size_t count) {
  MergeByKey(m_FriendMessages, data, count, offsetof(tagFriendMessage, dwUserID));
}

void LobbyLists::mergeFriends(const BYTE* data, std::size_t count) {
  MergeByKey(m_Friends, data, count, offsetof(tagFriendInfo, dwUserID));
}

void LobbyLists::mergeGroups(const BYTE* data, std::size_t count) {
  MergeByKey(m_Groups, data, count, offsetof(tagGroupInfo, dwGroupID));
}

void LobbyLists::appendMail(const BYTE* record) { AppendAll(m_Mails, record, 1); }

bool LobbyLists::removeMail(DWORD mailId) {
  auto it = std::find_if(m_Mails.begin(), m_Mails.end(),
                         [mailId](const Mail_Info& m) { return KeyAt(m, offsetof(Mail_Info, dwMailID)) == mailId; });
  if (it == m_Mails.end()) return false;
  m_Mails.erase(it);
  return true;
}

void LobbyLists::appendDraws(const BYTE* data, std::size_t count) { AppendAll(m_TicketDraws, data, count); }

std::size_t LobbyLists::appendHistory(const BYTE* data, std::size_t count) {
  // Taken before appending, so it is also the index of the first new entry: with 30 held and 15
  // added, the result is 30.
  const std::size_t before = m_TicketHistory.size();
  AppendAll(m_TicketHistory, data, count);
  return before;
}

void LobbyLists::clearFriends() {
  m_FriendMessages.clear();
  m_Friends.clear();
}

void LobbyLists::clear() {
  m_FriendMessages.clear();
  m_Friends.clear();
  m_Groups.clear();
  m_Mails.clear();
  m_TicketDraws.clear();
  m_TicketHistory.clear();
}

bool MailIdBook::admit(DWORD mailId) {
  std::lock_guard<std::mutex> guard(m_Lock);
  // Search and insert share one lock, so two threads cannot both admit the same id.
  if (std::find(m_Ids.begin(), m_Ids.end(), mailId) != m_Ids.end()) return false;
  m_Ids.push_back(mailId);
  return true;
}

void MailIdBook::remove(DWORD mailId) {
  std::lock_guard<std::mutex> guard(m_Lock);
  auto it = std::find(m_Ids.begin(), m_Ids.end(), mailId);
  if (it != m_Ids.end()) m_Ids.erase(it);
}

void MailIdBook::clear() {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Ids.clear();
}
