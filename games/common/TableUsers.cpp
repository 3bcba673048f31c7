#include "games/common/TableUsers.h"

#include <mutex>

#include "app/GameRoom.h"
#include "kernel/GameServerItem.h"

namespace {

// Runs read(kernel, room client) under the room's lock, which every socket-thread change
// of the users, the seats and the engine's kernel holds; false without a room, an engine
// or a kernel.
template <class Read>
bool UnderRoomLock(Read&& read) {
  GameRoom* room = GameRoom::m_pGameRoom;
  if (!room || !room->GetGameServerItem()) return false;
  IGameServerItem* client = room->GetGameServerItem();
  std::unique_lock<std::recursive_mutex> guard;
  if (auto* item = dynamic_cast<GameServerItem*>(client))
    guard = std::unique_lock<std::recursive_mutex>(item->GetServiceLock());
  auto* sink = dynamic_cast<CGameSink*>(room->GetGameSink());
  IClientKernel* kernel = sink ? sink->GetClientKernel() : nullptr;
  if (!kernel) return false;
  return read(*kernel, *client);
}

GameUserSnapshot CopyOf(IClientUserItem& item) {
  return GameUserSnapshot::Of(*item.GetUserInfo(), item.GetChairID(), item.GetUserStatus() == US_LOOKON);
}

}  // namespace

namespace table_users {

bool SeatedAt(WORD wTableID, std::vector<GameUserSnapshot>& out) {
  out.clear();
  GameRoom* room = GameRoom::m_pGameRoom;
  CTableFrame* frame = room ? room->GetTableFrame() : nullptr;
  TableCopy table;
  // The frame's own lock is a leaf: the copy is taken before the room's lock.
  if (!frame || !frame->GetTableCopy(wTableID, table)) return false;
  return UnderRoomLock([&](IClientKernel&, IGameServerItem& client) {
    IPlazaUserManager* users = client.GetClientUserManager();
    if (!users) return false;
    for (WORD chair = 0; chair < table.userIds.size(); ++chair) {
      if (table.userIds[chair] == 0) continue;
      // A user who left since the copy is no longer listed.
      if (IClientUserItem* item = users->SearchUserByUserID(table.userIds[chair])) {
        out.push_back(CopyOf(*item));
        out.back().wChairID = chair;
      }
    }
    return true;
  });
}

bool WithRoomKernel(const std::function<bool(IClientKernel& kernel)>& read) {
  return UnderRoomLock([&](IClientKernel& kernel, IGameServerItem&) { return read(kernel); });
}

bool FindUser(DWORD dwUserID, GameUserSnapshot& out) {
  return UnderRoomLock([&](IClientKernel& kernel, IGameServerItem&) {
    IClientUserItem* item = kernel.SearchUserByUserID(dwUserID);
    if (!item) return false;
    out = CopyOf(*item);
    return true;
  });
}

bool InfoAt(WORD wChairID, tagUserInfo& out) {
  return UnderRoomLock([&](IClientKernel& kernel, IGameServerItem&) {
    IClientUserItem* item = kernel.GetTableUserItem(wChairID);
    if (!item || !item->GetUserInfo()) return false;
    out = *item->GetUserInfo();
    return true;
  });
}

bool MyInfo(tagUserInfo& out, WORD& wChairID) {
  wChairID = INVALID_CHAIR;
  return UnderRoomLock([&](IClientKernel& kernel, IGameServerItem&) {
    IClientUserItem* item = kernel.GetMeUserItem();
    wChairID = kernel.GetMeChairID();
    if (!item || !item->GetUserInfo()) return false;
    out = *item->GetUserInfo();
    return true;
  });
}

WORD ChairCount() {
  GameRoom* room = GameRoom::m_pGameRoom;
  CTableFrame* frame = room ? room->GetTableFrame() : nullptr;
  return frame ? frame->GetChairCount() : 0;
}

}  // namespace table_users
