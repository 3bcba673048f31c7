#pragma once
// Bounded copies into fixed text fields: at most count - 1 units, always terminated, the
// rest of the field zero-filled. A null source gives an empty field.
#include <cstddef>
#include <cstring>

#include "net/KernelTypes.h"

namespace zg {

inline void CopyTextField(TCHAR* field, size_t count, const TCHAR* text) {
  if (count == 0) return;
  size_t i = 0;
  for (; text && i + 1 < count && text[i] != 0; ++i) field[i] = text[i];
  for (; i < count; ++i) field[i] = 0;
}

inline void CopyTextField(char* field, size_t count, const char* text) {
  if (count == 0) return;
  size_t i = 0;
  for (; text && i + 1 < count && text[i] != 0; ++i) field[i] = text[i];
  std::memset(field + i, 0, count - i);
}

template <size_t N>
void CopyTextField(TCHAR (&field)[N], const TCHAR* text) {
  CopyTextField(field, N, text);
}
template <size_t N>
void CopyTextField(char (&field)[N], const char* text) {
  CopyTextField(field, N, text);
}

inline bool IsTextEmpty(const TCHAR* text) { return !text || text[0] == 0; }
inline bool IsTextEmpty(const char* text) { return !text || text[0] == 0; }

}  // namespace zg
