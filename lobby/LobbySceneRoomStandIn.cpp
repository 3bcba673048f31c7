// Room entry until its own code lands (LobbySceneRoom.cpp replaces this file): the room
// is entered as picked, with the password typed for it.
#include "app/GameRoom.h"
#include "lobby/LobbyScene.h"

bool LobbyScene::EnterRoom(const tagGameServer& server, SCORE, SCORE) {
  GameRoom* room = GameRoom::m_pGameRoom;
  if (!room) return false;
  tagGameServer copy = server;
  const int entered = room->InitGameRoom(&copy, roomPassword());
  forgetRoomPassword();
  if (entered == 0) ShowWaitAction(false);
  return entered != 0;
}

void LobbyScene::RoomListCallback(engine::Object*, engine::ui::TouchEvent) {}

void LobbyScene::TableListCallback(engine::Object*, engine::ui::TouchEvent) {}
