#pragma once
// The lottery's current bets. Its own code has not landed: the view as the lobby uses
// it, with a record of its calls.
#include <cstddef>
#include <string>

#include "lobby/DialogStandIn.h"

class TicketCurBetView : public DialogStandIn {
 public:
  static constexpr int kCloseTag = 24;
  static TicketCurBetView* create() { return engine::createAndInit<TicketCurBetView>(); }
  // The open one, or null (does not make one).
  static TicketCurBetView* getInstance() { return m_pInstance; }
  TicketCurBetView() { m_pInstance = this; }
  ~TicketCurBetView() override {
    if (m_pInstance == this) m_pInstance = nullptr;
  }
  bool init() override { return initStandIn("Current bets", kCloseTag); }
  void updateView(const void*, std::size_t size) { record("updateView " + std::to_string(size)); }
  const char* kindName() const override { return "TicketCurBetView"; }

 private:
  static inline TicketCurBetView* m_pInstance = nullptr;
};
