// Answers on the plaza connection come from the network: whatever their bytes, the
// mission must refuse or apply them without reading past the body. The first byte picks
// the command, the rest is the body, copied to a buffer of exactly its size.
#include <cstdint>
#include <cstring>
#include <memory>

#include "kernel/GamePlaza.h"
#include "kernel/PlazaMessages.h"

namespace {

const TCP_Command kCommands[] = {
    {2, 101},   {2, 104},   {2, 200},   {2, 201},   {2, 300},   {2, 301},   {3, 106},   {3, 107},
    {3, 108},   {3, 109},   {3, 112},   {3, 113},   {3, 114},   {3, 115},   {3, 116},   {3, 200},
    {3, 301},   {3, 305},   {3, 403},   {3, 405},   {3, 406},   {3, 408},   {3, 410},   {3, 501},
    {3, 502},   {3, 503},   {3, 510},   {3, 512},   {3, 513},   {3, 514},   {3, 516},   {3, 521},
    {3, 529},   {3, 534},   {3, 900},   {3, 901},   {6, 100},   {7, 100},   {8, 103},   {8, 203},
    {9, 22},    {14, 105},  {14, 512},  {100, 102}, {100, 104}, {100, 105}, {101, 101}, {101, 102},
    {101, 104}, {101, 105}, {101, 106}, {101, 111}, {102, 101}, {102, 103},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static IGamePlaza* plaza = [] {
    IGamePlaza* p = static_cast<IGamePlaza*>(CreateGamePlaza(IID_IGamePlaza, VER_KERNEL_INTERFACE));
    if (p) {
      CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([](tagGlobalUserInfo& info) {
        info.UserData.dwUserID = 0x41414141;  // so the own-user answers are taken too
      });
    }
    return p;
  }();
  if (!plaza || size == 0 || size > 0xFFFF) return 0;
  const TCP_Command command = kCommands[data[0] % (sizeof(kCommands) / sizeof(kCommands[0]))];
  const size_t bodySize = size - 1;
  std::unique_ptr<uint8_t[]> body(new uint8_t[bodySize ? bodySize : 1]);
  if (bodySize) std::memcpy(body.get(), data + 1, bodySize);
  CMissionPlaza::m_pMissionPlaza->OnEventTCPSocketRead(
      PLAZA_SOCKET_ID, command, bodySize ? body.get() : nullptr, static_cast<WORD>(bodySize));
  // Whatever was taken in, the stored texts stay terminated inside their fields.
  const tagGlobalUserInfo info = CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserInfo();
  const tagIndividualUserData& d = info.IndividualUserData;
  if (info.Head.szLogonServer[sizeof(info.Head.szLogonServer) - 1] != 0 || d.szDescribe13[255] != 0 ||
      d.szDescribe14[15] != 0 || d.szDescribe15[32] != 0 || d.szDescribe16[32] != 0 ||
      d.szDescribe18[15] != 0 || d.szDescribe19[127] != 0 || d.szDescribe20[18] != 0 ||
      d.szMobilePhone[11] != 0)
    __builtin_trap();
  // A counted list never holds more than its count byte allows.
  GameTaskInfo* store = CMissionPlaza::m_pMissionPlaza->GetGameTaskInfo();
  if (store && (store->GetOrderList().size() > 255 || store->GetForumList().size() > 255)) __builtin_trap();
  return 0;
}
