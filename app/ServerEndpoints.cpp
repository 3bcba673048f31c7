#include "app/ServerEndpoints.h"

#include "config/ClientSettings.h"

std::string ServerEndpoints::content() const {
  return contentBase.empty() ? std::string(zg::settings::kContentServerBase) : contentBase;
}

ServerEndpoints& serverEndpoints() {
  static ServerEndpoints endpoints;
  return endpoints;
}
