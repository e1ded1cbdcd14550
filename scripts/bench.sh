#!/usr/bin/env bash
# Builds the benchmarks optimised and runs each one; extra arguments go to every program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)"
find "$build/bench" -type f -executable -name '*_bench' | sort | while read -r program; do
  echo "== $(basename "$program")"
  "$program" "$@"
done
