#!/usr/bin/env bash
# Builds and runs every test: a Debug tree under AddressSanitizer and UBSan with ctest,
# the same suite optimised in Release (assertions kept) beside a token run of each
# benchmark, each fuzz target for a short bounded time, and the threaded tests under
# ThreadSanitizer. Each stage prints its time.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
JOBS=${JOBS:-$(nproc)}
FUZZ_SECONDS=${FUZZ_SECONDS:-10}

bash scripts/setup.sh

START=$SECONDS
STAGE=$SECONDS
stage_done() {
  echo "   ($(( SECONDS - STAGE )) s)"
  STAGE=$SECONDS
}

echo "== Debug (ASan + UBSan)"
cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZG_SANITIZE=address,undefined -DZG_WERROR=ON -DZG_BUILD_TESTS=ON >/dev/null
cmake --build build/debug -j "$JOBS"
stage_done

# Release: every test at -O2 without sanitizers and without NDEBUG, so assertions still
# hold and a test that leans on the allocator (a freed address handed back) or on the
# optimiser fails here at once. The benchmarks are built in the same tree.
echo "== Release (-O2, assertions kept): tests and benchmarks"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS_RELEASE=-O2 -DCMAKE_CXX_FLAGS_RELEASE=-O2 -DZG_SANITIZE= \
  -DZG_WERROR=ON -DZG_BUILD_TESTS=ON -DZG_BUILD_BENCH=ON >/dev/null
cmake --build build/release -j "$JOBS"
(cd build/release && ctest -j "$JOBS" --output-on-failure --timeout 300)
# A token run of each, so a benchmark that crashes is caught.
for b in build/release/bench/*_bench; do
  [ -x "$b" ] || continue
  "$b" --benchmark_min_time=0.01 >/dev/null || { echo "benchmark failed: $b"; exit 1; }
done
stage_done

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
stage_done

echo "== Threaded tests (ThreadSanitizer)"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZG_SANITIZE=thread -DZG_BUILD_TESTS=ON >/dev/null
cmake --build build/tsan -j "$JOBS"
(cd build/tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest -j "$JOBS" --output-on-failure --timeout 300 --no-tests=ignore)
stage_done

echo "== Tests (Debug, ASan + UBSan)"
(cd build/debug && ctest -j "$JOBS" --output-on-failure --timeout 300)
stage_done
echo "== All passed in $(( SECONDS - START )) s"
