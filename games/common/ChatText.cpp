#include "games/common/ChatText.h"

#include <cstdio>
#include <vector>

#include "app/LobbyRecords.h"
#include "app/Utf8Text.h"
#include "kernel/MissionPlaza.h"
#include "net/TextConvert.h"
#include "net/WireReader.h"
#include "platform/engine/Director.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/OrvexUtility.h"

namespace chat {

static_assert(kRecordSize == sizeof(tagLobbyChatMessage), "the record the plaza sink hands over");

namespace {

constexpr size_t kNameUnits = 32;
constexpr size_t kTextUnits = 130;
constexpr size_t kTextAt = 74;
// What the send writes: at most 128 units, in a zeroed buffer with room to spare.
constexpr int kSendUnits = 128;
constexpr size_t kSendBuffer = 260;

std::string Utf8Cut(const std::u16string& text) {
  std::string out = zg::Utf8Of(reinterpret_cast<const TCHAR*>(text.c_str()));
  zg::CutUtf8(out, kTextBytes - 1);
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ReadChatLine(const void* record, size_t size, ChatLine& out) {
  zg::WireReader in(record, size);
  if (!in.canRead(kRecordSize)) return false;
  const uint32_t userId = in.u32();
  const std::u16string name = in.field(kNameUnits);
  in.skip(kTextAt - in.position());
  const std::u16string text = in.field(kTextUnits);
  if (!in.ok()) return false;
  out.userId = userId;
  out.name = Utf8Cut(name);
  out.text = Utf8Cut(text);
  return true;
}

int ChatFaceOf(const std::string& text) {
  if (text.size() < 5 || text[0] != '[' || text[1] != 'f' || text[4] != ']') return 0;
  // The number of characters 2 and 3 as a decimal read stops: a leading space, then
  // digits up to the first other character.
  size_t at = text[2] == ' ' ? 3 : 2;
  int face = 0;
  for (; at < 4 && IsDigit(text[at]); ++at) face = face * 10 + (text[at] - '0');
  return face >= 1 && face <= kFaceCount ? face : 0;
}

std::string ChatFaceImage(int face) {
  char name[64];
  std::snprintf(name, sizeof name, "Common/ChatFaceLayer/ChatFace%d.png", face);
  return name;
}

std::string ChatFaceToken(int face) {
  char token[10] = {};
  std::snprintf(token, sizeof token, "[f%2d]", face);
  return token;
}

int ChatLengthOf(const std::string& utf8) {
  const int bytes = static_cast<int>(utf8.size());
  for (unsigned char c : utf8)
    if (c >= 0x80) return bytes / 3;
  return bytes;
}

bool SendChatText(const std::string& utf8) {
  CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza;
  if (!plaza) return false;
  std::vector<TCHAR> text(kSendBuffer, 0);
  utf2unicode(utf8.c_str(), text.data(), kSendUnits);
  text[kSendUnits] = 0;
  return plaza->SendLobbyChatMessage(0, text.data());
}

bool SendTypedText(const std::string& utf8) {
  const char* refusal = nullptr;
  if (ChatLengthOf(utf8) > kMostLength) {
    refusal = "StringSizeTooLong";
  } else if (!SendChatText(utf8)) {
    refusal = "ChatSendFailed";
  }
  if (!refusal) return true;
  OrvexUtility::getInstance()->MessageBox(CommonRes::getInstance()["alertView"].c_str(),
                                          ui::LanguageText(refusal).c_str(), nullptr, 0);
  return false;
}

void EventHook::listen(const char* name, std::function<void(engine::CustomEvent&)> fn, int priority) {
  stop();
  listener_ = engine::Director::instance().events().addCustom(name, std::move(fn), priority);
}

void EventHook::stop() {
  if (engine::CustomListener* listener = listener_.get()) {
    engine::Director::instance().events().remove(listener);
    listener_.reset();
  }
}

}  // namespace chat
