/*
 * Shows the rooms of one game kind as cards and enters the room whose card is tapped. CreateList
 * drives it: setTableInfo settles the tier names and limits first, then roomTableItem makes a card
 * per room and looks its server name up among those tiers. The chosen limits travel in the card's
 * own name as "min/max" and the server id in its tag, and OnGameStart reads both back. The node
 * pointers kept as members refer to the card built last, which is what chTalvorSkin adjusts.
 */
#include "lobby/RoomLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <rapidjson/document.h>

#include "app/GameRoom.h"
#include "kernel/GameServerItem.h"
#include "kernel/GlobalUserInfo.h"
#include "lobby/DeskParts.h"
#include "lobby/LobbyScene.h"
#include "lobby/RoomItem.h"
#include "lobby/RoomLimits.h"
#include "lobby/StoredLayer.h"
#include "platform/engine/Director.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/services/UserDefault.h"
#include "platform/engine/ui/JsonText.h"
#include "platform/engine/ui/SpriteFrameCache.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

using engine::ui::TouchEvent;

namespace {

constexpr char kFont[] = "NotoSansCJKtc-Bold.otf";
// The settings store's answer for a key it does not hold.
constexpr int kAbsent = -2;

// The built-in tiers of one kind; the same index in nameKeys, min and max describes one tier. The
// prefix does triple duty: member name in the configuration, start of the settings keys and, in
// lower case, the name of the card's title picture. A maximum of -1 means no upper limit.
struct TierRow {
  int kind;
  const char* prefix;
  const char* titleKey;  // null: no title
  const char* nameKeys[3];
  int min[3];
  int max[3];
  const char* logText;
};
// BlackJack's tiers were written with each minimum above its maximum, which disables
// every chip of its table: the pairs stand the right way round here.
const TierRow kRows[] = {
    {122, "Baccarat", "GameName_Baccarat", {"GameName_Baccarat", "GameName_Baccarat_Master", "GameName_Baccarat_God"},
     {100, 10000, 100000}, {10000, 1000000, 10000000}, "122"},
    {208, "Niuniu", "GameName_Niuniu", {"GameName_Niuniu", "GameName_Niuniu_Master", "GameName_Niuniu_God"},
     {100, 5000, 50000}, {10000, 500000, 5000000}, "208"},
    {218, "Ba28Gang", "GameName_Ba28Gang", {"GameName_Ba28Gang", "GameName_Ba28Gang_Master", "GameName_Ba28Gang_God"},
     {100, 10000, 100000}, {10000, 1000000, 10000000}, "218"},
    {304, "Default", nullptr, {"BetMax", "BetMax", "BetMax"}, {0, 1000, 10000}, {-1, -1, -1}, "304 Default"},
    {312, "BlackJack", "GameName_BlackJack", {"GameName_BlackJack", "GameName_BlackJack_Master", "GameName_BlackJack_God"},
     {100, 10000, 100000}, {5000, 1000000, 10000000}, "312"},
    {402, "Landlords", "GameName_Landlords", {"GameName_Landlords", "GameName_Landlords_Master", "GameName_Landlords_God"},
     {50, 5000, 20000}, {-1, -1, -1}, "402"},
    {709, "Fish", "GameName_Fish", {"GameName_Fish", "GameName_Fish_Master", "GameName_Fish_God"},
     {100, 1000, 10000}, {-1, -1, -1}, "709"},
};

LobbyScene* Lobby() { return LobbyScene::m_pLobbyScene.load(); }

// Turns the -1 of an unlimited tier into "0" for the label; the card's name keeps the -1, so the
// entry limits are not affected.
std::string Limit(int value) { return std::to_string(value == -1 ? 0 : value); }

// Checks member, array type, length and element type before anything is read, because rapidjson
// asserts on a missing member, an index out of range or a wrong type.
bool IsIntAt(const rapidjson::Value& object, const char* member, rapidjson::SizeType i) {
  const auto found = object.FindMember(member);
  return found != object.MemberEnd() && found->value.IsArray() && i < found->value.Size() && found->value[i].IsInt();
}

}  // namespace

bool RoomLayer::init() {
  if (!engine::Layer::init()) return false;
  setName("RoomLayer");
  ui::ResMap& common = CommonRes::getInstance();
  ui::ResMap& lobby = LobbyRes::getInstance();
  // The frame sheets are registered before CreateList can run, since the cards ask for their
  // pictures by frame name.
  engine::SpriteFrameCache::instance().addFrames(lobby["room_plist"], lobby["room_png"]);
  engine::SpriteFrameCache::instance().addFrames(lobby["room_name_plist"], lobby["room_name_png"]);
  const engine::Size window = engine::Director::instance().visibleSize();
  setContentSize(window);

  m_pContainer = engine::ui::Panel::create();
  m_pContainer->setBackgroundImage(lobby["CustomTableBg"]);
  m_pContainer->setSize(window);
  m_pContainer->setPosition(engine::Point(0, 0));
  m_pContainer->setTouchEnabled(true);
  addChild(m_pContainer);

  engine::ui::Button* back = engine::ui::Button::create(common["back_normal"], common["back_press"]);
  back->setPosition(engine::Point(90, 1000));
  back->setName("Exit");
  back->setTouchHandler(this, &RoomLayer::SetBtnCallBack);
  // The back button and the coin board hang on the layer and not on the container, so CreateList
  // can empty the container without losing them.
  addChild(back);

  engine::ui::Button* recharge = desk::AddCoinBoard(this);
  recharge->setName("AddCoin");
  recharge->setTouchHandler(this, &RoomLayer::SetBtnCallBack);
  return true;
}

StoredLayer* RoomLayer::store() const { return childByTagAs<StoredLayer>(kStoreTag); }

void RoomLayer::SetBtnCallBack(engine::Object* sender, TouchEvent event) {
  if (event != TouchEvent::Ended) return;
  auto* widget = dynamic_cast<engine::Node*>(sender);
  if (!widget) return;
  if (widget->name() == "AddCoin") {
    // An open store makes a further tap do nothing. The tag set below is what store() finds it by.
    if (store()) return;
    StoredLayer* created = StoredLayer::create(1.0f);
    if (!created) return;
    created->setTag(kStoreTag);
    created->SetBtnCallBack(this, &RoomLayer::btnEvt);
    addChild(created, kStoreZ);
  } else if (widget->name() == "Exit") {
    removeFromParentLater();
  }
}

// Closes the store on whatever event arrives. The store is looked up by tag again, so an event
// that comes after it has gone finds null and does nothing.
void RoomLayer::btnEvt(engine::Object* /*sender*/, TouchEvent /*event*/) {
  if (StoredLayer* open = store()) open->removeFromParent(true);
}

void RoomLayer::CreateList(int kind) {
  m_pContainer->removeAllChildren();
  // Has to come before the cards: roomTableItem compares server names with the tiers loaded here.
  setTableInfo(kind);
  const GameListData* lists = GameListData::m_pGameListData;
  const size_t total = lists ? lists->ServerTotal() : 0;
  // The index is narrowed to a WORD further down, so the loop stops at 65535; index 65536 would
  // wrap to 0 and show the first room again. An index for which the list has no room of this kind
  // adds no card.
  for (size_t index = 0; index < total && index <= 0xFFFF; ++index)
    roomTableItem(kind, static_cast<int>(index), m_strPrefix);
}

void RoomLayer::setTableInfo(int kind) {
  m_nKind = kind;
  m_pTitle = engine::ui::Text::create("", kFont, 90);
  m_pTitle->setPosition(engine::Point(960, 1010));
  addChild(m_pTitle);
  for (const TierRow& row : kRows) {
    if (row.kind != kind) continue;
    if (row.titleKey) m_pTitle->setText(ui::LanguageText(row.titleKey));
    m_strPrefix = row.prefix;
    // The built-in tables fill the first three slots of the hundred. The empty names behind them
    // tell readConfiguration where there is nothing to fall back to.
    for (int i = 0; i < kShownTiers; ++i) {
      m_DefaultName[i] = ui::LanguageText(row.nameKeys[i]);
      m_nDefaultMin[i] = row.min[i];
      m_nDefaultMax[i] = row.max[i];
    }
    engine::log("%s", row.logText);
    break;
  }
  LobbyScene* lobby = Lobby();
  m_strJson = lobby ? lobby->getJsonString() : std::string();
  // Runs last, because without a configuration entry it falls back to the defaults and the prefix
  // set above.
  readConfiguration(m_strJson);
}

// Expects "Game" -> prefix -> three parallel arrays, GameName, BetMin and BetMax, where one index
// is one tier. Text that is empty or does not parse, or that lacks the game, leaves entry null and
// leads to the stored values.
void RoomLayer::readConfiguration(const std::string& text) {
  rapidjson::Document document;
  std::string error;
  // Points into document, so document has to outlive its uses.
  const rapidjson::Value* entry = nullptr;
  if (!m_strPrefix.empty() && !text.empty() && engine::parseJsonText(text, document, error) && document.IsObject()) {
    const auto games = document.FindMember("Game");
    if (games != document.MemberEnd() && games->value.IsObject()) {
      const auto found = games->value.FindMember(m_strPrefix.c_str());
      if (found != games->value.MemberEnd() && found->value.IsObject()) entry = &found->value;
    }
  }
  // No configuration for this game: what was stored, else the built-in tiers.
  if (!entry) {
    for (int i = 0; i < kTiers; ++i)
      if (!m_DefaultName[i].empty()) loadUserDefault(i);
    return;
  }
  const auto names = entry->FindMember("GameName");
  if (names == entry->MemberEnd() || !names->value.IsArray()) return;
  const rapidjson::SizeType count = std::min<rapidjson::SizeType>(names->value.Size(), kTiers);
  // With five names but three minimums, indexes 3 and 4 are passed over and their slots stay as
  // they were. The checks also make the unchecked [] reads below valid.
  for (rapidjson::SizeType i = 0; i < count; ++i) {
    // A tier is taken whole or not at all.
    if (!names->value[i].IsString() || !IsIntAt(*entry, "BetMin", i) || !IsIntAt(*entry, "BetMax", i)) continue;
    m_Name[i] = names->value[i].GetString();
    m_nMin[i] = (*entry)["BetMin"][i].GetInt();
    m_nMax[i] = (*entry)["BetMax"][i].GetInt();
    // Written back at once, so that a later start without a configuration shows the tiers last
    // received.
    setUserDefault(static_cast<int>(i));
  }
}

// Name, minimum and maximum fall back to the built-in value separately, so a store holding just
// one of them still gives a complete tier. For Niuniu and tier 0 the keys are "Niuniu_Name_0",
// "Niuniu_Min_0" and "Niuniu_Max_0". An empty stored name counts as absent.
void RoomLayer::loadUserDefault(int i) {
  if (i < 0 || i >= kTiers) return;
  engine::UserDefault* store = engine::UserDefault::instance();
  char key[96];
  std::snprintf(key, sizeof key, "%s_Name_%d", m_strPrefix.c_str(), i);
  const std::string name = store->getStringForKey(key, "");
  m_Name[i] = name.empty() ? m_DefaultName[i] : name;
  std::snprintf(key, sizeof key, "%s_Min_%d", m_strPrefix.c_str(), i);
  // Absence is told by -2 because -1 is a real stored value, the maximum of an unlimited tier.
  const int min = store->getIntegerForKey(key, kAbsent);
  m_nMin[i] = min == kAbsent ? m_nDefaultMin[i] : min;
  std::snprintf(key, sizeof key, "%s_Max_%d", m_strPrefix.c_str(), i);
  const int max = store->getIntegerForKey(key, kAbsent);
  m_nMax[i] = max == kAbsent ? m_nDefaultMax[i] : max;
}

// The key formats must stay the same as in loadUserDefault, or stored tiers are no longer found.
// The prefix keeps the games apart in the shared store.
void RoomLayer::setUserDefault(int i) {
  if (i < 0 || i >= kTiers) return;
  engine::UserDefault* store = engine::UserDefault::instance();
  char key[96];
  std::snprintf(key, sizeof key, "%s_Name_%d", m_strPrefix.c_str(), i);
  store->setStringForKey(key, m_Name[i]);
  std::snprintf(key, sizeof key, "%s_Min_%d", m_strPrefix.c_str(), i);
  store->setIntegerForKey(key, m_nMin[i]);
  std::snprintf(key, sizeof key, "%s_Max_%d", m_strPrefix.c_str(), i);
  store->setIntegerForKey(key, m_nMax[i]);
}

void RoomLayer::roomTableItem(int kind, int index, const std::string& prefix) {
  const GameListData* lists = GameListData::m_pGameListData;
  tagGameServer server{};
  if (!lists || index < 0 || !lists->EmunGameServerItem(static_cast<WORD>(kind), static_cast<WORD>(index), server))
    return;
  char frame[64];
  // The pictures count from 1: index 0 takes "btn_room_normal_1.png".
  std::snprintf(frame, sizeof frame, "btn_room_normal_%d.png", index + 1);
  char hover[64];
  std::snprintf(hover, sizeof hover, "btn_room_hover_%d.png", index + 1);
  engine::ui::Button* card = engine::ui::Button::create(frame, hover, "", engine::ImageKind::Frame);
  card->setAnchor(engine::Point(0, 0));
  card->setSize(engine::Size(610, 650));
  // The third card, index 2, stands at 80 + 590 * 2 = 1260. The step is 20 less than the card's
  // width of 610, so neighbours overlap by that much.
  card->setPosition(engine::Point(80 + kCardStep * static_cast<float>(index), 200));
  // The server id is the key by which card() finds the card and OnGameStart finds the server.
  card->setTag(server.wServerID);
  card->setTouchHandler(this, &RoomLayer::OnGameStart);
  m_pContainer->addChild(card);
  m_pCurrentCard = card;

  m_pOnlineMark = desk::FrameSprite("Shape 1.png");
  m_pOnlineMark->setAnchor(engine::Point(0.5f, 0));
  m_pOnlineMark->setPosition(engine::Point(305, 370));
  card->addChild(m_pOnlineMark);
  m_pOnline = engine::ui::Text::create(std::to_string(static_cast<int>(server.dwOnLineCount)), "", 36);
  m_pOnline->setName("Online");
  m_pOnline->setAnchor(engine::Point(0, 0));
  m_pOnline->setPosition(m_pOnlineMark->position() + engine::Point(60, -5));
  // Opaque: the count has to be readable.
  m_pOnline->setTextColor(engine::Color4(186, 170, 207, 255));
  card->addChild(m_pOnline);
  std::string lower = prefix;
  // Changes ASCII capitals alone, whatever the locale: "Ba28Gang" leads to "ba28gang_normal.png".
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  m_pGameName = desk::FrameSprite(lower + "_normal.png");
  m_pGameName->setPosition(engine::Point(305, 560));
  card->addChild(m_pGameName);
  // Cleared for the new card, so that a room without a tier does not leave these pointing at an
  // earlier card's nodes. chTalvorSkin skips nulls.
  m_pTier = nullptr;
  m_pMinLabel = nullptr;
  m_pMaxLabel = nullptr;

  const std::string name = RoomItem::ServerName(server);
  static const char* const kTierFrames[kShownTiers] = {"tiro_normal.png", "master_normal.png", "god_normal.png"};
  const int edition = OrvexUtility::getInstance()->type;
  for (int t = 0; t < kShownTiers; ++t) {
    // Unfilled slots are skipped first; otherwise a server with an empty name would match them.
    if (m_Name[t].empty() || name != m_Name[t]) continue;
    m_pTier = desk::FrameSprite(kTierFrames[t]);
    m_pTier->setPosition(engine::Point(305, 480));
    card->addChild(m_pTier);
    m_pMinLabel = engine::ui::Text::create(ui::LanguageText("BetMin") + Limit(m_nMin[t]), kFont, 36);
    m_pMinLabel->setName("BetMin");
    m_pMinLabel->setPosition(engine::Point(305, 255));
    card->addChild(m_pMinLabel);
    m_pMaxLabel = engine::ui::Text::create(ui::LanguageText("BetMax") + Limit(m_nMax[t]), "", 36);
    m_pMaxLabel->setName("BetMax");
    m_pMaxLabel->setPosition(engine::Point(305, 310));
    card->addChild(m_pMaxLabel);
    char limits[32];
    // Holds the raw numbers that OnGameStart parses: a Landlords tier of 50 without a maximum
    // becomes "50/-1", although its label shows 0.
    std::snprintf(limits, sizeof limits, "%d/%d", m_nMin[t], m_nMax[t]);
    card->setName(limits);
    // Both moves start from the positions set above: the title drops from 560 to 550 and the tier
    // from 480 to 452.
    if (edition == OrvexUtility::kVietnam && kind == 208) {
      m_pGameName->setScale(0.87f);
      m_pGameName->setPosition(m_pGameName->position() - engine::Point(0, 10));
      m_pTier->setScale(0.9f);
      m_pTier->setPosition(m_pTier->position() - engine::Point(0, 28));
    } else if (edition == OrvexUtility::kTalvor) {
      // Called once the tier and both limit labels exist, because it moves them along with the
      // title.
      chTalvorSkin();
    }
  }
}

// The shifts are relative to where the nodes stand, so a second call on the same card would move
// them again. On a card 610 wide the title goes from 560 to 480 and the minimum label from (305,
// 255) to (285, 155).
void RoomLayer::chTalvorSkin() {
  if (!m_pCurrentCard) return;
  const float middle = m_pCurrentCard->contentSize().width * 0.5f;
  for (engine::Node* node : {static_cast<engine::Node*>(m_pGameName), static_cast<engine::Node*>(m_pTier)})
    if (node) node->setPosition(engine::Point(middle, node->position().y - 80));
  // The casts give the braced list a single element type; a Sprite pointer beside a Text pointer
  // would not deduce one.
  for (engine::Node* node : {static_cast<engine::Node*>(m_pOnlineMark), static_cast<engine::Node*>(m_pOnline)})
    if (node) node->setPosition(node->position() - engine::Point(20, 80));
  for (engine::Node* node : {static_cast<engine::Node*>(m_pMinLabel), static_cast<engine::Node*>(m_pMaxLabel)})
    if (node) node->setPosition(node->position() - engine::Point(20, 100));
}

engine::ui::Button* RoomLayer::card(WORD serverId) const {
  return m_pContainer ? m_pContainer->childByTagAs<engine::ui::Button>(serverId) : nullptr;
}

// A separator is appended so that the last piece ends like the others: "100/10000" gives "100" and
// "10000". Empty text gives one empty piece, and a separator at the end of the text gives an empty
// last piece.
std::vector<std::string> RoomLayer::gameSplit(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  // An empty separator would be found at the same place for ever, so the text is returned whole.
  if (separator.empty()) {
    pieces.push_back(text);
    return pieces;
  }
  const std::string extended = text + separator;
  size_t from = 0;
  for (size_t at = extended.find(separator); at != std::string::npos; at = extended.find(separator, from)) {
    pieces.push_back(extended.substr(from, at - from));
    from = at + separator.size();
  }
  return pieces;
}

void RoomLayer::OnGameStart(engine::Object* sender, TouchEvent event) {
  if (event != TouchEvent::Ended) return;
  LobbyScene* lobby = Lobby();
  if (!lobby) return;
  // A room still in service is closed before another is entered.
  if (desk::RoomStatus() == ServiceStatus_ServiceIng) lobby->CloseGameRoom();
  auto* card = dynamic_cast<engine::Node*>(sender);
  const GameListData* lists = GameListData::m_pGameListData;
  tagGameServer server{};
  // The range is checked before the cast to WORD, where a tag of -1 would turn into server id
  // 65535.
  if (!card || !lists || card->tag() < 0 || card->tag() > 0xFFFF ||
      !lists->SearchGameServer(static_cast<WORD>(card->tag()), server))
    return;
  lobby->ShowWaitAction(false);
  if (lobby->isLoading()) return;
  lobby->ShowWaitAction(true);
  // A card that matched no tier carries no limits: it enters with the desk's defaults.
  BetLimits limits = KindDefaultLimits(server.wKindID);
  const std::vector<std::string> pieces = gameSplit(card->name(), "/");
  // Both halves must be present to replace the defaults; a name without a slash gives one piece
  // and changes nothing. "50/-1" enters with 50 and no maximum.
  if (pieces.size() >= 2 && !pieces[0].empty() && !pieces[1].empty()) {
    limits.min = std::atoi(pieces[0].c_str());
    limits.max = std::atoi(pieces[1].c_str());
  }
  lobby->EnterRoom(server, limits.min, limits.max);
}
