#pragma once
// The payload of one notification: a code, a 64-bit number and an owned copy of bytes.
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

// What a notification handler holds for as long as it runs. A handler is given one
// count on its object (a posted buffer, or the observer's sender when the item had
// none) and gives it back by holding it here:
//
//   void LobbyScene::updateLobbyMission(engine::Object* object) {
//     CUINotificationHold hold(object);
//     CUINotificationBuffer* buffer = hold.buffer();   // null when it is no buffer
//     ...
//   }
class CUINotificationHold {
 public:
  explicit CUINotificationHold(engine::Object* object) : object_(object) {}
  ~CUINotificationHold() { engine::releaseIf(object_); }
  CUINotificationHold(const CUINotificationHold&) = delete;
  CUINotificationHold& operator=(const CUINotificationHold&) = delete;

  engine::Object* get() const { return object_; }
  CUINotificationBuffer* buffer() const { return dynamic_cast<CUINotificationBuffer*>(object_); }

 private:
  engine::Object* object_;
};
