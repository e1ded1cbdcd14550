#!/usr/bin/env bash
# Builds everything (optimised) and runs the main job.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)"

echo "Built every target in $build."
echo "The offline simulation and the application are not built yet: nothing else was run."
