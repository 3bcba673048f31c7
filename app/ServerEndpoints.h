#pragma once
// Where the client finds its servers when a host chooses them (the desktop host's
// --server and --demo): the log-on server and the content server's base address.
// Set once before start-up, read on the UI thread. Empty fields mean the built-in ones.
#include <string>

#include "net/KernelTypes.h"

struct ServerEndpoints {
  std::string logonHost;  // "" = the edition's default host
  WORD logonPort = 0;     // 0 = the default port
  std::string contentBase;  // "" = the built-in content server; ends in "/"

  // The content server's base address to use.
  std::string content() const;
};

ServerEndpoints& serverEndpoints();
