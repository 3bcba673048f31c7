// Answers on the log-on connection come from the network: whatever their bytes, the
// mission must refuse or apply them without reading past the body. The first byte picks
// the command, the rest is the body, copied to a buffer of exactly its size.
#include <cstdint>
#include <cstring>
#include <memory>

#include "kernel/GamePlaza.h"
#include "kernel/LogonMessages.h"
#include "kernel/ServerListMessage.h"

namespace {

const TCP_Command kCommands[] = {
    {MDM_MB_LOGON, SUB_MB_LOGON_SUCCESS},          {MDM_MB_LOGON, SUB_MB_LOGON_FAILURE},
    {MDM_MB_LOGON, SUB_MB_VALIDATE_LOGON},         {MDM_MB_LOGON, SUB_MB_UPDATE_NOTIFY},
    {MDM_GP_USER_SERVICE, SUB_GP_SMS_CODE_RESULT}, {MDM_GP_USER_SERVICE, SUB_GP_OPERATE_SUCCESS},
    {MDM_GP_USER_SERVICE, SUB_GP_OPERATE_FAILURE}, {MDM_GP_SERVER_LIST, SUB_GP_LIST_KIND},
    {MDM_GP_SERVER_LIST, SUB_GP_LIST_SERVER},      {MDM_GP_SERVER_LIST, SUB_GP_KIND_FINISH},
    {MDM_GP_SERVER_LIST, SUB_GP_KIND_ONLINE},      {MDM_GP_SERVER_LIST, SUB_GP_SERVER_ONLINE},
    {MDM_GP_SERVER_LIST, SUB_GP_LIST_FINISH},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static IGamePlaza* plaza = static_cast<IGamePlaza*>(CreateGamePlaza(IID_IGamePlaza, VER_KERNEL_INTERFACE));
  if (!plaza || size == 0 || size > 0xFFFF) return 0;
  const TCP_Command command = kCommands[data[0] % (sizeof(kCommands) / sizeof(kCommands[0]))];
  const size_t bodySize = size - 1;
  std::unique_ptr<uint8_t[]> body(new uint8_t[bodySize ? bodySize : 1]);
  if (bodySize) std::memcpy(body.get(), data + 1, bodySize);
  CMissionLogon::m_pMissionLogon->OnEventTCPSocketRead(
      LOGON_SOCKET_ID, command, bodySize ? body.get() : nullptr, static_cast<WORD>(bodySize));
  // Whatever was taken in, the stored texts stay terminated inside their fields.
  const tagGlobalUserInfo info = CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserInfo();
  if (info.Head.szLogonServer[sizeof(info.Head.szLogonServer) - 1] != 0) __builtin_trap();
  if (info.UserData.szDescribe11[99] != 0 || info.UserData.szDescribe8[31] != 0 ||
      info.UserData.szAccounts[31] != 0 || info.UserData.szPassword[32] != 0 ||
      info.IndividualUserData.szMobilePhone[11] != 0)
    __builtin_trap();
  return 0;
}
