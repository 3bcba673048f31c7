#pragma once
// A real client kernel bound to an engine, with no connection: its own user (user id 1)
// sits on a given chair of a table with the given chairs, or stands when the chair is
// INVALID_CHAIR. For the engine rules that ask the kernel where the player sits.
#include "kernel/ClientKernel.h"
#include "kernel/ClientUserItem.h"
#include "kernel/GameServerItem.h"

namespace testsupport {

struct SeatedKernel {
  SeatedKernel(IClientKernelSink& sink, WORD ownChair, WORD chairs)
      : kernel(static_cast<IClientKernel*>(CreateClientKernel(IID_IClientKernel, VER_KERNEL_INTERFACE))) {
    kernel->InitClientKernel(&room, &sink);
    tagUserAttribute user{};
    user.dwUserID = 1;
    tagMBServerAttribute server{};
    server.wChairCount = chairs;
    kernel->OnConfigServerInfo(user, server);
    tagUserInfo* info = own.GetUserInfo();
    *info = tagUserInfo{};
    info->dwUserID = 1;
    info->wTableID = 0;
    info->wChairID = ownChair;
    info->cbUserStatus = US_SIT;
    if (ownChair != INVALID_CHAIR) kernel->OnGameUserEnter(&own);
  }
  ~SeatedKernel() { kernel->Release(); }
  SeatedKernel(const SeatedKernel&) = delete;
  SeatedKernel& operator=(const SeatedKernel&) = delete;

  GameServerItem room;
  ClientUserItem own;
  IClientKernel* kernel;
};

}  // namespace testsupport
