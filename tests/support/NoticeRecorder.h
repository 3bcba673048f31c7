#pragma once
// A recorder of posted notices for the app context's notice sink (zg::AppContext::
// postNotice): each item's name, type, value and payload bytes, from any thread, with
// waits on a deadline for notices a socket or download thread posts.
//
//   testsupport::PostRecorder notices;
//   zg::appContext().postNotice = notices.hook();
//   ASSERT_TRUE(notices.waitCount("ongameroom", 0, 1));
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/UINotificationBuffer.h"
#include "tests/support/Wait.h"

namespace testsupport {

struct Posted {
  std::string name;
  int type;
  long long value;
  std::string data;
  int dataInt() const {
    int v = 0;
    if (data.size() == sizeof v) std::memcpy(&v, data.data(), sizeof v);
    return v;
  }
};

class PostRecorder {
 public:
  // For zg::AppContext::postNotice.
  std::function<void(const std::string&, engine::Object*)> hook() {
    return [this](const std::string& name, engine::Object* object) {
      if (auto* b = dynamic_cast<CUINotificationBuffer*>(object)) {
        std::lock_guard<std::mutex> guard(mutex_);
        posts_.push_back(Posted{name, b->type, b->value, b->data ? std::string(b->data, b->size) : std::string()});
      }
      engine::releaseIf(object);
    };
  }
  std::vector<Posted> posts() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return posts_;
  }
  std::vector<Posted> named(const std::string& name, int type = -1) const {
    std::vector<Posted> out;
    for (const Posted& p : posts())
      if (p.name == name && (type < 0 || p.type == type)) out.push_back(p);
    return out;
  }
  bool waitFor(const std::function<bool(const std::vector<Posted>&)>& done,
               std::chrono::milliseconds deadline = kWaitDeadline) const {
    return testsupport::waitUntil([&] { return done(posts()); }, deadline);
  }
  bool waitCount(const std::string& name, int type, size_t count,
                 std::chrono::milliseconds deadline = kWaitDeadline) const {
    return waitFor(
        [&](const std::vector<Posted>& posts) {
          size_t n = 0;
          for (const Posted& p : posts) n += p.name == name && p.type == type;
          return n >= count;
        },
        deadline);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Posted> posts_;
};

}  // namespace testsupport
