#pragma once
// The plaza's own timer engine with a tick source the test releases by hand, telling an
// observer of every timer armed. Made the plaza's engine before the plaza starts it
// (CGamePlaza::m_pITimerEngine); the plaza releases it with itself.
#include <functional>
#include <memory>
#include <utility>

#include "net/TimerEngine.h"
#include "tests/support/ManualTickSource.h"

namespace testsupport {

class RecordingTimerEngine : public CTimerEngine {
 public:
  using Observer = std::function<void(DWORD id, DWORD elapse, DWORD repeat, DWORD parameter)>;

  RecordingTimerEngine(std::shared_ptr<ManualTickSource> ticks, Observer observer)
      : CTimerEngine(std::move(ticks)), observer_(std::move(observer)) {}

  bool SetTimer(DWORD id, DWORD elapse, DWORD repeat, DWORD parameter) override {
    if (observer_) observer_(id, elapse, repeat, parameter);
    return CTimerEngine::SetTimer(id, elapse, repeat, parameter);
  }

 private:
  Observer observer_;
};

}  // namespace testsupport
