#pragma once
// A full-screen page of an outside address in the app. The web view itself has not
// landed: a titled panel naming the address, whose close button closes it.
#include <string>
#include <utility>

#include "lobby/DialogStandIn.h"

class CustomWebView : public DialogStandIn {
 public:
  static constexpr int kCloseTag = 0;
  static CustomWebView* create(std::string address) { return engine::createAndInit<CustomWebView>(std::move(address)); }
  bool init(std::string address) {
    m_strAddress = std::move(address);
    return initStandIn(m_strAddress, kCloseTag);
  }
  const std::string& address() const { return m_strAddress; }
  const char* kindName() const override { return "CustomWebView"; }

 private:
  using DialogStandIn::init;
  std::string m_strAddress;
};
