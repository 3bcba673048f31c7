#include "net/WideString.h"

namespace {

int Fold(TCHAR c) { return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c; }

}  // namespace

extern "C" {

int lstrlenW(const TCHAR* s) {
  const TCHAR* p = s;
  while (*p != 0) ++p;
  return static_cast<int>(p - s);
}

TCHAR* lstrcpyW(TCHAR* dst, const TCHAR* src) {
  TCHAR* d = dst;
  while ((*d++ = *src++) != 0) {
  }
  return dst;
}

TCHAR* lstrncpyW(TCHAR* dst, const TCHAR* src, int n) {
  for (int i = 0; i < n; ++i) {
    dst[i] = src[i];
    if (src[i] == 0) {
      if (i + 1 < n) dst[i + 1] = 0;
      break;
    }
  }
  return dst;
}

int lstrcmpW(const TCHAR* a, const TCHAR* b) {
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  if (*a == *b) return 0;
  return *a < *b ? -1 : 1;
}

int lstricmpW(const TCHAR* a, const TCHAR* b) {
  while (*a != 0 && Fold(*a) == Fold(*b)) {
    ++a;
    ++b;
  }
  return Fold(*a) - Fold(*b);
}

int lstrncmpW(const TCHAR* a, const TCHAR* b, int n) {
  if (n <= 0) return 0;
  while (--n > 0 && *a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  return static_cast<int>(*a) - static_cast<int>(*b);
}

int lstrnicmpW(const TCHAR* a, const TCHAR* b, int n) {
  if (n <= 0) return 0;
  while (--n > 0 && *a != 0 && Fold(*a) == Fold(*b)) {
    ++a;
    ++b;
  }
  return Fold(*a) - Fold(*b);
}

TCHAR* lstrcatW(TCHAR* dst, const TCHAR* src) {
  lstrcpyW(dst + lstrlenW(dst), src);
  return dst;
}

TCHAR* lstrncatW(TCHAR* dst, const TCHAR* src, int n) {
  TCHAR* d = dst + lstrlenW(dst);
  for (int i = 0; i < n; ++i) {
    if ((d[i] = src[i]) == 0) return dst;
  }
  d[n > 0 ? n : 0] = 0;
  return dst;
}

TCHAR* strchrW(const TCHAR* s, TCHAR c) {
  for (;; ++s) {
    if (*s == c) return const_cast<TCHAR*>(s);
    if (*s == 0) return nullptr;
  }
}

TCHAR* strrchrW(const TCHAR* s, TCHAR c) {
  const TCHAR* last = nullptr;
  for (;; ++s) {
    if (*s == c) last = s;
    if (*s == 0) return const_cast<TCHAR*>(last);
  }
}

TCHAR* strstrW(const TCHAR* s, const TCHAR* sub) {
  if (*sub == 0) return const_cast<TCHAR*>(s);
  for (; *s != 0; ++s) {
    const TCHAR* a = s;
    const TCHAR* b = sub;
    while (*b != 0 && *a == *b) {
      ++a;
      ++b;
    }
    if (*b == 0) return const_cast<TCHAR*>(s);
  }
  return nullptr;
}

}  // extern "C"
