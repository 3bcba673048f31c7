/*
 * Collects the parts of a modal box first and lays them out only when the box enters the stage.
 * The setters and addButton hand parts to PopupLayerFather's slots and button holder, which keep
 * them alive until onEnter attaches them, places them and starts the pop animation. onEnter also
 * registers the box with ui::ModalStack, and both onExit and the destructor take it out. A
 * released button runs the stored callback and then removes the box.
 */
#include "ui/PopupLayer.h"

#include <vector>

#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/NineSliceSprite.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/ModalStack.h"

PopupLayer* PopupLayer::popLayer = nullptr;

namespace {

const engine::Color4 kTextColor(250, 250, 250, 255);
constexpr float kPopSeconds = 0.5f;
constexpr float kPopStartScale = 0.1f;
// Height of the message's text area.
constexpr float kContentHeight = 250;

// The engine asserts on a second parent; a pop-up entering again keeps what it has.
void addOnce(engine::Node* parent, engine::Node* child, int z) {
  if (child && !child->parent()) parent->addChild(child, z);
}

}  // namespace

PopupLayer::PopupLayer() { popLayer = this; }

PopupLayer::~PopupLayer() {
  popLayer = nullptr;
  // Covers a box destroyed without leaving the stage first; after onExit it finds nothing to
  // remove.
  ui::ModalStack::remove(this);
}

PopupLayer* PopupLayer::create() { return engine::createAndInit<PopupLayer>(); }

PopupLayer* PopupLayer::create(const char* background) {
  PopupLayer* layer = create();
  if (!layer) return nullptr;
  const std::string path = background ? background : "";
  // init left the content size at 0 by 0, which makes onEnter show this picture at its own size.
  layer->setSpriteBackGround(engine::Sprite::create(path));
  layer->m_strBgPath = path;
  return layer;
}

bool PopupLayer::init() { return PopupLayerFather::init(); }

void PopupLayer::onExit() {
  ui::ModalStack::remove(this);
  PopupLayerFather::onExit();
}

void PopupLayer::setTitle(const char* title, int fontSize) {
  engine::Label* label = engine::Label::createWithTtf(
      title ? title : "", "", static_cast<float>(fontSize), engine::Size(),
      engine::HAlign::Center, engine::VAlign::Top);
  if (label) label->setTextColor(kTextColor);
  setLabelTitle(label);
}

void PopupLayer::setContentText(const char* text, int fontSize, int padding, int paddingTop) {
  engine::ui::Text* content =
      engine::ui::Text::create(text ? text : "", "", static_cast<float>(fontSize));
  if (content) content->setTextColor(kTextColor);
  setLabelContentText(content);
  // Takes effect in onEnter, so a change made while the box is open shows at its next entry.
  m_nMarginSide = padding;
  m_nMarginTop = paddingTop;
}

void PopupLayer::setCallBackFunc(const Callback& callback) { m_callback = callback; }

bool PopupLayer::addButton(const char* normalImage, const char* selectedImage, int tag) {
  engine::ui::Button* button =
      engine::ui::Button::create(normalImage ? normalImage : "", selectedImage ? selectedImage : "");
  if (!button) return false;
  const engine::Size win = engine::Director::instance().winSize();
  button->setTag(tag);
  // A provisional place: onEnter moves the button into the row. One added while the box is open
  // stays at the centre until the box enters again.
  button->setPosition(win.width / 2, win.height / 2);
  button->setTouchHandler(this, &PopupLayer::buttonCallBack);
  // Needs the holder that init creates, so buttons can be added only after a successful init.
  getMenuButton()->addChild(button);
  return true;
}

void PopupLayer::buttonCallBack(engine::Object* sender, engine::ui::TouchEvent type) {
  if (type != engine::ui::TouchEvent::Ended) return;
  // The box and its buttons outlive this frame: we are inside one of their handlers.
  retain();
  autorelease();
  // Runs before the removal, while the sender still belongs to the box. The reference taken above
  // also covers a callback that removes the box itself.
  if (m_callback) m_callback(sender, engine::ui::TouchEvent::Ended);
  removeFromParent(true);
}

void PopupLayer::onEnter() {
  PopupLayerFather::onEnter();
  ui::ModalStack::push(this);

  const engine::Size win = engine::Director::instance().winSize();
  const engine::Point center(win.width / 2, win.height / 2);

  // Background: the picture at its own size, or the stretched one at the layer's size.
  engine::Node* background = nullptr;
  engine::Size box;
  // A size set on the layer selects the stretched background; one nonzero side is enough.
  if (contentSize().width == 0 && contentSize().height == 0) {
    if (engine::Sprite* sprite = getSpriteBackGround()) {
      sprite->setPosition(center);
      if (!sprite->parent()) addChild(sprite, 0, 0);
      box = sprite->contentSize();
      background = sprite;
    }
  } else {
    box = contentSize();
    if (engine::NineSliceSprite* sprite9 = getSprite9BackGround()) {
      sprite9->setPreferredSize(box);
      sprite9->setPosition(center);
      addOnce(this, sprite9, 0);
      background = sprite9;
    }
  }

  engine::ui::Button* menu = getMenuButton();
  addOnce(this, menu, 0);

  // The row: button i of width w at (W/2 - n*w/2) + w*(i + 0.5), a third of the box
  // below the centre; whole points.
  std::vector<engine::Node*> buttons(menu->children().begin(), menu->children().end());
  const float n = static_cast<float>(buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const float w = buttons[i]->contentSize().width;
    // With a 1280 by 720 window, a box 300 high and two buttons 200 wide, the row starts at 440,
    // so the centres fall at x 540 and 740 and y 260. Each button is placed by its own width, so
    // even spacing relies on equal widths.
    const float x = (win.width / 2 - n * w / 2) + w * (static_cast<float>(i) + 0.5f);
    const float y = win.height / 2 - box.height / 3;
    buttons[i]->setPosition(static_cast<float>(static_cast<int>(x)),
                            static_cast<float>(static_cast<int>(y)));
  }

  if (engine::Label* title = getLabelTitle()) {
    // 25 points below the top edge of the box: with the centre at 360 and a box 400 high, y is
    // 535.
    title->setPosition(center.x, center.y + box.height / 2 - 25);
    addOnce(this, title, 0);
  }

  if (engine::ui::Text* content = getLabelContentText()) {
    content->setAdaptsSizeToText(false);
    // The margin comes off both sides: a box 600 wide with a margin of 50 leaves 500 for the text.
    content->setTextAreaSize(engine::Size(box.width - 2.0f * static_cast<float>(m_nMarginSide),
                                          kContentHeight));
    content->setPosition(center);
    content->setTextHorizontalAlignment(engine::HAlign::Center);
    content->setTextVerticalAlignment(engine::VAlign::Center);
    addOnce(this, content, 0);
  }

  // Shifts the whole layer, whose parts were placed around the window centre: in a window 720 high
  // everything moves up by 36 + 20 = 56.
  setPosition(0, win.height / 20 + 20);

  // Each part pops in on its own copy of the elastic scale.
  std::vector<engine::Node*> popping{background, getLabelContentText(), getLabelTitle()};
  // The buttons are scaled one by one and their holder is left out, so the two scales never
  // multiply.
  popping.insert(popping.end(), buttons.begin(), buttons.end());
  engine::TimedAction* pop =
      engine::act::ease(engine::act::scaleTo(kPopSeconds, 1.0f), engine::Ease::ElasticOut);
  for (engine::Node* part : popping) {
    // A box may lack a background, message or title, and those entries are null.
    if (!part) continue;
    // Set again on every entry, so a box that returns to the stage pops in anew.
    part->setScale(kPopStartScale);
    part->runAction(pop->cloneTimed());
  }
}
