#pragma once
// The lottery's bet records. Its own code has not landed: the view as the lobby uses it,
// with a record of its calls.
#include <cstddef>
#include <string>

#include "lobby/DialogStandIn.h"

class TicketBetRecordView : public DialogStandIn {
 public:
  static constexpr int kCloseTag = 23;
  // The open one, made when there is none (the caller adds a new one).
  static TicketBetRecordView* getInstance() {
    return m_pInstance ? m_pInstance : engine::createAndInit<TicketBetRecordView>();
  }
  static bool isExist() { return m_pInstance != nullptr; }
  TicketBetRecordView() { m_pInstance = this; }
  ~TicketBetRecordView() override {
    if (m_pInstance == this) m_pInstance = nullptr;
  }
  bool init() override { return initStandIn("Bet records", kCloseTag); }
  void updateView(const void*, std::size_t size) { record("updateView " + std::to_string(size)); }
  const char* kindName() const override { return "TicketBetRecordView"; }

 private:
  static inline TicketBetRecordView* m_pInstance = nullptr;
};
