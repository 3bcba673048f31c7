// The lobby's other observers: the plaza's chat service (friend and group events), the
// safety notice, the slot asset pack and the slot-game exit notice.
#include <algorithm>
#include <cstring>
#include <vector>

#include "app/GameLobby.h"
#include "kernel/MissionPlaza.h"
#include "lobby/FriendLayer.h"
#include "lobby/LobbyChat.h"
#include "lobby/LobbyScene.h"
#include "lobby/SlotGameListScene.h"
#include "net/LvLog.h"
#include "net/TextConvert.h"
#include "platform/engine/Director.h"
#include "ui/LanguageText.h"

using notice::LobbyChatService;

namespace {

// The sizes the lobby kernel sink posts each type with; another size is not read.
constexpr unsigned kCodeAndText = 260;   // i32 code, 128 units of text
constexpr unsigned kGroupCreated = 320;  // 32 units of name, 128 of text at 64
constexpr unsigned kTextOnly = 256;      // 128 units of text
constexpr unsigned kJoinRequest = 216;
constexpr unsigned kGroupNotice = 4;
constexpr unsigned kGroupRecord = 72;
constexpr unsigned kTextUnits = 128;
// The join request box's buttons.
constexpr int kJoinOk = 1;
constexpr int kJoinCancel = 0;

class Payload {
 public:
  explicit Payload(const CUINotificationBuffer* buffer)
      : data_(buffer ? buffer->data : nullptr), size_(buffer ? buffer->size : 0) {}
  unsigned size() const { return size_; }
  uint32_t u32(unsigned at) const {
    uint32_t v = 0;
    if (data_ && at + 4 <= size_) std::memcpy(&v, data_ + at, 4);
    return v;
  }
  // A UTF-16 text of at most `units` at `at`, cut at the payload's end.
  std::vector<TCHAR> units(unsigned at, unsigned units) const {
    std::vector<TCHAR> out(1, 0);
    if (!data_ || at >= size_) return out;
    const unsigned n = std::min(units, (size_ - at) / static_cast<unsigned>(sizeof(TCHAR)));
    out.assign(n + 1, 0);
    std::memcpy(out.data(), data_ + at, n * sizeof(TCHAR));
    return out;
  }
  std::string text(unsigned at, unsigned count = kTextUnits) const {
    const std::vector<TCHAR> wide = units(at, count);
    std::vector<char> out(wide.size() * 3 + 1, 0);
    TChar2Utf8(wide.data(), out.data(), static_cast<int>(out.size()));
    return out.data();
  }

 private:
  const char* data_;
  unsigned size_;
};

}  // namespace

void LobbyScene::bindChatService() {
  m_ChatService.otherwise([this](const CUINotificationHold& note) { onLobbyChatService(note); });
  m_Safety.otherwise([this](const CUINotificationHold& note) { onSafetyValidation(note); });
  m_CustomAssets.otherwise([this](const CUINotificationHold& note) { customAssetsCallBack(note); });
  m_SlotExit.otherwise([this](const CUINotificationHold& note) { notificationExitBack(note); });
}

bool LobbyScene::friendsOpen() const { return dynamic_cast<FriendLayer*>(getGameWidget()) != nullptr; }

void LobbyScene::onLobbyChatService(const CUINotificationHold& note) {
  const int type = note.type();
  LvLog("code = %d", type);
  const Payload in(note.buffer());
  const unsigned size = in.size();
  const bool open = friendsOpen();
  auto alertIfOpen = [&](unsigned at) {
    if (open) alert(in.text(at));
  };
  switch (type) {
    case 0:
      // Nothing posts a lobby chat line yet: the strip takes one that has both fields.
      if (size <= 74) return;
      for (engine::Node* child : children()) {
        if (auto* chat = dynamic_cast<LobbyChat*>(child)) chat->updateChatData(in.text(4, 35), in.text(74));
      }
      return;
    case static_cast<int>(LobbyChatService::kAddFriend):
      if (size == kCodeAndText) alertIfOpen(4);
      return;
    case static_cast<int>(LobbyChatService::kDeleteFriend):
    case static_cast<int>(LobbyChatService::kCreateGroupFail):
    case static_cast<int>(LobbyChatService::kJoinGroupFail):
      if (size != kCodeAndText) return;
      LvLog("code %d", static_cast<int>(in.u32(0)));
      alertIfOpen(4);
      return;
    case 6:
      LvLog("%s %s", in.text(10, 34).c_str(), in.text(78).c_str());
      return;
    case static_cast<int>(LobbyChatService::kCreateGroup):
      if (size != kGroupCreated) return;
      LvLog("group %s", in.text(0, 16).c_str());
      alertIfOpen(64);
      return;
    case static_cast<int>(LobbyChatService::kJoinGroup):
      if (size == kTextOnly) alertIfOpen(0);
      return;
    case static_cast<int>(LobbyChatService::kGroupList):
      // Whole records only: a tail shorter than one is not read.
      if (!open) return;
      if (auto* friends = dynamic_cast<FriendLayer*>(getGameWidget())) {
        for (unsigned at = 0; at + kGroupRecord <= size; at += kGroupRecord)
          friends->InsertANewGroupToGroupList(in.u32(at), in.text(at + 8, 32), in.u32(at + 4));
      }
      return;
    case static_cast<int>(LobbyChatService::kAddGroupRequest):
      if (size == kJoinRequest) askJoinGroup(note);
      return;
    case static_cast<int>(LobbyChatService::kGroupNotify):
      if (size != kGroupNotice) return;
      LvLog("target %u", static_cast<unsigned>(in.u32(0)));
      if (open) alert("join ok");
      return;
    default:
      return;
  }
}

// A player asks to join one of the player's groups: asked, and accepted only on OK.
void LobbyScene::askJoinGroup(const CUINotificationHold& note) {
  const Payload in(note.buffer());
  struct Request {
    DWORD a, b, c;
    std::vector<TCHAR> requester, group;
  };
  const Request request{in.u32(4), in.u32(140), in.u32(0), in.units(8, 66), in.units(144, 36)};
  const std::string text = in.text(8, 66) + ui::LanguageText("JoinGroupAsk") + in.text(144, 36);
  MessageBox(
      text,
      [request](engine::Object* sender, engine::ui::TouchEvent event) {
        auto* button = dynamic_cast<engine::Node*>(sender);
        if (event != engine::ui::TouchEvent::Ended || !button || button->tag() != kJoinOk) return;
        if (CMissionPlaza* plaza = Plaza())
          plaza->AnswerJoinGroup(request.a, request.requester.data(), request.b, request.group.data(), 1, request.c);
      },
      kJoinOk, kJoinCancel);
}

// The log-on scene acts on it; the lobby only frees it.
void LobbyScene::onSafetyValidation(const CUINotificationHold&) {}

void LobbyScene::customAssetsCallBack(const CUINotificationHold& note) {
  if (CGameLobby* lobby = CGameLobby::m_pGameLobby) lobby->GetGameDownload().StopDownload();
  if (note.type() != static_cast<int>(notice::CustomAssets::kSlotPackReady)) return;
  if (engine::Scene* slots = SlotGameListScene::createScene()) engine::Director::instance().pushScene(slots);
}

void LobbyScene::notificationExitBack(const CUINotificationHold&) {}
