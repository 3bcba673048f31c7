// The lobby's room entry: the pick handlers of the carousel, the room list, the desk and
// the table list, the one function that enters a room, the password box's OK, the room's
// events ("ongameroom") and the score poll after a table.
#include <openssl/crypto.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "app/GameCatalog.h"
#include "app/GameLobby.h"
#include "app/GameRoom.h"
#include "app/Notices.h"
#include "app/ZelmGameSDK.h"
#include "config/ClientSettings.h"
#include "games/common/GameScene.h"
#include "kernel/GamePlaza.h"
#include "lobby/LobbyScene.h"
#include "lobby/RoomLimits.h"
#include "net/LvLog.h"
#include "platform/engine/Director.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/OrvexUtility.h"
#include "ui/PasswordBox.h"

using engine::ui::TouchEvent;

namespace {

// Room picks come down to EnterRoomWith, which records the server in m_ChosenRoom, sets the bet
// limits and calls InitGameRoom on the GameRoom singleton. A room with a password stops on the way
// at the password view, and EnterWithPassword resumes from the recorded choice. The rest is driven
// by onRoomEvent: a finished log-on seats the player, the ready notice swaps the lobby for the
// game scene, and a failed log-on or link takes the waiting animation down. After a table,
// ScoreUpdate polls until the player is free and then closes the room.
constexpr WORD kLandlordKind = 402;

GameRoom* Room() { return GameRoom::m_pGameRoom; }

IGameServerItem* RoomClient() {
  GameRoom* room = Room();
  return room ? room->GetGameServerItem() : nullptr;
}

// Without a room or a client this gives ServiceStatus_Unknow, the same value
// GameListDeskTopCallback takes as leave to enter.
BYTE RoomStatus() {
  IGameServerItem* client = RoomClient();
  return client ? client->GetServiceStatus() : static_cast<BYTE>(ServiceStatus_Unknow);
}

// Bet limits are SCORE values but the room takes int, so a limit outside the range is pinned, not
// wrapped: 3,000,000,000 becomes 2,147,483,647.
int ClampToInt(SCORE value) { return static_cast<int>(std::clamp<SCORE>(value, INT_MIN, INT_MAX)); }

bool NeedsPassword(const tagGameServer& server) { return (server.cbServerFlags & SERVER_FLAG_PASSWORD) != 0; }

int TagOf(engine::Object* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  return node ? node->tag() : -1;
}

}  // namespace

// ---- entering ----

bool LobbyScene::EnterRoom(const tagGameServer& server, SCORE betMin, SCORE betMax) {
  return EnterRoomWith(server, betMin, betMax, nullptr);
}

bool LobbyScene::EnterRoom(const tagGameServer& server) {
  const BetLimits limits = KindTierLimits(server.wKindID, m_strJson);
  return EnterRoom(server, limits.min, limits.max);
}

// Returns whether InitGameRoom accepted the request, not whether the player is in; that is learnt
// later through onRoomEvent. A null password means none was typed.
bool LobbyScene::EnterRoomWith(const tagGameServer& server, SCORE betMin, SCORE betMax, const TCHAR* password) {
  // The choice is stored first because InitGameRoom is handed the member's address, not the
  // caller's reference.
  m_ChosenRoom = server;
  m_bRoomChosen = true;
  GameRoom* room = Room();
  int entered = 0;
  if (room) {
    room->setMinBetValue(ClampToInt(betMin));
    room->setMaxBetValue(ClampToInt(betMax));
    entered = room->InitGameRoom(&m_ChosenRoom, password);
  }
  // Refused at once: nothing will answer, so nothing may keep waiting for it.
  if (entered == 0) ShowWaitAction(false);
  return entered != 0;
}

bool LobbyScene::ChooseRoom(WORD serverId) {
  const GameListData* lists = GameListData::m_pGameListData;
  // The search fills a local, so an unknown id leaves the earlier choice as it was.
  tagGameServer server{};
  if (!lists || !lists->SearchGameServer(serverId, server)) return false;
  m_ChosenRoom = server;
  m_bRoomChosen = true;
  return true;
}

// True means the pick was taken up, which for a password room is only that the box was asked for;
// EnterWithPassword does the entering later.
bool LobbyScene::PickRoom(WORD serverId) {
  if (!ChooseRoom(serverId)) return false;
  if (NeedsPassword(m_ChosenRoom)) {
    ShowNewView(kViewRoomPassword);
    return true;
  }
  // The animation goes up before the call because a refusal inside EnterRoomWith takes it down;
  // the other way round it would stay up after a refusal.
  ShowWaitAction(true);
  return EnterRoom(m_ChosenRoom);
}

// False keeps the box open: the open widget is no password box, no room was chosen, or fewer than
// two units were typed. After that the result is true even if the room refuses at once, since
// EnterRoomWith has already ended the waiting.
bool LobbyScene::EnterWithPassword() {
  auto* box = dynamic_cast<PasswordBox*>(getGameWidget());
  if (!box || !m_bRoomChosen) return false;
  if (box->password().size() < 2) {
    MessageBox(ui::LanguageText("RoomPasswordShort"), PopupLayer::Callback(), 0);
    return false;
  }
  // One unit more than the longest password leaves room for the terminator.
  TCHAR password[PasswordBox::kMaxPasswordUnits + 1] = {};
  box->copyPassword(password);
  const BetLimits limits = KindTierLimits(m_ChosenRoom.wKindID, m_strJson);
  EnterRoomWith(m_ChosenRoom, limits.min, limits.max, password);
  // Wipes the stack copy; unlike a plain memset before the return, this call is not dropped by the
  // optimiser.
  OPENSSL_cleanse(password, sizeof password);
  return true;
}

void LobbyScene::CloseGameRoom() {
  if (IGameServerItem* client = RoomClient()) client->CloseGameRoom();
}

// ---- the pick handlers ----

void LobbyScene::RoomListCallback(engine::Object* sender, TouchEvent event) {
  if (event != TouchEvent::Ended) return;
  // A connection still in service is closed before the next room is entered, whereas the desk's
  // handler ignores the pick unless the status is unknown.
  if (RoomStatus() == ServiceStatus_ServiceIng) CloseGameRoom();
  PickRoom(static_cast<WORD>(TagOf(sender) & 0xFFFF));
}

void LobbyScene::GameListDeskTopCallback(short serverId) {
  if (RoomStatus() != ServiceStatus_Unknow) return;
  // The id arrives as a short, so one above 32767 is negative here and the cast restores it:
  // -25536 becomes 40000.
  if (!ChooseRoom(static_cast<WORD>(serverId))) return;
  // The desk shows its own waiting state.
  if (NeedsPassword(m_ChosenRoom)) {
    ShowNewView(kViewRoomPassword);
  } else {
    EnterRoom(m_ChosenRoom);
  }
}

void LobbyScene::TableListCallback(engine::Object* sender, TouchEvent event) {
  if (event != TouchEvent::Ended) return;
  const int tag = TagOf(sender);
  if (tag < 0) return;
  // The tag packs the table plus one in its high half and the chair in its low half. Tag 196610
  // (0x00030002) gives 3 - 1 = table 2 and chair 2.
  const WORD table = static_cast<WORD>((static_cast<unsigned>(tag) >> 16) - 1);
  const WORD chair = static_cast<WORD>(tag & 0xFFFF);
  if (GameRoom* room = Room()) room->PerformSitDownAction(table, chair, "");
}

// True tells OnBtnCallBack that the button is dealt with; false lets it go on to its own switch.
bool LobbyScene::OnRoomButton(int tag) {
  switch (tag) {
    case TAG_ROOM_CLOSE:
    case TAG_ROOM_ALERT_OK:
      CloseGameRoom();
      return true;
    case TAG_UPDATE:
      CloseGameRoom();
      if (m_bRoomChosen) {
        const std::string folder = CGameLobby::m_pGameLobby ? CGameLobby::m_pGameLobby->getGamePath() : std::string();
        CZelmGameSDK::UpdateApp(zg::settings::kMakerWebAddress, folder.c_str());
      }
      return true;
    // After an entry the result is false, so the tag reaches the default case of OnBtnCallBack,
    // which pops the password view.
    case TAG_PASSWORD_OK:
      // A refused password keeps the box; an entry goes on as any close button does.
      return !EnterWithPassword();
    default:
      return false;
  }
}

// ---- the room's events ----

void LobbyScene::onRoomEvent(const CUINotificationHold& note) {
  const CUINotificationBuffer* buffer = note.buffer();
  if (!buffer) return;
  using Type = notice::GameRoom;
  const auto button = [this](engine::Object* sender, TouchEvent event) { OnBtnCallBack(sender, event); };
  switch (static_cast<Type>(buffer->type)) {
    case Type::kLogonFinish:
      SeatIfUnseated();
      break;
    case Type::kLogonFailure: {
      notice::Line line;
      ShowWaitAction(false);
      // The room is closed before the alert, so no half-open connection stays behind the box.
      CloseGameRoom();
      alert(note.read(line) ? line.text : std::string());
      break;
    }
    case Type::kKernelReady:
      OpenGameScene();
      break;
    case Type::kSocketShut:
    case Type::kLinkFailed: {
      ShowWaitAction(false);
      const char* key = buffer->type == static_cast<int>(Type::kSocketShut) ? "TCPShut" : "TCPLink";
      // Only the low 32 bits carry the reason, read as a signed number: 4294967295 is shown as -1.
      const int reason = static_cast<int>(static_cast<uint32_t>(buffer->value & 0xFFFFFFFF));
      MessageBox(ui::LanguageText(key) + std::to_string(reason), button, TAG_ROOM_ALERT_OK);
      break;
    }
    case Type::kSystemMessage: {
      notice::Line line;
      ShowWaitAction(false);
      const std::string text = note.read(line) ? line.text : std::string();
      if (engine::Director::instance().runningScene() == scene()) {
        OrvexUtility::getInstance()->MessageBox(CommonRes::getInstance()["alertView"].c_str(), text.c_str(), nullptr, 0);
      } else {
        // Handed over by a table during the flip: a box on the scene going would be lost.
        alert(text);
      }
      break;
    }
    case Type::kUpdateNotify:
      // The value 1 leaves only the update button; any other value adds one for later, which
      // OnBtnCallBack swallows without leaving the room.
      if (buffer->value == 1) {
        MessageBox(ui::LanguageText("MustGameUpdate"), button, TAG_UPDATE);
      } else {
        MessageBox(ui::LanguageText("AdviceGameUpdate"), button, TAG_UPDATE, TAG_UPDATE_LATER);
      }
      break;
    case Type::kTableChanged: {
      ::GameRoom* room = Room();
      const tagGameServer* server = room ? room->GetGameServer() : nullptr;
      // The tip is for this one kind, and gives way to a popup that is already open.
      if (!server || server->wKindID != kLandlordKind || PopupLayer::popLayer) break;
      if (room->GetTableFrame()->GetGlobalStatus()) alert(ui::LanguageText("ddz_room_tips"));
      break;
    }
    case Type::kValidateSMS:
      alert(ui::LanguageText("LogonValidate"));
      break;
    default:
      break;
  }
}

void LobbyScene::SeatIfUnseated() {
  GameRoom* room = Room();
  tagUserInfo me{};
  // A player who already has a table keeps it; asking again would move or disturb that seat.
  if (!room || !room->GetMyselfUserInfo(me) || me.wTableID != INVALID_TABLE) return;
  // The first table with a free chair; 0, 0 in a room without tables, and the last
  // answer (no table, no chair) when every table is full.
  CTableFrame* frame = room->GetTableFrame();
  WORD table = 0;
  WORD chair = 0;
  const WORD tables = frame->GetTableCount();
  for (WORD i = 0; i < tables; ++i) {
    table = frame->GetNullChairCount(i, chair);
    // The call returns the table and fills in the chair, and both must be valid to end the search.
    if (table != INVALID_TABLE && chair != INVALID_CHAIR) break;
  }
  room->PerformSitDownAction(table, chair, "");
}

void LobbyScene::OpenGameScene() {
  GameRoom* room = Room();
  const tagGameServer* server = room ? room->GetGameServer() : nullptr;
  std::optional<GameCatalogRow> row;
  if (server) row = GameCatalog::instance().Find(server->wKindID);
  engine::Scene* scene =
      row && row->createScene ? row->createScene(room->GetGameSink()) : CGameScene::createScene();
  // The lobby is left only once there is a scene to go to; without one the player stays here.
  if (!scene) return;
  leaveLobby();
  engine::Director::instance().replaceScene(scene, engine::Transition::FlipHorizontal, kFlipSeconds);
}

// The player back from a table stays in the room until the server reports them free;
// then the coins come from the user block and the room connection goes.
void LobbyScene::ScoreUpdate(float) {
  GameRoom* room = Room();
  tagUserInfo me{};
  // No room, no user data yet or a player not yet free all just wait for the next tick.
  if (!room || !room->GetMyselfUserInfo(me) || me.cbUserStatus != US_FREE) return;
  updateCoin();
  CloseGameRoom();
  unschedule(&LobbyScene::ScoreUpdate);
}
