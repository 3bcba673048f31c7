/*
 * Gives the view short calls into the room's client kernel. WithKernel carries each kernel call:
 * it runs a small function inside table_users::WithRoomKernel and hands back its result, or a
 * fallback when that function was not run. Users leave the callback as Seat values, so no kernel
 * pointer outlives the call.
 */
#include "games/niuniu/NiuniuTableKernel.h"

#include "app/GameRoom.h"
#include "app/Utf8Text.h"
#include "games/niuniu/NiuniuClientEngine.h"
#include "games/common/TableUsers.h"

namespace niuniu::table {

namespace {

constexpr WORD kNoChair = 0xFFFF;
constexpr size_t kNameBytes = 96;

// Runs fn(kernel) under the room's lock; `otherwise` without a kernel.
template <class Result, class Fn>
Result WithKernel(Result otherwise, Fn&& fn) {
  // Starts as the fallback and is overwritten only inside the callback, so a callback that never
  // runs leaves the fallback in place.
  Result result = otherwise;
  table_users::WithRoomKernel([&](IClientKernel& kernel) {
    result = fn(kernel);
    return true;
  });
  return result;
}

std::optional<Seat> CopyOf(IClientUserItem* item) {
  if (!item) return std::nullopt;
  Seat seat;
  seat.dwUserID = item->GetUserID();
  seat.dwGameID = item->GetGameID();
  // A null name leaves the nickname empty; building a string from a null pointer would be
  // undefined.
  if (const TCHAR* name = item->GetNickName()) seat.szNickName = name;
  seat.lScore = item->GetUserScore();
  seat.wLoginType = item->GetLoginType();
  seat.wTableID = item->GetTableID();
  return seat;
}

}  // namespace

NiuniuClientEngine* Engine() {
  GameRoom* room = GameRoom::m_pGameRoom;
  // The cast yields null both for a null sink and for another game's sink, so callers must test
  // the result.
  return room ? dynamic_cast<NiuniuClientEngine*>(room->GetGameSink()) : nullptr;
}

WORD MeChair() {
  return WithKernel(kNoChair, [](IClientKernel& kernel) { return kernel.GetMeChairID(); });
}

bool IsLookon() {
  return WithKernel(false, [](IClientKernel& kernel) { return kernel.IsLookonMode(); });
}

BYTE GameStatus() {
  // The fallback's type sets the return type of WithKernel, hence BYTE{0} and not a plain int.
  return WithKernel(BYTE{0}, [](IClientKernel& kernel) { return kernel.GetGameStatus(); });
}

void SetGameStatus(BYTE cbStatus) {
  // The zeros only satisfy WithKernel, which needs a value to return.
  WithKernel(0, [cbStatus](IClientKernel& kernel) {
    kernel.SetGameStatus(cbStatus);
    return 0;
  });
}

std::optional<Seat> UserAt(WORD wChairID) {
  // Lets the result of MeChair be passed on directly: no chair gives no user, without asking the
  // kernel.
  if (wChairID == kNoChair) return std::nullopt;
  return WithKernel(std::optional<Seat>(),
                    [wChairID](IClientKernel& kernel) { return CopyOf(kernel.GetTableUserItem(wChairID)); });
}

std::optional<Seat> Me() {
  return WithKernel(std::optional<Seat>(), [](IClientKernel& kernel) { return CopyOf(kernel.GetMeUserItem()); });
}

std::string NickName(const Seat& seat) {
  std::string name = zg::Utf8Of(seat.szNickName.c_str());
  // Keeps at most 95 bytes of the name.
  zg::CutUtf8(name, kNameBytes - 1);
  return name;
}

}  // namespace niuniu::table
