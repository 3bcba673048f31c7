#pragma once
// The plaza records the lobby root keeps whole in its lists, and the few answers it
// reads fields of. Packed, little-endian, TCHAR = one UTF-16 unit. Fields without a
// name of their own are read by the lobby dialogs, not here.
#include <cstddef>

#include "net/KernelTypes.h"

#pragma pack(push, 1)

// One friend message (146 bytes); held once per user id.
struct tagFriendMessage {
  DWORD dwValue;
  DWORD dwUserID;  // key
  WORD wValue8;
  TCHAR szName[32];
  WORD wValue74;
  WORD wValue76;
  TCHAR szOtherName[32];
  WORD wValue142;
  WORD wValue144;
};

// One of my friends (70 bytes); held once per user id.
struct tagFriendInfo {
  DWORD dwUserID;  // key
  WORD wValue4;
  TCHAR szName[32];
};

// One of my groups (72 bytes); held once per group id.
struct tagGroupInfo {
  DWORD dwGroupID;  // key
  DWORD dwValue4;
  TCHAR szName[32];
};

// One mail (625 bytes); held once per mail id. The mail dialog reads the rest.
struct Mail_Info {
  DWORD dwMailID;  // key
  BYTE cbMailData[621];
};

// One lottery draw (14 bytes): the issue, then the draw digits the lobby shows.
struct tagTicketDraw {
  SCORE lIssue;
  BYTE cbDrawData[6];
};

// One entry of a lottery history page (15 bytes), read by the lottery views.
struct tagTicketHistoryItem {
  BYTE cbData[15];
};

// A lottery history page (454 bytes): how many entries it carries, then room for 30.
struct CMD_GP_TicketHistory {
  DWORD dwCount;
  tagTicketHistoryItem Items[30];
};

// The lobby chat line the chat views get (334 bytes).
struct tagLobbyChatMessage {
  DWORD dwUserID;
  TCHAR szSendNickName[32];
  DWORD dwChatColor;
  WORD wFaceID;
  TCHAR szChatMessage[130];
};

// The VIP answer's fields the lobby stores (the answer is at least 13 bytes).
struct tagVIPInfoHead {
  WORD wVIPLevel;   // becomes the user block's value of descriptor 24
  WORD wReserved;
  LONG lChargeTotal;  // LobbyScene::nChargeTotal
  LONG lLimitMoney;   // LobbyScene::nLimitMoney
  BYTE cbVIPValue;    // becomes the user block's value of descriptor 28
};

#pragma pack(pop)

static_assert(sizeof(tagFriendMessage) == 146 && offsetof(tagFriendMessage, dwUserID) == 4 &&
                  offsetof(tagFriendMessage, szName) == 10 && offsetof(tagFriendMessage, szOtherName) == 78,
              "friend message record is 146 bytes");
static_assert(sizeof(tagFriendInfo) == 70 && offsetof(tagFriendInfo, szName) == 6, "friend record is 70 bytes");
static_assert(sizeof(tagGroupInfo) == 72 && offsetof(tagGroupInfo, szName) == 8, "group record is 72 bytes");
static_assert(sizeof(Mail_Info) == 625, "mail record is 625 bytes");
static_assert(sizeof(tagTicketDraw) == 14, "draw record is 14 bytes");
static_assert(sizeof(tagTicketHistoryItem) == 15, "history entry is 15 bytes");
static_assert(sizeof(CMD_GP_TicketHistory) == 454, "history page is 454 bytes");
static_assert(sizeof(tagLobbyChatMessage) == 334 && offsetof(tagLobbyChatMessage, szSendNickName) == 4 &&
                  offsetof(tagLobbyChatMessage, szChatMessage) == 74,
              "lobby chat record is 334 bytes");
static_assert(sizeof(tagVIPInfoHead) == 13 && offsetof(tagVIPInfoHead, lChargeTotal) == 4 &&
                  offsetof(tagVIPInfoHead, lLimitMoney) == 8 && offsetof(tagVIPInfoHead, cbVIPValue) == 12,
              "VIP answer head is 13 bytes");
