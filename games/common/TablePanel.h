#pragma once
// What the table's panels (options bar, player list, banker list, result pop-up) share:
// their layout added from a resource key, the hosting view's member function as a touch
// handler, and the pieces of a player's row.
#include <string>

#include "games/common/GameSink.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace table_panel {

// A member function of the hosting view that takes the sender and the touch event.
template <class T>
engine::ui::TouchHandler ViewHandler(T* target, void (T::*handler)(engine::Object*, engine::ui::TouchEvent)) {
  return [target, handler](engine::Object* sender, engine::ui::TouchEvent event) { (target->*handler)(sender, event); };
}

// Reads the layout of the common resource key and adds it to owner at z; null (nothing
// added) when it cannot be read.
engine::ui::Widget* AddLayout(engine::Node* owner, const char* layoutKey, int z = 0);

// The image view or the text widget of that name in a layout takes the picture or the
// text; a layout without it is left alone.
void LoadImage(const engine::Node* root, const char* name, const std::string& file);
void ShowText(const engine::Node* root, const char* name, const std::string& text);

// A player's nickname as the lists show it: UTF-8 in 96 bytes, terminator included.
std::string PlayerName(const GameUserSnapshot& user);
// White text of the system font, anchored middle-left.
engine::Label* RowLabel(const std::string& text, float fontSize, engine::Point at);
// A picture anchored bottom-left.
engine::Sprite* RowSprite(const std::string& file, engine::Point at);

}  // namespace table_panel
