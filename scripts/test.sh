#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"

build="$root/build/test"
jobs=$(nproc)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIB_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 300

# The fuzzers: clang builds them in a tree of their own, and each one runs a bounded number
# of inputs from its seed corpus (fuzz/<folder>/corpus/<name>/). New inputs it finds stay in
# the build tree; a crash stops the run and leaves its input there as crash-*.
fuzz_build="$root/build/fuzz"
cmake -S "$root" -B "$fuzz_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DQUIB_FUZZERS=ON -DQUIB_TESTS=OFF -DQUIB_BENCHMARKS=OFF >/dev/null
cmake --build "$fuzz_build" -j "$jobs" --target fuzzers
find "$fuzz_build/fuzz" -type f -executable -name '*_fuzz' | sort | while read -r fuzzer; do
  name=$(basename "$fuzzer")
  folder=$(dirname "${fuzzer#"$fuzz_build/"}")
  work="$fuzz_build/corpus/$name"
  mkdir -p "$work"
  echo "== $name"
  "$fuzzer" -runs=30000 -max_total_time=40 -timeout=10 -artifact_prefix="$fuzz_build/$name-" \
    "$work" "$root/$folder/corpus/$name" 2>&1 | tail -n 1
  test "${PIPESTATUS[0]}" -eq 0
done
