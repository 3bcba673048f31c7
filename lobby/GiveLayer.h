#pragma once
// The lobby's bank: the coins carried and in the bank, and four tabs (save, take with
// the bank password, transfer to another player, change the bank password), each
// sending one plaza request. The lobby refreshes it from the answers (updateView).
//
// A box's text is copied only when the box reports return; the actions read the copies.
// Amounts are whole decimal numbers: anything else, zero or a sign sends nothing.
#include <array>
#include <string>

#include "lobby/OwnedDialog.h"
#include "platform/engine/ui/EditBox.h"

namespace engine::ui {
class Widget;
}

class GiveLayer : public OwnedDialog, public engine::ui::EditBoxDelegate {
 public:
  // The close button; the tabs and the action buttons carry 1-4 too, on their own handlers.
  static constexpr int kCloseTag = 1;
  enum Box { kSaveAmount, kTakeAmount, kTakePassword, kReceiver, kTransferAmount, kTransferPassword,
             kOldPassword, kNewPassword, kConfirmPassword, kBoxes };
  enum Tab { kTabSave = 1, kTabTake = 2, kTabTransfer = 3, kTabPassword = 4 };

  // The scale is not used.
  static GiveLayer* create(float scale);
  ~GiveLayer() override;
  bool init(float scale);

  // Carried and bank coins, grouped; every box and its copied text emptied.
  void updateView();

  void MoneyOnBtnSel(engine::Object* sender, engine::ui::TouchEvent event);
  void MoneyRunBtnSel(engine::Object* sender, engine::ui::TouchEvent event);
  void chTalvorSkin();

  void editBoxReturn(engine::ui::EditBox* box) override;

  engine::ui::EditBox* editBox(Box box) const { return m_Boxes[box]; }
  // Whether the transfer tab is offered to this player.
  bool transferOffered() const { return m_bTransfer; }
  void onButton(int tag) override;
  const char* kindName() const override { return "GiveLayer"; }

 private:
  using OwnedDialog::init;
  void buildBoxes();
  void save();
  void take();
  void transfer();
  void changePassword();
  void alert(const char* key);
  // Empties the three password-change boxes and their texts.
  void clearPasswordChange();
  void clear(Box box);

  std::array<engine::ui::EditBox*, kBoxes> m_Boxes{};
  std::array<std::string, kBoxes> m_Texts;
  std::array<engine::ui::Widget*, 4> m_Tabs{};
  engine::ui::Widget* m_pMoneyText = nullptr;
  engine::ui::Widget* m_pMoneyBoxText = nullptr;
  engine::ui::Widget* m_pBalanceFrame = nullptr;
  bool m_bTransfer = false;
};
