#pragma once
// The room sink's and table frame's notices are declared in the notice contract
// (app/Notices.h: notice::GameRoom, notice::GameSinkUpdate, notice::LobbyMission); this
// name for it stays for code written before they moved there.
#include "app/Notices.h"

namespace roomnotice = notice;
