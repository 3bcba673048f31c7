#pragma once
// The quick withdrawal of a table: the bank and carried amounts, an amount and the bank
// password, and OK, which takes the amount out of the bank through the room (when its
// connection is in service: 5/3) or else through the plaza (3/401). The answer comes back
// as a bank result that the game scene shows; it then asks the open panel (m_drawMoney)
// to refresh its two amounts.
//
//   if (FastDrawMoney* panel = FastDrawMoney::create()) view->addChild(panel, 20);
//
// The panel is modal: every touch that its own widgets do not take stops at it. UI thread.
#include "platform/engine/Layer.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {
class Text;
}

class FastDrawMoney : public engine::Layer {
 public:
  // Button tags ("fdm_btn%d" n -> n + 1) and text-field tags ("fdm_txt%d" n -> n + 1).
  enum { TAG_CLOSE = 1, TAG_OK = 2 };
  enum { TAG_AMOUNT = 1, TAG_PASSWORD = 2 };
  // The longest amount text GetNumber takes.
  static constexpr int kMaxAmountChars = 11;
  // What a destination of GetNumber must hold (the callers' zeroed buffer).
  static constexpr int kNumberBufferSize = 20;
  static constexpr float kGrowSeconds = 0.3f;

  static FastDrawMoney* create();
  FastDrawMoney();
  ~FastDrawMoney() override;
  bool init() override;

  // Rewrites both amounts from the logged-on user data.
  void onUpdateView();
  // Copies the leading decimal digits of source into destination (zeroed by the caller,
  // at least kMaxAmountChars + 1 bytes); nothing for a source longer than
  // kMaxAmountChars characters or beginning with "0".
  static void GetNumber(const char* source, char* destination);

  void OnTextFieldCallBack(engine::Object* sender, engine::ui::TextFieldEvent event);
  void OnBtnCallBack(engine::Object* sender, engine::ui::TouchEvent event);

  bool onTouchBegan(engine::Touch& touch) override;
  const char* kindName() const override { return "FastDrawMoney"; }

  // The one open panel, or null.
  static inline FastDrawMoney* m_drawMoney = nullptr;

 private:
  void OnTakeScore();
  static void ShowAlert(const char* textKey);

  engine::ui::Widget* m_pRoot = nullptr;
  engine::ui::Text* m_pBankLabel = nullptr;     // "textMoney_YH"
  engine::ui::Text* m_pCarriedLabel = nullptr;  // "textMoney_BB"
  engine::ui::TextField* m_pAmount = nullptr;
  engine::ui::TextField* m_pPassword = nullptr;
};
