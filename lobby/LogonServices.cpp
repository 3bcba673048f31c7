/*
 * Keeps one shared set of hooks, built on first use.
 */
#include "lobby/LogonServices.h"

LogonServices& logonServices() {
  static LogonServices services;
  return services;
}
