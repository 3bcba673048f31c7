/*
 * Account and window calls append a line to one process-wide list, which calls() returns by
 * reference, so a reader can also empty it.
 */
#include "platform/community/CommunitySdk.h"


namespace community {

std::vector<std::string>& calls() {
  static std::vector<std::string> made;
  return made;
}

}  // namespace community

void KTAccountManagerC::loginWithGameUser(const char* gameUserId, community::LoginCallback) {
  // A null id is recorded as empty text, because building a std::string from null is undefined.
  community::calls().push_back(std::string("login ") + (gameUserId ? gameUserId : ""));
}

void KTAccountManagerC::updateProfile(const char* nickname, const char*, int, community::ProfileCallback) {
  community::calls().push_back(std::string("updateProfile ") + (nickname ? nickname : ""));
}

void KTAccountManagerC::logout() { community::calls().push_back("logout"); }

bool KTPlayC::isEnabled() { return false; }

void KTPlayC::show() { community::calls().push_back("show"); }
