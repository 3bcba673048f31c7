#pragma once
// Collects every log line written while it lives (any thread).
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

struct LogLine {
  int priority;
  std::string tag;
  std::string text;
};

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines() const;
  // True when some captured line's text contains the fragment.
  bool contains(const std::string& fragment) const;

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace testsupport
