// Addresses come from the remote resource index and from redirects: a parsed one must
// never carry a blank or a control character into the request, nor be cut.
#include <cstdint>
#include <string>

#include "net/WebDownload.h"

namespace {
bool Clean(const std::string& text) {
  for (unsigned char c : text)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  zg::DownloadUrl url;
  if (!zg::ParseDownloadUrl(text.c_str(), url)) return 0;
  if (url.host.empty() || url.host.size() > zg::DownloadUrl::kHostLimit) __builtin_trap();
  if (url.path.size() > zg::DownloadUrl::kPathLimit || url.port == 0) __builtin_trap();
  if (!Clean(url.host) || !Clean(url.path)) __builtin_trap();
  if (text.find(url.host) == std::string::npos || text.find(url.path) == std::string::npos) __builtin_trap();
  const std::string request = zg::BuildDownloadRequest(url, static_cast<DWORD>(size), static_cast<DWORD>(size * 3));
  if (request.empty() || request.size() > 2047) __builtin_trap();
  // Exactly the lines we wrote: the request line and five fields.
  size_t lines = 0;
  for (size_t at = request.find("\r\n"); at != std::string::npos; at = request.find("\r\n", at + 2)) ++lines;
  if (lines != 7) __builtin_trap();
  return 0;
}
