#pragma once
// The recharge store: up to six coin packages (price, coins at the server's
// rate, bonus per cent), paid through the Android store's two channels. A paid
// result credits the package at once (on screen, through the room, or the
// fishing cannon) and asks for the new VIP and bank state; the first purchase
// of the first-charge package pays double.
//
// Payment results: the store hears "Recharge_PayCallback" only while a payment
// it started is in flight, from its brotherPay or myCardPay call to the first
// result. The queue hands a result to the first observer of the name, so a
// store listening from its opening would take the results of the relief
// dialog's payment.
//
// Rows: row i of every table belongs together (buy button tag 2000 + i,
// background "bg_NT_<6 - i>", price, bonus). The rows live in the scroll view's
// inner container; anything added in code goes through addScrolledChild.
//
// UI thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/NoticeRouter.h"
#include "games/common/GameHostLinks.h"
#include "lobby/OwnedDialog.h"
#include "net/KernelTypes.h"
#include "platform/engine/Geometry.h"

namespace engine::ui {
class Button;
class ImageView;
class ScrollView;
class Widget;
} // namespace engine::ui

class StoredLayer : public OwnedDialog, public IStoreDialog {
public:
  static constexpr int kCloseTag = 5;
  static constexpr int kWaitTag = 9999;
  static constexpr int kRows = kEntries;
  static constexpr int kFirstBuyTag = 2000;
  // The first-charge package: its index in the tables.
  static constexpr int kFirstChargeRow = 0;
  // Buy taps closer than this to the last accepted one are dropped.
  static constexpr int kTapGuardSeconds = 4;
  // The chooser's channels.
  enum { TAG_BROTHER = 0, TAG_MYCARD = 1 };
  static constexpr std::array<int, kRows> kPrices = {50,   150,  300, 500,
                                                     1000, 2000, 0};

  static StoredLayer *create(float scale);
  // Once per process (the tables' low-coin path): null after the first.
  static StoredLayer *autoCreate(float scale);
  static StoredLayer *getInstance() { return m_pInstance; }
  static bool autoShown() { return m_bAutoShow; }
  // The product id of a price on a channel; an empty id for a price no package
  // has.
  static std::string productId(int channel, int price);

  StoredLayer() { m_pInstance = this; }
  ~StoredLayer() override;
  bool init(float scale);

  // ---- what the lobby and the tables give it ----
  void setStoreAddition(const int32_t (&additions)[kEntries]) override;
  void updateView() override;
  void setGoldRate(int32_t rate) override;
  void setUserScore(SCORE score);

  void udpateScrollView();
  void udpateFirstChargeFlag(bool charged);
  void testBuy(int price, int index);
  void paymentFinish();

  // ---- handlers ----
  void OnRechargeLayerCallBack(engine::Object *sender,
                               engine::ui::TouchEvent event);
  void onButtonEvent(engine::Object *sender, engine::ui::TouchEvent event);
  void onCloseUI(engine::Object *sender, engine::ui::TouchEvent event);
  void PayCallback(const CUINotificationHold &note);

  // ---- state ----
  int bonus(int row) const { return m_Bonus[static_cast<size_t>(row)]; }
  int32_t goldRate() const { return m_nRate; }
  int selectedPrice() const { return m_nSelectedPrice; }
  int lastRowSlot() const { return m_nLastRowSlot; }
  // The coins row i's package buys at the current rate.
  SCORE packageCoins(int row) const;
  bool payInFlight() const { return m_pPayWatch && m_pPayWatch->listening(); }
  engine::ui::Widget *root() const { return m_pRoot; }
  engine::ui::Widget *chooser() const { return m_pChooser; }
  engine::ui::Widget *rowBackground(int row) const {
    return m_Rows[static_cast<size_t>(row)];
  }
  engine::ui::ScrollView *scrollView() const { return m_pScroll; }
  // Where the k-th visible row sits in the inner container as it now is.
  engine::Point slot(int k) const;
  float keptInnerHeight() const { return m_ScrollSize.height; }

  void onButton(int tag) override;
  const char *kindName() const override { return "StoredLayer"; }

protected:
  static inline StoredLayer *m_pInstance = nullptr;

private:
  using ui::Dialog::init;
  void buildRows();
  // Every row's price, bonus and coins labels.
  void writeLabels();
  void createSelectUI();
  void startPayment(int channel);
  void creditPayment(SCORE coins);

  static inline bool m_bAutoShow = false;
  // Director clock (microseconds) of the last accepted buy tap; unset before
  // the first.
  static inline int64_t m_nLastTapMicros = -1;

  std::unique_ptr<notice::Router> m_pPayWatch;
  engine::ui::Widget *m_pRoot = nullptr;
  engine::ui::ImageView *m_pFirstMark = nullptr;
  engine::ui::ScrollView *m_pScroll = nullptr;
  engine::ui::Widget *m_pChooser = nullptr;
  std::array<engine::ui::Button *, kRows> m_Buttons{};
  std::array<engine::ui::Widget *, kRows> m_Rows{};
  std::array<engine::ui::Widget *, kRows> m_Labels{};
  std::array<engine::Point, kRows> m_Slots{};
  std::array<engine::Point, kRows> m_LabelSpots{};
  std::array<int, kRows> m_Bonus = {0, 5, 5, 10, 15, 25, -1};
  engine::Size m_ScrollSize;
  // How far the inner container's top has come down from the layout's.
  float m_fSlotDrop = 0;
  int m_nSelectedPrice = 0;
  int m_nLastRowSlot = kRows - 1;
  int32_t m_nRate = 5000;
};
