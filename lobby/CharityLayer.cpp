/*
 * Offers one coin package and falls back to a free relief claim when the offer is dismissed.
 * Opening the dialog builds the offer and sends the store queries; buying goes through
 * startPayment to PayCallback, which closes the dialog and has creditPackage refresh or add the
 * coins. The offer's close button does not end the dialog but swaps the panel for the relief one,
 * whose OK asks the table and then closes. Requests take the plaza route while a lobby scene
 * exists and the room's connection otherwise, and the global plaza, room and user pointers are
 * tested for null before use.
 */
#include "lobby/CharityLayer.h"

#include <mutex>
#include <string>

#include "app/GameRoom.h"
#include "app/Notices.h"
#include "app/ZelmGameSDK.h"
#include "config/AppContext.h"
#include "config/ClientSettings.h"
#include "games/common/GameSink.h"
#include "kernel/GameServerItem.h"
#include "kernel/GameTaskInfo.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "lobby/LobbyScene.h"
#include "lobby/StorePackage.h"
#include "net/TextConvert.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/SpriteFrameCache.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"

namespace {

using engine::ImageKind;

// Paired with kBonuses by index: 300 sits at index 2, so its bonus is 5. A new price needs
// kPriceCount raised and an entry in both tables, since a missing initialiser becomes 0 and not
// kNoBonus.
constexpr int kPrices[CharityLayer::kPriceCount] = {59, 149, 300, 590, 990, 1490, 2990};
// Percent; store::kNoBonus marks a package without a bonus.
constexpr int kBonuses[CharityLayer::kPriceCount] = {0, -1, 5, -1, 15, -1, 30};

const engine::Size kFullSize(1920, 1080);
const engine::Size kOfferSize(1430, 825);
const engine::Size kReliefSize(1065, 765);
// Centre heights of the relief panel: it climbs 156.5 units and stops at 520, just under the 540
// middle of kFullSize.
constexpr float kReliefStartY = 363.5f;
constexpr float kReliefEndY = 520;
// The edition whose store button, relief text and OK sit higher.
constexpr int kLiftedEdition = 2;

bool Lifted() { return zg::appContext().editionOr1() == kLiftedEdition; }

// Looks a bonus up by price, not by index. 990 gives 15, 149 gives the -1 at index 1, and a price
// outside the table gives kNoBonus.
int BonusOf(int price) {
  for (int i = 0; i < CharityLayer::kPriceCount; ++i)
    if (kPrices[i] == price) return kBonuses[i];
  return store::kNoBonus;
}

CMissionPlaza* Plaza() { return CMissionPlaza::m_pMissionPlaza; }
// The lobby scene's existence decides the route, even if a room object exists at the same time.
bool AtLobby() { return LobbyScene::m_pLobbyScene.load() != nullptr; }

IGameServerItem* RoomClient() {
  GameRoom* room = GameRoom::m_pGameRoom;
  return room ? room->GetGameServerItem() : nullptr;
}

// The current table's kernel asks for the relief coins; read while the room's socket
// thread is not binding or ending it.
void AskTableForAlms() {
  GameRoom* room = GameRoom::m_pGameRoom;
  if (!room) return;
  auto ask = [room] {
    // A sink of another class, or one without a kernel, turns the request into a no-op.
    auto* sink = dynamic_cast<CGameSink*>(room->GetGameSink());
    if (IClientKernel* kernel = sink ? sink->GetClientKernel() : nullptr) kernel->GetAlms();
  };
  // The lock belongs to GameServerItem, not to the interface. A null client or another
  // implementation fails the cast, and the kernel is then asked without a lock.
  if (auto* client = dynamic_cast<GameServerItem*>(room->GetGameServerItem())) {
    std::lock_guard<std::recursive_mutex> guard(client->GetServiceLock());
    ask();
  } else {
    ask();
  }
}

engine::ui::Button* MakeButton(const std::string& normal, const std::string& pressed, int tag) {
  engine::ui::Button* button = engine::ui::Button::create(normal, pressed);
  button->setTag(tag);
  return button;
}

}  // namespace

CharityLayer* CharityLayer::create(float scale) { return engine::createAndInit<CharityLayer>(scale); }

CharityLayer::~CharityLayer() = default;

bool CharityLayer::init(float scale) {
  if (!ui::Dialog::init()) return false;
  setPopIn(false);
  setScale(scale);
  ui::ResMap& lobbyRes = LobbyRes::getInstance();
  // The sheet must be in the cache before buildOffer runs, because the offer's background and
  // number sprite are looked up there by frame name.
  engine::SpriteFrameCache::instance().addFrames(lobbyRes["SubsidyPLIST"], lobbyRes["SubsidyPNG"]);
  buildOffer();
  sendOpeningRequests();
  return true;
}

void CharityLayer::buildOffer() {
  ui::ResMap& lobbyRes = LobbyRes::getInstance();
  ui::ResMap& commonRes = CommonRes::getInstance();

  // Takes every touch: nothing beneath the offer is reachable.
  m_pFullLayout = engine::ui::Panel::create();
  m_pFullLayout->setSize(kFullSize);
  m_pFullLayout->setAnchor(engine::Point(0, 0));
  m_pFullLayout->setPosition(0, 0);
  m_pFullLayout->setTouchEnabled(true);
  addChild(m_pFullLayout);

  m_pInnerLayout = engine::ui::Panel::create();
  m_pInnerLayout->setName("SubsidyDeposit");
  m_pInnerLayout->setSize(kOfferSize);
  m_pInnerLayout->setAnchor(engine::Point(0.5f, 0.5f));
  // The anchor is the panel's middle, so half of 1920 by 1080 puts its centre at (960, 540).
  // Positions of the children below are relative to the 1430 by 825 panel instead.
  m_pInnerLayout->setPosition(kFullSize.width / 2, kFullSize.height / 2);
  m_pInnerLayout->setBackgroundImage(lobbyRes["SubsidyDepositBG_Plist"], ImageKind::Frame);
  m_pFullLayout->addChild(m_pInnerLayout);

  engine::ui::Button* close = MakeButton(commonRes["btn_close_normal"], commonRes["btn_close_hover"], TAG_CLOSE);
  close->setName("btn_close");
  close->setPosition(1420, 750);
  close->setPressedZoomEnabled(true);
  close->setTouchHandler(this, &CharityLayer::btnCallBack);
  m_pInnerLayout->addChild(close);

  engine::ui::Button* buy = MakeButton(lobbyRes["btn_store_normal"], lobbyRes["btn_store_press"], TAG_STORE);
  buy->setName("btn_store");
  buy->setPosition(kOfferSize.width / 2, Lifted() ? 240 : 220);
  buy->setTitleText("$" + std::to_string(kPackagePrice));
  buy->setTitleFontSize(50);
  buy->setTouchHandler(this, &CharityLayer::btnCallBack);
  m_pInnerLayout->addChild(buy);

  engine::Sprite* number = engine::Sprite::createWithFrameName(lobbyRes["SubsidyAndroidNumber_Plist"]);
  number->setName("SubsidyNumber");
  number->setPosition(kOfferSize.width / 2 + 80, 430);
  m_pInnerLayout->addChild(number);
}

void CharityLayer::sendOpeningRequests() {
  CZelmGameSDK::googlePayQuery();
  // Only one of the two item queries goes out. With neither a lobby nor a room client it is
  // dropped without notice.
  if (AtLobby()) {
    if (CMissionPlaza* plaza = Plaza()) plaza->QueryStoreItem(0);
  } else if (IGameServerItem* client = RoomClient()) {
    client->QueryStoreInformation(0);
  }
  // The rate has no room route: it is asked of the plaza at a table too, whenever a plaza exists.
  if (CMissionPlaza* plaza = Plaza()) plaza->QueryStoreRate();
}

bool CharityLayer::isFinish(int taskId) {
  CMissionPlaza* plaza = Plaza();
  const GameTaskInfo* tasks = plaza ? plaza->GetGameTaskInfo() : nullptr;
  tagTaskProgressInfo progress{};
  // An absent plaza or task store also counts as finished, so a caller that shows the dialog on
  // !isFinish shows nothing until a progress record is there.
  if (!tasks || !tasks->GetTaskProgress(static_cast<WORD>(taskId), progress)) return true;
  return progress.wFinished != 0;
}

SCORE CharityLayer::packageCoins() {
  return store::PackageCoins(kPackagePrice, BonusOf(kPackagePrice), store::kCoinsPerPriceUnit);
}

void CharityLayer::btnCallBack(engine::Object* sender, engine::ui::TouchEvent event) {
  auto* button = dynamic_cast<engine::ui::Widget*>(sender);
  // Touch phases other than the release are ignored, and so are releases that arrive while the
  // dialog is on its way out, which keeps a late tap from starting a payment.
  if (event != engine::ui::TouchEvent::Ended || !button || isClosing()) return;
  switch (button->tag()) {
    case TAG_STORE:
      startPayment();
      break;
    case TAG_CLOSE:
      createCollapseLayer();
      break;
    default:
      break;
  }
}

void CharityLayer::startPayment() {
  // Heard from now to the first result; a second tap while one is in flight keeps it.
  if (!payInFlight()) {
    // Set up before GamePay is called, so a result delivered during that very call is still heard.
    m_pPayWatch = std::make_unique<notice::Router>(this, notice::kPayCallback);
    m_pPayWatch->on(notice::PayCallback::kResult, [this](const CUINotificationHold& note) { PayCallback(note); });
  }
  std::u16string account;
  if (const CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo) account = user->GetAccounts();
  char gbk[32] = {};
  // The converter is offered 31 of the 32 zeroed bytes, so the last one stays as the terminator.
  // Without a user the account is an empty string.
  unicode2gbk(account.c_str(), gbk, static_cast<int>(sizeof(gbk)) - 1);
  CZelmGameSDK::GamePay(gbk, kProductId, static_cast<float>(kPackagePrice), zg::settings::kPaySigningKey, 0);
}

void CharityLayer::PayCallback(const CUINotificationHold& note) {
  // The first result ends the payment, whatever it says.
  if (m_pPayWatch) m_pPayWatch->stop();
  notice::PayCode result;
  // A failed or unreadable result leaves the dialog open. The watch is stopped by then, so another
  // tap on buy sets up a new one.
  if (!note.read(result) || result.code != 0) return;
  // Nothing after this call reads a member field: packageCoins is static, and creditPackage works
  // from its argument and the global objects.
  close();
  creditPackage(packageCoins());
}

// In the lobby the coins argument is not used; the plaza is queried for the VIP and insure data
// instead. At a table the amount is added to the room's score directly, even when the room has no
// client to query.
void CharityLayer::creditPackage(SCORE coins) {
  const DWORD price = kPackagePrice;
  if (AtLobby()) {
    if (CMissionPlaza* plaza = Plaza()) {
      plaza->QueryVIPInformation(price);
      plaza->QueryInsureInfo();
    }
    return;
  }
  GameRoom* room = GameRoom::m_pGameRoom;
  if (!room) return;
  if (IGameServerItem* client = room->GetGameServerItem()) client->QueryVIPInformation(price);
  room->AddGameScore(coins);
}

void CharityLayer::createCollapseLayer() {
  // The panel pointer doubles as the mark that the swap has happened, so a second call neither
  // rebuilds the panel nor restarts its motion.
  if (m_pReliefPanel) return;
  ui::ResMap& commonRes = CommonRes::getInstance();
  // Removes the whole offer, so m_pInnerLayout must be cleared with it and offerPanel() returns
  // null from here on. The payment watch is left alone: a result still in flight can close the
  // dialog from the relief panel.
  m_pFullLayout->removeAllChildren();
  m_pInnerLayout = nullptr;

  engine::ui::Widget* panel = engine::ui::LayoutReader::readFile(LobbyRes::getInstance()["SubsidyGiftLayout"]);
  // An unreadable layout file costs only the artwork; the text and the OK button are added by code
  // either way.
  if (!panel) panel = engine::ui::Panel::create();
  panel->setName("SubsidyGift");
  panel->setSize(kReliefSize);
  panel->setAnchor(engine::Point(0.5f, 0.5f));
  panel->setPosition(kFullSize.width / 2, kReliefStartY);
  m_pFullLayout->addChild(panel);
  m_pReliefPanel = panel;

  const bool lifted = Lifted();
  engine::ui::Text* text = engine::ui::Text::create(ui::LanguageText("Charity_award"), "", 40);
  text->setName("txt_award");
  text->setPosition(kReliefSize.width / 2, lifted ? 230 : 150);
  panel->addChild(text);

  m_pReliefButton = MakeButton(commonRes["okNormal"], commonRes["okPress"], TAG_ALMS);
  m_pReliefButton->setName("btn_ok");
  m_pReliefButton->setPosition(kReliefSize.width / 2, lifted ? 130 : 70);
  m_pReliefButton->setPressedZoomEnabled(true);
  m_pReliefButton->setTouchHandler(this, &CharityLayer::OnCallBack);
  panel->addChild(m_pReliefButton);

  panel->runAction(engine::act::ease(engine::act::moveTo(kReliefSeconds, engine::Point(kFullSize.width / 2, kReliefEndY)),
                                     engine::Ease::BounceOut));
}

void CharityLayer::OnCallBack(engine::Object* sender, engine::ui::TouchEvent event) {
  auto* button = dynamic_cast<engine::ui::Widget*>(sender);
  if (event != engine::ui::TouchEvent::Ended || !button || m_bReliefTaken || isClosing()) return;
  // Set before the request goes out, so a second release before the dialog is gone cannot claim
  // twice.
  m_bReliefTaken = true;
  button->setEnabled(false);
  // createCollapseLayer gives the button TAG_ALMS. Code that retags it through reliefButton() to
  // TAG_REARM gets the room's offer re-armed instead of a claim. The dialog closes in either case.
  if (button->tag() == TAG_ALMS)
    AskTableForAlms();
  else if (button->tag() == TAG_REARM && GameRoom::m_pGameRoom)
    GameRoom::m_pGameRoom->RearmReliefOffer();
  close();
}
