/*
 * Runs the recharge store from its layout to the credited coins. init fills the rows from the
 * tables and asks the plaza for the store rate. A buy tap stores the price and opens the channel
 * chooser, the chosen channel starts the payment, and its result works the coins out again from
 * the stored price before creditPayment passes them on. The bonus table decides which rows show,
 * so a change to it must lay the rows out first and place the first-charge row second, because the
 * second step uses the slot count the first one leaves.
 */
#include "lobby/StoredLayer.h"

#include <cstdio>

#include "app/GameRoom.h"
#include "app/Notices.h"
#include "app/ZelmGameSDK.h"
#include "config/ClientSettings.h"
#include "kernel/GameServerItem.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "lobby/LobbyScene.h"
#include "lobby/StorePackage.h"
#include "net/TextConvert.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Armature.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

namespace {

using engine::ui::findWidget;

constexpr char kChooserFile[] = "select_store/select_store_1.json";
constexpr int kChipTags[StoredLayer::kRows] = {87, 73, 66, 59, 52, 36, 18};
constexpr const char *kChipImages[StoredLayer::kRows] = {
    "chips_60",  "chips_150",  "chips_300", "chips_590",
    "chips_990", "chips_1490", "chips_2990"};
// One entry fewer than the rows, since the last row has price 0 and no product. Entry i belongs to
// kPrices[i], as in the card table below, so the three must be reordered together.
constexpr const char *kBrotherIds[StoredLayer::kRows - 1] = {
    "ORV01000000009", "ORV01000000008", "ORV01000000007",
    "ORV01000000006", "ORV01000000005", "ORV01000000004"};
constexpr const char *kCardIds[StoredLayer::kRows - 1] = {
    "vymtrade_6", "vymtrade_5", "vymtrade_4",
    "vymtrade_3", "vymtrade_2", "vymtrade_1"};
// Gap between rows in the scroll view.
constexpr float kRowGap = 7;
constexpr float kPressedDrop = 3;
// The fishing game: its cannon score takes a paid package.
constexpr WORD kFishingKind = 709;

CMissionPlaza *Plaza() { return CMissionPlaza::m_pMissionPlaza; }
bool AtLobby() { return LobbyScene::m_pLobbyScene.load() != nullptr; }

// A null or unexpected node fails both casts and is ignored, which lets callers pass the result of
// a widget lookup straight in.
void SetLabel(engine::Node *node, const std::string &text) {
  if (auto *label = dynamic_cast<engine::ui::Text *>(node))
    label->setText(text);
  else if (auto *bitmap = dynamic_cast<engine::ui::BitmapText *>(node))
    bitmap->setText(text);
}

std::string Grouped(SCORE value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%lli", static_cast<long long>(value));
  return LobbyScene::IntTransferThree(digits);
}

SCORE UserScore() {
  const CGlobalUserInfo *user = CGlobalUserInfo::m_pGlobalUserInfo;
  return user ? user->GetUserScore() : 0;
}

// False without user info, so neither the mark nor the doubled coins are given to an unknown user.
bool FirstChargeOpen() {
  const CGlobalUserInfo *user = CGlobalUserInfo::m_pGlobalUserInfo;
  return user && user->GetFirstCharge() == 0;
}

} // namespace

// The animation file is registered before the dialog exists because init creates its waiting
// armature from it by name.
StoredLayer *StoredLayer::create(float scale) {
  engine::ArmatureLibrary::instance().addFile(
      CommonRes::getInstance()["PlantfromWaitAni_ExportJson"]);
  return engine::createAndInit<StoredLayer>(scale);
}

// The flag is set before create runs, so a failed attempt also uses up the one automatic showing.
// Calling create directly leaves the flag alone.
StoredLayer *StoredLayer::autoCreate(float scale) {
  if (m_bAutoShow)
    return nullptr;
  m_bAutoShow = true;
  return create(scale);
}

// Looks the price up by value and uses its index in the channel's table. Price 300 sits at index
// 2, so TAG_MYCARD gives vymtrade_4. An unknown channel or price, 0 included, gives an empty id.
std::string StoredLayer::productId(int channel, int price) {
  const auto *ids = channel == TAG_BROTHER  ? kBrotherIds
                    : channel == TAG_MYCARD ? kCardIds
                                            : nullptr;
  if (!ids)
    return {};
  for (int i = 0; i < kRows - 1; ++i)
    if (kPrices[static_cast<size_t>(i)] == price)
      return ids[i];
  return {};
}

// The payment watch goes first, so no result can reach a half-destroyed store. The instance
// pointer is cleared only if it still names this store: a newer one has already put itself there
// in its constructor.
StoredLayer::~StoredLayer() {
  m_pPayWatch.reset();
  if (AtLobby())
    if (CMissionPlaza *plaza = Plaza())
      plaza->QueryInsureInfo();
  if (m_pInstance == this)
    m_pInstance = nullptr;
}

bool StoredLayer::init(float scale) {
  if (!ui::Dialog::init())
    return false;
  (void)scale; // the store fills the screen whatever the caller asks
  setPopIn(false);
  ui::ResMap &lobbyRes = LobbyRes::getInstance();
  ui::ResMap &commonRes = CommonRes::getInstance();

  OrvexUtility::getInstance()->MessageBox(
      commonRes["alertNormal"].c_str(),
      ui::LanguageText("SaveMoneyMsg").c_str(), PopupLayer::Callback(), 0);

  const engine::Size visible = engine::Director::instance().visibleSize();
  engine::Armature *wait = engine::Armature::create("PlantfromWaitAni");
  wait->setName("PlantfromWaitAni");
  wait->setPosition(visible.width / 2, visible.height / 2);
  // Drawn above the layout until updateView removes it by this tag, which happens when setGoldRate
  // brings a rate.
  addChild(wait, 2, kWaitTag);
  wait->play("waitAni", 1);

  m_pRoot = engine::ui::LayoutReader::readFile(lobbyRes["StoreLayer_json"]);
  // With an empty panel in place of the layout, m_pRoot is never null after this and the lookups
  // below simply find nothing.
  if (!m_pRoot)
    m_pRoot = engine::ui::Panel::create();
  addChild(m_pRoot);

  if (auto *close = dynamic_cast<engine::ui::Button *>(
          findWidget(m_pRoot, "Button_close"))) {
    close->loadTextures(commonRes["btn_close_normal"],
                        commonRes["btn_close_hover"]);
    close->setTag(kCloseTag);
    close->setTouchHandler(this, &StoredLayer::onCloseUI);
  }
  auto image = [&](engine::Node *node, const std::string &file) {
    if (auto *view = dynamic_cast<engine::ui::ImageView *>(node))
      view->loadTexture(file);
  };
  image(findWidget(m_pRoot, "Image_91"), commonRes["board_chips"]);
  for (int i = 0; i < kRows; ++i)
    image(engine::ui::findWidgetByTag(m_pRoot, kChipTags[i]),
          lobbyRes[kChipImages[i]]);
  image(findWidget(m_pRoot, "Image_2_0"), lobbyRes["popBg"]);
  image(findWidget(m_pRoot, "Image_hot"), lobbyRes["icon_hot"]);
  m_pFirstMark =
      dynamic_cast<engine::ui::ImageView *>(findWidget(m_pRoot, "Image_First"));
  setUserScore(UserScore());

  m_pScroll = dynamic_cast<engine::ui::ScrollView *>(
      findWidget(m_pRoot, "ScrollView_Charge"));
  // The layout's own size is kept before anything shrinks it; udpateScrollView starts from this
  // value on each call, so repeated calls do not add up.
  if (m_pScroll)
    m_ScrollSize = m_pScroll->innerContainerSize();
  // The order matters: buildRows fills the button, row and slot tables, the next two calls read
  // them, and the first-charge step needs the last slot number set by udpateScrollView.
  buildRows();
  writeLabels();
  udpateScrollView();
  udpateFirstChargeFlag(false);

  if (Plaza())
    Plaza()->QueryStoreRate();
  return true;
}

void StoredLayer::buildRows() {
  ui::ResMap &lobbyRes = LobbyRes::getInstance();
  char name[32];
  for (int i = 0; i < kRows; ++i) {
    const size_t row = static_cast<size_t>(i);
    // The layout counts backwards: row 0 is Button_Buy_6 and row 6 is Button_Buy_0. The tag set
    // below counts forwards and is what the tap handler turns back into a row.
    std::snprintf(name, sizeof name, "Button_Buy_%d", kRows - 1 - i);
    if (auto *button =
            dynamic_cast<engine::ui::Button *>(findWidget(m_pRoot, name))) {
      m_Buttons[row] = button;
      button->setTag(kFirstBuyTag + i);
      button->setTouchHandler(this, &StoredLayer::OnRechargeLayerCallBack);
      if (engine::ui::Widget *label = findWidget(button, "BtnLabel")) {
        SetLabel(label, "$" + std::to_string(kPrices[row]));
        // The resting position is kept beside the label so that the press effect can put it back
        // exactly instead of adding and subtracting offsets.
        m_Labels[row] = label;
        m_LabelSpots[row] = label->position();
      }
    }
    std::snprintf(name, sizeof name, "bg_NT_%d", kRows - 1 - i);
    engine::ui::Widget *background = findWidget(m_pRoot, name);
    m_Rows[row] = background;
    if (!background)
      continue;
    if (auto *view = dynamic_cast<engine::ui::ImageView *>(background))
      view->loadTexture(lobbyRes[i == kRows - 1 ? "bg_NT_0" : "bg_NT_i"]);
    // Read before any row moves. From here on the table describes places rather than packages:
    // slot k goes to whichever row is the k-th visible one.
    m_Slots[row] = background->position();
    if (engine::ui::Widget *free = findWidget(background, "FreeLabel")) {
      free->setVisible(false);
      engine::ui::ImageView *text =
          engine::ui::ImageView::create(lobbyRes["store_freeTxt"]);
      text->setName("store_freeTxt");
      text->setPosition(free->position());
      background->addChild(text);
    }
  }
}

// Row 3 costs 500 with a bonus of 10, so at rate 5000 it gives 2,500,000 plus 250,000, or
// 2,750,000 coins. A row outside the table gives 0.
SCORE StoredLayer::packageCoins(int row) const {
  if (row < 0 || row >= kRows)
    return 0;
  return store::PackageCoins(kPrices[static_cast<size_t>(row)],
                             m_Bonus[static_cast<size_t>(row)], m_nRate);
}

// Changes which rows show and where they sit. The text labels are not touched here; updateView
// rewrites them.
void StoredLayer::setStoreAddition(const int32_t (&additions)[kEntries]) {
  for (int i = 0; i < kRows; ++i)
    m_Bonus[static_cast<size_t>(i)] = additions[i];
  // The last entry has no package behind it.
  m_Bonus[kRows - 1] = store::kNoBonus;
  udpateScrollView();
  udpateFirstChargeFlag(false);
}

// The rate is stored before the refresh because the labels are computed from it.
void StoredLayer::setGoldRate(int32_t rate) {
  m_nRate = rate;
  updateView();
}

void StoredLayer::updateView() {
  removeChildByTag(kWaitTag);
  writeLabels();
}

// Labels are looked up under the buy button's parent, so a row without its button is left out. Row
// 1 at rate 5000 reads 750000 in front, +5% in the middle and 787500 behind. The price is widened
// before multiplying so the product cannot overflow 32 bits.
void StoredLayer::writeLabels() {
  for (int i = 0; i < kRows; ++i) {
    const size_t row = static_cast<size_t>(i);
    engine::ui::Button *button = m_Buttons[row];
    engine::Node *parent = button ? button->parent() : nullptr;
    if (!parent)
      continue;
    const int price = kPrices[row];
    SetLabel(findWidget(parent, "FrontLabel"),
             std::to_string(static_cast<int64_t>(price) * m_nRate));
    SetLabel(findWidget(parent, "MiddleLabel"),
             "+" + std::to_string(m_Bonus[row]) + "%");
    SetLabel(findWidget(parent, "BehindLabel"),
             std::to_string(packageCoins(i)));
  }
}

// Changes the figure on screen only; the score held in the user info stays as it was.
void StoredLayer::setUserScore(SCORE score) {
  SetLabel(findWidget(m_pRoot, "Chips_Num"), Grouped(score));
}

// Works in two passes: the first hides rows marked kNoBonus and counts the rest, the second places
// those rows in consecutive slots. The count has to be complete first, because the inner height
// and the slot drop depend on it.
void StoredLayer::udpateScrollView() {
  int visible = 0;
  for (int i = 0; i < kRows; ++i) {
    engine::ui::Widget *background = m_Rows[static_cast<size_t>(i)];
    if (m_Bonus[static_cast<size_t>(i)] == store::kNoBonus) {
      if (background)
        background->setVisible(false);
      continue;
    }
    ++visible;
  }
  m_nLastRowSlot = visible - 1;
  if (m_pScroll && m_Rows[0]) {
    const float rowHeight = m_Rows[0]->contentSize().height;
    engine::Size inner = m_ScrollSize;
    // Each hidden row takes its height and one gap off the content. With the default table one row
    // is hidden, so a row 100 high would shorten it by 107.
    inner.height -= (rowHeight + kRowGap) * static_cast<float>(kRows - visible);
    // The drop below is measured from the size the view reports after this call, so it follows the
    // height actually in force rather than the one requested.
    m_pScroll->setInnerContainerSize(inner);
    // The inner container keeps its children's positions from its lower edge:
    // the slots come down with its top.
    m_fSlotDrop = m_ScrollSize.height - m_pScroll->innerContainerSize().height;
    m_pScroll->jumpToTop();
  }
  // k advances even when a visible row has no background widget, which keeps the slots in step
  // with m_nLastRowSlot. If only row 2 were hidden, row 3 would take slot 2.
  int k = 0;
  for (int i = 0; i < kRows; ++i) {
    if (m_Bonus[static_cast<size_t>(i)] == store::kNoBonus)
      continue;
    if (engine::ui::Widget *background = m_Rows[static_cast<size_t>(i)]) {
      background->setVisible(true);
      background->setPosition(slot(k));
    }
    ++k;
  }
}

// k is not checked and must lie between 0 and kRows - 1; callers skip the call when no row is
// visible.
engine::Point StoredLayer::slot(int k) const {
  const engine::Point kept = m_Slots[static_cast<size_t>(k)];
  return engine::Point(kept.x, kept.y - m_fSlotDrop);
}

// Must follow udpateScrollView, which puts the rows back in table order; when the mark is not
// shown this returns without moving any. Passing true hides the mark at once, whatever the stored
// first-charge state still says.
void StoredLayer::udpateFirstChargeFlag(bool charged) {
  if (!m_pFirstMark)
    return;
  m_pFirstMark->loadTexture(LobbyRes::getInstance()["Image_First"]);
  const bool show = !charged && FirstChargeOpen() &&
                    m_Bonus[kFirstChargeRow] != store::kNoBonus &&
                    m_nLastRowSlot != -1;
  m_pFirstMark->setVisible(show);
  if (!show)
    return;
  // The first-charge row goes to the last visible slot; the visible rows after
  // it each move one slot towards the start.
  if (engine::ui::Widget *first = m_Rows[kFirstChargeRow])
    first->setPosition(slot(m_nLastRowSlot));
  // With the default table the last slot is 5: row 0 goes there, row 6 is skipped as hidden, row 5
  // takes slot 4, and so on down to row 1 in slot 0.
  int next = m_nLastRowSlot - 1;
  for (int i = kRows - 1; i > kFirstChargeRow && next >= 0; --i) {
    if (m_Bonus[static_cast<size_t>(i)] == store::kNoBonus)
      continue;
    if (engine::ui::Widget *row = m_Rows[static_cast<size_t>(i)])
      row->setPosition(this->slot(next));
    --next;
  }
}

// Serves each touch event of the buy buttons: the label follows the press on all of them, while
// only a release goes on to buy.
void StoredLayer::OnRechargeLayerCallBack(engine::Object *sender,
                                          engine::ui::TouchEvent event) {
  auto *button = dynamic_cast<engine::ui::Button *>(sender);
  if (!button)
    return;
  const int row = button->tag() - kFirstBuyTag;
  if (row < 0 || row >= kRows)
    return;
  if (engine::ui::Widget *label = m_Labels[static_cast<size_t>(row)]) {
    const engine::Point spot = m_LabelSpots[static_cast<size_t>(row)];
    // The button may still be highlighted when the touch ends, so the end events are excluded by
    // name; otherwise the label could stay lowered and grey.
    const bool pressed = button->isHighlighted() &&
                         event != engine::ui::TouchEvent::Ended &&
                         event != engine::ui::TouchEvent::Cancelled;
    label->setPosition(spot.x, pressed ? spot.y - kPressedDrop : spot.y);
    label->setColor(pressed ? engine::Color3(205, 205, 205)
                            : engine::Color3(255, 255, 255));
  }
  if (event != engine::ui::TouchEvent::Ended || isClosing())
    return;
  // The director's clock, not the wall clock: a changed device time cannot
  // block buying.
  const int64_t now = engine::Director::instance().clock();
  const int64_t guard = static_cast<int64_t>(kTapGuardSeconds) * 1000000;
  // A negative stored time means no tap to compare with, and a clock reading below the stored one
  // lets the tap through. Dropped taps return before the time is updated, so repeated tapping does
  // not extend the four seconds. The time is static and therefore outlives the store.
  if (m_nLastTapMicros >= 0 && now >= m_nLastTapMicros &&
      now - m_nLastTapMicros < guard)
    return;
  m_nLastTapMicros = now;
  // The second argument runs from 7 for row 0 down to 1 for row 6; testBuy uses it only as a range
  // check.
  testBuy(kPrices[static_cast<size_t>(row)],
          kFirstBuyTag + kRows - button->tag());
}

// Forgets the last tap, so the next one is accepted without waiting out the guard.
void StoredLayer::paymentFinish() { m_nLastTapMicros = -1; }

void StoredLayer::testBuy(int price, int index) {
  if (index < 1 || index > kRows)
    return;
  // Set even when a chooser is already open, so that chooser then pays for the package tapped
  // last. startPayment and PayCallback both read this value.
  m_nSelectedPrice = price;
  createSelectUI();
}

void StoredLayer::createSelectUI() {
  if (m_pChooser || !m_pRoot)
    return;
  m_pChooser = engine::ui::LayoutReader::readFile(kChooserFile);
  if (!m_pChooser)
    return;
  m_pRoot->addChild(m_pChooser, 2);
  if (auto *brother = findWidget(m_pChooser, "btn_brother")) {
    brother->setTag(TAG_BROTHER);
    brother->setTouchHandler(this, &StoredLayer::onButtonEvent);
  }
  if (auto *card = findWidget(m_pChooser, "btn_mycard")) {
    card->setTag(TAG_MYCARD);
    card->setVisible(false);
    card->setTouchHandler(this, &StoredLayer::onButtonEvent);
  }
}

// Accepts a release on one of the two channel buttons. The tag is copied before anything else
// because removing the chooser can destroy the button that sent the event, so the sender is not
// used after that.
void StoredLayer::onButtonEvent(engine::Object *sender,
                                engine::ui::TouchEvent event) {
  auto *button = dynamic_cast<engine::ui::Widget *>(sender);
  if (event != engine::ui::TouchEvent::Ended || !button || isClosing())
    return;
  const int channel = button->tag();
  if (channel != TAG_BROTHER && channel != TAG_MYCARD)
    return;
  startPayment(channel);
  if (m_pChooser) {
    m_pChooser->removeFromParent();
    m_pChooser = nullptr;
  }
}

void StoredLayer::startPayment(int channel) {
  // Heard from now to the first result; a second payment while one is in flight
  // keeps it.
  if (!payInFlight()) {
    m_pPayWatch = std::make_unique<notice::Router>(this, notice::kPayCallback);
    m_pPayWatch->on(
        notice::PayCallback::kResult,
        [this](const CUINotificationHold &note) { PayCallback(note); });
  }
  std::u16string account;
  if (const CGlobalUserInfo *user = CGlobalUserInfo::m_pGlobalUserInfo)
    account = user->GetAccounts();
  char gbk[32] = {};
  // The limit is one less than the zeroed buffer, which leaves the last byte as the terminator.
  unicode2gbk(account.c_str(), gbk, static_cast<int>(sizeof(gbk)) - 1);
  const std::string id = productId(channel, m_nSelectedPrice);
  const auto price = static_cast<float>(m_nSelectedPrice);
  if (channel == TAG_BROTHER)
    CZelmGameSDK::brotherPay(gbk, id.c_str(), price);
  else
    CZelmGameSDK::myCardPay(gbk, id.c_str(), price,
                            zg::settings::kCardMerchantKey);
}

// The watch is stopped but not reset: this method runs inside a handler the router holds, and
// destroying the router would destroy that handler during its own call.
void StoredLayer::PayCallback(const CUINotificationHold &note) {
  // The first result ends the payment, whatever it says.
  if (m_pPayWatch)
    m_pPayWatch->stop();
  notice::PayCode result;
  if (!note.read(result) || result.code != 0)
    return;
  SCORE coins = 0;
  // The last row's price is 0, so an unset selection would match it; the test leaves coins at 0
  // without searching.
  if (m_nSelectedPrice > 0)
    for (int i = 0; i < kRows; ++i)
      if (kPrices[static_cast<size_t>(i)] == m_nSelectedPrice) {
        coins = packageCoins(i);
        break;
      }
  // At the default rate and bonus the first package gives 50 x 5000 = 250,000, doubled here to
  // 500,000. The rows are laid out again before the mark is hidden, which returns the first-charge
  // row from the last slot to its own.
  if (m_nSelectedPrice == kPrices[kFirstChargeRow] && FirstChargeOpen()) {
    coins *= 2;
    udpateScrollView();
    udpateFirstChargeFlag(true);
  }
  creditPayment(coins);
}

// With a lobby scene the coins are only added to the figure shown, and the plaza is asked for VIP
// and bank state. Otherwise they go to the current room, and without a room nothing is credited.
void StoredLayer::creditPayment(SCORE coins) {
  const auto price = static_cast<DWORD>(m_nSelectedPrice);
  if (AtLobby()) {
    CMissionPlaza *plaza = Plaza();
    if (plaza)
      plaza->QueryVIPInformation(price);
    setUserScore(UserScore() + coins);
    if (plaza)
      plaza->QueryInsureInfo();
    return;
  }
  GameRoom *room = GameRoom::m_pGameRoom;
  if (!room)
    return;
  IGameServerItem *client = room->GetGameServerItem();
  if (client)
    client->QueryVIPInformation(price);
  // A null server counts as any other game, so the figure on screen is updated; AddGameScore runs
  // in both cases.
  const tagGameServer *server = room->GetGameServer();
  // The fishing game takes the coins as cannon score through its own engine.
  if (!(server && server->wKindID == kFishingKind))
    setUserScore(UserScore() + coins);
  room->AddGameScore(coins);
}

void StoredLayer::onCloseUI(engine::Object *sender,
                            engine::ui::TouchEvent event) {
  // The closing test keeps a second release from asking the owner to close again.
  if (event != engine::ui::TouchEvent::Ended || isClosing())
    return;
  closeByOwner(sender);
}

// Reaches the same owner call as a touch, with the close button looked up to stand as the sender.
void StoredLayer::onButton(int tag) {
  if (tag == kCloseTag)
    closeByOwner(widget("Button_close"));
}
