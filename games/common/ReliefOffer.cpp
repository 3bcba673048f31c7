#include "games/common/ReliefOffer.h"

#include "kernel/GameTaskInfo.h"
#include "kernel/MissionPlaza.h"
#include "platform/engine/Node.h"
#include "ui/DialogRegistry.h"

namespace tablegame {

bool ReliefTaskFinished(int taskId) {
  CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza;
  const GameTaskInfo* tasks = plaza ? plaza->GetGameTaskInfo() : nullptr;
  tagTaskProgressInfo progress{};
  if (!tasks || !tasks->GetTaskProgress(static_cast<WORD>(taskId), progress)) return true;
  return progress.wFinished != 0;
}

engine::Node* ShowReliefOffer(engine::Node* view, SCORE lMyScore) {
  if (!view || lMyScore >= kReliefBelow) return nullptr;
  const bool offered = view->childByName(ui::dialogs::kCharity) != nullptr;
  if (!ReliefTaskFinished(kReliefTask) && !offered) {
    engine::Node* charity = ui::DialogRegistry::create(ui::dialogs::kCharity);
    if (!charity) return nullptr;
    charity->setName(ui::dialogs::kCharity);
    const engine::Size& inside = view->contentSize();
    const engine::Size& own = charity->contentSize();
    const engine::Point anchor = charity->anchorInPoints();
    charity->setPosition(inside.width / 2 - own.width / 2 + anchor.x, inside.height / 2 - own.height / 2 + anchor.y);
    view->addChild(charity, kReliefZOrder);
    return charity;
  }
  if (lMyScore > 0 || offered) return nullptr;
  return ui::DialogRegistry::open(ui::dialogs::kStoreOnce, view, kReliefZOrder);
}

}  // namespace tablegame
