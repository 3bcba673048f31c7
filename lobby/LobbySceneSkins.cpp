// The operator editions' re-skins of the lobby (Talvor 2, Brisca 5, Cendral 6), run at
// the end of init. The shipped edition is the normal one, so none runs there. Every
// place is a fixed offset from the layout file's, kept in one table per edition.
#include "lobby/LobbyScene.h"
#include "platform/engine/Actions.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

// What Brisca and Cendral share; their places differ.
struct LobbySlotEdition {
  float chipsUp;          // the chips board and the buy button (and the coin text on it)
  float panelBelow;       // the slot-total panel under the chips board
  float rowY;             // mail, service, settings
  float barY;             // the other function buttons
  float arrowGap;         // from the panel's edge to the first pair of arrows
  bool rechargeTip;
  engine::Point nameShift;
  float rowX[3];          // mail, service, settings
  float rechargeX;        // the recharge button in the bar, where the mail was
};

namespace {
const LobbySlotEdition kBrisca{70, 90, 900, 10, 40, true, engine::Point(-150, -150), {1440, 1620, 1790}, 1610};
const LobbySlotEdition kCendral{70, 90, 930, 10, 36, false, engine::Point(-150, -150), {1460, 1640, 1810}, 1610};


struct Shift {
  const char* name;
  float dx, dy;
};

// Talvor: the head texts, the function buttons and the badge shift; the badge's light
// sweeps from further left.
constexpr Shift kTalvorShifts[] = {
    {"Label_Name", 20, -10},  {"Label_VipNum", 30, 0},  {"txt_vipbar", 0, -4},    {"Btn_Service", -20, 0},
    {"Btn_System", -20, 0},   {"Btn_Help", -20, 0},     {"Btn_Give", 0, 10},      {"Btn_Forum", 0, 10},
    {"Btn_Activity", 0, 10},  {"Btn_SignIn", 0, 10},    {"Btn_Friend", 0, 10},    {"Btn_Email", 0, 10},
    {"Btn_Mission", 0, 10},   {"top", 10, -20},
};
constexpr Shift kTalvorBadgeEntryShifts[] = {{"nickname", 10, 0}, {"Label_36", 10, 0}};
constexpr float kTalvorLightStart = -120;

// Re-tagged function buttons and their textures.
struct Retag {
  const char* name;
  int tag;
  const char* normal;
  const char* pressed;
};
constexpr Retag kRetags[] = {
    {"Btn_SignIn", LobbyScene::TAG_SERVICE_PAGE, "ServerIcon_Normal", "ServerIcon_Press"},
    {"Btn_Forum", LobbyScene::TAG_RANK, "LeaderboardIcon_Normal", "LeaderboardIcon_Press"},
    {"Btn_Mission", LobbyScene::TAG_SOCIAL_PAGE, "FBIcon_Normal", "FBIcon_Press"},
    {"Btn_Friend", LobbyScene::TAG_FACE, nullptr, nullptr},
    {"Btn_Face", -1, nullptr, nullptr},
};
constexpr const char* kTopRow[] = {"Btn_Email", "Btn_Service", "Btn_System"};
constexpr const char* kBottomBar[] = {"Btn_Give", "Btn_Forum", "Btn_Activity", "Btn_SignIn",
                                      "Btn_Friend", "Btn_Mission", "Btn_RechargeA"};
constexpr float kRowScale = 1.2f;
constexpr float kArrowStep = 0.3f;

void Move(engine::Node* node, float dx, float dy) {
  if (!node) return;
  const engine::Point at = node->position();
  node->setPosition(engine::Point(at.x + dx, at.y + dy));
}

}  // namespace

void LobbyScene::applyEditionSkin() {
  switch (OrvexUtility::getInstance()->type) {
    case OrvexUtility::kTalvor: chTalvorSkin(); return;
    case OrvexUtility::kBrisca: setBriscaInterface(); return;
    case OrvexUtility::kCendral: setCendralInterface(); return;
    default: return;
  }
}

void LobbyScene::chTalvorSkin() {
  if (!m_pMainLayout) return;
  for (const Shift& s : kTalvorShifts) Move(engine::ui::findWidget(m_pMainLayout, s.name), s.dx, s.dy);
  if (m_pRankBadge) {
    for (const char* entry : {"first", "second", "third"}) {
      engine::ui::Widget* row = engine::ui::findWidget(m_pRankBadge, entry);
      if (!row) continue;
      for (const Shift& s : kTalvorBadgeEntryShifts) Move(engine::ui::findWidget(row, s.name), s.dx, s.dy);
    }
  }
  if (m_pRankLight) {
    const float width = m_pRankLight->parent() ? m_pRankLight->parent()->contentSize().width : 0;
    m_pRankLight->stopAllActions();
    m_pRankLight->setPosition(engine::Point(kTalvorLightStart, 0));
    m_pRankLight->runAction(engine::act::forever(engine::act::sequence(
        {engine::act::moveTo(1.0f, engine::Point(width, 0)), engine::act::place(engine::Point(kTalvorLightStart, 0)),
         engine::act::delay(1.5f)})));
  }
}

void LobbyScene::setBriscaInterface() { applySlotEdition(kBrisca); }

void LobbyScene::setCendralInterface() { applySlotEdition(kCendral); }

void LobbyScene::applySlotEdition(const LobbySlotEdition& edition) {
  engine::ui::Widget* root = m_pMainLayout;
  if (!root) return;
  ui::ResMap& res = LobbyRes::getInstance();
  for (const Retag& r : kRetags) {
    auto* button = engine::ui::findWidgetAs<engine::ui::Button>(root, r.name);
    if (!button) continue;
    button->setTag(r.tag);
    if (r.normal) button->loadTextures(res[r.normal], res[r.pressed], "");
  }
  for (const char* hidden : {"top", "top_cover", "Btn_Help"}) {
    if (engine::ui::Widget* w = engine::ui::findWidget(root, hidden)) w->setVisible(false);
  }
  if (m_pRankLight) m_pRankLight->stopAllActions();
  SetText(m_pVipText, "0/50");

  // The chips board and the buy button go up; the slot-total panel sits under them.
  engine::ui::Widget* chips = engine::ui::findWidget(root, "board_chips");
  for (const char* name : {"board_chips", "Btn_Buy", "Label_Coin"})
    Move(engine::ui::findWidget(root, name), 0, edition.chipsUp);
  // The nickname makes way for the board, under the face.
  Move(engine::ui::findWidget(root, "Label_Name"), edition.nameShift.x, edition.nameShift.y);
  const engine::Point chipsAt = chips ? chips->position() : engine::Point(360, 960 + edition.chipsUp);
  engine::ui::ImageView* panel = engine::ui::ImageView::create();
  panel->setName("SlotTotalBG");
  panel->loadTexture(res["SlotTotalBG"]);
  panel->setSize(chips ? chips->contentSize() : engine::Size(320, 56));
  panel->setPosition(engine::Point(chipsAt.x, chipsAt.y - edition.panelBelow));
  root->addChild(panel, 1);
  const engine::Size panelSize = panel->contentSize();
  engine::ui::Text* coin = engine::ui::Text::create("", "", 36);
  coin->setName("Label_SlotCoin");
  coin->setPosition(engine::Point(panelSize.width / 2, panelSize.height / 2));
  panel->addChild(coin);
  m_pSecondCoin = coin;
  if (engine::Sprite* icon = engine::Sprite::create(res["CurrencyChangeIcon"])) {
    icon->setName("CurrencyChangeIcon");
    icon->setPosition(engine::Point(0, panelSize.height / 2));
    panel->addChild(icon);
  }
  updateCoin();

  // Two pairs of arrows either side of the panel, lit in turn for ever.
  std::vector<engine::Node*> pairs[2];
  for (int pair = 0; pair < 2; ++pair) {
    const float gap = edition.arrowGap * static_cast<float>(pair + 1);
    engine::Sprite* left = engine::Sprite::create(res["ArrorLeft"]);
    engine::Sprite* right = engine::Sprite::create(res["ArrorRight"]);
    if (!left || !right) continue;
    left->setName(pair == 0 ? "ArrorLeft_1" : "ArrorLeft_2");
    right->setName(pair == 0 ? "ArrorRight_1" : "ArrorRight_2");
    left->setPosition(engine::Point(-gap, panelSize.height / 2));
    right->setPosition(engine::Point(panelSize.width + gap, panelSize.height / 2));
    for (engine::Sprite* arrow : {left, right}) {
      arrow->setVisible(false);
      panel->addChild(arrow);
      pairs[pair].push_back(arrow);
    }
  }
  auto light = [](std::vector<engine::Node*> arrows, bool on) {
    return engine::act::call([arrows, on] {
      for (engine::Node* arrow : arrows) arrow->setVisible(on);
    });
  };
  panel->runAction(engine::act::forever(engine::act::sequence(
      {light(pairs[0], true), engine::act::delay(kArrowStep), light(pairs[1], true), engine::act::delay(kArrowStep),
       light(pairs[0], false), engine::act::delay(kArrowStep), light(pairs[1], false),
       engine::act::delay(kArrowStep)})));

  if (edition.rechargeTip) {
    engine::ui::Text* tip = engine::ui::Text::create(ui::LanguageText("RechargeTip"), "", 40);
    tip->setName("RechargeTip");
    // Right of the panel and its arrows.
    tip->setAnchor(engine::Point(0, 0.5f));
    tip->setPosition(engine::Point(panel->position().x + panelSize.width / 2 + 3 * edition.arrowGap,
                                   panel->position().y));
    root->addChild(tip, 1);
  }

  // Mail, service and settings in a row near the top; the rest a bar at the bottom.
  for (int i = 0; i < 3; ++i) {
    engine::ui::Widget* button = engine::ui::findWidget(root, kTopRow[i]);
    if (!button) continue;
    button->setScale(kRowScale);
    button->setAnchor(engine::Point(0.5f, 0));
    button->setPosition(engine::Point(edition.rowX[i], edition.rowY));
  }
  if (engine::ui::Widget* recharge = engine::ui::findWidget(root, "Btn_RechargeA")) recharge->setPositionX(edition.rechargeX);
  for (const char* name : kBottomBar) {
    engine::ui::Widget* button = engine::ui::findWidget(root, name);
    if (!button) continue;
    button->setAnchor(engine::Point(0.5f, 0));
    button->setPositionY(edition.barY);
  }
}
