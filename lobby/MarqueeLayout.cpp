/*
 * Scrolls stored system messages through a clipped strip, one at a time. Marquee events add texts
 * to a map keyed by arrival, and a repeating action moves the one label across, then loads the
 * next text into it. The map and m_nIndex link the two sides, so a new text waits its turn and
 * never interrupts a crossing.
 */
#include "lobby/MarqueeLayout.h"

#include "app/GameLobby.h"
#include "platform/engine/ActionGroups.h"
#include "platform/engine/Actions.h"
#include "platform/engine/ui/Label.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

namespace {
constexpr float kWidth = 1600, kHeight = 80;
constexpr float kClipLeft = 120;
}  // namespace

MarqueeLayout* MarqueeLayout::create() { return engine::createAndInit<MarqueeLayout>(); }

bool MarqueeLayout::init() {
  if (!engine::ui::Panel::init()) return false;
  setName("MarqueeLayout");
  m_Listener.listen(CGameLobby::kMarqueeEvent, [this](engine::CustomEvent& e) { updateMarqueeMessage(e); }, 1);
  setBackgroundImage(LobbyRes::getInstance()["Image_Marquee"]);
  setSize({kWidth, kHeight});

  const std::string first = ui::LanguageText("sysMsg");
  m_pLabel = engine::Label::createWithSystemFont(first, "Arial-BoldMT", 36);
  m_pLabel->setName("message");
  m_pLabel->setTextColor(engine::Color4(255, 225, 255, 255));
  m_pLabel->setAnchor({0, 0.5f});
  m_pLabel->setPosition(kWidth, kHeight / 2);
  listPushBack(first);

  m_pClip = engine::ui::Panel::create();
  m_pClip->setName("clip");
  m_pClip->setClippingEnabled(true);
  m_pClip->setAnchor({0, 0.5f});
  m_pClip->setPosition(kClipLeft, kHeight / 2);
  m_pClip->setSize({kWidth - kClipLeft, kHeight});
  m_pClip->addChild(m_pLabel);
  addChild(m_pClip);

  startAction();
  if (OrvexUtility::getInstance()->type == OrvexUtility::kCendral) setSize({1530, kHeight});
  return true;
}

void MarqueeLayout::updateMarqueeMessage(engine::CustomEvent& event) {
  if (!event.userData) return;
  const std::string text = *static_cast<const std::string*>(event.userData);
  // A text already stored is dropped, so repeated broadcasts do not lengthen the round.
  for (const auto& [key, message] : m_Messages)
    if (message == text) return;
  listPushBack(text);
}

void MarqueeLayout::listPushBack(std::string text) {
  // The size before insertion is the new key, so keys run 0, 1, 2 without gaps. scrollStep counts
  // on that: indexing an absent key would insert an empty text.
  m_Messages[static_cast<long>(m_Messages.size())] = std::move(text);
}

void MarqueeLayout::startAction() {
  m_nIndex = 0;
  runAction(engine::act::forever(engine::act::sequence(
      {engine::act::call([this] { scrollStep(); }), engine::act::delay(kStepSeconds)})));
}

void MarqueeLayout::scrollStep() {
  const float y = m_pLabel->position().y;
  // The 14 s crossing must stay shorter than the 15 s step, or two moves would pull at the same
  // label. The text changes after the label is back at the right edge, out of sight.
  m_pLabel->runAction(engine::act::sequence(
      {engine::act::moveTo(kCrossSeconds, {-m_pLabel->contentSize().width, y}),
       engine::act::place({m_pClip->contentSize().width, y}), engine::act::call([this] {
         const int last = static_cast<int>(m_Messages.size()) - 1;
         // With three messages the index runs 0, 1, 2, 0; with one it stays 0.
         m_nIndex = m_nIndex < last ? m_nIndex + 1 : 0;
         m_pLabel->setText(m_Messages[m_nIndex]);
       })}));
}
