/*
 * Runs a one-second timer over a shared countdown and turns the chest button into a claim when the
 * time is up. updateAward sets the countdown, tick lowers it and lights the button, and onClaim
 * sends the request and starts a new hour. The countdown is static while the lit state belongs to
 * each chest, so a new chest needs updateAward to show the current state at once.
 */
#include "ui/OnLineAwardLayer.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "app/AppLinks.h"
#include "app/GameRoom.h"
#include "kernel/MissionPlaza.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"
#include "ui/Sound.h"

namespace {

const char kFont[] = "SimHei";
constexpr float kFontSize = 30;
const engine::Point kChestPosition{110, 743};

int RandomOneOrTwo() {
  static std::minstd_rand generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(1, 2)(generator);
}

}  // namespace

OnLineAwardLayer* OnLineAwardLayer::GetInstance() {
  if (!m_pMenuLayer) m_pMenuLayer = engine::createAndInit<OnLineAwardLayer>();
  return m_pMenuLayer;
}

void OnLineAwardLayer::destoryInstance() {
  if (OnLineAwardLayer* chest = m_pMenuLayer) {
    m_pMenuLayer = nullptr;
    chest->removeFromParent(true);
  }
}

OnLineAwardLayer::~OnLineAwardLayer() {
  // Only the registered chest clears the pointer: after destoryInstance a newer chest may already
  // be in place when the old one is finally destroyed.
  if (m_pMenuLayer == this) m_pMenuLayer = nullptr;
}

bool OnLineAwardLayer::init() {
  if (!engine::Layer::init()) return false;
  setName("OnLineAwardLayer");
  m_pMenuAward = engine::ui::ImageView::create(CommonRes::getInstance()["onlineBonus_normal"]);
  m_pTimeText = engine::ui::Text::create("", kFont, kFontSize);
  m_pTimeText->setPosition({m_pMenuAward->contentSize().width / 2, -15});
  m_pMenuAward->addChild(m_pTimeText);
  m_pMenuAward->setPosition(kChestPosition);
  m_pMenuAward->setTouchEnabled(true);
  m_pMenuAward->setTouchHandler(this, &OnLineAwardLayer::onClaim);
  addChild(m_pMenuAward);
  schedule(&OnLineAwardLayer::tick, 1.0f);
  return true;
}

void OnLineAwardLayer::setMenuAwardPos(const engine::Point& position) { m_pMenuAward->setPosition(position); }

const std::string& OnLineAwardLayer::countdownText() const { return m_pTimeText->text(); }

void OnLineAwardLayer::showTime(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d : %02d", seconds / 60, seconds % 60);
  m_pTimeText->setText(text);
}

void OnLineAwardLayer::setStatue(bool enabled) {
  m_pMenuAward->loadTexture(CommonRes::getInstance()[enabled ? "onlineBonus_normal" : "onlineBonus_hover"]);
  m_bEnabled = enabled;
}

void OnLineAwardLayer::updateAward(int seconds) {
  // -1 becomes 3600 and shows 60 : 00, while 3600 itself is held to 3599 and shows 59 : 59.
  seconds = seconds == -1 ? kFullHour : std::clamp(seconds, 0, kFullHour - 1);
  award_leave_time = seconds;
  showTime(seconds);
  // Lights up without the sound; tick then finds the button enabled and stays silent too.
  if (seconds == 0 && !m_bEnabled) setStatue(true);
}

void OnLineAwardLayer::tick(float) {
  // A negative value matches neither branch, so nothing counts until a time is set. From 1, one
  // tick shows 00 : 00 and the next clears the text, plays the sound and lights the chest.
  const int t = award_leave_time;
  if (t > 0) {
    award_leave_time = t - 1;
    showTime(award_leave_time);
  } else if (t == 0) {
    m_pTimeText->setText("");
    if (!m_bEnabled) {
      char effect[64];
      std::snprintf(effect, sizeof effect, "sounds/Lobby/tw_poenBox_%d.mp3", RandomOneOrTwo());
      Sound::getInstance()->playEffectByPath(effect);
      setStatue(true);
    }
  }
}

void OnLineAwardLayer::onClaim(engine::Object*, engine::ui::TouchEvent event) {
  if (event != engine::ui::TouchEvent::Ended || !m_bEnabled) return;
  bool sent = false;
  // While the lobby is shown only the plaza is asked; a missing plaza does not fall back to the
  // room.
  if (appLinks().LobbyShown()) {
    if (CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza) sent = plaza->GetOnlineAward();
  } else if (GameRoom* room = GameRoom::m_pGameRoom) {
    if (IGameServerItem* client = room->GetGameServerItem()) sent = client->GetOnlineAward();
  }
  // A claim that did not go out keeps the bonus due.
  if (!sent) return;
  setStatue(false);
  // The text is not redrawn here; the next tick shows 59 : 59.
  award_leave_time = kFullHour;
}
