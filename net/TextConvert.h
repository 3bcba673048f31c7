#pragma once
// Conversions between the protocol's TCHAR text (UTF-16 units), GBK bytes and UTF-8,
// and the simplified -> traditional character mapping. Pure functions, no state.
#include "net/KernelTypes.h"

extern "C" {

// Inner conversions. A null output or a non-positive size only counts.
// GBK -> UTF-16: characters counted, or written (at most count; terminated when fewer).
int gbk2unicode(const char* gbk, TCHAR* out, int count);
// UTF-16 -> GBK: byte length of the whole text, capped at count with an output.
// Whole characters only; terminated when fewer than count bytes were written.
int unicode2gbk(const TCHAR* text, char* out, int count);
// UTF-16 -> UTF-8: total byte length, or bytes written (whole characters only,
// terminated when there is room).
int unicode2utf(const TCHAR* text, char* out, int size);
// UTF-8 -> UTF-16: characters counted, or written (at most count; terminated when
// fewer). A bad, overlong or 4-byte sequence ends the text.
int utf2unicode(const char* utf8, TCHAR* out, int count);
// Simplified -> traditional in place; returns text.
TCHAR* jt2ftUnicode(TCHAR* text);

// Wrappers the client calls. Each returns its output pointer and, unlike the inner
// functions, always leaves the output terminated within its size.
char* TChar2Char(const TCHAR* text, char* out, int size);
TCHAR* Char2TChar(const char* gbk, TCHAR* out, int count);
char* TChar2Utf8(const TCHAR* text, char* out, int size);
TCHAR* Utf8_2TChar(const char* utf8, TCHAR* out, int count);
TCHAR* TCharJt2Ft(TCHAR* text);

}  // extern "C"

namespace zg {

// Table lookups: "?" (0x003F) for an unknown GBK code, 0x3F3F for a code point
// without a GBK code.
WORD GbkCodeToUnicode(WORD code);
WORD UnicodeToGbkCode(WORD unit);

}  // namespace zg
