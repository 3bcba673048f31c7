#pragma once
// The strip of newest chat lines over a table (the view base clips it to a 470 x 200
// window whose bottom edge is at y 328): each line slides up into the window carrying
// the ones before it, waits, fades out. A tap on a line still showing opens the chat
// panel ("openChatGame"). Emotion lines are not shown here.
//
// Made for every table view through LayerChat::setNewestMsgMaker (the composition root
// hands over NewestMsg::create).
#include <string>
#include <vector>

#include "games/common/ChatText.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
}

class NewestMsg : public engine::Layer {
 public:
  // The window the strip shows through, in the strip's space.
  static constexpr float kWindowBottom = 328;
  static constexpr float kWindowTop = 528;

  static NewestMsg* create();
  bool init() override;

  void updateChatMessage(engine::CustomEvent& event);
  // One line's cell, or null for an emotion.
  engine::ui::ImageView* MakeMessageCell(const std::string& name, const std::string& text);
  // Drops the oldest cells that have left the window or faded out.
  void maintainCellList();
  void openChatGame(engine::Object* sender, engine::ui::TouchEvent event);

  const std::vector<engine::ui::ImageView*>& cells() const { return m_Cells; }

  const char* kindName() const override { return "NewestMsg"; }

 private:
  void showLine(const std::string& name, const std::string& text);
  bool isGone(const engine::Node* cell) const;

  // Children of the strip (or of a newer cell); the tree keeps them.
  std::vector<engine::ui::ImageView*> m_Cells;
  chat::EventHook m_ChatListener;
};
