#pragma once
// The payload of one notification: a code, a 64-bit number and an owned copy of bytes.
#include "net/WireReader.h"
#include "platform/engine/Object.h"

class CUINotificationBuffer : public engine::Object {
 public:
  // Count 1, in no pool: the poster hands it to the queue, the queue to one handler.
  // The bytes are copied when size is non-zero and data is not null; otherwise data is
  // null and size is 0.
  static CUINotificationBuffer* create(int type, long long value, const void* data,
                                       unsigned size);
  ~CUINotificationBuffer() override;

  int type = 0;
  long long value = 0;
  unsigned size = 0;
  char* data = nullptr;

 private:
  CUINotificationBuffer() = default;
};

// What a notification handler holds for as long as it runs, and how it reads the item. A
// handler is given one count on its object (a posted buffer, or the observer's sender
// when the item had none) and gives it back by holding it here:
//
//   void LobbyScene::updateLobbyMission(engine::Object* object) {
//     CUINotificationHold note(object);
//     notice::TextBlock said;                        // app/Notices.h
//     if (note.is(notice::LobbyMission::kSaveScore) && note.read(said)) ...
//   }
//
// The readers see only the bytes the buffer holds (zg::WireReader); an item that is no
// buffer reads as type -1 with no bytes.
class CUINotificationHold {
 public:
  explicit CUINotificationHold(engine::Object* object) : object_(object) {}
  ~CUINotificationHold() { engine::releaseIf(object_); }
  CUINotificationHold(const CUINotificationHold&) = delete;
  CUINotificationHold& operator=(const CUINotificationHold&) = delete;

  engine::Object* get() const { return object_; }
  CUINotificationBuffer* buffer() const { return dynamic_cast<CUINotificationBuffer*>(object_); }

  int type() const {
    const CUINotificationBuffer* b = buffer();
    return b ? b->type : -1;
  }
  long long value() const {
    const CUINotificationBuffer* b = buffer();
    return b ? b->value : 0;
  }
  template <class Type>
  bool is(Type t) const {
    return buffer() != nullptr && type() == static_cast<int>(t);
  }
  // A cursor over the payload bytes.
  zg::WireReader reader() const {
    const CUINotificationBuffer* b = buffer();
    return b ? zg::WireReader(b->data, b->size) : zg::WireReader(nullptr, 0);
  }
  // Fills a payload reader of app/Notices.h; false when the payload is short or missing.
  template <class Payload>
  bool read(Payload& out) const {
    zg::WireReader in = reader();
    return out.read(in) && in.ok();
  }

 private:
  engine::Object* object_;
};
