#pragma once
// The lobby's banner of system messages: a clipped strip across which the distinct
// texts heard so far ("sysMsg" first, then each "MarqueeMessage") scroll from right to
// left, one every 15 s, in arrival order and round again.
//
//   auto* marquee = MarqueeLayout::create();
//   marquee->setPosition(220, 800);
#include <map>
#include <string>

#include "games/common/ChatText.h"
#include "platform/engine/ui/Panel.h"

namespace engine {
class Label;
}

class MarqueeLayout : public engine::ui::Panel {
 public:
  // One message crosses in kCrossSeconds; the next starts kStepSeconds after it.
  static constexpr float kCrossSeconds = 14;
  static constexpr float kStepSeconds = 15;

  static MarqueeLayout* create();
  bool init() override;

  void updateMarqueeMessage(engine::CustomEvent& event);
  void listPushBack(std::string text);
  void startAction();
  void printList() {}

  const std::map<long, std::string>& messages() const { return m_Messages; }
  engine::Label* label() const { return m_pLabel; }
  engine::ui::Panel* clipArea() const { return m_pClip; }
  int currentIndex() const { return m_nIndex; }

  const char* kindName() const override { return "MarqueeLayout"; }

 private:
  void scrollStep();

  engine::Label* m_pLabel = nullptr;
  std::map<long, std::string> m_Messages;
  engine::ui::Panel* m_pClip = nullptr;
  int m_nIndex = 0;
  chat::EventHook m_Listener;
};
