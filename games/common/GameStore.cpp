/*
 * Builds the coin panel from its layout and keeps the quit button for the host's handler. The
 * score is read once, in init, so a later change does not reach the text.
 */
#include "games/common/GameStore.h"

#include <string>

#include "kernel/GlobalUserInfo.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/TextWidgets.h"

namespace {

const char kLayout[] = "Stored/Stored.json";

}  // namespace

GameStore* GameStore::create() { return engine::createAndInit<GameStore>(); }

bool GameStore::init() {
  if (!engine::Layer::init()) return false;
  setName("GameStore");
  engine::ui::Widget* root = engine::ui::LayoutReader::readFile(kLayout);
  if (!root) return false;
  addChild(root, kTreeZ);
  if (auto* coins = engine::ui::findWidgetAs<engine::ui::Text>(root, "gamestore_coin")) {
    const CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
    coins->setText(std::to_string(user ? user->GetGlobalUserData().lUserScore : 0));
  }
  // A layout without this button still makes a panel, but onCallback then attaches nothing.
  m_pQuit = engine::ui::findWidget(root, "gamestore_quit");
  if (m_pQuit) m_pQuit->setTag(kQuitTag);
  return true;
}
