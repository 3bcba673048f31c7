#pragma once
// The social-network log-on of the host activity, started and then polled: logIn starts
// it on the Java side, the log-on scene's timer asks isFBCanceled and getFBID until one
// of them answers.
#include <string>

class FBClass {
 public:
  FBClass();

  // The social user id, "" while there is none. A non-empty id sets "fbStatus".
  std::string getFBID();
  std::string getFBName();
  bool isFBCanceled();
  void logIn();
  void logOut();
  FBClass* setListener() { return this; }
};

// The bridge of the current log-on scene; each new log-on scene replaces it.
extern FBClass* mfbclass;
