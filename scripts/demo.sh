#!/usr/bin/env bash
# The main job: sets everything up, builds the desktop host and runs the demo. A new
# player sees the log-on scene, plays now (quick registration), the packs are checked
# and the client moves to the lobby; there they open Niuniu, sit at a table, bet, watch
# the round end and leave for the desk. Each new scene and each script step, once the screen
# has settled, is printed as a text snapshot and kept with its picture (PNG) under
# build/demo-data/snapshots/. Options after the script's name go to gamehost.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}

bash scripts/setup.sh

cmake -S . -B build/host -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZG_BUILD_TESTS=OFF >/dev/null
cmake --build build/host -j "$JOBS" --target gamehost game

rm -rf build/demo-data
exec build/host/bin/gamehost --demo --data build/demo-data --script scripts/demo.script --seconds 50 \
  --pictures build/demo-data/snapshots "$@"
