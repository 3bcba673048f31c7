/*
 * Installs a process-wide log sink on construction and removes it on destruction, collecting lines
 * under a mutex in between.
 */
#include "tests/support/LogCapture.h"

#include "platform/log/AndroidLog.h"

namespace testsupport {

LogCapture::LogCapture() {
  platform::log::setSink([this](int priority, const std::string& tag, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back({priority, tag, text});
  });
}

// The sink holds this object's pointer, so it must be taken out before the members it writes to
// are gone.
LogCapture::~LogCapture() { platform::log::setSink({}); }

std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

bool LogCapture::contains(const std::string& fragment) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace testsupport
