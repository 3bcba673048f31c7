#pragma once
// Texts between our UTF-8 and Java's UTF-16. JNI's own "UTF" functions use Java's
// modified UTF-8 (a zero as two bytes, characters beyond the BMP as two 3-byte
// surrogates), which is not what the rest of the program reads or writes, so strings
// cross as UTF-16 and are converted here.
#include <string>
#include <string_view>

namespace platform::jni {

// Malformed input (bad lead or continuation bytes, overlong forms, surrogates, values past
// U+10FFFF, a cut sequence) becomes U+FFFD, one per bad sequence; nothing is dropped
// silently and nothing is read past the end.
std::u16string utf16FromUtf8(std::string_view utf8);

// An unpaired surrogate becomes U+FFFD.
std::string utf8FromUtf16(std::u16string_view utf16);

}  // namespace platform::jni
