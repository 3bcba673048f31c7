#pragma once
// The community SDK (friends window, player profile) as the lobby calls it. The device
// library is not on these machines: this stand-in is never enabled, sends nothing and
// calls no callback; it records each call so tests can see what the lobby asked.
#include <functional>
#include <string>
#include <vector>

namespace community {

// What the SDK hands its callbacks: the user record and the error record.
struct User {
  std::string userId;
  std::string gameUserId;
  std::string nickname;
};
struct Error {
  int code = 0;
  std::string description;
};

using LoginCallback = std::function<void(bool ok, const std::string& gameUserId, const User* user, const Error* error)>;
using ProfileCallback = std::function<void(bool ok, const User* user, const Error* error)>;

// The calls made so far, one line each ("login 10001", "logout", ...).
std::vector<std::string>& calls();

}  // namespace community

class KTAccountManagerC {
 public:
  static void loginWithGameUser(const char* gameUserId, community::LoginCallback callback);
  static void updateProfile(const char* nickname, const char* facePath, int kind, community::ProfileCallback callback);
  static void logout();
};

class KTPlayC {
 public:
  // False here: the friends button shows its own notice instead.
  static bool isEnabled();
  static void show();
};
