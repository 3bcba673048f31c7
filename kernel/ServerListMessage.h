#pragma once
// The game-list messages (main 2) that reach the client on the log-on connection and on
// the plaza connection: kinds, servers, the finish marks and the online counts.
#include "kernel/GameListData.h"
#include "net/KernelTypes.h"

enum : WORD {
  MDM_GP_SERVER_LIST = 2,
  SUB_GP_LIST_KIND = 101,
  SUB_GP_LIST_SERVER = 104,
  SUB_GP_LIST_FINISH = 200,
  SUB_GP_KIND_FINISH = 201,
  SUB_GP_KIND_ONLINE = 300,
  SUB_GP_SERVER_ONLINE = 301,
};

struct ServerListOutcome {
  bool bAccepted = true;             // false: the body broke its size rule
  bool bServerOnLineFinish = false;  // a server online list was applied
};

// Checks the body against its sub command's size rule, then applies it to the list.
// Unknown subs are accepted with no effect.
ServerListOutcome ApplyServerListMessage(GameListData& ListData, WORD wSubCmdID, const void* pData,
                                         WORD wDataSize);
