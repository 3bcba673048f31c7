#pragma once
// The in-game recharge store, as far as start-up and the game scene need it: whether one
// is open, and the calls the game scene makes on it, recorded. No store opens yet, so
// there is none unless a test makes one (the store's own code replaces this).
#include <cstdint>
#include <string>
#include <vector>

#include "games/common/GameHostLinks.h"

class StoredLayer : public IStoreDialog {
 public:
  // The open store, or null.
  static StoredLayer* getInstance() { return m_pInstance; }

  // The newest one made is the open store until it goes.
  StoredLayer() { m_pInstance = this; }
  virtual ~StoredLayer() {
    if (m_pInstance == this) m_pInstance = nullptr;
  }
  StoredLayer(const StoredLayer&) = delete;
  StoredLayer& operator=(const StoredLayer&) = delete;

  void setStoreAddition(const int32_t (&additions)[kEntries]) override {
    m_Additions.assign(additions, additions + kEntries);
    m_Calls.push_back("setStoreAddition");
  }
  void updateView() override { m_Calls.push_back("updateView"); }
  void setGoldRate(int32_t rate) override {
    m_nGoldRate = rate;
    m_Calls.push_back("setGoldRate");
  }

  // What was called, in order, and the values it was given.
  const std::vector<std::string>& calls() const { return m_Calls; }
  const std::vector<int32_t>& additions() const { return m_Additions; }
  int32_t goldRate() const { return m_nGoldRate; }

 protected:
  static inline StoredLayer* m_pInstance = nullptr;

 private:
  std::vector<std::string> m_Calls;
  std::vector<int32_t> m_Additions;
  int32_t m_nGoldRate = 0;
};
