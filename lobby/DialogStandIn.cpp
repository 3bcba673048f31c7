#include "lobby/DialogStandIn.h"

#include "platform/engine/ui/TextWidgets.h"

namespace {

const ui::ResMap kLayouts = {{"standInDialog_json", "Common/standInDialog.json"}};

}  // namespace

bool DialogStandIn::initStandIn(const std::string& title, int closeTag) {
  m_nCloseTag = closeTag;
  const ui::DialogButton buttons[] = {{"btn_close", closeTag, nullptr, nullptr, nullptr, nullptr}};
  if (!initWithLayout(kLayouts, "standInDialog_json", buttons)) return false;
  if (auto* text = dynamic_cast<engine::ui::Text*>(widget("txt_title"))) text->setText(title);
  setBackTag(closeTag);
  return true;
}

void DialogStandIn::onButton(int tag) {
  if (tag == m_nCloseTag) closeByOwner(widget("btn_close"));
}
