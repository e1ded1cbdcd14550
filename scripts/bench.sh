#!/usr/bin/env bash
# Builds the benchmarks optimised and runs each one; extra arguments go to every program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build-release.sh"
build="$root/build/release"
find "$build/bench" -type f -executable -name '*_bench' | sort | while read -r program; do
  echo "== $(basename "$program")"
  "$program" "$@"
done
