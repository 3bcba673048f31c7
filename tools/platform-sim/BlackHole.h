#pragma once
// A listener on 127.0.0.1 that never accepts. Its accept queue is filled first, so the
// system drops every further SYN and a connect to it neither succeeds nor is refused: the
// loopback form of a host that never answers.
#include <cstdint>
#include <vector>

namespace zg::sim {

class BlackHole {
 public:
  BlackHole();
  ~BlackHole();
  BlackHole(const BlackHole&) = delete;
  BlackHole& operator=(const BlackHole&) = delete;

  uint16_t port() const { return port_; }
  // True once a probe connect stayed unanswered, i.e. the queue is full.
  bool ready() const { return ready_; }

 private:
  int listenFd_ = -1;
  uint16_t port_ = 0;
  bool ready_ = false;
  std::vector<int> fillers_;
};

}  // namespace zg::sim
