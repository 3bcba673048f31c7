#pragma once
// What both chats (the table's panel and strip, the lobby's strip and big view) read and
// write the same way: the lobby chat record the plaza sink hands over, the emotion
// token, the length a typed text counts as, and the send through the plaza.
//
//   ChatLine line;
//   if (!ReadChatLine(event.userData, chat::kRecordSize, line)) return;
//   if (int face = ChatFaceOf(line.text)) ... ChatFaceImage(face) ...
//
// UI thread: the record is the custom event's, the send goes through the plaza mission.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/EventDispatcher.h"

namespace chat {

// A typed text longer than this (by ChatLengthOf) is refused before it is sent.
constexpr int kMostLength = 40;
// Faces of the picker: tokens "[f 1]" .. "[f20]".
constexpr int kFaceCount = 20;
// The lobby chat record's size (app/LobbyRecords.h's tagLobbyChatMessage).
constexpr size_t kRecordSize = 334;
// A name or text read from a record fits a 128-byte buffer (terminator included).
constexpr size_t kTextBytes = 128;

struct ChatLine {
  uint32_t userId = 0;
  std::string name;  // UTF-8, at most kTextBytes - 1 bytes, cut at a character
  std::string text;
};

// The lobby chat record (334 bytes: user id at 0, nick TCHAR[32] at 4, text TCHAR[130]
// at 74). False, with nothing read, for a missing or short record.
bool ReadChatLine(const void* record, size_t size, ChatLine& out);

// The face of an emotion token ("[" "f" two digits or a space and a digit "]", anything
// after ignored), or 0 when the text is not one or names no face of the picker.
int ChatFaceOf(const std::string& text);
std::string ChatFaceImage(int face);
// The token the picker sends for a face: "[f%2d]".
std::string ChatFaceToken(int face);

// The count the length rule uses: the byte length, or a third of it when any byte is
// outside ASCII (a CJK character is three bytes).
int ChatLengthOf(const std::string& utf8);

// Sends a text as a lobby chat line (colour 0) through the plaza: at most 128 UTF-16
// units of it. False when there is no plaza or it refused (not logged on, link down).
bool SendChatText(const std::string& utf8);
// What a chat's send button does with the typed text: one longer than the length rule
// allows is refused with the "StringSizeTooLong" box, a send the plaza refuses with the
// "ChatSendFailed" box. True when it went out (the chat empties its box; the line shows
// when the server's broadcast of it comes back).
bool SendTypedText(const std::string& utf8);

// A view's listener of one engine custom event at a fixed priority, held until the hook
// goes (with its view) or stops.
class EventHook {
 public:
  EventHook() = default;
  ~EventHook() { stop(); }
  EventHook(const EventHook&) = delete;
  EventHook& operator=(const EventHook&) = delete;
  void listen(const char* name, std::function<void(engine::CustomEvent&)> fn, int priority);
  void stop();
  bool listening() const { return static_cast<bool>(listener_.get()); }

 private:
  engine::Retained<engine::CustomListener> listener_;
};

}  // namespace chat
