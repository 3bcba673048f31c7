#pragma once
// The users at the player's table as the table widgets (player list, banker list) read
// them on the UI thread: copies taken under the room's lock, never the user items the
// room's socket thread frees the moment a user leaves. Each answers nothing without the
// current room (GameRoom::m_pGameRoom), its game engine or the engine's client kernel.
#include <functional>
#include <vector>

#include "games/common/GameSink.h"

namespace table_users {

// The users seated at a table of the current room, in chair order; false when there is
// no such table or no engine with a kernel (out is then empty).
bool SeatedAt(WORD wTableID, std::vector<GameUserSnapshot>& out);

// A user the current game's kernel knows (at the table or looking on) by user id; false
// when there is none.
bool FindUser(DWORD dwUserID, GameUserSnapshot& out);

// The whole record of the user at a chair of the player's table, and the player's own
// record with the chair; false when there is none.
bool InfoAt(WORD wChairID, tagUserInfo& out);
bool MyInfo(tagUserInfo& out, WORD& wChairID);
// The chairs of a table in the current room (0 without a room).
WORD ChairCount();

// Runs read with the current game's kernel under the room's lock (which every socket-thread
// change of the users, the seats and the engine's kernel holds): for a view that reads its
// own table or sends through its engine. False, read not run, without a room, an engine or
// its kernel; else what read answers. Copy what read needs; keep no user item.
bool WithRoomKernel(const std::function<bool(IClientKernel& kernel)>& read);

}  // namespace table_users
