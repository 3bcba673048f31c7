#pragma once
// Shared by the lobby root's tests: a root made with a recording app context (the UI
// thread), recording up-links (the room sink) and a recording plaza timer engine, the
// notification queue drained by the director's frames, an observer of every name the
// root posts and listeners of its two custom events.
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/AppLinks.h"
#include "app/GameLobby.h"
#include "app/Notices.h"
#include "app/UINotificationCenter.h"
#include "config/AppContext.h"
#include "kernel/GamePlaza.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "tests/app/LogonSinkFixture.h"
#include "tests/support/RecordingTimerEngine.h"
#include "tests/support/ScopedJavaHost.h"
#include "tests/support/Wait.h"

namespace lobbytest {

using Bytes = std::vector<unsigned char>;

// One delivered notification.
struct Item {
  std::string name;
  int type = 0;
  long long value = 0;
  Bytes payload;
  bool operator==(const Item& o) const {
    return name == o.name && type == o.type && value == o.value && payload == o.payload;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Item& item) {
  out << item.name << " type " << item.type << " value " << item.value << " payload " << item.payload.size()
      << " bytes:";
  for (size_t i = 0; i < item.payload.size() && i < 24; ++i) out << ' ' << int(item.payload[i]);
  return out;
}

// Catches every name the root posts, in delivery order. `then` runs inside the handler.
class Observer {
 public:
  static constexpr const char* kNames[] = {
      notice::kLobbyMission, notice::kLobbyChatService, notice::kSMSCodeResult,
      notice::kSlotGame,     notice::kSlotGameEnter,    notice::kSlotGameExit,
      notice::kGameSinkUpdate};

  Observer() {
    for (const char* name : kNames) {
      CUINotificationCenter::getInstance()->addObserver(
          this, [this, name](engine::Object* object) { take(name, object); }, name);
    }
  }
  ~Observer() {
    if (CUINotificationCenter* center = CUINotificationCenter::getInstance()) center->removeAllObservers(this);
  }

  std::vector<Item> items;
  std::function<void(const Item&)> then;

 private:
  void take(const char* name, engine::Object* object) {
    CUINotificationHold hold(object);
    Item item;
    item.name = name;
    if (CUINotificationBuffer* buffer = hold.buffer()) {
      item.type = buffer->type;
      item.value = buffer->value;
      if (buffer->data != nullptr) item.payload.assign(buffer->data, buffer->data + buffer->size);
    }
    items.push_back(item);
    if (then) then(item);
  }
};

// What the root asked of its plaza timers and the room sink; and the tasks it handed to
// the UI thread.
class RecordingLobbyLinks {
 public:
  struct Timer {
    DWORD id, elapse, repeat, parameter;
    bool operator==(const Timer& o) const {
      return id == o.id && elapse == o.elapse && repeat == o.repeat && parameter == o.parameter;
    }
  };

  // Points the app context and the up-links at this recorder, and gives the plaza a timer
  // engine whose ticks only the test releases (`ticks`), unless the test gave it one.
  void install() {
    zg::AppContext& context = zg::appContext();
    context.postToUi = [this](std::function<void()> task) {
      engine::Director::instance().post(std::move(task));
      Changed([this] { ++uiTasks_; });
    };
    context.externalFolder = externalFolder;
    AppLinks& links = appLinks();
    links.roomExists = [this] { return room; };
    links.createRoom = [this] { Changed([this] { ++roomsMade_; room = true; }); };
    links.releaseRoom = [this] {
      if (duringRelease) duringRelease();
      Changed([this] { ++roomsReleased_; room = false; });
    };
    if (CGamePlaza::m_pITimerEngine == nullptr)
      CGamePlaza::m_pITimerEngine =
          new testsupport::RecordingTimerEngine(ticks, [this](DWORD id, DWORD elapse, DWORD repeat, DWORD parameter) {
            Changed([&] { timers_.push_back({id, elapse, repeat, parameter}); });
          });
  }

  std::vector<Timer> timers() {
    std::lock_guard<std::mutex> guard(lock_);
    return timers_;
  }
  int roomsMade() {
    std::lock_guard<std::mutex> guard(lock_);
    return roomsMade_;
  }
  int roomsReleased() {
    std::lock_guard<std::mutex> guard(lock_);
    return roomsReleased_;
  }
  int uiTasks() {
    std::lock_guard<std::mutex> guard(lock_);
    return uiTasks_;
  }
  bool waitUntil(const std::function<bool()>& pred) { return testsupport::waitUntil(pred); }

  bool room = false;
  std::function<void()> duringRelease;  // runs inside the root's destructor
  std::string externalFolder;
  // The plaza timer engine's ticks.
  std::shared_ptr<testsupport::ManualTickSource> ticks = std::make_shared<testsupport::ManualTickSource>();

 private:
  template <class Fn>
  void Changed(Fn&& fn) {
    std::lock_guard<std::mutex> guard(lock_);
    fn();
  }
  std::mutex lock_;
  std::vector<Timer> timers_;
  int roomsMade_ = 0;
  int roomsReleased_ = 0;
  int uiTasks_ = 0;
};

inline std::ostream& operator<<(std::ostream& out, const RecordingLobbyLinks::Timer& t) {
  return out << "timer " << t.id << " " << t.elapse << " ms x" << t.repeat << " (" << t.parameter << ")";
}

// ---- bytes ----

// A text block: the UTF-8 text, then zeros to 384 bytes.
inline Bytes Block(const std::string& utf8, size_t size = CGameLobby::kTextBlockSize) {
  Bytes out(size, 0);
  std::memcpy(out.data(), utf8.data(), utf8.size() < size ? utf8.size() : size);
  return out;
}
// A zero-terminated text.
inline Bytes Text(const std::string& utf8) {
  Bytes out(utf8.begin(), utf8.end());
  out.push_back(0);
  return out;
}
// n bytes counting up from first.
inline Bytes Counting(size_t n, unsigned char first = 1) {
  Bytes out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(first + i);
  return out;
}
inline void PutU16(Bytes& out, size_t at, uint16_t v) {
  out[at] = static_cast<unsigned char>(v);
  out[at + 1] = static_cast<unsigned char>(v >> 8);
}
inline void PutU32(Bytes& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void PutU64(Bytes& out, size_t at, uint64_t v) {
  for (int i = 0; i < 8; ++i) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
inline Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// A record of size bytes whose u32 key sits at keyAt; the rest is the fill byte.
inline Bytes Keyed(size_t size, size_t keyAt, uint32_t key, unsigned char fill = 0xAB) {
  Bytes out(size, fill);
  PutU32(out, keyAt, key);
  return out;
}

class GameLobbyTest : public apptest::AppFolderTest {
 protected:
  void SetUp() override {
    apptest::AppFolderTest::SetUp();
    drainQueue();
    record.externalFolder = folder / "zelm_gameplaza";
  }
  void TearDown() override {
    observer.reset();
    lobby.reset();
    apptest::AppFolderTest::TearDown();
  }

  // A new root with the recording context and links (changed first by adjust, when given).
  CGameLobby& MakeLobby(const std::function<void(zg::AppContext&)>& adjust = nullptr) {
    // One root at a time: the plaza's objects are reached through statics.
    observer.reset();
    lobby.reset();
    record.install();
    if (adjust) adjust(zg::appContext());
    lobby = std::make_unique<CGameLobby>();
    // The engine was there before the plaza, which could not start it without a sink:
    // give it the plaza as its sink and start it.
    if (ITimerEngine* timers = CGamePlaza::m_pITimerEngine) {
      timers->SetTimerEngineSink(lobby->GetGamePlaza());
      timers->StartTimerService();
    }
    observer = std::make_unique<Observer>();
    return *lobby;
  }
  // One frame: the root's UI tasks run, then the queue drains.
  std::vector<Item>& Frame() {
    clock.frame();
    return observer->items;
  }
  std::vector<Item> TakeItems() {
    clock.frame();
    std::vector<Item> items;
    items.swap(observer->items);
    return items;
  }

  testsupport::ScopedJavaHost java_;
  RecordingLobbyLinks record;
  std::unique_ptr<CGameLobby> lobby;
  std::unique_ptr<Observer> observer;
};

}  // namespace lobbytest
