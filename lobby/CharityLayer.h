#pragma once
// The pop-up a table (or the lobby) shows when the player runs short of coins: an offer of
// one store package paid through the Android store, and, once the offer is closed, the
// relief panel whose OK claims the free relief coins through the table's kernel.
//
//   if (coins < 1000 && !CharityLayer::isFinish(CharityLayer::kReliefTask)) {
//     CharityLayer* charity = CharityLayer::create(1.0f);
//     charity->setName(CharityLayer::kName);
//     view->addChild(charity, CharityLayer::kZOrder);
//   }
//
// Payment results: the dialog hears "Recharge_PayCallback" only while a payment it
// started is in flight, from its GamePay call to the first result. The queue hands a
// result to the first observer of the name, so a dialog listening all the time would take
// the results of another dialog's payment, and the pending purchases the store reports
// at opening would each be credited here.
//
// UI thread only.
#include <memory>

#include "app/NoticeRouter.h"
#include "net/KernelTypes.h"
#include "platform/engine/ui/Widget.h"
#include "ui/Dialog.h"

namespace engine::ui {
class Button;
class Panel;
}  // namespace engine::ui

class CharityLayer : public ui::Dialog {
 public:
  // Button tags: the relief OK (0, or 1 where the fishing view re-arms its offer), close
  // and buy.
  enum { TAG_ALMS = 0, TAG_REARM = 1, TAG_CLOSE = 2, TAG_STORE = 3 };
  static constexpr int kReliefTask = 2;
  static constexpr int kZOrder = 100;
  static constexpr char kName[] = "charityLayer";
  static constexpr int kPackagePrice = 149;
  static constexpr int kPriceCount = 7;
  static constexpr char kProductId[] = "vymtrade_6";
  static constexpr float kReliefSeconds = 1.0f;

  static CharityLayer* create(float scale);
  ~CharityLayer() override;
  bool init(float scale);

  // True when the plaza's task store has no progress record of the task, or the record
  // is finished.
  static bool isFinish(int taskId);
  // The coins the offered package credits: its price at the store's rate, with the
  // bonus its entry in the price table gives (none for 149).
  static SCORE packageCoins();

  // Close (2) and buy (3), on release.
  void btnCallBack(engine::Object* sender, engine::ui::TouchEvent event);
  // Replaces the offer by the relief panel, which bounces in.
  void createCollapseLayer();
  // The relief OK, on release: once, then the dialog goes.
  void OnCallBack(engine::Object* sender, engine::ui::TouchEvent event);
  // A payment result while a payment of this dialog is in flight.
  void PayCallback(const CUINotificationHold& note);

  // Whether the dialog is waiting for the result of a payment it started.
  bool payInFlight() const { return m_pPayWatch && m_pPayWatch->listening(); }
  engine::ui::Panel* fullLayout() const { return m_pFullLayout; }
  engine::ui::Panel* offerPanel() const { return m_pInnerLayout; }
  engine::ui::Widget* reliefPanel() const { return m_pReliefPanel; }
  engine::ui::Button* reliefButton() const { return m_pReliefButton; }

  const char* kindName() const override { return "CharityLayer"; }

 private:
  using ui::Dialog::init;
  void buildOffer();
  void sendOpeningRequests();
  void startPayment();
  void creditPackage(SCORE coins);

  std::unique_ptr<notice::Router> m_pPayWatch;
  engine::ui::Panel* m_pFullLayout = nullptr;
  engine::ui::Panel* m_pInnerLayout = nullptr;
  engine::ui::Widget* m_pReliefPanel = nullptr;
  engine::ui::Button* m_pReliefButton = nullptr;
  bool m_bReliefTaken = false;
};
