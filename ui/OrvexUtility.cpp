/*
 * Holds process-wide client state behind one object made on first use: levels looked up in a
 * sorted table, chat lines in two maps that share keys, and message boxes put on the running
 * scene. The level queries also store their results for the overloads without arguments, so those
 * return whatever the last query left. The message box calls build a box, add any second button
 * and only then show it, because PopupLayer places its buttons on entering the stage.
 */
#include "ui/OrvexUtility.h"

#include <algorithm>
#include <iterator>

#include "config/ClientSettings.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "ui/MessageBox.h"

OrvexUtility* OrvexUtility::m_pInstance = nullptr;

namespace {

// Experience needed for levels 2..50, ascending; the last is the cap.
constexpr int kLevelThresholds[] = {
    50,    100,   200,   300,   400,   500,   600,   700,   800,   900,
    1000,  2000,  3000,  4000,  5000,  6000,  7000,  8000,  9000,  10000,
    11000, 12000, 13000, 14000, 15000, 16000, 17000, 18000, 19000, 20000,
    21000, 22000, 23000, 24000, 25000, 26000, 27000, 28000, 29000, 30000,
    31000, 32000, 33000, 34000, 35000, 36000, 37000, 38000, 39000,
};
// The lookup turns a table index into a level, so the count must fit: 49 thresholds give levels 1
// to 50.
static_assert(std::size(kLevelThresholds) == OrvexUtility::kTopLevel - 1,
              "one threshold for each level above the first");
static_assert(kLevelThresholds[std::size(kLevelThresholds) - 1] == OrvexUtility::kExpCap,
              "the top threshold is the cap");

}  // namespace

OrvexUtility* OrvexUtility::getInstance() {
  if (!m_pInstance) {
    m_pInstance = new OrvexUtility();
    m_pInstance->init();
  }
  return m_pInstance;
}

void OrvexUtility::init() {
  // Replaces the in-class 0 before getInstance hands the object out, so its callers read 1.
  type = kNormal;
  m_bTestServer = false;
  m_bSkipUpdate = false;
}

int OrvexUtility::getLvNumber(int exp) {
  if (exp > kExpCap) {
    m_nExp = kExpCap;
    m_nLevel = kTopLevel;
    return m_nLevel;
  }
  // upper_bound finds the first threshold above exp, so its index is the number already reached: 0
  // gives level 1, 50 gives index 1 and level 2, 38999 gives level 49 and 39000 gives level 50.
  // This works only while the table is ascending.
  const auto reached = std::upper_bound(std::begin(kLevelThresholds),
                                        std::end(kLevelThresholds), exp);
  const int level = 1 + static_cast<int>(reached - std::begin(kLevelThresholds));
  m_nLevel = std::min(level, static_cast<int>(kTopLevel));
  m_nExp = exp;
  return m_nLevel;
}

// Leaves m_nLevel alone, as getLvNumber leaves m_nMaxExp, so refreshing both stored values takes
// both calls.
int OrvexUtility::getMaxExp(int exp) {
  if (exp > kExpCap) {
    m_nMaxExp = kExpCap;
    m_nExp = kExpCap;
    return m_nMaxExp;
  }
  const auto next = std::upper_bound(std::begin(kLevelThresholds),
                                     std::end(kLevelThresholds), exp);
  // 49 gives 50, but 50 gives 100, since a threshold just met counts as passed. At 39000 nothing
  // larger is left, and the end iterator must not be dereferenced.
  m_nMaxExp = next == std::end(kLevelThresholds) ? kExpCap : *next;
  m_nExp = exp;
  return m_nMaxExp;
}

void OrvexUtility::printChataDate() {}

void OrvexUtility::addChatRecord(const std::string& sender, const std::string& text) {
  // Keys keep counting past the cap, so the maps stay in arrival order.
  const long key = m_mapChatText.empty() ? 0 : m_mapChatText.rbegin()->first + 1;
  m_mapChatSender[key] = sender;
  m_mapChatText[key] = text;
  while (m_mapChatText.size() > static_cast<size_t>(zg::settings::kChatHistoryLines)) {
    // The sender goes first because its key is read from the oldest text entry, which the next
    // line erases.
    m_mapChatSender.erase(m_mapChatText.begin()->first);
    m_mapChatText.erase(m_mapChatText.begin());
  }
}

// Both maps must be emptied together to keep their keys paired; the next line added starts again
// at key 0.
void OrvexUtility::clearChatRecords() {
  m_mapChatSender.clear();
  m_mapChatText.clear();
}

namespace {

constexpr int kMessageBoxZ = 999;
constexpr int kOneButtonFontSize = 48;
constexpr int kTwoButtonFontSize = 36;

}  // namespace

PopupLayer* OrvexUtility::buildMessageBox(const char* background, const char* message,
                                          int fontSize, const PopupLayer::Callback& cb,
                                          int okTag) {
  return ui::buildMessageBox(background, "", message, fontSize, cb, okTag);
}

PopupLayer* OrvexUtility::showMessageBox(PopupLayer* box) {
  engine::Scene* scene = engine::Director::instance().runningScene();
  // Nothing to show it on: the autoreleased box just goes.
  if (!box || !scene) return nullptr;
  scene->addChild(box, kMessageBoxZ);
  return box;
}

PopupLayer* OrvexUtility::MessageBox(const char* background, const char* message,
                                     const PopupLayer::Callback& cb, int okTag) {
  return showMessageBox(buildMessageBox(background, message, kOneButtonFontSize, cb, okTag));
}

PopupLayer* OrvexUtility::MessageBox(const char* background, const char* message,
                                     const PopupLayer::Callback& cb, int okTag, int cancelTag) {
  PopupLayer* box = buildMessageBox(background, message, kTwoButtonFontSize, cb, okTag);
  ui::addCancelButton(box, cancelTag);
  return showMessageBox(box);
}
