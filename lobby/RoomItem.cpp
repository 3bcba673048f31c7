/*
 * Builds one lobby list entry from a server record. The dated init order matters: the tier texts
 * in pServerName are loaded first, then the labels and button are made and filled, and last the
 * server's converted name is matched against those texts to choose the button's picture. The texts
 * are shared by the entries, so TierOf answers -1 for a named server until one entry has been
 * initialised.
 */
#include "lobby/RoomItem.h"

#include <cstdio>
#include <cstring>

#include "net/TextConvert.h"
#include "ui/LanguageText.h"

std::string pServerName[4];

std::string RoomItem::ServerName(const tagGameServer& server) {
  // Copied out: the field sits unaligned in the packed record.
  constexpr size_t kUnits = sizeof server.szServerName / sizeof(TCHAR);
  // One unit longer than the field and zeroed, so a name that fills the field completely still
  // ends in a terminator.
  TCHAR name[kUnits + 1] = {};
  std::memcpy(name, server.szServerName, sizeof server.szServerName);
  char out[kNameBytes] = {};
  TChar2Utf8(name, out, kNameBytes);
  return out;
}

int RoomItem::TierOf(const std::string& name) {
  for (int i = 0; i < kTiers; ++i) {
    if (name == pServerName[i]) return i;
  }
  return -1;
}

bool RoomItem::init(const tagGameServer& server) {
  if (!engine::ui::Panel::init()) return false;
  for (int i = 0; i < kTiers; ++i) pServerName[i] = ui::LanguageText(kTierKeys[i]);

  m_pRangeLabel = engine::ui::Text::create("", "SimHei", 22);
  m_pRangeLabel->setAnchor(engine::Point(0, 0));
  m_pOnlineLabel = engine::ui::Text::create("", "SimHei", 22);
  m_pOnlineLabel->setAnchor(engine::Point(0, 0));
  m_pRoomButton = engine::ui::Button::create();
  m_pRoomButton->setAnchor(engine::Point(0, 0));
  addChild(m_pRoomButton);
  addChild(m_pRangeLabel);
  addChild(m_pOnlineLabel);

  char text[96];
  // A maximum of 0 stands for no upper bound: 100 and 5000 read "100~5000", while 100 and 0 read
  // "100" followed by the limit text.
  if (server.lMaxEnterScore != 0) {
    std::snprintf(text, sizeof text, "%d~%d", static_cast<int>(server.lMinEnterScore),
                  static_cast<int>(server.lMaxEnterScore));
  } else {
    std::snprintf(text, sizeof text, "%d%s", static_cast<int>(server.lMinEnterScore),
                  ui::LanguageText("limit").c_str());
  }
  m_pRangeLabel->setText(text);
  m_pRangeLabel->setPosition(engine::Point(196, -19));
  std::snprintf(text, sizeof text, "%s%u", ui::LanguageText("LineCount").c_str(),
                static_cast<unsigned>(server.dwOnLineCount));
  m_pOnlineLabel->setText(text);
  m_pOnlineLabel->setPosition(engine::Point(196, -80));

  // Kind 208 and server 5 give 208 * 65536 + 5 = 13631493.
  m_pRoomButton->setTag((static_cast<int>(server.wKindID) << 16) | server.wServerID);
  const int tier = TierOf(ServerName(server));
  char texture[64];
  // A name that matches no tier takes the picture of tier 0; kind 208 at tier 2 loads
  // "208/208/room_2.png".
  std::snprintf(texture, sizeof texture, "%d/%d/room_%d.png", server.wKindID, server.wKindID, tier < 0 ? 0 : tier);
  m_pRoomButton->loadNormalTexture(texture);
  const engine::Size button = m_pRoomButton->contentSize();
  setContentSize(engine::Size(button.width + 40, button.height));
  m_pRoomButton->setPosition(engine::Point(80, -110));
  return true;
}

void RoomItem::setBtnCallback(engine::ui::TouchHandler handler) {
  if (m_pRoomButton) m_pRoomButton->setTouchHandler(std::move(handler));
}
