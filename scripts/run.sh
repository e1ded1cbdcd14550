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

# Then the hall against the stand-in hall and game servers on the packaged server list's ports
# (hall 31626): loading, the lobby, a guest sign-up and the rooms. A window when a display is
# present; else headless, with a screenshot of the lobby. The stand-ins are ended by their pid.
# The stand-in hall forgets its sign-ups when it ends, so the client keeps its files (stored
# accounts among them) in a folder of the build tree that each run starts empty.
peers="$build/tests/peers"
if [ -x "$peers/hall_peer" ] && [ -x "$peers/game_peer" ]; then
  mkdir -p "$build/screens"
  rm -rf "$build/hall-data"
  export XDG_DATA_HOME="$build/hall-data"
  "$peers/hall_peer" --port 31626 --seconds 900 --game-peer "$peers/game_peer" > "$build/hall_peer.out" &
  peer=$!
  trap 'kill "$peer" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do [ -s "$build/hall_peer.out" ] && break; sleep 0.1; done
  echo "== the hall against the stand-ins: $(head -1 "$build/hall_peer.out")"
  if [ -n "${DISPLAY:-}" ]; then
    "$build/app/quib" --stand-ins
  else
    "$build/app/quib" --stand-ins --headless --real-time --seconds 12 --screenshot "$build/screens/hall_lobby.png"
    echo "$build/screens/hall_lobby.png"
  fi
  kill "$peer" 2>/dev/null || true
fi
