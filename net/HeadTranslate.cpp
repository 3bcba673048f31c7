#include "net/HeadTranslate.h"

#include <cstring>

namespace {

bool StartsWithNoCase(const char* text, size_t length, const char* prefix) {
  const size_t n = std::strlen(prefix);
  if (length < n) return false;
  for (size_t i = 0; i < n; ++i) {
    char a = text[i];
    char b = prefix[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The value of a "Name:" line, or false when the line has another name.
bool FieldValue(const char* line, size_t length, const char* name, const char** value, size_t* valueLength) {
  const size_t n = std::strlen(name);
  if (!StartsWithNoCase(line, length, name) || length <= n || line[n] != ':') return false;
  size_t at = n + 1;
  while (at < length && IsBlank(line[at])) ++at;
  size_t end = length;
  while (end > at && IsBlank(line[end - 1])) --end;
  *value = line + at;
  *valueLength = end - at;
  return true;
}

// Decimal digits only, no sign, within 32 bits.
bool ParseLength(const char* text, size_t length, DWORD* out) {
  if (length == 0) return false;
  uint64_t value = 0;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    if (value > 0xFFFFFFFFull) return false;
  }
  *out = static_cast<DWORD>(value);
  return true;
}

}  // namespace

CHeadTranslate::CHeadTranslate() { Clear(); }

CHeadTranslate::~CHeadTranslate() = default;

void CHeadTranslate::Clear() {
  m_wHeadLength = 0;
  m_HeadText.clear();
  m_dwContentLength = 0;
  m_bHasContentLength = false;
  std::memset(m_szETag, 0, sizeof(m_szETag));
}

template <typename Visit>
void CHeadTranslate::ForEachLine(Visit visit) const {
  const char* const text = m_HeadText.data();
  const size_t size = m_HeadText.size();
  size_t start = 0;
  WORD index = 0;
  while (start < size) {
    size_t end = start;
    while (end + 1 < size && !(text[end] == '\r' && text[end + 1] == '\n')) ++end;
    if (end + 1 >= size) end = size;  // a last line without CR LF
    if (!visit(index, text + start, end - start)) return;
    ++index;
    start = end + 2;
  }
}

void CHeadTranslate::SetHeadData(const char* pszHead, WORD wLength) {
  Clear();
  if (!pszHead || wLength == 0) return;
  m_HeadText.assign(pszHead, wLength);
  m_wHeadLength = wLength;
  ForEachLine([this](WORD index, const char* line, size_t length) {
    if (index == 0) return true;
    const char* value;
    size_t valueLength;
    if (!m_bHasContentLength && FieldValue(line, length, "Content-Length", &value, &valueLength)) {
      m_bHasContentLength = ParseLength(value, valueLength, &m_dwContentLength);
      if (!m_bHasContentLength) m_dwContentLength = 0;
    } else if (m_szETag[0] == '\0' && FieldValue(line, length, "ETag", &value, &valueLength) &&
               valueLength > 0 && value[0] == '"') {
      size_t n = valueLength - 1;
      if (n > 0 && value[valueLength - 1] == '"') --n;
      if (n > kETagSize - 1) n = kETagSize - 1;
      std::memcpy(m_szETag, value + 1, n);
      m_szETag[n] = '\0';
    }
    return true;
  });
}

int CHeadTranslate::GetStatusCode() const {
  int status = 0;
  ForEachLine([&status](WORD, const char* line, size_t length) {
    const char* space = static_cast<const char*>(std::memchr(line, ' ', length));
    if (!space) return false;
    size_t at = static_cast<size_t>(space - line) + 1;
    int digits = 0;
    while (at < length && line[at] >= '0' && line[at] <= '9' && digits < 9) {
      status = status * 10 + (line[at] - '0');
      ++at;
      ++digits;
    }
    if (status == 200) {
      // The server's own "200" pages that are not the file say so in the reason text.
      const bool ok = at + 2 < length && line[at] == ' ' && line[at + 1] == 'O' && line[at + 2] == 'K';
      if (!ok) status = 404;
    }
    return false;
  });
  return status;
}

bool CHeadTranslate::GetField(const char* pszName, std::string& value) const {
  bool found = false;
  ForEachLine([&](WORD index, const char* line, size_t length) {
    const char* text;
    size_t textLength;
    if (index > 0 && FieldValue(line, length, pszName, &text, &textLength)) {
      value.assign(text, textLength);
      found = true;
      return false;
    }
    return true;
  });
  return found;
}

WORD CHeadTranslate::GetLineString(WORD wIndex, char* pszBuffer, WORD wSize) const {
  WORD result = 0;
  ForEachLine([&](WORD index, const char* line, size_t length) {
    if (index != wIndex) return true;
    if (pszBuffer && wSize > 0) {
      const size_t n = length < static_cast<size_t>(wSize - 1) ? length : static_cast<size_t>(wSize - 1);
      std::memcpy(pszBuffer, line, n);
      pszBuffer[n] = '\0';
    }
    result = static_cast<WORD>(length);
    return false;
  });
  return result;
}
