/*
 * Trims before it appends, testing only the mask queue's length, which stands for all the type
 * queues because every change here touches them together.
 */
#include "games/niuniu/NiuniuHistory.h"

namespace niuniu {

void NiuniuHistory::Append(BYTE winMask, const std::array<int, kHistoryHands>& types) {
  if (m_winMasks.size() >= kMaxRounds) {
    m_winMasks.pop_front();
    for (std::deque<int>& list : m_types) list.pop_front();
  }
  m_winMasks.push_back(winMask);
  for (int hand = 0; hand < kHistoryHands; ++hand) m_types[hand].push_back(types[hand]);
}

void NiuniuHistory::Clear() {
  m_winMasks.clear();
  for (std::deque<int>& list : m_types) list.clear();
}

const std::deque<int>& NiuniuHistory::Types(int hand) const {
  // Static, so the returned reference outlives the call.
  static const std::deque<int> kNone;
  return hand >= 0 && hand < kHistoryHands ? m_types[hand] : kNone;
}

}  // namespace niuniu
