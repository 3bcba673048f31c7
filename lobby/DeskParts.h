#pragma once
// What the game desk and the room-tier picker share: the coin board, frame sprites that
// stand in when their frame is missing, and the room connection's state.
#include <string>

#include "net/KernelTypes.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Sprite.h"

namespace desk {

// The coin board at (1610, 1000) on `parent`: the player's grouped score and the
// recharge button (tag 0), which it returns for the caller's handler.
engine::ui::Button* AddCoinBoard(engine::Node* parent);
// A sprite of the frame, or an empty one in its place when it cannot be made.
engine::Sprite* FrameSprite(const std::string& frame);
// The room connection's service status (unknown while there is none).
BYTE RoomStatus();

}  // namespace desk
