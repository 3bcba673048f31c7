#pragma once
// What the Niuniu view reads of and asks from the table's client kernel, on the UI
// thread: every call goes through the current room's engine and kernel under the room's
// lock, and users come back as copies (the room's socket thread frees a user item the
// moment its user leaves). Without a room, a Niuniu engine or its kernel: no chair
// (0xFFFF), no user, status 0, nothing sent.
#include <optional>
#include <string>

#include "net/KernelTypes.h"

class NiuniuClientEngine;

namespace niuniu::table {

// A user at the table, as the view shows it.
struct Seat {
  DWORD dwUserID = 0;
  DWORD dwGameID = 0;
  std::u16string szNickName;
  SCORE lScore = 0;
  WORD wLoginType = 0;  // 1: may have a custom face picture
  WORD wTableID = 0xFFFF;
};

// The current room's Niuniu engine (null when the room plays another kind or none).
NiuniuClientEngine* Engine();

WORD MeChair();
bool IsLookon();
BYTE GameStatus();
void SetGameStatus(BYTE cbStatus);
std::optional<Seat> UserAt(WORD wChairID);
std::optional<Seat> Me();

// The nickname as UTF-8 (the views' 96-byte rule).
std::string NickName(const Seat& seat);

}  // namespace niuniu::table
