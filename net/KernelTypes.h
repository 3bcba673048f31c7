#pragma once
// Fixed-width names the kernel and its wire records use.
#include <cstddef>
#include <cstdint>

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef int64_t LONGLONG;
typedef int64_t SCORE;
typedef uint32_t UINT;

// One UTF-16 unit. wchar_t is 32 bits on Linux and Android, so records use char16_t.
typedef char16_t TCHAR;

static_assert(sizeof(TCHAR) == 2, "TCHAR must be one UTF-16 unit");

// 16-byte interface identifier; compared as raw bytes.
struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
static_assert(sizeof(GUID) == 16, "GUID is 16 bytes");

inline bool operator==(const GUID& a, const GUID& b) {
  const auto* x = reinterpret_cast<const unsigned char*>(&a);
  const auto* y = reinterpret_cast<const unsigned char*>(&b);
  for (int i = 0; i < 16; ++i)
    if (x[i] != y[i]) return false;
  return true;
}
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
