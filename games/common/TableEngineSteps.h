#pragma once
// Steps every table engine takes the same way, called from its kernel callbacks (the
// room's socket thread) or, for the music, from CloseGameView on the UI thread.
#include <cstddef>

#include "net/KernelTypes.h"

struct tagUserInfo;

namespace tablegame {

// The user is the one logged on here: that user's leave is the table closing, which the
// view does not redraw for.
bool IsOwnUser(const tagUserInfo* pUserInfo);

// A server text for the view: UTF-8, cut at a whole character to fit a terminated buffer
// of bufferSize bytes, posted with its terminator under the name (type, value wType).
void PostSystemText(const char* name, int type, WORD wType, const TCHAR* pszText, std::size_t bufferSize);

// Alms were granted (result 0): the plaza is asked for the task progress the relief
// counts against. False, and nothing asked, for any other result.
bool AlmsGranted(BYTE cbResult);

// The relief task (2) the tables offer relief against is finished, or the plaza's task store
// has no progress of it (then no relief is offered), as the relief dialog itself asks.
bool ReliefTaskFinished();

// Leaving a table: the lobby's tune replaces the table's, when one is playing.
void ResumeLobbyMusic();

}  // namespace tablegame
