#pragma once
// The lottery's main view. Its own code (bet board, countdown) has not landed: the view
// as the lobby uses it, with a record of its calls.
#include <cstdint>
#include <cstdio>
#include <string>

#include "lobby/DialogStandIn.h"

class TicketView : public DialogStandIn {
 public:
  static constexpr int kCloseTag = 43;
  static TicketView* create() { return engine::createAndInit<TicketView>(); }
  TicketView() { m_ins = this; }
  ~TicketView() override {
    if (m_ins == this) m_ins = nullptr;
  }
  bool init() override { return initStandIn("Lottery", kCloseTag); }
  void setCurTicketNum(int64_t issue) {
    char text[24];
    std::snprintf(text, sizeof text, "%lli", static_cast<long long>(issue));
    record("setCurTicketNum " + std::string(text).substr(0, 10));
  }
  // The five draw digits.
  void setLastAwardNum(const char* digits) { record("setLastAwardNum " + std::string(digits, 5)); }
  void setLeaveTime(int seconds) { record("setLeaveTime " + std::to_string(seconds)); }
  void setTicketStarAward(const int* awards) {
    std::string line = "setTicketStarAward";
    for (int i = 0; i < 5; ++i) line += " " + std::to_string(awards[i]);
    record(line);
  }
  const char* kindName() const override { return "TicketView"; }

  static inline TicketView* m_ins = nullptr;
};
