#include "games/common/Options.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/GameRoom.h"
#include "games/common/GameHostLinks.h"
#include "platform/engine/ActionGroups.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/AnimationFrames.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Texture.h"
#include "ui/ButtonTable.h"
#include "ui/CommonRes.h"
#include "ui/Dialog.h"
#include "ui/DialogRegistry.h"
#include "ui/OwnerClosed.h"

namespace {

const engine::Point kRechargeAt{1800, 960};
constexpr int kRechargeFrames = 3;
constexpr float kRechargeFrameSeconds = 0.2f;

std::string RechargeFrame(int n) {
  char name[64];
  std::snprintf(name, sizeof name, "Common/recharge/btn_recharged_normal_%d.png", n);
  return name;
}

// The bar's buttons; the chat button only lends the help button its place.
const ui::ButtonRow kButtons[] = {
    {"btn_options", Options::TAG_MENU, nullptr, "btn_list_normal", "btn_list_hover", "btn_list_disable"},
    {"btn_exit", Options::TAG_LEAVE, nullptr, "leave_normal", "leave_hover", "leave_disable"},
    {"btn_set", Options::TAG_SETTINGS, nullptr, "setting_normal", "setting_hover", "setting_disable"},
    {"btn_help", Options::TAG_HELP, nullptr, "info_normal", "info_hover", "info_disable"},
    {"btn_userlist", Options::TAG_USERLIST, nullptr, "playerList_normal", "playerList_hover", "playerList_disable"},
};

int TagOf(engine::Object* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  return node ? node->tag() : -1;
}

}  // namespace

Options* Options::create() { return engine::createAndInit<Options>(); }

Options::~Options() {
  for (int n = 1; n <= kRechargeFrames; ++n) engine::TextureCache::instance().remove(RechargeFrame(n));
}

bool Options::init() {
  if (!engine::Layer::init()) return false;
  ui::ResMap& res = CommonRes::getInstance();
  engine::ui::Widget* root = table_panel::AddLayout(this, "Options_1_json");
  if (!root) return false;

  ui::BindButtons(root, kButtons, &res, [this](engine::ui::Widget& button, engine::ui::TouchEvent event) {
    onBtnCallback(&button, event);
  });
  m_pMenu = engine::ui::findWidgetAs<engine::ui::Button>(root, "btn_options");
  m_pStrip = engine::ui::findWidgetAs<engine::ui::ImageView>(root, "options_bg");
  m_pFan[0] = engine::ui::findWidgetAs<engine::ui::Button>(root, "btn_exit");
  m_pFan[1] = engine::ui::findWidgetAs<engine::ui::Button>(root, "btn_set");
  m_pFan[2] = engine::ui::findWidgetAs<engine::ui::Button>(root, "btn_help");
  m_pFan[3] = engine::ui::findWidgetAs<engine::ui::Button>(root, "btn_userlist");
  engine::ui::Widget* chat = engine::ui::findWidget(root, "btn_chat");
  if (!m_pMenu || !m_pStrip || !chat) return false;
  for (engine::ui::Button* button : m_pFan)
    if (!button) return false;
  m_FanOrigin = m_pMenu->position();
  m_pStrip->loadTexture(res["optionBg"]);

  // The player list takes the help button's place, the help button the chat button's.
  m_pFan[3]->setAnchor(m_pFan[2]->anchor());
  m_pFan[3]->setPosition(m_pFan[2]->position());
  m_pFan[2]->setAnchor(chat->anchor());
  m_pFan[2]->setPosition(chat->position());
  chat->removeFromParent();

  m_pRecharge = engine::ui::Button::create(res["recharge_normal_1"], res["recharged_hover"], res["recharged_disable"]);
  m_pRecharge->setTag(TAG_RECHARGE);
  m_pRecharge->setTouchHandler(this, &Options::onBtnCallback);
  m_pRecharge->setPosition(kRechargeAt);
  addChild(m_pRecharge);
  std::vector<std::string> frames;
  for (int n = 1; n <= kRechargeFrames; ++n) {
    frames.push_back(RechargeFrame(n));
    engine::TextureCache::instance().add(frames.back());
  }
  m_pRechargeShine = engine::Sprite::create(res["recharge_normal_1"]);
  m_pRechargeShine->setPosition(m_pRecharge->contentSize().width / 2, m_pRecharge->contentSize().height / 2);
  m_pRecharge->addChild(m_pRechargeShine);
  m_pRechargeShine->runAction(
      engine::act::forever(engine::act::animate(engine::animationOfFiles(frames, kRechargeFrameSeconds))));

  for (engine::ui::Button* button : m_pFan) button->setVisible(false);
  return true;
}

void Options::onCallback(engine::ui::TouchHandler handler) { m_pFan[3]->setTouchHandler(std::move(handler)); }

void Options::onBtnCallback(engine::Object* sender, engine::ui::TouchEvent event) {
  if (event != engine::ui::TouchEvent::Ended) return;
  switch (TagOf(sender)) {
    case TAG_MENU:
      m_pMenu->setEnabled(false);
      updateView();
      break;
    case TAG_LEAVE:
      leaveGame();
      break;
    case TAG_SETTINGS:
      openSubLayer(kSettingsTag, ui::dialogs::kSettings);
      break;
    case TAG_HELP:
      openSubLayer(kHelpTag, ui::dialogs::kHelp);
      break;
    case TAG_RECHARGE:
      openSubLayer(kStoreTag, ui::dialogs::kStore);
      break;
    case TAG_HELP_CLOSE:
      closeChild(subLayer(kHelpTag));
      break;
    default:
      break;
  }
}

void Options::onCloseUI(engine::Object* sender, engine::ui::TouchEvent event) {
  if (event != engine::ui::TouchEvent::Ended) return;
  switch (TagOf(sender)) {
    case kSettingsCloseTag:
      closeChild(subLayer(kSettingsTag));
      break;
    case kStoreCloseTag:
      closeChild(subLayer(kStoreTag));
      break;
    default:
      break;
  }
}

void Options::openSubLayer(int tag, const char* dialog) {
  if (subLayer(tag)) return;
  engine::Node* layer = ui::DialogRegistry::create(dialog);
  if (!layer) return;
  layer->setTag(tag);
  if (tag == kSettingsTag) {
    const engine::Size window = engine::Director::instance().winSize();
    const engine::Size own = layer->contentSize();
    layer->setPosition((window.width - own.width) / 2, (window.height - own.height) / 2);
  }
  if (auto* closed = dynamic_cast<ui::OwnerClosed*>(layer)) {
    if (tag == kHelpTag)
      closed->setCloseHandler(this, &Options::onBtnCallback);
    else
      closed->setCloseHandler(this, &Options::onCloseUI);
  }
  // The hosting view closes these in its own order on the back key (closeSubLayer).
  if (auto* box = dynamic_cast<ui::Dialog*>(layer)) box->setTakesBackKey(false);
  addChild(layer);
}

engine::Node* Options::subLayer(int tag) const {
  engine::Node* child = childByTag(tag);
  // A dialog that closed itself is on its way off the stage.
  if (auto* box = dynamic_cast<ui::Dialog*>(child); box && box->isClosing()) return nullptr;
  return child;
}

void Options::closeChild(engine::Node* child) {
  if (!child) return;
  // Alive until the frame ends: the caller may be the dialog's own button handler.
  child->retain();
  child->autorelease();
  child->removeFromParent(true);
}

engine::Node* Options::closeSubLayer() {
  for (int tag : {kStoreTag, kSettingsTag, kHelpTag}) {
    engine::Node* layer = subLayer(tag);
    if (!layer || !layer->isVisible()) continue;
    closeChild(layer);
    return layer;
  }
  return nullptr;
}

void Options::hideRechargeBtn() { m_pRecharge->setVisible(false); }

IStoreDialog* Options::getStoredLayer() const { return dynamic_cast<IStoreDialog*>(subLayer(kStoreTag)); }

void Options::updateView() {
  using namespace engine;
  m_bOpen = !m_bOpen;
  const float strip = m_pStrip->contentSize().width;
  if (m_bOpen) {
    m_pStrip->setVisible(true);
    m_pStrip->runAction(act::moveBy(kFanSeconds, {strip, 0}));
  } else {
    m_pStrip->runAction(act::moveBy(kFanSeconds, {-strip, 0}));
  }
  for (int i = 0; i < 4; ++i) {
    engine::ui::Button* button = m_pFan[i];
    const Point target = m_bOpen ? Point(m_FanOrigin.x, m_FanOrigin.y - kFanStep * static_cast<float>(i + 1))
                                 : m_FanOrigin;
    TimedAction* done = m_bOpen ? act::call([button] { button->setEnabled(true); }) : act::hide();
    if (m_bOpen) button->setVisible(true);
    button->setEnabled(false);
    // Every move goes to an absolute place, so the fan turns round from anywhere.
    button->stopAllActions();
    button->runAction(act::parallel({act::moveTo(kFanSeconds, target), act::rotateBy(kTurnSeconds, 360),
                                     act::sequence({act::delay(kFanSeconds), done})}));
  }
  engine::ui::Button* menu = m_pMenu;
  runAction(act::sequence({act::delay(kMenuSeconds), act::call([menu] { menu->setEnabled(true); })}));
}

void Options::leaveGame() {
  if (m_bLeft) return;
  GameRoom* room = GameRoom::m_pGameRoom;
  IGameEngine* engine = room ? room->GetGameSink() : nullptr;
  if (!engine) return;
  m_bLeft = true;
  engine->CloseGameView();
}
