/*
 * Builds shared desk pieces and reads the room state, with a fallback where a user, a frame or a
 * connection is absent.
 */
#include "lobby/DeskParts.h"

#include <cstdio>

#include "app/GameRoom.h"
#include "kernel/GameServerItem.h"
#include "kernel/GlobalUserInfo.h"
#include "lobby/LobbyScene.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"

namespace desk {

engine::ui::Button* AddCoinBoard(engine::Node* parent) {
  ui::ResMap& common = CommonRes::getInstance();
  engine::ui::ImageView* board = engine::ui::ImageView::create(common["board_chips"]);
  board->setPosition(engine::Point(1610, 1000));
  parent->addChild(board);
  char score[32];
  CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  // Without a user the board shows 0. A signed 64-bit value needs at most 20 characters and a
  // terminator, so 32 bytes suffice.
  std::snprintf(score, sizeof score, "%lli", static_cast<long long>(user ? user->GetGlobalUserData().lUserScore : 0));
  engine::ui::BitmapText* coin =
      engine::ui::BitmapText::create(LobbyScene::IntTransferThree(score), common["font_48_fnt"]);
  // Anchored at its left middle, the number grows rightwards from x 98 towards the button at 420.
  coin->setAnchor(engine::Point(0, 0.5f));
  coin->setPosition(engine::Point(98, 37.5f));
  board->addChild(coin);
  engine::ui::Button* recharge = engine::ui::Button::create(common["plus_normal"], common["plus_press"]);
  recharge->setTag(0);
  recharge->setPosition(engine::Point(420, 37.5f));
  board->addChild(recharge);
  return recharge;
}

engine::Sprite* FrameSprite(const std::string& frame) {
  engine::Sprite* sprite = engine::Sprite::createWithFrameName(frame);
  // Callers can position the result and add children to it without a null test.
  return sprite ? sprite : engine::Sprite::create();
}

BYTE RoomStatus() {
  GameRoom* room = GameRoom::m_pGameRoom;
  IGameServerItem* client = room ? room->GetGameServerItem() : nullptr;
  return client ? client->GetServiceStatus() : static_cast<BYTE>(ServiceStatus_Unknow);
}

}  // namespace desk
