#!/usr/bin/env bash
# Builds everything (optimised) and runs the main job.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build-release.sh"
build="$root/build/release"

echo "Built every target in $build."

# The main job until the application exists: whole offline hands with five computer players,
# each variant from a fixed start time, every hand checked (a broken one stops the run with
# the command that replays it).
for variant in biesan bieliu; do
  echo "== offline simulation, $variant"
  "$build/tools/offline_sim" --variant "$variant" --hands 300 --start 1700000000
done

# Then the offline table: a window when a display is present, else headless with the bot
# playing chair 0 and a screenshot of each stage.
if [ -n "${DISPLAY:-}" ]; then
  echo "== the offline table (close the window to end)"
  "$build/app/quib" --offline biesan
else
  echo "== the offline table, headless, the bot at chair 0"
  "$build/app/quib" --offline biesan --bot --headless --seconds 400 --screenshots "$build/screens"
fi
