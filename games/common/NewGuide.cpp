#include "games/common/NewGuide.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/GameRoom.h"
#include "games/common/NewGuideManger.h"
#include "games/common/NewGuideViews.h"
#include "platform/engine/Actions.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"

using engine::ui::ImageView;
using engine::ui::TouchEvent;

namespace {

constexpr int kNiuniuKind = 208;
constexpr int kBa28GangKind = 218;
constexpr int kArrowFrames = 4;

struct PageText {
  const char* widget;
  const char* key;  // language
};
struct PageImage {
  const char* widget;
  ui::ResMap& (*table)();
  const char* key;
};
// One page: its layout (a lobby resource key), what its labels and images show, its
// bobbing arrows and the widgets a tap acts on (their tags are in the layout).
struct GuidePage {
  int kind;
  int step;
  const char* tree;
  std::vector<PageText> texts;
  std::vector<PageImage> images;
  std::vector<const char*> arrows;
  std::vector<const char*> taps;
};

const std::vector<GuidePage>& Pages() {
  static const std::vector<GuidePage> pages = {
      {kNiuniuKind, 1, "guide_1_json",
       {{"text", "nn_guide_1"}},
       {{"bg", LobbyRes::getInstance, "guide_nnbg"},
        {"head", LobbyRes::getInstance, "guide_nn_head"},
        {"chip", CommonRes::getInstance, "vipGUI_img"}},
       {"arrow"},
       {"chip"}},
      {kNiuniuKind, 2, "guide_2_json",
       {{"text1", "nn_guide_2_1"}, {"text2", "nn_guide_2_2"}, {"text3", "nn_guide_2_3"}},
       {{"bg", LobbyRes::getInstance, "guide_nnbg"},
        {"head", LobbyRes::getInstance, "guide_add_guid"},
        {"light_1", LobbyRes::getInstance, "guide_nnlight"}},
       {"arrow_1", "arrow_2", "arrow_3", "arrow_4"},
       {"light_1", "light_2", "light_3", "light_4"}},
      {kBa28GangKind, 1, "guide_3_json",
       {{"text", "tzz_guide_1"}},
       {{"chip", CommonRes::getInstance, "vipGUI_img"},
        {"bg", LobbyRes::getInstance, "ttz_chipBg"},
        {"head", LobbyRes::getInstance, "ttz_guid_head"}},
       {"arrow"},
       {"chip"}},
      {kBa28GangKind, 2, "guide_4_json",
       {{"text1", "tzz_guide_2_1"}, {"text2", "tzz_guide_2_2"}},
       {{"bg", LobbyRes::getInstance, "ttz_add"},
        {"head", LobbyRes::getInstance, "guide_add_guid"},
        {"light_1", LobbyRes::getInstance, "ttz_guid_light_1"},
        {"light_2", LobbyRes::getInstance, "ttz_guid_light_2"},
        {"light_3", LobbyRes::getInstance, "ttz_guid_light_3"}},
       {"arrow_1", "arrow_2", "arrow_3"},
       {"light_1", "light_2", "light_3"}},
  };
  return pages;
}

const GuidePage* FindPage(int kind, int step) {
  for (const GuidePage& page : Pages())
    if (page.kind == kind && page.step == step) return &page;
  return nullptr;
}

// The current engine's view (an engine node, as InitGameView hands it out), or null.
engine::Node* CurrentView() {
  GameRoom* room = GameRoom::m_pGameRoom;
  IGameEngine* engine = room ? room->GetGameSink() : nullptr;
  return engine ? static_cast<engine::Node*>(engine->GetGameView()) : nullptr;
}

IGuideBetView* BetView(int kind) {
  engine::Node* view = CurrentView();
  if (kind == kNiuniuKind) return dynamic_cast<INiuniuGuideView*>(view);
  if (kind == kBa28GangKind) return dynamic_cast<IBa28GangGuideView*>(view);
  return nullptr;
}

}  // namespace

NewGuide* NewGuide::create(int nKindID, int nStep) { return engine::createAndInit<NewGuide>(nKindID, nStep); }

NewGuide::~NewGuide() {
  NewGuideManger* manager = NewGuideManger::guide_ins;
  if (manager && manager->m_pGuideLayer == this) manager->m_pGuideLayer = nullptr;
}

bool NewGuide::init(int nKindID, int nStep) {
  if (!engine::Layer::init()) return false;
  setName("NewGuide");
  m_nKindID = nKindID;
  m_nStep = nStep;
  if (nKindID == kNiuniuKind || nKindID == kBa28GangKind) {
    if (IGuideBetView* bets = BetView(nKindID)) bets->setSeljetton(kGuideChip);
    if (engine::Node* view = CurrentView()) view->addChild(this, kViewZ);
    LoadPage(nKindID, nStep);
  }
  // The table beneath keeps its touches.
  setTouchEnabled(true);
  setSwallowsTouches(false);
  return true;
}

void NewGuide::LoadPage(int nKindID, int nStep) {
  const GuidePage* page = FindPage(nKindID, nStep);
  if (!page) return;
  ui::ResMap& lobby = LobbyRes::getInstance();
  engine::ui::Widget* root = engine::ui::LayoutReader::readFile(lobby[page->tree]);
  if (!root) return;
  addChild(root);
  for (const PageText& text : page->texts) {
    if (auto* label = engine::ui::findWidgetAs<engine::ui::Text>(root, text.widget))
      label->setText(ui::LanguageText(text.key));
  }
  for (const PageImage& image : page->images) {
    if (auto* view = engine::ui::findWidgetAs<ImageView>(root, image.widget)) view->loadTexture(image.table()[image.key]);
  }
  for (const char* name : page->arrows) {
    auto* arrow = engine::ui::findWidgetAs<ImageView>(root, name);
    if (!arrow) continue;
    arrow->loadTexture(lobby["guide_arrow"]);
    arrow->runAction(engine::act::forever(engine::act::sequence(
        {engine::act::moveBy(kArrowSeconds, {0, -kArrowDrop}), engine::act::moveBy(kArrowSeconds, {0, kArrowDrop})})));
  }
  for (const char* name : page->taps) {
    if (engine::ui::Widget* tap = engine::ui::findWidget(root, name)) {
      tap->setTouchEnabled(true);
      tap->setTouchHandler(this, &NewGuide::callBack);
    }
  }
}

bool NewGuide::onTouchBegan(engine::Touch&) { return true; }

void NewGuide::callBack(engine::Object* sender, TouchEvent event) {
  if (event != TouchEvent::Ended) return;
  auto* widget = dynamic_cast<engine::Node*>(sender);
  if (!widget) return;
  // Removing the page below lets go of the view's hold on it; it must outlive this call.
  engine::Retained<NewGuide> keep(this);
  NewGuideManger* manager = NewGuideManger::getInstance();
  const int kind = manager->getCurGuide_kind();
  const int step = manager->getCurGuide_num();
  const int tag = widget->tag();
  if (tag == TAG_NEXT || tag == TAG_NEXT_BA28) {
    manager->removeGuideLayer(kind, step);
    manager->setGuide_num(kind, step + 1);
    manager->showGuideLayer(kind);
  } else if (tag >= TAG_NIUNIU_AREA_0 && tag <= TAG_NIUNIU_AREA_3) {
    IGuideBetView* view = BetView(kNiuniuKind);
    manager->removeGuideLayer(kind, step);
    if (view) view->onJettonScore(static_cast<unsigned char>(tag - TAG_NIUNIU_AREA_0));
    manager->setGuide_num(kind, step + 1);
  } else if (tag >= TAG_BA28_AREA_1 && tag <= TAG_BA28_AREA_3) {
    IGuideBetView* view = BetView(kBa28GangKind);
    manager->removeGuideLayer(kind, step);
    if (view) view->onJettonScore(static_cast<unsigned char>(tag - (TAG_BA28_AREA_1 - 1)));
    manager->setGuide_num(kind, step + 1);
  }
}

void NewGuide::playArrowAni(ImageView* pImage) {
  if (!pImage) return;
  std::vector<engine::TimedAction*> frames;
  for (int n = 1; n <= kArrowFrames; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "arrow_%d.png", n);
    const std::string frame = name;
    // The action runs on the image and goes with it, so it need not hold the image.
    frames.push_back(engine::act::call([pImage, frame] { pImage->loadTexture(frame, engine::ImageKind::Frame); }));
    frames.push_back(engine::act::delay(kArrowFrameSeconds));
  }
  pImage->runAction(engine::act::forever(engine::act::sequence(frames)));
}
