#pragma once
// The process-wide utility: the edition selector, two developer switches, the player
// level table, the in-game chat history and the standard message boxes.
//
//   if (OrvexUtility::getInstance()->type == 2) ...   // edition
//   int lv = OrvexUtility::getInstance()->getLvNumber(exp);
#include <map>
#include <string>

#include "ui/PopupLayer.h"


class OrvexUtility {
 public:
  // Editions; type holds one of them. This build ships the normal one.
  enum Edition { kNormal = 1, kTalvor = 2, kVietnam = 3, kEnglish = 4, kBrisca = 5, kCendral = 6 };

  // Level 50 is the top; its threshold is also where experience is capped.
  static constexpr int kTopLevel = 50;
  static constexpr int kExpCap = 39000;

  static OrvexUtility* getInstance();

  // Level reached with exp (a threshold equal to exp counts as reached); stores the
  // level and exp, exp capped at kExpCap.
  int getLvNumber(int exp);
  int getLvNumber() const { return m_nLevel; }
  // The threshold still to reach (kExpCap at the top); stores it and exp, capped.
  int getMaxExp(int exp);
  int getMaxExp() const { return m_nMaxExp; }
  int getExpNumber() const { return m_nExp; }

  // Hook the in-game chat panel calls when it is built.
  void printChataDate();
  // Appends one chat line (lobby or table) under the next arrival index of both maps;
  // past the cap of the chat settings the oldest line goes.
  void addChatRecord(const std::string& sender, const std::string& text);
  void clearChatRecords();

  // The standard message box, added to the running scene at z 999 (a later box stacks
  // above an earlier one); `message` is shown as given, never used as a format. OK only, or OK left of Cancel. The box closes
  // after either button (cb may be empty). Null when no scene is running.
  PopupLayer* MessageBox(const char* background, const char* message,
                         const PopupLayer::Callback& cb, int okTag);
  PopupLayer* MessageBox(const char* background, const char* message,
                         const PopupLayer::Callback& cb, int okTag, int cancelTag);

  // The chat history both chats share: senders and texts under arrival indices 0, 1, 2,
  // ... (the first kept key rises once the cap drops lines).
  std::map<long, std::string> m_mapChatSender;
  std::map<long, std::string> m_mapChatText;
  // Edition selector; set by init and never written again.
  int type = 0;
  // The resource downloader uses the LAN test server.
  bool m_bTestServer = false;
  // The log-on scene skips its application-version check.
  bool m_bSkipUpdate = false;

 private:
  OrvexUtility() = default;
  void init();

  // What both boxes share: the pop-up with its OK button, not yet on the stage.
  PopupLayer* buildMessageBox(const char* background, const char* message, int fontSize,
                              const PopupLayer::Callback& cb, int okTag);
  PopupLayer* showMessageBox(PopupLayer* box);

  int m_nLevel = 0;
  int m_nMaxExp = 0;
  int m_nExp = 0;

  static OrvexUtility* m_pInstance;
};
