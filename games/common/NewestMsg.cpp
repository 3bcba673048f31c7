#include "games/common/NewestMsg.h"

#include <algorithm>

#include "app/GameLobby.h"
#include "app/Notices.h"
#include "platform/engine/ActionGroups.h"
#include "platform/engine/Actions.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Label.h"
#include "ui/CommonRes.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

namespace {
constexpr float kLater = 0.05f;
constexpr float kFontSize = 37;
const engine::Color4 kTextColour(255, 143, 255, 255);
const engine::Color4 kWhite(255, 255, 255, 255);
}  // namespace

NewestMsg* NewestMsg::create() { return engine::createAndInit<NewestMsg>(); }

bool NewestMsg::init() {
  if (!engine::Layer::init()) return false;
  setName("NewestMsg");
  m_ChatListener.listen(CGameLobby::kLobbyChatEvent, [this](engine::CustomEvent& e) { updateChatMessage(e); }, 2);
  return true;
}

void NewestMsg::updateChatMessage(engine::CustomEvent& event) {
  chat::ChatLine line;
  if (!chat::ReadChatLine(event.userData, chat::kRecordSize, line)) return;
  runAction(engine::act::sequence({engine::act::delay(kLater), engine::act::call([this, line] {
                                     showLine(line.name, line.text);
                                   })}));
}

engine::ui::ImageView* NewestMsg::MakeMessageCell(const std::string& name, const std::string& text) {
  if (chat::ChatFaceOf(text)) return nullptr;
  engine::ui::ImageView* cell = engine::ui::ImageView::create(LobbyRes::getInstance()["new_chat_newmsg"]);
  cell->setName("newmsg");
  cell->setAnchor({0, 0});
  cell->setPosition(0, kWindowBottom - cell->contentSize().height);
  cell->setCascadeOpacity(true);
  cell->setTouchEnabled(true);
  cell->setTouchHandler(this, &NewestMsg::openChatGame);

  const bool white = OrvexUtility::getInstance()->type == OrvexUtility::kTalvor;
  const std::string& font = CommonRes::getInstance()["NotoSans_Bold_ttf"];
  engine::Label* nameLabel = engine::Label::createWithTtf(name + ":", font, kFontSize);
  nameLabel->setName("name");
  nameLabel->setAnchor({0, 0.5f});
  nameLabel->setPosition(20, 73);
  nameLabel->setTextColor(white ? kWhite : kTextColour);
  cell->addChild(nameLabel);
  engine::Label* textLabel = engine::Label::createWithTtf(
      text, font, kFontSize, {cell->contentSize().width - 40, 50}, engine::HAlign::Left, engine::VAlign::Center);
  textLabel->setName("text");
  textLabel->setAnchor({0, 0.5f});
  textLabel->setPosition(20, 27);
  textLabel->setTextColor(white ? kWhite : kTextColour);
  cell->addChild(textLabel);
  return cell;
}

void NewestMsg::showLine(const std::string& name, const std::string& text) {
  engine::ui::ImageView* cell = MakeMessageCell(name, text);
  if (!cell) return;
  maintainCellList();
  const float height = cell->contentSize().height;
  float seconds = 0.3f;
  if (!m_Cells.empty()) {
    // The newest line rides on top of the new one, so the whole stack moves up together.
    // Its own move would now aim at the window's edge in the carrier's space: it stops,
    // and the line fades with its carrier.
    engine::ui::ImageView* newest = m_Cells.back();
    const float oldY = newest->position().y;
    newest->stopAllActions();
    newest->retain();
    newest->removeFromParent(false);
    newest->setPosition(newest->position().x, height);
    cell->addChild(newest);
    newest->release();
    cell->setPositionY(oldY - height);
    seconds = (oldY - height) / 100 * 0.3f;
  }
  m_Cells.push_back(cell);
  addChild(cell);
  cell->runAction(engine::act::sequence({engine::act::moveTo(std::max(seconds, 0.0f), {0, kWindowBottom}),
                                         engine::act::delay(1.0f), engine::act::fadeOut(1.0f),
                                         engine::act::call([this] { maintainCellList(); })}));
}

bool NewestMsg::isGone(const engine::Node* cell) const {
  const engine::Point at = toLocal(cell->worldPosition());
  return at.y >= kWindowTop || cell->displayedOpacity() == 0;
}

void NewestMsg::maintainCellList() {
  while (!m_Cells.empty() && isGone(m_Cells.front())) {
    engine::ui::ImageView* oldest = m_Cells.front();
    m_Cells.erase(m_Cells.begin());
    oldest->removeFromParent(true);
  }
}

void NewestMsg::openChatGame(engine::Object* sender, engine::ui::TouchEvent event) {
  if (event != engine::ui::TouchEvent::Ended) return;
  auto* cell = dynamic_cast<engine::ui::ImageView*>(sender);
  if (!cell || isGone(cell)) return;
  notice::post(notice::kOpenChatGame, 0);
}
