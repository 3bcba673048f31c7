// platform-sim: runs the stand-in log-on, plaza and room servers on 127.0.0.1 and prints
// their ports; ends after --seconds N, or at end of input.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "tools/platform-sim/PlatformSim.h"

int main(int argc, char** argv) {
  long seconds = -1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::strtol(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr, "usage: %s [--seconds N]\n", argv[0]);
      return 2;
    }
  }
  zg::sim::PlatformSim sim;
  std::printf("logon 127.0.0.1:%u\nplaza 127.0.0.1:%u\nroom 127.0.0.1:%u\n", sim.logon().port(),
              sim.plaza().port(), sim.room().port());
  std::fflush(stdout);
  if (seconds >= 0) {
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
  } else {
    std::string line;
    while (std::getline(std::cin, line)) {
    }
  }
  return 0;
}
