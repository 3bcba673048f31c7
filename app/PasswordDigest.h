#pragma once
// What a plaza request carries instead of a password typed in a dialog: the text as
// UTF-16 (at most 32 units), then GBK, its MD5 as 32 hex digits, back as
// UTF-16. Neither the text nor the digest is ever logged.
#include <string>

#include "net/KernelTypes.h"

namespace credential {

constexpr int kDigestUnits = 33;

// The digest of a UTF-8 password, terminated.
void PasswordDigest(const std::string& utf8, TCHAR (&out)[kDigestUnits]);

// Overwrites a buffer that held a password or its digest.
void Wipe(void* data, size_t size);
template <class T, size_t N>
void Wipe(T (&buffer)[N]) {
  Wipe(buffer, sizeof buffer);
}
void Wipe(std::string& text);

}  // namespace credential
