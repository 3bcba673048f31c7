#pragma once
// The lobby's answer lists: whole copies of the plaza's friend, group, mail and lottery
// records, in arrival order. They belong to the UI thread: the lobby root hands every
// change over to it together with the notification that announces it, so an observer
// always sees the changed list. The dialogs and lottery views read them there.
#include <cstddef>
#include <mutex>
#include <vector>

#include "app/LobbyRecords.h"
#include "net/KernelTypes.h"

class LobbyLists {
 public:
  const std::vector<tagFriendMessage>& friendMessages() const { return m_FriendMessages; }
  const std::vector<tagFriendInfo>& friends() const { return m_Friends; }
  const std::vector<tagGroupInfo>& groups() const { return m_Groups; }
  const std::vector<Mail_Info>& mails() const { return m_Mails; }
  const std::vector<tagTicketDraw>& ticketDraws() const { return m_TicketDraws; }
  const std::vector<tagTicketHistoryItem>& ticketHistory() const { return m_TicketHistory; }

  // Each takes whole records back to back; a record whose key is held already (also one
  // taken earlier from the same answer) is skipped, any other appended.
  void mergeFriendMessages(const BYTE* data, std::size_t count);
  void mergeFriends(const BYTE* data, std::size_t count);
  void mergeGroups(const BYTE* data, std::size_t count);

  // The mail root decided this one is new.
  void appendMail(const BYTE* record);
  // The first mail with that id leaves the list; false when none has it.
  bool removeMail(DWORD mailId);

  void appendDraws(const BYTE* data, std::size_t count);
  // Returns how many entries were held before.
  std::size_t appendHistory(const BYTE* data, std::size_t count);
  void clearHistory() { m_TicketHistory.clear(); }

  void clearFriends();
  void clear();

 private:
  std::vector<tagFriendMessage> m_FriendMessages;
  std::vector<tagFriendInfo> m_Friends;
  std::vector<tagGroupInfo> m_Groups;
  std::vector<Mail_Info> m_Mails;
  std::vector<tagTicketDraw> m_TicketDraws;
  std::vector<tagTicketHistoryItem> m_TicketHistory;
};

// The mail ids as the plaza's answers left them, kept on the socket's side: a duplicate
// mail must be refused while the answer is read, before the UI thread sees it.
class MailIdBook {
 public:
  // False (and nothing kept) when the id is held already.
  bool admit(DWORD mailId);
  // The first entry with that id goes.
  void remove(DWORD mailId);
  void clear();

 private:
  std::mutex m_Lock;
  std::vector<DWORD> m_Ids;
};
