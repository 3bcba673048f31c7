#pragma once
// Windows-style helpers over zero-terminated TCHAR (UTF-16 unit) texts. Case folding
// covers A-Z only; units compare unsigned.
#include "net/KernelTypes.h"

extern "C" {

int lstrlenW(const TCHAR* s);
TCHAR* lstrcpyW(TCHAR* dst, const TCHAR* src);
// Copies at most n units; after a copied terminator one more 0 goes behind it when
// there is room. When n runs out first the copy is not terminated.
TCHAR* lstrncpyW(TCHAR* dst, const TCHAR* src, int n);
int lstrcmpW(const TCHAR* a, const TCHAR* b);  // -1, 0 or 1
int lstricmpW(const TCHAR* a, const TCHAR* b);
int lstrncmpW(const TCHAR* a, const TCHAR* b, int n);
int lstrnicmpW(const TCHAR* a, const TCHAR* b, int n);
TCHAR* lstrcatW(TCHAR* dst, const TCHAR* src);
// Appends at most n units and always terminates.
TCHAR* lstrncatW(TCHAR* dst, const TCHAR* src, int n);
TCHAR* strchrW(const TCHAR* s, TCHAR c);
TCHAR* strrchrW(const TCHAR* s, TCHAR c);
TCHAR* strstrW(const TCHAR* s, const TCHAR* sub);

}  // extern "C"
