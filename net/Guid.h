#pragma once
#include "net/KernelTypes.h"

extern "C" {
// A random identifier in the RFC 4122 random form; thread-safe. Always returns 0.
int CoCreateGuid(GUID* out);
}
