#pragma once
// What a table view offers a player who runs short of coins at a game free: the relief
// dialog ("charityLayer") while today's relief is not used up, else, with no coins at
// all, the recharge store once a run. Both are the lobby's dialogs, opened by name
// (ui/DialogRegistry.h).
//
//   SCORE coins = 0;
//   if (GetMeUserScore(coins)) tablegame::ShowReliefOffer(this, coins);
//
// UI thread only.
#include "net/KernelTypes.h"

namespace engine {
class Node;
}

namespace tablegame {

constexpr SCORE kReliefBelow = 1000;
constexpr int kReliefZOrder = 100;

// Below kReliefBelow coins: the relief dialog, named "charityLayer" and centred on the
// view, unless one is there or the relief task is finished; otherwise, at 0 coins or
// less and with no relief dialog there, the store the lobby offers once a run. Returns
// what was added (null: nothing).
engine::Node* ShowReliefOffer(engine::Node* view, SCORE lMyScore);

}  // namespace tablegame
