#pragma once
// The recharge store. Its own code (the price list, the payment) has not landed: this is
// the dialog as the lobby, the desk, the options bar and the game scene use it, with a
// record of their calls. Its close button carries tag 5.
#include <cstdint>
#include <vector>

#include "games/common/GameHostLinks.h"
#include "lobby/DialogStandIn.h"

class StoredLayer : public DialogStandIn, public IStoreDialog {
 public:
  static constexpr int kCloseTag = 5;

  // Made at the scale the caller gives (the desk and the options bar pass 1.0); the
  // caller adds it. Null when it cannot be made.
  static StoredLayer* create(float scale);
  // The open store, or null.
  static StoredLayer* getInstance() { return m_pInstance; }

  // The newest one made is the open store until it goes.
  StoredLayer() { m_pInstance = this; }
  ~StoredLayer() override {
    if (m_pInstance == this) m_pInstance = nullptr;
  }

  bool init(float scale);

  void setStoreAddition(const int32_t (&additions)[kEntries]) override {
    m_Additions.assign(additions, additions + kEntries);
    record("setStoreAddition");
  }
  void updateView() override { record("updateView"); }
  void setGoldRate(int32_t rate) override {
    m_nGoldRate = rate;
    record("setGoldRate");
  }

  const std::vector<int32_t>& additions() const { return m_Additions; }
  int32_t goldRate() const { return m_nGoldRate; }
  float storeScale() const { return m_fScale; }
  const char* kindName() const override { return "StoredLayer"; }

 protected:
  static inline StoredLayer* m_pInstance = nullptr;

 private:
  using DialogStandIn::init;
  std::vector<int32_t> m_Additions;
  int32_t m_nGoldRate = 0;
  float m_fScale = 1.0f;
};
