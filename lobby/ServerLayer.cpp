/*
 * Sets up a dialog from a stored layout and closes it by its close button. init loads the layout
 * first, because the later steps look widgets up in it by name, give them their pictures and hide
 * some of them. The close button found there is kept for onButton, which hands it to closeByOwner.
 */
#include "lobby/ServerLayer.h"

#include "net/LvLog.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Panel.h"
#include "ui/CommonRes.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

namespace {

// The contact buttons: shown nowhere, given their icons all the same.
struct Contact {
  const char* name;
  const char* icon;
};
constexpr Contact kContacts[] = {
    {"btn_email", "iconEmail"}, {"btn_line", "iconLine"}, {"btn_wechat", "iconWechat"}, {"btn_qq", "iconQQ"}};

}  // namespace

ServerLayer* ServerLayer::create(float scale) { return engine::createAndInit<ServerLayer>(scale); }

bool ServerLayer::init(float) {
  // The widget name has to match the layout's spelling; the same name is used for the look-up
  // below.
  const ui::DialogButton close[] = {
      {"btn_colse", kCloseTag, CommonRes::getInstance, "btn_close_normal", "btn_close_hover", nullptr}};
  if (!initWithLayout(LobbyRes::getInstance(), "ServerLayer_json", close)) return false;
  setBackTag(kCloseTag);
  const engine::Node* layout = root();
  setContentSize(layout->contentSize());
  ui::ResMap& res = LobbyRes::getInstance();
  if (auto* board = engine::ui::findWidgetAs<engine::ui::Panel>(layout, "Panel_32"))
    board->setBackgroundImage(res["ServiceBg"]);
  for (const char* name : {"Image_1", "beginning"}) {
    auto* image = engine::ui::findWidgetAs<engine::ui::ImageView>(layout, name);
    // A widget the layout lacks is passed over, so the dialog still opens without it.
    if (!image) continue;
    image->setVisible(false);
    // The std::string makes this a comparison of text; two char pointers would be compared by
    // address.
    image->loadTexture(res[name == std::string("Image_1") ? "service_popBoard" : "beginTitle"]);
  }
  m_pCloseBtn = engine::ui::findWidget(layout, "btn_colse");
  for (const Contact& contact : kContacts) {
    auto* button = engine::ui::findWidgetAs<engine::ui::Button>(layout, contact.name);
    if (!button) continue;
    const std::string& icon = res[contact.icon];
    // One icon serves the button's three states, so it looks the same when pressed or disabled.
    button->loadTextures(icon, icon, icon);
    button->setVisible(false);
  }
  if (auto* picture = engine::ui::findWidgetAs<engine::ui::ImageView>(layout, "Image_2"))
    picture->loadTexture(res["customerPic"]);
  // This edition moves the button by a fixed offset from its place in the layout, so a change to
  // the layout carries over.
  if (m_pCloseBtn && OrvexUtility::getInstance()->type == OrvexUtility::kCendral) {
    const engine::Point at = m_pCloseBtn->position();
    m_pCloseBtn->setPosition(engine::Point(at.x + kCendralCloseDx, at.y + kCendralCloseDy));
  }
  return true;
}

void ServerLayer::onButton(int tag) {
  if (tag == kCloseTag) closeByOwner(m_pCloseBtn);
}

void ServerLayer::btnCallback(engine::Object* sender, engine::ui::TouchEvent event) {
  if (event != engine::ui::TouchEvent::Ended) return;
  auto* node = dynamic_cast<engine::Node*>(sender);
  // A sender that is not a node is logged as -1.
  LvLog("service button %d", node ? node->tag() : -1);
}
