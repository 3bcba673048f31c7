#pragma once
// What a recording fake was asked, in order, from any thread: one line per call, the
// call's name and then its arguments ("OnSystemMessage 2 text"). Tests wait on it with a
// deadline when the calls come from a socket or timer thread.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "net/KernelTypes.h"

namespace testsupport {

class CallLog {
 public:
  void Add(const std::string& line) {
    {
      std::lock_guard<std::mutex> guard(lock_);
      lines_.push_back(line);
    }
    changed_.notify_all();
  }
  std::vector<std::string> Lines() const {
    std::lock_guard<std::mutex> guard(lock_);
    return lines_;
  }
  // Lines that begin with prefix.
  std::vector<std::string> Matching(const std::string& prefix) const {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<std::string> out;
    for (const std::string& line : lines_)
      if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
    return out;
  }
  size_t Count(const std::string& prefix) const { return Matching(prefix).size(); }
  bool Has(const std::string& prefix) const { return Count(prefix) > 0; }
  // Waits until at least count lines begin with prefix.
  bool WaitFor(const std::string& prefix, size_t count = 1,
               std::chrono::milliseconds within = std::chrono::milliseconds(10000)) const {
    std::unique_lock<std::mutex> guard(lock_);
    return changed_.wait_for(guard, within, [&] {
      size_t n = 0;
      for (const std::string& line : lines_)
        if (line.compare(0, prefix.size(), prefix) == 0) ++n;
      return n >= count;
    });
  }
  void Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    lines_.clear();
  }

 private:
  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  std::vector<std::string> lines_;
};

// ASCII view of a TCHAR text for log lines (other units as '?').
inline std::string Ascii(const TCHAR* text) {
  std::string out;
  for (; text && *text; ++text) out.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
  return out;
}

}  // namespace testsupport
