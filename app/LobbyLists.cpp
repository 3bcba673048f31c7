#include "app/LobbyLists.h"

#include <algorithm>
#include <cstring>

namespace {

template <class Record, DWORD Record::*Key>
void MergeByKey(std::vector<Record>& list, const BYTE* data, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    Record record;
    std::memcpy(&record, data + i * sizeof(Record), sizeof(Record));
    const DWORD key = record.*Key;
    const bool held =
        std::any_of(list.begin(), list.end(), [key](const Record& other) { return other.*Key == key; });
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
  MergeByKey<tagFriendMessage, &tagFriendMessage::dwUserID>(m_FriendMessages, data, count);
}

void LobbyLists::mergeFriends(const BYTE* data, std::size_t count) {
  MergeByKey<tagFriendInfo, &tagFriendInfo::dwUserID>(m_Friends, data, count);
}

void LobbyLists::mergeGroups(const BYTE* data, std::size_t count) {
  MergeByKey<tagGroupInfo, &tagGroupInfo::dwGroupID>(m_Groups, data, count);
}

void LobbyLists::appendMail(const BYTE* record) { AppendAll(m_Mails, record, 1); }

bool LobbyLists::removeMail(DWORD mailId) {
  auto it = std::find_if(m_Mails.begin(), m_Mails.end(), [mailId](const Mail_Info& m) { return m.dwMailID == mailId; });
  if (it == m_Mails.end()) return false;
  m_Mails.erase(it);
  return true;
}

void LobbyLists::appendDraws(const BYTE* data, std::size_t count) { AppendAll(m_TicketDraws, data, count); }

std::size_t LobbyLists::appendHistory(const BYTE* data, std::size_t count) {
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
