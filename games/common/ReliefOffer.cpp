/*
 * Chooses at most one of two lobby dialogs from the coin count, using the relief dialog's name on
 * the view as the mark that it is already showing.
 */
#include "games/common/ReliefOffer.h"

#include "games/common/TableEngineSteps.h"
#include "platform/engine/Node.h"
#include "ui/DialogRegistry.h"

namespace tablegame {

engine::Node* ShowReliefOffer(engine::Node* view, SCORE lMyScore) {
  if (!view || lMyScore >= kReliefBelow) return nullptr;
  const bool offered = view->childByName(ui::dialogs::kCharity) != nullptr;
  if (!ReliefTaskFinished() && !offered) {
    engine::Node* charity = ui::DialogRegistry::create(ui::dialogs::kCharity);
    if (!charity) return nullptr;
    charity->setName(ui::dialogs::kCharity);
    const engine::Size& inside = view->contentSize();
    const engine::Size& own = charity->contentSize();
    const engine::Point anchor = charity->anchorInPoints();
    // A position places the anchor, so the anchor offset is added back: a dialog 600 wide in a
    // view 1280 wide starts at x 340 whatever its anchor.
    charity->setPosition(inside.width / 2 - own.width / 2 + anchor.x, inside.height / 2 - own.height / 2 + anchor.y);
    view->addChild(charity, kReliefZOrder);
    return charity;
  }
  // With relief finished, 500 coins open nothing.
  if (lMyScore > 0 || offered) return nullptr;
  return ui::DialogRegistry::open(ui::dialogs::kStoreOffer, view, kReliefZOrder);
}

}  // namespace tablegame
