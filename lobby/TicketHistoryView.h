#pragma once
// The lottery's history page. Its own code has not landed: the view as the lobby uses
// it, with a record of its calls.
#include <string>

#include "lobby/DialogStandIn.h"

class TicketHistoryView : public DialogStandIn {
 public:
  static constexpr int kCloseTag = 22;
  static TicketHistoryView* create() { return engine::createAndInit<TicketHistoryView>(); }
  // The open one, or null (does not make one).
  static TicketHistoryView* getInstance() { return m_pInstance; }
  TicketHistoryView() { m_pInstance = this; }
  ~TicketHistoryView() override {
    if (m_pInstance == this) m_pInstance = nullptr;
  }
  bool init() override { return initStandIn("Lottery history", kCloseTag); }
  void updateView(int first, int count) {
    record("updateView " + std::to_string(first) + " " + std::to_string(count));
  }
  const char* kindName() const override { return "TicketHistoryView"; }

 private:
  static inline TicketHistoryView* m_pInstance = nullptr;
};
