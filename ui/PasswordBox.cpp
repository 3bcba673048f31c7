/*
 * Loads a dialog from a layout file, keeps a copy of what is typed and hands it out as UTF-8 or as
 * UTF-16 in a fixed array. init looks up the widgets and ties the input's events to
 * textFieldCallBack, which refreshes the copy on each insert or delete. The widget pointers are
 * checked before use, so a null one only disables its own part of the box.
 */
#include "ui/PasswordBox.h"

#include "app/CredentialSeal.h"
#include "net/TextConvert.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/TextWidgets.h"

namespace {

// A fixed path: the box is the same in every edition.
constexpr char kLayout[] = "PassWordBox_1/PassWordBox_1.Json";
// Used both to find the input and to recognise it in the Attach event, so it must match the name
// in the layout.
constexpr char kInputName[] = "TextField_3";

}  // namespace

PasswordBox* PasswordBox::create(short type) { return engine::createAndInit<PasswordBox>(type); }

PasswordBox::~PasswordBox() { CredentialSeal::Wipe(m_strPassword); }

bool PasswordBox::init(short type) {
  if (!engine::Layer::init()) return false;
  setName("PasswordBox");
  m_nType = type;
  engine::ui::Widget* root = engine::ui::LayoutReader::readFile(kLayout);
  if (root) addChild(root);
  m_pCancel = engine::ui::findWidgetAs<engine::ui::Button>(root, "btn_cancel");
  if (m_pCancel) m_pCancel->setTag(TAG_CANCEL);
  m_pOk = engine::ui::findWidgetAs<engine::ui::Button>(root, "btn_ok");
  if (m_pOk) m_pOk->setTag(TAG_OK);
  m_pTitle = engine::ui::findWidgetAs<engine::ui::Text>(root, "txt_boxtitle");
  m_pInput = engine::ui::findWidgetAs<engine::ui::TextField>(root, kInputName);
  if (m_pInput) {
    // The layout masks it already; the box does not rely on that.
    m_pInput->setPasswordEnabled(true);
    m_pInput->setEventHandler(this, &PasswordBox::textFieldCallBack);
  }

  engine::TouchListener* swallow = engine::TouchListener::create();
  swallow->setSwallows(true);
  // The listener has to claim a touch for swallowing to take effect; returning false would let the
  // touch pass on.
  swallow->onBegan = [](engine::Touch&) { return true; };
  engine::Director::instance().events().addForNode(swallow, this);

  // Grows from nothing to full size in 0.3 seconds; the opacity is set only once the scaling has
  // ended.
  setScale(0);
  runAction(engine::act::sequence(
      {engine::act::scaleTo(kScaleInSeconds, 1.0f), engine::act::call([this] { setOpacity(kOpenedOpacity); })}));
  return true;
}

void PasswordBox::SetTitle(const char* title) {
  if (m_pTitle) m_pTitle->setText(title ? title : "");
}

void PasswordBox::SetBenCallBack(const engine::ui::TouchHandler& handler) {
  if (m_pCancel) m_pCancel->setTouchHandler(handler);
  if (m_pOk) m_pOk->setTouchHandler(handler);
}

void PasswordBox::takeInput() {
  // Wiped before the assignment, which may free the old buffer or leave old characters behind a
  // shorter text.
  CredentialSeal::Wipe(m_strPassword);
  m_strPassword = m_pInput ? m_pInput->text() : std::string();
}

void PasswordBox::textFieldCallBack(engine::Object* sender, engine::ui::TextFieldEvent event) {
  auto* field = dynamic_cast<engine::ui::TextField*>(sender);
  switch (event) {
    case engine::ui::TextFieldEvent::Attach:
      // Every new entry starts empty.
      if (field && field->name() == kInputName) {
        // clear alone need only reset the length, so the wipe runs while the old characters are
        // still within the string.
        CredentialSeal::Wipe(m_strPassword);
        m_strPassword.clear();
        field->setText("");
      }
      break;
    case engine::ui::TextFieldEvent::Insert:
      takeInput();
      if (m_pInput) m_pInput->setTextColor(engine::Color4(0, 0, 0, 255));
      break;
    case engine::ui::TextFieldEvent::Delete:
      takeInput();
      break;
    default:
      break;
  }
}

size_t PasswordBox::copyPassword(TCHAR (&out)[kMaxPasswordUnits + 1]) const {
  // The converter makes one unit of each character it takes, so a cut at the last unit
  // never splits one.
  const int units = utf2unicode(m_strPassword.c_str(), out, static_cast<int>(kMaxPasswordUnits));
  // A negative count is treated as nothing written, which gives an empty result.
  const size_t written = units < 0 ? 0 : static_cast<size_t>(units);
  // Index 32 is the spare one of the 33 elements: 5 units put the terminator at 5, a full 32 put
  // it at 32. The clamp keeps this write inside the array whatever count comes back.
  out[written < kMaxPasswordUnits ? written : kMaxPasswordUnits] = 0;
  return written < kMaxPasswordUnits ? written : kMaxPasswordUnits;
}
