#include "app/UINotificationBuffer.h"

#include <cstring>

CUINotificationBuffer* CUINotificationBuffer::create(int type, long long value,
                                                     const void* data, unsigned size) {
  auto* buffer = new CUINotificationBuffer();
  buffer->type = type;
  buffer->value = value;
  // size counts the bytes held: with nothing copied there are none, so a handler that
  // trusts size never reads through a null pointer.
  if (size != 0 && data != nullptr) {
    buffer->size = size;
    buffer->data = new char[size];
    std::memcpy(buffer->data, data, size);
  }
  return buffer;
}

CUINotificationBuffer::~CUINotificationBuffer() { delete[] data; }
