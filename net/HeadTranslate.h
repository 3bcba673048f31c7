#pragma once
// Reads the header of one HTTP answer: the status, the fields the download needs, and
// any line by number. It keeps its own copy of the header text; nothing is read beyond it.
#include <string>

#include "net/KernelTypes.h"

class CHeadTranslate {
 public:
  static constexpr size_t kETagSize = 32;
  // Location values this long or longer are refused, as a path this long is.
  static constexpr size_t kLocationLimit = 260;

  CHeadTranslate();
  virtual ~CHeadTranslate();

  // Takes the header (status line to the blank line) and reads its fields.
  void SetHeadData(const char* pszHead, WORD wLength);
  void Clear();

  WORD GetHeadLength() const { return m_wHeadLength; }
  // The number after the first space of the status line, 0 when there is none; a 200
  // whose reason text does not begin "OK" counts as 404.
  int GetStatusCode() const;
  // Content-Length: present, well formed and within 32 bits.
  bool HasContentLength() const { return m_bHasContentLength; }
  DWORD GetContentLength() const { return m_dwContentLength; }
  const char* GetETag() const { return m_szETag; }

  // The value of the first field of that name (any letter case), leading blanks skipped,
  // up to the end of its line; false when no line has the name.
  bool GetField(const char* pszName, std::string& value) const;

  // Length of line nIndex (0 = the status line) without its CR LF; copies at most
  // wSize - 1 of its characters, terminated. 0 when there is no header or no such line.
  WORD GetLineString(WORD wIndex, char* pszBuffer, WORD wSize) const;

 private:
  template <typename Visit>
  void ForEachLine(Visit visit) const;

  WORD m_wHeadLength;
  std::string m_HeadText;
  DWORD m_dwContentLength;
  bool m_bHasContentLength;
  char m_szETag[kETagSize];
};
