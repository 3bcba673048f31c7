#!/usr/bin/env bash
# Builds and runs every test: a Debug tree under AddressSanitizer and UBSan with ctest,
# the benchmarks in Release, and each fuzz target for a short bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
JOBS=${JOBS:-$(nproc)}
FUZZ_SECONDS=${FUZZ_SECONDS:-10}

bash scripts/setup.sh

echo "== Debug (ASan + UBSan)"
cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZG_SANITIZE=address,undefined -DZG_WERROR=ON -DZG_BUILD_TESTS=ON >/dev/null
cmake --build build/debug -j "$JOBS"

echo "== Benchmarks (Release)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZG_BUILD_TESTS=OFF -DZG_BUILD_BENCH=ON >/dev/null
cmake --build build/release -j "$JOBS"
# A token run of each, so a benchmark that crashes is caught.
for b in build/release/bench/*_bench; do
  [ -x "$b" ] || continue
  "$b" --benchmark_min_time=0.01 >/dev/null || { echo "benchmark failed: $b"; exit 1; }
done

echo "== Fuzz targets (clang, libFuzzer)"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZG_SANITIZE=address,undefined -DZG_BUILD_TESTS=OFF -DZG_BUILD_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "$JOBS"
# Each target runs for FUZZ_SECONDS; several at once, since each is one process.
run_fuzz() {
  f=$1
  name=$(basename "$f")
  corpus="$ROOT/build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$ROOT/fuzz/seeds/$name" ] && seeds=("$ROOT/fuzz/seeds/$name")
  if "$f" -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 "$corpus" "${seeds[@]}" \
       >"$ROOT/build/fuzz/$name.log" 2>&1; then
    echo "fuzz: $name $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$ROOT/build/fuzz/$name.log" | grep -o '[0-9]*$') runs in ${FUZZ_SECONDS}s"
  else
    tail -50 "$ROOT/build/fuzz/$name.log"
    echo "fuzz target failed: $name"
    return 1
  fi
}
export -f run_fuzz
export ROOT FUZZ_SECONDS
find build/fuzz/fuzz -maxdepth 1 -name '*_fuzz' -type f | sort | xargs -P "$(( (JOBS + 1) / 2 ))" -I{} bash -c 'run_fuzz {}'

echo "== Threaded tests (ThreadSanitizer)"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZG_SANITIZE=thread -DZG_BUILD_TESTS=ON >/dev/null
cmake --build build/tsan -j "$JOBS"
(cd build/tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest -j "$JOBS" --output-on-failure --timeout 300 --no-tests=ignore)

echo "== Tests"
cd build/debug
ctest -j "$JOBS" --output-on-failure --timeout 300
