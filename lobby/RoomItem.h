#pragma once
// One room of the lobby's room list: its entry range, its online count and the room
// button, whose picture is the room's tier and whose tag is (kind << 16) | server.
#include <string>

#include "kernel/GameListData.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/TextWidgets.h"

// The language texts of the four room tiers, in tier order; filled by every room item
// made. Owned copies: a language switch cannot leave them pointing at freed text.
extern std::string pServerName[4];

class RoomItem : public engine::ui::Panel {
 public:
  static constexpr int kTiers = 4;
  static constexpr const char* kTierKeys[kTiers] = {"Room_TiYan", "Room_XinShou", "Room_GaoShou", "Room_TuHao"};
  // A server name is read as at most this many UTF-8 bytes, cut at a character.
  static constexpr int kNameBytes = 64;

  static RoomItem* create(const tagGameServer& server) { return engine::createAndInit<RoomItem>(server); }
  bool init() override { return engine::ui::Panel::init(); }
  virtual bool init(const tagGameServer& server);
  void setBtnCallback(engine::ui::TouchHandler handler);

  // The tier whose language text is the name, or -1.
  static int TierOf(const std::string& name);
  // The server's name as UTF-8 (the field copied out of the packed record).
  static std::string ServerName(const tagGameServer& server);

  engine::ui::Text* rangeLabel() const { return m_pRangeLabel; }
  engine::ui::Text* onlineLabel() const { return m_pOnlineLabel; }
  engine::ui::Button* roomButton() const { return m_pRoomButton; }
  const char* kindName() const override { return "RoomItem"; }

 private:
  engine::ui::Text* m_pRangeLabel = nullptr;
  engine::ui::Text* m_pOnlineLabel = nullptr;
  engine::ui::Button* m_pRoomButton = nullptr;
};
