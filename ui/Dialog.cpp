#include "ui/Dialog.h"

#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/ui/LayoutReader.h"
#include "ui/ModalStack.h"

namespace ui {

namespace {

constexpr float kPopStartScale = 0.1f;

// The same place on the screen, anchored at its centre: the pop-in grows from there.
void AnchorAtCentre(engine::Node* node) {
  const engine::Point centre(0.5f, 0.5f);
  const engine::Point anchor = node->anchor();
  if (anchor == centre || node->ignoresAnchorForPosition()) return;
  const engine::Size size = node->contentSize();
  node->setAnchor(centre);
  node->setPosition(node->position() + engine::Point((centre.x - anchor.x) * size.width * node->scaleX(),
                                                     (centre.y - anchor.y) * size.height * node->scaleY()));
}

}  // namespace

Dialog::~Dialog() { ModalStack::remove(this); }

bool Dialog::init() {
  if (!PopupLayerFather::init()) return false;
  // The layer covers the window, so the layout sits as its designer placed it.
  setContentSize(engine::Director::instance().winSize());
  setKeyboardEnabled(true);
  return true;
}

bool Dialog::initWithLayout(const ResMap& table, const char* layoutKey, const DialogButton* buttons,
                            std::size_t count, const ResMap* textures) {
  if (!Dialog::init()) return false;
  auto found = layoutKey ? table.find(layoutKey) : table.end();
  if (found == table.end() || found->second.empty()) return false;
  m_pRoot = engine::ui::LayoutReader::readFile(found->second);
  if (!m_pRoot) return false;
  AnchorAtCentre(m_pRoot);
  addChild(m_pRoot);
  BindButtons(m_pRoot, buttons, count, textures ? textures : &table,
              [this](engine::ui::Widget& pressed, engine::ui::TouchEvent event) {
                if (event != engine::ui::TouchEvent::Ended || m_bClosing) return;
                onButton(pressed.tag());
              });
  return true;
}

void Dialog::onButton(int) { close(); }

void Dialog::onBack() {
  if (m_nBackTag != kNoBackTag)
    onButton(m_nBackTag);
  else
    close();
}

void Dialog::close() {
  if (m_bClosing) return;
  m_bClosing = true;
  ModalStack::remove(this);
  // Listeners, actions and subscriptions end now; the node goes at the frame's end.
  cleanup();
  removeFromParentLater();
}

engine::ui::Widget* Dialog::widget(const char* name) const {
  return m_pRoot && name ? engine::ui::findWidget(m_pRoot, name) : nullptr;
}

void Dialog::onEnter() {
  PopupLayerFather::onEnter();
  if (m_bClosing) return;
  ModalStack::push(this);
  if (m_bPopIn && m_pRoot) {
    m_pRoot->setScale(kPopStartScale);
    m_pRoot->runAction(engine::act::ease(engine::act::scaleTo(kPopSeconds, 1.0f), engine::Ease::ElasticOut));
  }
}

void Dialog::onExit() {
  ModalStack::remove(this);
  PopupLayerFather::onExit();
}

bool Dialog::takesKey(int key) { return key == engine::keys::kBack && m_bTakesBack && !m_bClosing; }

void Dialog::onKeyReleased(int key) {
  if (key != engine::keys::kBack || !m_bTakesBack || m_bClosing) return;
  // A box opened over the dialog (its own alert) goes before the dialog does.
  if (ModalStack::top() != this && ModalStack::closeTop()) return;
  onBack();
}

}  // namespace ui
