#pragma once
// The in-game recharge store, as far as start-up needs it: whether one is open. No store
// opens yet, so there is never one.
class StoredLayer {
 public:
  // The open store, or null.
  static StoredLayer* getInstance() { return m_pInstance; }

 protected:
  static inline StoredLayer* m_pInstance = nullptr;
};
