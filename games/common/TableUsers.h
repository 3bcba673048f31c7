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

// Runs read on the current game's kernel under the room's lock, for a view's own reads and
// writes of the kernel (its game status, my chair, a user copied out); false, and read
// not run, without a room, an engine or a kernel. read must not keep what it is handed.
bool WithKernel(const std::function<bool(IClientKernel&)>& read);

}  // namespace table_users
