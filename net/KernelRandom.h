#pragma once
#include <cstdint>

namespace zg {
// The process's one 48-bit generator (lrand48 family) behind a lock. Seeded on first
// use with the wall clock's seconds XOR microseconds.
long Rand48();
}  // namespace zg
