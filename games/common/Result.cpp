/*
 * Builds the score pop-up from its layout and leaves all behaviour to the hosting view. init gives
 * the two buttons their tags, pictures and caption, and onCallback then hands both the same
 * handler, which tells them apart by tag.
 */
#include "games/common/Result.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"

Result* Result::create() { return engine::createAndInit<Result>(); }

bool Result::init() {
  if (!engine::Layer::init()) return false;
  ui::ResMap& res = CommonRes::getInstance();
  engine::ui::Widget* root = table_panel::AddLayout(this, "Result_json");
  if (!root) return false;
  m_pBack = engine::ui::findWidgetAs<engine::ui::Button>(root, "m_ResultBack");
  m_pOk = engine::ui::findWidgetAs<engine::ui::Button>(root, "m_ResultOk");
  // onCallback uses both buttons unchecked, so a layout lacking either fails here.
  if (!m_pBack || !m_pOk) return false;
  m_pBack->setTag(kBackTag);
  m_pBack->loadTextures(res["resultBack"], "");
  m_pBack->setVisible(false);
  m_pOk->setTag(kOkTag);
  m_pOk->loadTextures(res["resultOk"], "");
  m_pOk->setTitleText(ui::LanguageText("resultOk"));
  table_panel::LoadImage(root, "Image_1", res["resultBg"]);
  // The labels are not required: init succeeds with either null, so a view checks before writing.
  m_MyLabel = engine::ui::findWidgetAs<engine::ui::Text>(root, "m_MyLabel");
  m_BankLabel = engine::ui::findWidgetAs<engine::ui::Text>(root, "m_BankLabel");
  return true;
}

void Result::onCallback(engine::ui::TouchHandler handler) {
  m_pBack->setTouchHandler(handler);
  // Moved only at the last use, since the first button needs its own copy.
  m_pOk->setTouchHandler(std::move(handler));
}
