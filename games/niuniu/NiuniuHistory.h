#pragma once
// The table's own history of its last ten fully shown rounds (the server's record
// message is not used): which areas beat the banker, and the niu type of each of the
// five hands. A round goes in whole, its win mask and its five types in one step, so the
// n-th entries of every list belong to the same round.
//
//   niuniu::NiuniuHistory history;
//   history.Append(0x05, {11, 3, 0, 7, 9});   // areas 0 and 2 beat the banker
//   history.WinMasks().back();                // 0x05, the newest
//   history.Types(0).back();                  // 11: the banker's niu-niu
#include <array>
#include <deque>

#include "net/KernelTypes.h"

namespace niuniu {

constexpr int kHistoryHands = 5;  // the banker's, then areas 0-3

class NiuniuHistory {
 public:
  static constexpr size_t kMaxRounds = 10;

  // Bit i set: area i beat the banker. Types: GetCardType of each hand, banker first.
  // With ten rounds kept the oldest goes before the new one is appended at the end.
  void Append(BYTE winMask, const std::array<int, kHistoryHands>& types);
  void Clear();

  // Oldest first.
  const std::deque<BYTE>& WinMasks() const { return m_winMasks; }
  // A hand outside 0..4 gives the empty list.
  const std::deque<int>& Types(int hand) const;
  size_t Size() const { return m_winMasks.size(); }

 private:
  std::deque<BYTE> m_winMasks;
  std::array<std::deque<int>, kHistoryHands> m_types;
};

}  // namespace niuniu
