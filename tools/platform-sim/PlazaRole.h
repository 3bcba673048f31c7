#pragma once
// The plaza server's part of the stand-in platform: the log-on by user id (100/4), the
// bank (save 3/400 and take 3/401 -> 3/405 or 3/406, state 3/404 -> 3/403), the profile
// (3/302 -> 3/301), tasks and their progress (101/101, 101/104), mail (3/509 -> 3/510),
// the ranking (101/105 -> 101/105), the VIP figures (3/504 -> 3/112), the server online
// counts (2/3 -> 2/301), the lobby chat (each 8/101 goes to every plaza connection as
// 8/103) and the system messages it sends after a log-on (6/100, the marquee's); and
// builders for what the server pushes on its own (system messages 6/100, trumpets
// 7/100). Answers are written field by field at
// their offsets, independently of the client's record declarations.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/platform-sim/PlatformSim.h"

namespace zg::sim {

struct PlazaScript {
  uint32_t userId = 10001;  // the one user id 100/4 accepts
  int64_t score = 100000;   // coins
  int64_t bank = 5000;      // bank
  int64_t secondBank = 0;
  std::u16string saveOkText = u"saved";
  std::u16string saveFailText = u"not enough coins";
  std::u16string takeOkText = u"taken";
  std::u16string takeFailText = u"not enough in the bank";
  std::u16string logonFailText = u"unknown user";
  // The profile answer's texts by describe (13, 14, 15, 16, 18, 19, 20).
  std::vector<std::pair<uint16_t, std::u16string>> profile = {{13, u"about me"}, {14, u"qq"}, {16, u"a@b.c"}};
  std::vector<uint16_t> taskIds = {5, 2, 9};
  std::vector<std::pair<uint16_t, std::u16string>> progress = {{2, u"1/3"}, {9, u"0/1"}};
  int mailCount = 2;
  // Flags of the first mails (the others are unread, without an award).
  struct MailFlags {
    bool award = false;
    bool awardTaken = false;
    bool read = false;
  };
  std::vector<MailFlags> mailFlags;
  uint32_t serverOnline = 7;  // every server asked for in 2/3
  // Sent as system messages (6/100, every agency, shown) right after a log-on.
  std::vector<std::u16string> systemMessages;
  // The ranking the charts query answers, best first.
  struct RankEntry {
    uint32_t userId = 0;
    int64_t score = 0;
    uint16_t faceId = 0;
    uint16_t customFace = 0;
    std::u16string nickName;
  };
  std::vector<RankEntry> ranking = {{20001, 9000000, 3, 0, u"Lucky"}, {20002, 7500000, 7, 0, u"Ace"},
                                    {20003, 6100000, 12, 0, u"River"}, {20004, 10000, 1, 0, u"Late"}};
  // The VIP answer: level, recharge total, the level's limit, the extra byte.
  uint16_t vipLevel = 1;
  int32_t chargeTotal = 500;
  int32_t vipLimit = 999;
  uint8_t vipValue = 0;
  // The friend and group services: the player's groups (9/24 -> 9/25), the texts of an
  // add-friend result (14/104 -> 14/105) and of a joined group (9/28 -> 9/29).
  struct Group {
    uint32_t id = 0;
    uint32_t value = 0;
    std::u16string name;
  };
  std::vector<Group> groups = {{11, 5, u"Aces"}, {12, 6, u"Kings"}};
  std::u16string addFriendText = u"friend request sent";
  std::u16string joinGroupText = u"joined the group";
};

// The bank as the plaza sees it; shared by the answers of one script.
struct PlazaBank {
  std::mutex lock;
  int64_t score = 0;
  int64_t bank = 0;
  int64_t secondBank = 0;
};

PlazaScript DefaultPlazaScript();

Bytes BuildInsureInfo(int64_t score, int64_t bank, int64_t secondBank);
Bytes BuildSaveSuccess(uint32_t userId, int64_t score, int64_t bank, const std::u16string& text);
Bytes BuildInsureFailure(int32_t code, const std::u16string& text);
Bytes BuildIndividual(uint32_t userId, const std::vector<std::pair<uint16_t, std::u16string>>& blocks);
Bytes BuildTaskList(const std::vector<uint16_t>& taskIds);
Bytes BuildTaskProgress(const std::vector<std::pair<uint16_t, std::u16string>>& progress);
// A 625-byte mail record: id index + 1, the award, taken and read flags at 598-600.
Bytes BuildMail(int index, const PlazaScript::MailFlags& flags = {});
Bytes BuildServerOnline(const std::vector<std::pair<uint16_t, uint32_t>>& servers);
Bytes BuildSystemMessage(uint32_t agencyId, uint16_t flags, const std::u16string& text);
Bytes BuildTrumpet(uint32_t agencyId, const std::u16string& sender, const std::u16string& text);
// The lobby chat line every client gets (8/103, 334 bytes) from a client's 8/101 (330
// bytes: user id, nick, colour, face, then TCHAR[128] text; the line has 130).
Bytes BuildLobbyChatLine(const Bytes& request);
Bytes BuildLobbyChatLine(uint32_t userId, const std::u16string& nick, const std::u16string& text);
// Ranking (101/105), records (101/106) and forum (101/111): kind, count, then count
// records of recordSize bytes whose first u16 (or u32 at 1 for the ranking) is its index.
Bytes BuildCountedList(uint8_t kind, uint8_t count, size_t records, size_t recordSize);
// The ranking (101/105): kind 0, count, then 151-byte entries.
Bytes BuildRanking(const std::vector<PlazaScript::RankEntry>& entries);
// The VIP answer (3/112), 13 bytes.
Bytes BuildVipInfo(uint16_t level, int32_t chargeTotal, int32_t limit, uint8_t value);

// The group list (9/25): 72-byte records, id, value, TCHAR[32] name.
Bytes BuildGroupList(const std::vector<PlazaScript::Group>& groups);
// A result of code and text (260 bytes: i32, TCHAR[128]), as 14/105, 14/302, 9/23, 9/30.
Bytes BuildCodeText(int32_t code, const std::u16string& text);
// A text alone (256 bytes), as 9/29.
Bytes BuildTextOnly(const std::u16string& text);
// A request to join one of the player's groups (9/31, 216 bytes): a value, the requester's
// id and name (TCHAR[66]), the group's id and name (TCHAR[36]); pushed by a test.
Bytes BuildJoinGroupRequest(uint32_t value, uint32_t requesterId, const std::u16string& requester, uint32_t groupId,
                            const std::u16string& group);

std::vector<ScriptRow> PlazaRoleAnswers(const PlazaScript& script, std::shared_ptr<PlazaBank> bank = nullptr);
void InstallPlazaRole(SimServer& server, const PlazaScript& script,
                      std::shared_ptr<PlazaBank> bank = nullptr);

}  // namespace zg::sim
