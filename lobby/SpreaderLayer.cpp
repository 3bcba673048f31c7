/*
 * Builds the referrer box in code: a board sprite carrying a title, an award line, a prompt, a
 * numeric input and two buttons. init keeps the buttons so that SetBtnCallBack can wire them
 * afterwards, so the owner calls it once create has returned a box. Positions are in the board's
 * coordinates; the finished board is then centred in the window and grows into view. Two editions
 * recolour the texts at the end.
 */
#include "lobby/SpreaderLayer.h"

#include <cstdio>

#include "kernel/GlobalUserInfo.h"
#include "platform/engine/ActionGroups.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Ease.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

namespace {

using engine::Color4;
using engine::ui::Text;

Text* AddText(engine::Node* parent, const std::string& text, float size, float x, float y) {
  Text* label = Text::create(text, "", size);
  if (label) {
    label->setPosition(x, y);
    parent->addChild(label);
  }
  return label;
}

}  // namespace

SpreaderLayer* SpreaderLayer::create() { return engine::createAndInit<SpreaderLayer>(); }

bool SpreaderLayer::init() {
  if (!engine::Layer::init()) return false;
  ui::ResMap& res = LobbyRes::getInstance();
  ui::ResMap& common = CommonRes::getInstance();
  const int edition = OrvexUtility::getInstance()->type;
  const bool narrow = edition == OrvexUtility::kVietnam || edition == OrvexUtility::kEnglish;

  m_pBoard = engine::Sprite::create(res["spreader_board"]);
  // Only the board is essential, being the parent of the rest; a text, input or button that comes
  // back null is skipped and init still succeeds.
  if (!m_pBoard) return false;
  const engine::Size board = m_pBoard->contentSize();
  const float w = board.width;
  const float h = board.height;

  Text* title = AddText(m_pBoard, ui::LanguageText("spreader"), 50, w / 2, 607);
  if (title) title->setName("txt_title");
  CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  const LONG award = user ? user->GetReferrerAward() : 0;
  char info[512];
  // The buffer bounds the line to 511 bytes and a terminator, so a long translation is cut and
  // cannot overrun it.
  std::snprintf(info, sizeof info, "%s%d%s", ui::LanguageText("spreader_1").c_str(), static_cast<int>(award),
                ui::LanguageText("spreader_2").c_str());
  Text* infoText = AddText(m_pBoard, info, 36, w / 2, 480);
  if (infoText) {
    infoText->setName("txt_info");
    infoText->setTextColor(Color4(255, 0, 255, 255));
  }
  Text* prompt = AddText(m_pBoard, ui::LanguageText("spreader_3"), narrow ? 28 : 36, narrow ? 190 : 180, h / 2 - 50);
  if (prompt) prompt->setName("txt_prompt");

  m_pIdBox = engine::ui::EditBox::create(engine::Size(400, 100), res["spreader_input"]);
  if (m_pIdBox) {
    m_pIdBox->setName("edit_spreader");
    m_pIdBox->setAnchor(engine::Point(0.5f, 0.5f));
    m_pIdBox->setPosition(580, h / 2 - 50);
    m_pIdBox->setFontSize(40);
    m_pIdBox->setFontColor(engine::Color3(0, 0, 0));
    m_pIdBox->setPlaceholder(ui::LanguageText("spreader_4"));
    m_pIdBox->setPlaceholderFontSize(40);
    m_pIdBox->setInputMode(engine::ui::InputMode::Numeric);
    // Ten characters hold the largest 32-bit id, 4294967295, but also 9999999999, which is too
    // big, so the owner still has to check the range.
    m_pIdBox->setMaxLength(kMaxIdChars);
    m_pIdBox->setDelegate(this);
    m_pBoard->addChild(m_pIdBox);
  }

  auto* confirm = engine::ui::Button::create(common["okNormal"], common["okPress"]);
  auto* close = engine::ui::Button::create(common["btn_close_normal"], common["btn_close_hover"]);
  if (confirm) {
    confirm->setName("btn_confirm");
    confirm->setTag(TAG_CONFIRM);
    confirm->setPosition(w / 2, 100);
    m_pBoard->addChild(confirm);
  }
  if (close) {
    close->setName("btn_close");
    close->setTag(TAG_CLOSE);
    close->setPosition(905, 660);
    m_pBoard->addChild(close);
  }
  m_pConfirm = confirm;
  m_pClose = close;

  const engine::Size window = engine::Director::instance().winSize();
  m_pBoard->setPosition(window.width / 2, window.height / 2);
  addChild(m_pBoard);
  // The elastic ease overshoots full size before settling at 1.0, half a second after the start at
  // a tenth.
  m_pBoard->setScale(0.1f);
  m_pBoard->runAction(engine::act::ease(engine::act::scaleTo(0.5f, 1.0f), engine::Ease::ElasticOut));

  if (edition == OrvexUtility::kTalvor) {
    if (infoText) infoText->setVisible(false);
    for (Text* text : {title, prompt})
      if (text) text->setTextColor(Color4(255, 0, 0, 255));
  } else if (edition == OrvexUtility::kCendral) {
    for (Text* text : {infoText, prompt})
      if (text) text->setTextColor(Color4(246, 196, 72, 255));
  }
  return true;
}

// The close button takes a copy and the confirm button takes the original by move. In the other
// order the close button would be given a handler already moved from.
void SpreaderLayer::SetBtnCallBack(engine::ui::TouchHandler handler) {
  if (m_pClose) m_pClose->setTouchHandler(handler);
  if (m_pConfirm) m_pConfirm->setTouchHandler(std::move(handler));
}
